#include "app/paint_box.h"

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>
#include <QWheelEvent>

#include <string>

#include "base/exceptions.h"

namespace spindrel {

TPaintBox::TPaintBox(QWidget* parent) : QOpenGLWidget(parent) {
    setFormat(RequestedFormat());
    setObjectName(QStringLiteral("Pbox"));
    setMouseTracking(false);
}

TPaintBox::~TPaintBox() = default;

QSurfaceFormat TPaintBox::RequestedFormat() {
    // The renderer draws with OpenGL 1.1 in immediate mode, so the context must keep the
    // fixed-function pipeline.
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    return format;
}

bool TPaintBox::HasContext() const {
    return context() != nullptr && context()->isValid();
}

void TPaintBox::MakeCurrent() {
    makeCurrent();
    // The widget binds its own framebuffer; a picture drawn off screen keeps its own.
    if (offscreen_ != nullptr) {
        offscreen_->bind();
    }
}

namespace {

// What an off-screen target holds, as a picture: top row first, and opaque. The renderer
// clears to its background with alpha 0 and nothing blends, so the alpha channel carries
// nothing of the picture; read as alpha, it would make the background transparent (and, once
// un-premultiplied, black).
QImage PictureOf(const QOpenGLFramebufferObject& target) {
    QImage picture = target.toImage(true);
    switch (picture.format()) {
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        picture.reinterpretAsFormat(QImage::Format_RGBX8888);
        break;
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        picture.reinterpretAsFormat(QImage::Format_RGB32);
        break;
    default:
        break;
    }
    return picture;
}

} // namespace

QImage TPaintBox::OffscreenPicture() const {
    return offscreen_ != nullptr ? PictureOf(*offscreen_) : QImage();
}

QImage TPaintBox::DrawOffscreen(int width, int height, const std::function<void()>& draw) {
    makeCurrent();
    QOpenGLFramebufferObject target(width, height, QOpenGLFramebufferObject::Depth);
    if (!target.isValid()) {
        throw Exception("Cannot draw a picture of " + std::to_string(width) + " x " +
                        std::to_string(height) + " pixels");
    }
    offscreen_ = &target;
    target.bind();
    try {
        draw();
    } catch (...) {
        offscreen_ = nullptr;
        makeCurrent();
        throw;
    }
    QImage picture = PictureOf(target);
    offscreen_ = nullptr;
    makeCurrent();
    return picture;
}

void* TPaintBox::GetProcAddress(const char* name) {
    QOpenGLContext* const current = QOpenGLContext::currentContext();
    if (current == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<void*>(current->getProcAddress(name));
}

void TPaintBox::initializeGL() {
    if (onInitialized) {
        onInitialized();
    }
}

void TPaintBox::paintGL() {
    if (onPaint) {
        onPaint();
        return;
    }
    QOpenGLFunctions* const gl = context()->functions();
    gl->glClearColor(0.0F, 0.0F, 0.0F, 1.0F);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void TPaintBox::resizeGL(int w, int h) {
    if (onResize) {
        onResize(w, h);
    }
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
    if (onMousePress) {
        onMousePress(event);
    }
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event) {
    if (onMouseMove) {
        onMouseMove(event);
    }
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event) {
    if (onMouseRelease) {
        onMouseRelease(event);
    }
}

void TPaintBox::wheelEvent(QWheelEvent* event) {
    if (onWheel) {
        onWheel(event);
    }
}

} // namespace spindrel
