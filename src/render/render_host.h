#pragma once
// Where the OpenGL renderer draws: a window's or an offscreen surface's context.
//
// The viewer implements it on its QOpenGLWidget (Qt makes the context current and swaps
// the buffers; entry points come from the context's getProcAddress); the tool and the tests
// use the headless EGL host (render/egl/egl_host.h). A host must outlive every renderer made
// on it.

namespace spindrel {

class TRenderHost {
public:
    TRenderHost() = default;
    virtual ~TRenderHost() = default;
    TRenderHost(const TRenderHost&) = delete;
    TRenderHost& operator=(const TRenderHost&) = delete;

    // Makes the host's context current on this thread with its surface as the drawing
    // target. Called at creation and at the start of every frame; cheap when already current.
    virtual void MakeCurrent() = 0;
    // Shows what was drawn (a buffer swap). A host whose toolkit swaps by itself after its
    // paint event does nothing here.
    virtual void SwapBuffers() = 0;
    // The entry point `name` of the current context, or nullptr. Like GLX and EGL, it may
    // give a non-null pointer for a name the context does not support; check the extension
    // string first.
    virtual void* GetProcAddress(const char* name) = 0;
};

} // namespace spindrel
