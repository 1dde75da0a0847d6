/*
 * Holds one model and the path it was read from, and passes posing, texture loading, framing and
 * drawing to a renderer; each of these does nothing without a model. LoadModel and SetModel both
 * record the path and point the resource lookup at it through SetModelLocation.
 */
#include "scene/scene.h"

#include "anim/key_file.h"
#include "base/exceptions.h"
#include "base/log.h"
#include "files/game_files.h"
#include "model/project_dir.h"
#include "render/renderer.h"
#include "texture/palette.h"

namespace spindrel {

void TScene::LoadModel(const std::string& path, int geoset) {
    // Clearing first means a read that throws leaves the scene empty rather than holding the old
    // model under a stale path.
    Clear();
    SetModel(T3DO::CreateFromFile(path, geoset), path);
}

void TScene::SetModel(std::unique_ptr<T3DO> model, const std::string& path) {
    model_ = std::move(model);
    modelPath_ = path;
    SetModelLocation(path);
}

std::unique_ptr<T3DO> TScene::TakeModel() {
    // Clearing the path keeps ModelPath empty whenever no model is held.
    modelPath_.clear();
    return std::move(model_);
}

void TScene::Clear() {
    model_.reset();
    modelPath_.clear();
}

void TScene::Pose(const TKeyFile* key, std::int32_t frame) {
    if (!model_) {
        return;
    }
    if (key != nullptr) {
        key->ApplyKey(*model_, frame);
    } else {
        model_->OffsetMeshes();
    }
}

void TScene::PoseOrWarn(const TKeyFile* key, std::int32_t frame) {
    try {
        Pose(key, frame);
    } catch (const Exception& e) {
        LogMessage(mkWarning, e.what());
    }
}

void TScene::LoadTextures(T3DORenderer& renderer) const {
    if (model_) {
        renderer.LoadTextures(model_->Mats);
    }
}

void TScene::LookAt(T3DORenderer& renderer, const TViewAngle& view) const {
    if (model_) {
        renderer.LookAtThing(model_->GetBBox(), view.pitch, view.yaw, view.zoom);
    }
}

void TScene::Draw(T3DORenderer& renderer) const {
    DrawModel(renderer, model_.get());
}

void DrawModel(T3DORenderer& renderer, const T3DO* model) {
    // BeginScene and EndScene stay paired even for a null model, so a frame without meshes is
    // still produced.
    renderer.BeginScene();
    if (model != nullptr) {
        for (const T3DOMesh* mesh : model->Meshes()) {
            renderer.Draw3DOMesh(*mesh);
        }
    }
    renderer.EndScene();
}

bool SetPaletteFromCMPFile(const std::string& path) {
    const bool read = LoadCMPPalette(path, CurrentPalette);
    // The remap runs whether or not the read succeeded; only the read's outcome is returned.
    RemapPaletteFromCMP(path, CurrentPalette);
    return read;
}

} // namespace spindrel
