// The main window's File > Save animation...: the current animation's frames as a GIF or a
// folder of PNG pictures, drawn off screen with the view's camera and look.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTimer>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "anim/key_file.h"
#include "app/key_list_item.h"
#include "app/paint_box.h"
#include "app/spindrel_form.h"
#include "app/system_dialogs.h"
#include "app/viewer_commands.h"
#include "app/window_memory.h"
#include "base/ascii.h"
#include "base/exceptions.h"
#include "base/log.h"
#include "files/container_names.h"
#include "files/path_names.h"
#include "model/model3do.h"
#include "render/renderer.h"
#include "scene/picture_sequence.h"
#include "scene/scene.h"

namespace spindrel {

namespace {

// The picture's pixels as a sequence takes them: red, green, blue, top row first.
std::vector<std::uint8_t> RGBRows(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const auto rowBytes = static_cast<std::size_t>(rgb.width()) * 3;
    std::vector<std::uint8_t> bytes(rowBytes * static_cast<std::size_t>(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        std::memcpy(bytes.data() + rowBytes * static_cast<std::size_t>(y), rgb.constScanLine(y),
                    rowBytes);
    }
    return bytes;
}

} // namespace

bool TSpindrelForm::AskPictureSize(const QString& caption, int& width, int& height) {
    const qreal ratio = Pbox->devicePixelRatioF();
    width = static_cast<int>(std::lround(Pbox->width() * ratio));
    height = static_cast<int>(std::lround(Pbox->height() * ratio));
    QString size = QStringLiteral("%1x%2").arg(width).arg(height);
    // Asked again until the size reads as one, or the user cancels.
    for (;;) {
        if (!SystemDialogs().InputText(this, caption,
                                       QStringLiteral("Picture size (width x height):"), size)) {
            return false;
        }
        if (ParsePictureSize(size.toStdString(), width, height)) {
            return true;
        }
        MsgBox("\"" + size.toStdString() + "\" is no picture size: give width x height, each 1 to " +
                   std::to_string(kMaxPictureSide) + " (for example 640x480)",
               caption.toStdString(), kMbOk | kMbIconWarning);
    }
}

void TSpindrelForm::SaveAnimation1Click() {
    if (!renderer) {
        throw Exception("Cannot save an animation: there is no OpenGL view");
    }
    if (!model) {
        throw Exception("Load a model to save an animation first");
    }
    const auto* item = dynamic_cast<const TKeyListItem*>(KeyList->currentItem());
    if (item == nullptr) {
        throw Exception("Select an animation to save first");
    }
    // The view waits while the dialogs are up, and while the frames are drawn.
    const bool playing = Timer->isActive();
    Timer->stop();
    const auto playOn = qScopeGuard([this, playing] {
        if (playing) {
            Timer->start();
        }
    });
    int width = 0;
    int height = 0;
    if (!AskPictureSize(QStringLiteral("Save animation"), width, height)) {
        return;
    }
    // The animation's name as a GIF, beside the model when it lies on disk.
    const std::string keyName = ExtractFileName(item->Path);
    QString suggested =
        QFile::decodeName(QByteArray::fromStdString(keyName.substr(0, keyName.find_last_of('.')))) +
        QStringLiteral(".gif");
    if (!IsInContainer(modelPath_) && HasDirectoryPart(modelPath_)) {
        suggested = QDir(FolderOf(modelPath_)).filePath(suggested);
    }
    TOpenFileRequest request;
    request.title = QStringLiteral("Save animation (a .gif, or a folder for PNG pictures)");
    request.filter = QStringLiteral("Animated GIF|*.gif|PNG pictures in a folder|*");
    request.fileName = suggested;
    if (!SystemDialogs().SaveFile(this, request)) {
        return;
    }
    SaveAnimation(QFile::encodeName(request.fileName).toStdString(), width, height);
}

void TSpindrelForm::SaveAnimation(const std::string& out, int width, int height) {
    if (!renderer) {
        throw Exception("Cannot save an animation: there is no OpenGL view");
    }
    if (!model) {
        throw Exception("Load a model to save an animation first");
    }
    const TKeyFile* const key = CurrentKey();
    if (key == nullptr) {
        throw Exception("Select an animation to save first");
    }
    // Any name but a GIF's is the folder of the pictures.
    const std::string target =
        EndsWithIgnoringCase(out, ".gif") || out.empty() || out.back() == '/' || out.back() == '\\'
            ? out
            : out + "/";
    TSequenceRequest request;
    request.frame = SBFrame->value();
    request.yaw = camera_.Yaw();
    const std::vector<TShot> shots = PlanShots(request, key);

    // The sequence draws a scene: the model is lent to one for the while, and comes back
    // shown at its frame, in the view's own rectangle and framing.
    TScene scene;
    scene.SetModel(std::move(model), modelPath_);
    const auto giveBack = qScopeGuard([this, &scene] {
        model = scene.TakeModel();
        FormResize();
        UpdateCamera();
        ShowFrame();
    });
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto cursorBack = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    Pbox->DrawOffscreen(width, height, [&] {
        renderer->SetViewPort(0, 0, width, height);
        const TPictureTarget picture{renderer.get(),
                                     [&] {
                                         QImage drawn = Pbox->OffscreenPicture();
                                         {
                                             QPainter painter(&drawn);
                                             PaintOverlays(painter, scene.Model(), width, height);
                                         }
                                         return RGBRows(drawn);
                                     },
                                     width, height};
        WritePictureSequence(scene, key, shots,
                             {static_cast<double>(camera_.Pitch()), request.yaw,
                              camera_.ZoomFactor()},
                             picture, target);
    });
    LogMessage(mkInfo, "Saved " + std::to_string(shots.size()) + " frame(s) of " +
                           std::to_string(width) + " x " + std::to_string(height) +
                           " pixels to " + target);
}

} // namespace spindrel
