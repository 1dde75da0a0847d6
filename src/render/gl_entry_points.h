#pragma once
// OpenGL 1.1, GLX and GLU entry points, bound at run time so the program starts on a machine
// without OpenGL; only making a renderer fails there.
//
// Every variable below is null until LoadOpenGL binds it. They live in namespace spindrel
// and shadow the system's prototypes of the same names there: code in the namespace calls
// OpenGL only through them. Include this header only where OpenGL is called (the renderer's
// own files), never from a header that a Qt file includes.

#include <string>

#include <GL/gl.h>
#include <GL/glu.h>

namespace spindrel {

// The libraries LoadOpenGL opens (dlopen or LoadLibrary names). Tests point them at other
// libraries; a change takes effect at the next binding attempt, not after a successful one.
extern std::string GLLibraryName;  // "libGL.so.1"; "opengl32.dll" on Windows
extern std::string GLULibraryName; // "libGLU.so.1"; "glu32.dll" on Windows

// Binds the 52 entry points of the OpenGL library (the OpenGL 1.1 functions and the five
// context functions, which are glXCreateContext, glXDestroyContext, glXGetCurrentContext,
// glXMakeCurrent and glXGetProcAddress here; on Windows the same five slots hold
// wglCreateContext, wglDeleteContext, wglGetCurrentContext, wglMakeCurrent and
// wglGetProcAddress, whose types differ: the binding only checks that they are there, nothing
// calls them through these slots) and the 5 of the GLU library, in the order
// below. True when all are bound (now or by an earlier call). Otherwise false, after
// warnings through LogMessage: "Couldn't load OpenGL32.DLL", "Couldn't find function <name>
// in OpenGL32.DLL" (the first missing one only; later names are not looked up), "Couldn't
// load Glu32.DLL", "Couldn't find function <name> in Glu32.DLL"; the libraries opened are
// released again and a later call tries anew. Raises nothing.
bool LoadOpenGL();

// Whether the OpenGL library is bound.
bool OpenGLLoaded();

// Looks `name` up in the bound OpenGL library (nullptr when unbound or absent): for the few
// functions outside the table above that the renderer and the hosts need (glGetString,
// glReadPixels).
void* OpenGLLibrarySymbol(const char* name);

// Forgets the binding and nulls every variable, so tests can bind again under other library
// names. The libraries stay loaded.
void ForgetOpenGLBindingForTests();

// The bound entry points.
extern decltype(&::glBegin) glBegin;
extern decltype(&::glBindTexture) glBindTexture;
extern decltype(&::glCallList) glCallList;
extern decltype(&::glClear) glClear;
extern decltype(&::glClearColor) glClearColor;
extern decltype(&::glColor3f) glColor3f;
extern decltype(&::glColor3ub) glColor3ub;
extern decltype(&::glCullFace) glCullFace;
extern decltype(&::glDeleteLists) glDeleteLists;
extern decltype(&::glDeleteTextures) glDeleteTextures;
extern decltype(&::glDepthRange) glDepthRange;
extern decltype(&::glDisable) glDisable;
extern decltype(&::glEnable) glEnable;
extern decltype(&::glEnd) glEnd;
extern decltype(&::glEndList) glEndList;
extern decltype(&::glFlush) glFlush;
extern decltype(&::glFrontFace) glFrontFace;
extern decltype(&::glGenLists) glGenLists;
extern decltype(&::glGenTextures) glGenTextures;
extern decltype(&::glGetDoublev) glGetDoublev;
extern decltype(&::glGetError) glGetError;
extern decltype(&::glGetIntegerv) glGetIntegerv;
extern decltype(&::glHint) glHint;
extern decltype(&::glInitNames) glInitNames;
extern decltype(&::glLoadIdentity) glLoadIdentity;
extern decltype(&::glLoadName) glLoadName;
extern decltype(&::glMatrixMode) glMatrixMode;
extern decltype(&::glNewList) glNewList;
extern decltype(&::glOrtho) glOrtho;
extern decltype(&::glPixelStorei) glPixelStorei;
extern decltype(&::glPointSize) glPointSize;
extern decltype(&::glPolygonMode) glPolygonMode;
extern decltype(&::glPushName) glPushName;
extern decltype(&::glRenderMode) glRenderMode;
extern decltype(&::glRotated) glRotated;
extern decltype(&::glScaled) glScaled;
extern decltype(&::glSelectBuffer) glSelectBuffer;
extern decltype(&::glShadeModel) glShadeModel;
extern decltype(&::glTexCoord2f) glTexCoord2f;
extern decltype(&::glTexEnvf) glTexEnvf;
extern decltype(&::glTexGeniv) glTexGeniv;
extern decltype(&::glTexImage2D) glTexImage2D;
extern decltype(&::glTexParameterf) glTexParameterf;
extern decltype(&::glTranslated) glTranslated;
extern decltype(&::glVertex3d) glVertex3d;
extern decltype(&::glVertex3f) glVertex3f;
extern decltype(&::glViewport) glViewport;
using PFN_glXCreateContext = void* (*)(void* display, void* visual, void* shareList, int direct);
extern PFN_glXCreateContext glXCreateContext;
using PFN_glXDestroyContext = void (*)(void* display, void* context);
extern PFN_glXDestroyContext glXDestroyContext;
using PFN_glXGetCurrentContext = void* (*)();
extern PFN_glXGetCurrentContext glXGetCurrentContext;
using PFN_glXMakeCurrent = int (*)(void* display, unsigned long drawable, void* context);
extern PFN_glXMakeCurrent glXMakeCurrent;
using PFN_glXGetProcAddress = void (*(*)(const unsigned char* name))();
extern PFN_glXGetProcAddress glXGetProcAddress;
extern decltype(&::gluPerspective) gluPerspective;
extern decltype(&::gluPickMatrix) gluPickMatrix;
extern decltype(&::gluLookAt) gluLookAt;
extern decltype(&::gluProject) gluProject;
extern decltype(&::gluUnProject) gluUnProject;

// The paletted-texture extension's upload of a colour table: not part of the binding above.
// The renderer sets it when it is made (null where the context lacks the extension);
// textures read it.
extern PFNGLCOLORTABLEEXTPROC glColorTableEXT;

} // namespace spindrel
