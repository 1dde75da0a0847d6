/*
 * Loads the OpenGL and GLU libraries at run time and fills the global function pointers the
 * renderer calls through. LoadOpenGL opens the GL library and binds its drawing and context
 * functions in a fixed order, then opens GLU and binds its functions. A missing library or
 * function logs a warning, closes what was opened and returns false. Only complete success records
 * both handles, and a non-null GLLibrary is what OpenGLLoaded and OpenGLLibrarySymbol test.
 * ForgetOpenGLBindingForTests clears the handles and every pointer, so the next LoadOpenGL opens
 * and binds again.
 */
#include "render/gl_entry_points.h"

#include "base/log.h"
#include "render/platform_library.h"

namespace spindrel {

#ifdef _WIN32
// These are plain variables, so they can be changed before LoadOpenGL. An empty name makes the
// load fail with the "Couldn't load" warning.
std::string GLLibraryName = "opengl32.dll";
std::string GLULibraryName = "glu32.dll";
#else
std::string GLLibraryName = "libGL.so.1";
std::string GLULibraryName = "libGLU.so.1";
#endif

// Each pointer has the type of the function declared in the OpenGL header, through decltype, so
// calls through it are checked like direct calls. Each is null until bound.
decltype(&::glBegin) glBegin = nullptr;
decltype(&::glBindTexture) glBindTexture = nullptr;
decltype(&::glCallList) glCallList = nullptr;
decltype(&::glClear) glClear = nullptr;
decltype(&::glClearColor) glClearColor = nullptr;
decltype(&::glColor3f) glColor3f = nullptr;
decltype(&::glColor3ub) glColor3ub = nullptr;
decltype(&::glCullFace) glCullFace = nullptr;
decltype(&::glDeleteLists) glDeleteLists = nullptr;
decltype(&::glDeleteTextures) glDeleteTextures = nullptr;
decltype(&::glDepthRange) glDepthRange = nullptr;
decltype(&::glDisable) glDisable = nullptr;
decltype(&::glEnable) glEnable = nullptr;
decltype(&::glEnd) glEnd = nullptr;
decltype(&::glEndList) glEndList = nullptr;
decltype(&::glFlush) glFlush = nullptr;
decltype(&::glFrontFace) glFrontFace = nullptr;
decltype(&::glGenLists) glGenLists = nullptr;
decltype(&::glGenTextures) glGenTextures = nullptr;
decltype(&::glGetDoublev) glGetDoublev = nullptr;
decltype(&::glGetError) glGetError = nullptr;
decltype(&::glGetIntegerv) glGetIntegerv = nullptr;
decltype(&::glHint) glHint = nullptr;
decltype(&::glInitNames) glInitNames = nullptr;
decltype(&::glLoadIdentity) glLoadIdentity = nullptr;
decltype(&::glLoadName) glLoadName = nullptr;
decltype(&::glMatrixMode) glMatrixMode = nullptr;
decltype(&::glNewList) glNewList = nullptr;
decltype(&::glOrtho) glOrtho = nullptr;
decltype(&::glPixelStorei) glPixelStorei = nullptr;
decltype(&::glPointSize) glPointSize = nullptr;
decltype(&::glPolygonMode) glPolygonMode = nullptr;
decltype(&::glPushName) glPushName = nullptr;
decltype(&::glRenderMode) glRenderMode = nullptr;
decltype(&::glRotated) glRotated = nullptr;
decltype(&::glScaled) glScaled = nullptr;
decltype(&::glSelectBuffer) glSelectBuffer = nullptr;
decltype(&::glShadeModel) glShadeModel = nullptr;
decltype(&::glTexCoord2f) glTexCoord2f = nullptr;
decltype(&::glTexEnvf) glTexEnvf = nullptr;
decltype(&::glTexGeniv) glTexGeniv = nullptr;
decltype(&::glTexImage2D) glTexImage2D = nullptr;
decltype(&::glTexParameterf) glTexParameterf = nullptr;
decltype(&::glTranslated) glTranslated = nullptr;
decltype(&::glVertex3d) glVertex3d = nullptr;
decltype(&::glVertex3f) glVertex3f = nullptr;
decltype(&::glViewport) glViewport = nullptr;
// On Windows these five slots hold the WGL functions named by kCreateContext and the names after
// it.
PFN_glXCreateContext glXCreateContext = nullptr;
PFN_glXDestroyContext glXDestroyContext = nullptr;
PFN_glXGetCurrentContext glXGetCurrentContext = nullptr;
PFN_glXMakeCurrent glXMakeCurrent = nullptr;
PFN_glXGetProcAddress glXGetProcAddress = nullptr;
decltype(&::gluPerspective) gluPerspective = nullptr;
decltype(&::gluPickMatrix) gluPickMatrix = nullptr;
decltype(&::gluLookAt) gluLookAt = nullptr;
decltype(&::gluProject) gluProject = nullptr;
decltype(&::gluUnProject) gluUnProject = nullptr;
// BindGL and BindGLU do not bind this one. ForgetOpenGLBindingForTests clears it with the others.
PFNGLCOLORTABLEEXTPROC glColorTableEXT = nullptr;

namespace {

// The names the warnings give the two libraries, whatever they are called on this system.
constexpr const char* kGLLibraryTitle = "OpenGL32.DLL";
// The warnings use these fixed titles whatever GLLibraryName and GLULibraryName say.
constexpr const char* kGLULibraryTitle = "Glu32.DLL";

// Set only after both libraries have been opened and fully bound.
void* GLLibrary = nullptr;
void* GLULibrary = nullptr;

// The five context functions: WGL's on Windows, their GLX counterparts elsewhere.
#ifdef _WIN32
constexpr const char* kCreateContext = "wglCreateContext";
// The names differ by platform, but they fill the same glX* slots.
constexpr const char* kDestroyContext = "wglDeleteContext";
constexpr const char* kGetCurrentContext = "wglGetCurrentContext";
constexpr const char* kMakeCurrent = "wglMakeCurrent";
constexpr const char* kGetProcAddress = "wglGetProcAddress";
#else
constexpr const char* kCreateContext = "glXCreateContext";
constexpr const char* kDestroyContext = "glXDestroyContext";
constexpr const char* kGetCurrentContext = "glXGetCurrentContext";
constexpr const char* kMakeCurrent = "glXMakeCurrent";
constexpr const char* kGetProcAddress = "glXGetProcAddress";
#endif

void* OpenNamedLibrary(const std::string& name) {
    // An empty name gives null, the same as a library that cannot be opened.
    return name.empty() ? nullptr : OpenLibrary(name.c_str());
}

// Looks `name` up while `ok` holds; the first one missing turns `ok` off with a warning, and
// the names after it are left null without a look-up.
template <typename F>
void BindEntry(void* library, const char* name, F& slot, const char* title, bool& ok) {
    // After the first miss, the remaining names are skipped, so a failed bind logs just one
    // missing function.
    if (!ok) {
        return;
    }
    slot = reinterpret_cast<F>(LibrarySymbol(library, name));
    if (slot == nullptr) {
        ok = false;
        LogMessage(mkWarning, std::string("Couldn't find function ") + name + " in " + title);
    }
}

bool BindGL(void* gl) {
    bool ok = true;
    // The order decides which name the warning reports: the first one missing in this list.
    BindEntry(gl, "glBegin", glBegin, kGLLibraryTitle, ok);
    BindEntry(gl, "glBindTexture", glBindTexture, kGLLibraryTitle, ok);
    BindEntry(gl, "glCallList", glCallList, kGLLibraryTitle, ok);
    BindEntry(gl, "glClear", glClear, kGLLibraryTitle, ok);
    BindEntry(gl, "glClearColor", glClearColor, kGLLibraryTitle, ok);
    BindEntry(gl, "glColor3f", glColor3f, kGLLibraryTitle, ok);
    BindEntry(gl, "glColor3ub", glColor3ub, kGLLibraryTitle, ok);
    BindEntry(gl, "glCullFace", glCullFace, kGLLibraryTitle, ok);
    BindEntry(gl, "glDeleteLists", glDeleteLists, kGLLibraryTitle, ok);
    BindEntry(gl, "glDeleteTextures", glDeleteTextures, kGLLibraryTitle, ok);
    BindEntry(gl, "glDepthRange", glDepthRange, kGLLibraryTitle, ok);
    BindEntry(gl, "glDisable", glDisable, kGLLibraryTitle, ok);
    BindEntry(gl, "glEnable", glEnable, kGLLibraryTitle, ok);
    BindEntry(gl, "glEnd", glEnd, kGLLibraryTitle, ok);
    BindEntry(gl, "glEndList", glEndList, kGLLibraryTitle, ok);
    BindEntry(gl, "glFlush", glFlush, kGLLibraryTitle, ok);
    BindEntry(gl, "glFrontFace", glFrontFace, kGLLibraryTitle, ok);
    BindEntry(gl, "glGenLists", glGenLists, kGLLibraryTitle, ok);
    BindEntry(gl, "glGenTextures", glGenTextures, kGLLibraryTitle, ok);
    BindEntry(gl, "glGetDoublev", glGetDoublev, kGLLibraryTitle, ok);
    BindEntry(gl, "glGetError", glGetError, kGLLibraryTitle, ok);
    BindEntry(gl, "glGetIntegerv", glGetIntegerv, kGLLibraryTitle, ok);
    BindEntry(gl, "glHint", glHint, kGLLibraryTitle, ok);
    BindEntry(gl, "glInitNames", glInitNames, kGLLibraryTitle, ok);
    BindEntry(gl, "glLoadIdentity", glLoadIdentity, kGLLibraryTitle, ok);
    BindEntry(gl, "glLoadName", glLoadName, kGLLibraryTitle, ok);
    BindEntry(gl, "glMatrixMode", glMatrixMode, kGLLibraryTitle, ok);
    BindEntry(gl, "glNewList", glNewList, kGLLibraryTitle, ok);
    BindEntry(gl, "glOrtho", glOrtho, kGLLibraryTitle, ok);
    BindEntry(gl, "glPixelStorei", glPixelStorei, kGLLibraryTitle, ok);
    BindEntry(gl, "glPointSize", glPointSize, kGLLibraryTitle, ok);
    BindEntry(gl, "glPolygonMode", glPolygonMode, kGLLibraryTitle, ok);
    BindEntry(gl, "glPushName", glPushName, kGLLibraryTitle, ok);
    BindEntry(gl, "glRenderMode", glRenderMode, kGLLibraryTitle, ok);
    BindEntry(gl, "glRotated", glRotated, kGLLibraryTitle, ok);
    BindEntry(gl, "glScaled", glScaled, kGLLibraryTitle, ok);
    BindEntry(gl, "glSelectBuffer", glSelectBuffer, kGLLibraryTitle, ok);
    BindEntry(gl, "glShadeModel", glShadeModel, kGLLibraryTitle, ok);
    BindEntry(gl, "glTexCoord2f", glTexCoord2f, kGLLibraryTitle, ok);
    BindEntry(gl, "glTexEnvf", glTexEnvf, kGLLibraryTitle, ok);
    BindEntry(gl, "glTexGeniv", glTexGeniv, kGLLibraryTitle, ok);
    BindEntry(gl, "glTexImage2D", glTexImage2D, kGLLibraryTitle, ok);
    BindEntry(gl, "glTexParameterf", glTexParameterf, kGLLibraryTitle, ok);
    BindEntry(gl, "glTranslated", glTranslated, kGLLibraryTitle, ok);
    BindEntry(gl, "glVertex3d", glVertex3d, kGLLibraryTitle, ok);
    BindEntry(gl, "glVertex3f", glVertex3f, kGLLibraryTitle, ok);
    BindEntry(gl, "glViewport", glViewport, kGLLibraryTitle, ok);
    // The context functions are looked up in the GL library as well.
    BindEntry(gl, kCreateContext, glXCreateContext, kGLLibraryTitle, ok);
    BindEntry(gl, kDestroyContext, glXDestroyContext, kGLLibraryTitle, ok);
    BindEntry(gl, kGetCurrentContext, glXGetCurrentContext, kGLLibraryTitle, ok);
    BindEntry(gl, kMakeCurrent, glXMakeCurrent, kGLLibraryTitle, ok);
    BindEntry(gl, kGetProcAddress, glXGetProcAddress, kGLLibraryTitle, ok);
    return ok;
}

bool BindGLU(void* glu) {
    bool ok = true;
    BindEntry(glu, "gluPerspective", gluPerspective, kGLULibraryTitle, ok);
    BindEntry(glu, "gluPickMatrix", gluPickMatrix, kGLULibraryTitle, ok);
    BindEntry(glu, "gluLookAt", gluLookAt, kGLULibraryTitle, ok);
    BindEntry(glu, "gluProject", gluProject, kGLULibraryTitle, ok);
    BindEntry(glu, "gluUnProject", gluUnProject, kGLULibraryTitle, ok);
    return ok;
}

} // namespace

bool LoadOpenGL() {
    // After a successful load, later calls return true without opening anything again.
    if (GLLibrary != nullptr) {
        return true;
    }
    void* const gl = OpenNamedLibrary(GLLibraryName);
    if (gl == nullptr) {
        LogMessage(mkWarning, std::string("Couldn't load ") + kGLLibraryTitle);
        return false;
    }
    // Slots bound before a miss keep the values they were given.
    if (!BindGL(gl)) {
        CloseLibrary(gl);
        return false;
    }
    // GLU is only opened once every GL function has been bound.
    void* const glu = OpenNamedLibrary(GLULibraryName);
    if (glu == nullptr) {
        LogMessage(mkWarning, std::string("Couldn't load ") + kGLULibraryTitle);
        CloseLibrary(gl);
        return false;
    }
    if (!BindGLU(glu)) {
        CloseLibrary(glu);
        CloseLibrary(gl);
        return false;
    }
    // The handles are recorded only here, after both binds have succeeded.
    GLLibrary = gl;
    GLULibrary = glu;
    return true;
}

bool OpenGLLoaded() {
    return GLLibrary != nullptr;
}

void* OpenGLLibrarySymbol(const char* name) {
    // Looks up names that are not bound above, in the loaded GL library. Before a load it returns
    // null.
    return GLLibrary == nullptr ? nullptr : LibrarySymbol(GLLibrary, name);
}

void ForgetOpenGLBindingForTests() {
    // Clears the handles without closing the libraries, so OpenGLLoaded turns false and LoadOpenGL
    // starts over.
    GLLibrary = nullptr;
    GLULibrary = nullptr;
    glBegin = nullptr;
    glBindTexture = nullptr;
    glCallList = nullptr;
    glClear = nullptr;
    glClearColor = nullptr;
    glColor3f = nullptr;
    glColor3ub = nullptr;
    glCullFace = nullptr;
    glDeleteLists = nullptr;
    glDeleteTextures = nullptr;
    glDepthRange = nullptr;
    glDisable = nullptr;
    glEnable = nullptr;
    glEnd = nullptr;
    glEndList = nullptr;
    glFlush = nullptr;
    glFrontFace = nullptr;
    glGenLists = nullptr;
    glGenTextures = nullptr;
    glGetDoublev = nullptr;
    glGetError = nullptr;
    glGetIntegerv = nullptr;
    glHint = nullptr;
    glInitNames = nullptr;
    glLoadIdentity = nullptr;
    glLoadName = nullptr;
    glMatrixMode = nullptr;
    glNewList = nullptr;
    glOrtho = nullptr;
    glPixelStorei = nullptr;
    glPointSize = nullptr;
    glPolygonMode = nullptr;
    glPushName = nullptr;
    glRenderMode = nullptr;
    glRotated = nullptr;
    glScaled = nullptr;
    glSelectBuffer = nullptr;
    glShadeModel = nullptr;
    glTexCoord2f = nullptr;
    glTexEnvf = nullptr;
    glTexGeniv = nullptr;
    glTexImage2D = nullptr;
    glTexParameterf = nullptr;
    glTranslated = nullptr;
    glVertex3d = nullptr;
    glVertex3f = nullptr;
    glViewport = nullptr;
    glXCreateContext = nullptr;
    glXDestroyContext = nullptr;
    glXGetCurrentContext = nullptr;
    glXMakeCurrent = nullptr;
    glXGetProcAddress = nullptr;
    gluPerspective = nullptr;
    gluPickMatrix = nullptr;
    gluLookAt = nullptr;
    gluProject = nullptr;
    gluUnProject = nullptr;
    glColorTableEXT = nullptr;
}

} // namespace spindrel
