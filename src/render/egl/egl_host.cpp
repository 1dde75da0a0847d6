/*
 * Builds and releases the headless EGL context behind TEGLHost. The constructor gets Mesa's
 * surfaceless display and initialises it. It then binds desktop OpenGL, picks an RGB configuration
 * with depth, creates a pbuffer and a context, and makes them current. Every failure throws
 * through Fail, and Release gives back what was already made. TState holds the three handles, and
 * Release resets them to their empty values. ReadPixels waits for drawing to end, reads the
 * pbuffer and turns it top row first.
 */
#include "render/egl/egl_host.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include "base/exceptions.h"
#include "render/extension_list.h"

namespace spindrel {

// Each handle starts as EGL's "none" value, and Release tests these values to know what was made.
struct TEGLHost::TState {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
};

namespace {

[[noreturn]] void Fail(const std::string& reason) {
    throw Exception("Couldn't create a headless OpenGL context: " + reason);
}

[[noreturn]] void FailWithEGLError(const std::string& what) {
    char code[16];
    // eglGetError reports the latest EGL error, formatted as at least four hex digits.
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
    Fail(what + " (EGL error " + code + ")");
}

// Mesa's surfaceless platform: no window system at all. Mesa picks the device itself, a
// GPU's render node where one can be opened, its software rasteriser otherwise (always with
// LIBGL_ALWAYS_SOFTWARE=1).
EGLDisplay SurfacelessDisplay() {
    const char* const clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // Client extensions are queried without a display. A null answer counts as an empty list.
    if (!ExtensionListed(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        Fail("EGL lacks Mesa's surfaceless platform");
    }
    // The platform-display entry point is an extension, so it is looked up at run time rather than
    // called by name.
    const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        Fail("EGL lacks eglGetPlatformDisplayEXT");
    }
    const EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        FailWithEGLError("no surfaceless display");
    }
    return display;
}

// Gives back whatever of the display, surface and context was made.
void Release(TEGLHost::TState& s) {
    if (s.display == EGL_NO_DISPLAY) {
        return;
    }
    // Unbinds first, so the context and surface are no longer current when they are destroyed.
    eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (s.context != EGL_NO_CONTEXT) {
        eglDestroyContext(s.display, s.context);
    }
    if (s.surface != EGL_NO_SURFACE) {
        eglDestroySurface(s.display, s.surface);
    }
    // The display stays initialised: it is the process's one surfaceless display, the next
    // host gets it back at no cost, and terminating it would unload Mesa's driver with what
    // the driver keeps for the process.
    s = TEGLHost::TState{};
}

} // namespace

TEGLHost::TEGLHost(int width, int height)
    : state_(std::make_unique<TState>()), width_(width), height_(height) {
    // Checked before any EGL call, so there is nothing yet to release.
    if (width < 1 || height < 1) {
        Fail("a picture of " + std::to_string(width) + "x" + std::to_string(height) +
             " pixels is empty");
    }
    TState& s = *state_;
    s.display = SurfacelessDisplay();
    EGLint major = 0;
    EGLint minor = 0;
    if (eglInitialize(s.display, &major, &minor) != EGL_TRUE) {
        // Cleared so that the state never holds a display that failed to initialise.
        s.display = EGL_NO_DISPLAY;
        FailWithEGLError("EGL cannot be initialised");
    }
    // A constructor that throws never runs its destructor, so from here on every failure calls
    // Release before rethrowing.
    try {
        if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
            FailWithEGLError("EGL offers no desktop OpenGL");
        }
        // True colour with a depth buffer: the window's 8-bit palette days are over, and
        // the depth test needs the depth bits.
        const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                           EGL_PBUFFER_BIT,
                                           EGL_RENDERABLE_TYPE,
                                           EGL_OPENGL_BIT,
                                           EGL_RED_SIZE,
                                           8,
                                           EGL_GREEN_SIZE,
                                           8,
                                           EGL_BLUE_SIZE,
                                           8,
                                           EGL_DEPTH_SIZE,
                                           24,
                                           EGL_NONE};
        EGLConfig config = nullptr;
        EGLint found = 0;
        // `found` counts the configurations returned, at most 1 here. Zero means that none matches
        // the attributes.
        if (eglChooseConfig(s.display, configAttributes, &config, 1, &found) != EGL_TRUE ||
            found < 1) {
            FailWithEGLError("no pbuffer configuration with OpenGL, RGB and depth");
        }
        const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        s.surface = eglCreatePbufferSurface(s.display, config, surfaceAttributes);
        if (s.surface == EGL_NO_SURFACE) {
            FailWithEGLError("no pbuffer of " + std::to_string(width) + "x" +
                             std::to_string(height));
        }
        // The renderer is OpenGL 1.1 immediate mode: a compatibility profile.
        const EGLint contextAttributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                            EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
        s.context = eglCreateContext(s.display, config, EGL_NO_CONTEXT, contextAttributes);
        if (s.context == EGL_NO_CONTEXT) {
            // When the compatibility-profile request is refused, the context is tried again with
            // default attributes.
            s.context = eglCreateContext(s.display, config, EGL_NO_CONTEXT, nullptr);
        }
        if (s.context == EGL_NO_CONTEXT) {
            FailWithEGLError("no OpenGL context");
        }
        if (eglMakeCurrent(s.display, s.surface, s.surface, s.context) != EGL_TRUE) {
            FailWithEGLError("the context cannot be made current");
        }
    } catch (...) {
        Release(s);
        throw;
    }
}

TEGLHost::~TEGLHost() {
    Release(*state_);
}

void TEGLHost::MakeCurrent() {
    const TState& s = *state_;
    // Switches only when another context is current, which spares a make-current call on each use.
    if (eglGetCurrentContext() != s.context) {
        eglMakeCurrent(s.display, s.surface, s.surface, s.context);
    }
}

void TEGLHost::SwapBuffers() {}

void* TEGLHost::GetProcAddress(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

std::vector<std::uint8_t> TEGLHost::ReadPixels() {
    MakeCurrent();
    using TFinish = void (*)();
    using TPixelStore = void (*)(GLenum, GLint);
    using TReadPixels = void (*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
    // The GL functions are looked up through EGL rather than called directly.
    const auto finish = reinterpret_cast<TFinish>(eglGetProcAddress("glFinish"));
    const auto pixelStore = reinterpret_cast<TPixelStore>(eglGetProcAddress("glPixelStorei"));
    const auto readPixels = reinterpret_cast<TReadPixels>(eglGetProcAddress("glReadPixels"));
    if (finish == nullptr || pixelStore == nullptr || readPixels == nullptr) {
        throw Exception("Couldn't read the picture back from OpenGL");
    }
    const auto w = static_cast<std::size_t>(width_);
    const auto h = static_cast<std::size_t>(height_);
    std::vector<std::uint8_t> bottomUp(w * h * 3);
    finish();
    // Packs the rows without padding: a width of 5 gives 15 bytes a row, not 16, which matches the
    // buffer size w * h * 3.
    pixelStore(GL_PACK_ALIGNMENT, 1);
    readPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    // OpenGL's first row is the bottom one.
    std::vector<std::uint8_t> picture(bottomUp.size());
    // Row y of the picture is row h - 1 - y of what OpenGL gave. With h = 3, picture row 0 comes
    // from row 2.
    for (std::size_t y = 0; y < h; ++y) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * w * 3), w * 3,
                    picture.begin() + static_cast<std::ptrdiff_t>(y * w * 3));
    }
    return picture;
}

} // namespace spindrel
