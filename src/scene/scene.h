#pragma once
// What a viewer holds and shows: one model, the folder its resources are looked up in
// first, the palette its textures are coloured with, and its pose at a frame of an
// animation; drawn through any renderer (the viewer's window, the tool's headless host).
//
// The resource folder and the palette are program-wide (ProjectDir, CurrentPalette): the
// scene is the one place that sets them for a model, so that the viewer, `render` and the
// gallery show a model alike.

#include <cstdint>
#include <memory>
#include <string>

#include "model/model3do.h"

namespace spindrel {

class T3DORenderer;
class TKeyFile;

// Where the camera looks from: degrees of pitch (negative looks down) and yaw, and a factor
// on the distance that frames the model.
struct TViewAngle {
    double pitch = 0.0;
    double yaw = 0.0;
    double zoom = 1.0;
};

// From above and to the side, as thumbnails show a model.
inline constexpr TViewAngle kThumbnailView{-25.0, 35.0, 1.0};

class TScene {
public:
    // Reads the model at `path` (a plain path, container path or bare name, as
    // T3DO::CreateFromFile takes it) at `geoset`, and points the resource lookup at it
    // (SetModelLocation: ProjectDir and the model's own archive). The old model is dropped first. Throws what CreateFromFile
    // throws; the scene then holds no model.
    void LoadModel(const std::string& path, int geoset = 0);
    // Takes a model read elsewhere (from `path`, as LoadModel reads it) in place of the old.
    void SetModel(std::unique_ptr<T3DO> model, const std::string& path);
    void Clear();
    // Gives the model back to whoever lent it with SetModel; the scene holds none after.
    std::unique_ptr<T3DO> TakeModel();

    // The model, or nullptr when none is loaded.
    T3DO* Model() const { return model_.get(); }
    // The path the model was read from; empty without a model.
    const std::string& ModelPath() const { return modelPath_; }

    // Poses the model at `frame` of `key` (KEY's ApplyKey); without a key, places the
    // meshes again from the nodes' current pose (after reading, the file's own). Throws the list errors of a hierarchy that cannot be placed; the model
    // stays placed as far as it got. Nothing without a model.
    void Pose(const TKeyFile* key, std::int32_t frame);
    // The same, but a hierarchy that cannot be placed is the file's problem: a warning in
    // the log, not an exception.
    void PoseOrWarn(const TKeyFile* key, std::int32_t frame);

    // Makes the model's textures in `renderer`, coloured by CurrentPalette. Nothing without
    // a model.
    void LoadTextures(T3DORenderer& renderer) const;
    // Frames the model's placed box from `view`. Nothing without a model.
    void LookAt(T3DORenderer& renderer, const TViewAngle& view) const;
    // One frame: the model's meshes between BeginScene and EndScene (an empty picture
    // without a model). Throws what the renderer throws.
    void Draw(T3DORenderer& renderer) const;

private:
    std::unique_ptr<T3DO> model_;
    std::string modelPath_;
};

// One frame of `model` (may be null: an empty picture): its meshes in order between
// BeginScene and EndScene. Throws what the renderer throws.
void DrawModel(T3DORenderer& renderer, const T3DO* model);

// Colours textures made from now on by the CMP file at `path` (plain or container path):
// its palette, remapped through its own remap table. A file that cannot be read leaves the
// built-in palette, silently; the result is then false. Raises nothing.
bool SetPaletteFromCMPFile(const std::string& path);

} // namespace spindrel
