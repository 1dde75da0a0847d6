#pragma once
// TPaintBox: the main window's drawing area. A QOpenGLWidget that is also the render host
// of the OpenGL renderer: Qt creates its context (compatibility profile, depth buffer,
// double buffered), makes it current and shows what paintGL drew; the renderer draws
// through the entry points bound at run time.
//
// It only forwards: the owner decides what a paint, a resize or a mouse gesture does.

#include <QImage>
#include <QOpenGLWidget>

#include <functional>

#include "render/render_host.h"

class QOpenGLFramebufferObject;

namespace spindrel {

class TPaintBox : public QOpenGLWidget, public TRenderHost {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent = nullptr);
    ~TPaintBox() override;

    // The surface format every paint box asks for. Set it as the application's default
    // before the first window is shown, so the windows' contexts can share.
    static QSurfaceFormat RequestedFormat();

    // True once Qt has made a valid context for the widget.
    bool HasContext() const;

    // TRenderHost.
    void MakeCurrent() override;
    void SwapBuffers() override {}
    void* GetProcAddress(const char* name) override;

    // Runs `draw` with an off-screen picture of `width` x `height` pixels as the drawing
    // target (MakeCurrent binds it while `draw` runs) and returns the picture, top row first
    // and opaque (the renderer's alpha is no part of it). Throws
    // Exception "Cannot draw a picture of <width> x <height> pixels" when OpenGL cannot
    // make one that large, and what `draw` throws. Needs a context (HasContext).
    QImage DrawOffscreen(int width, int height, const std::function<void()>& draw);
    // While DrawOffscreen's `draw` runs: the picture drawn so far (to read one of several
    // drawn in turn). A null image otherwise.
    QImage OffscreenPicture() const;

    // What the owner does on each event; unset ones do nothing (a paint clears to black).
    std::function<void()> onInitialized;
    std::function<void()> onPaint;
    std::function<void(int width, int height)> onResize;
    std::function<void(QMouseEvent*)> onMousePress;
    std::function<void(QMouseEvent*)> onMouseMove;
    std::function<void(QMouseEvent*)> onMouseRelease;
    std::function<void(QWheelEvent*)> onWheel;

protected:
    void initializeGL() override;
    void paintGL() override;
    void resizeGL(int w, int h) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QOpenGLFramebufferObject* offscreen_ = nullptr;
};

} // namespace spindrel
