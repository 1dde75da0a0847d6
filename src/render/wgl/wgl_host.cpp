// The headless render host on Windows: the class of render/egl/egl_host.h, made with WGL on
// a hidden window (Windows has no EGL; opengl32.dll is on every Windows machine, with a
// software renderer where no driver is installed). The picture is drawn into the window's
// back buffer and read from there.

#include <algorithm>
#include <cstdio>
#include <string>

#include <windows.h>

#include <GL/gl.h>

#include "base/exceptions.h"
#include "render/egl/egl_host.h"

namespace spindrel {

struct TEGLHost::TState {
    HWND window = nullptr;
    HDC dc = nullptr;
    HGLRC context = nullptr;
};

namespace {

constexpr const wchar_t* kWindowClass = L"SpindrelHeadlessOpenGL";

[[noreturn]] void Fail(const std::string& reason) {
    throw Exception("Couldn't create a headless OpenGL context: " + reason);
}

[[noreturn]] void FailWithWindowsError(const std::string& what) {
    const DWORD error = ::GetLastError();
    Fail(error == 0 ? what : what + " (Windows error " + std::to_string(error) + ")");
}

void RegisterWindowClass() {
    WNDCLASSW windowClass{};
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = ::DefWindowProcW;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kWindowClass;
    if (::RegisterClassW(&windowClass) == 0 && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        FailWithWindowsError("no window class");
    }
}

void Release(TEGLHost::TState& s) {
    if (s.context != nullptr) {
        if (::wglGetCurrentContext() == s.context) {
            ::wglMakeCurrent(nullptr, nullptr);
        }
        ::wglDeleteContext(s.context);
    }
    if (s.dc != nullptr) {
        ::ReleaseDC(s.window, s.dc);
    }
    if (s.window != nullptr) {
        ::DestroyWindow(s.window);
    }
    s = TEGLHost::TState{};
}

} // namespace

TEGLHost::TEGLHost(int width, int height)
    : state_(std::make_unique<TState>()), width_(width), height_(height) {
    if (width < 1 || height < 1) {
        Fail("a picture of " + std::to_string(width) + "x" + std::to_string(height) +
             " pixels is empty");
    }
    TState& s = *state_;
    try {
        RegisterWindowClass();
        // Never shown: WS_POPUP without WS_VISIBLE. Without a desktop (no display) the call
        // fails without setting an error of its own.
        ::SetLastError(0);
        s.window = ::CreateWindowExW(
            0, kWindowClass, L"", WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, width, height,
            nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        if (s.window == nullptr) {
            FailWithWindowsError("no window to draw in");
        }
        s.dc = ::GetDC(s.window);
        if (s.dc == nullptr) {
            FailWithWindowsError("no device context");
        }
        // True colour with a depth buffer, as on the other hosts.
        PIXELFORMATDESCRIPTOR wanted{};
        wanted.nSize = sizeof wanted;
        wanted.nVersion = 1;
        wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        wanted.iPixelType = PFD_TYPE_RGBA;
        wanted.cColorBits = 24;
        wanted.cDepthBits = 24;
        wanted.iLayerType = PFD_MAIN_PLANE;
        const int format = ::ChoosePixelFormat(s.dc, &wanted);
        if (format == 0 || ::SetPixelFormat(s.dc, format, &wanted) == 0) {
            FailWithWindowsError("no pixel format with OpenGL, RGB and depth");
        }
        s.context = ::wglCreateContext(s.dc);
        if (s.context == nullptr) {
            FailWithWindowsError("no OpenGL context");
        }
        if (::wglMakeCurrent(s.dc, s.context) == 0) {
            FailWithWindowsError("the context cannot be made current");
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
    if (::wglGetCurrentContext() != s.context) {
        ::wglMakeCurrent(s.dc, s.context);
    }
}

void TEGLHost::SwapBuffers() {}

void* TEGLHost::GetProcAddress(const char* name) {
    // wglGetProcAddress knows only extensions; OpenGL 1.1 itself is exported by the DLL.
    // Some drivers answer 1, 2, 3 or -1 for "not here".
    const auto entry = reinterpret_cast<std::intptr_t>(::wglGetProcAddress(name));
    if (entry != 0 && entry != 1 && entry != 2 && entry != 3 && entry != -1) {
        return reinterpret_cast<void*>(entry);
    }
    const HMODULE openGL = ::GetModuleHandleW(L"opengl32.dll");
    return openGL == nullptr ? nullptr : reinterpret_cast<void*>(::GetProcAddress(openGL, name));
}

std::vector<std::uint8_t> TEGLHost::ReadPixels() {
    MakeCurrent();
    const auto w = static_cast<std::size_t>(width_);
    const auto h = static_cast<std::size_t>(height_);
    std::vector<std::uint8_t> bottomUp(w * h * 3);
    ::glFinish();
    ::glReadBuffer(GL_BACK);
    ::glPixelStorei(GL_PACK_ALIGNMENT, 1);
    ::glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    // OpenGL's first row is the bottom one.
    std::vector<std::uint8_t> picture(bottomUp.size());
    for (std::size_t y = 0; y < h; ++y) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * w * 3), w * 3,
                    picture.begin() + static_cast<std::ptrdiff_t>(y * w * 3));
    }
    return picture;
}

} // namespace spindrel
