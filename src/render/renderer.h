#pragma once
// T3DORenderer: the drawing surface as the main window sees it, with the camera.
//
// A frame is BeginScene, Draw3DOMesh for each mesh of the model in order, EndScene. Space:
// +Z is up on the screen; with pitch and yaw 0 the camera lies on the +Y side of what it
// looks at and looks towards -Y.

#include <cstdint>
#include <string>
#include <vector>

#include "model/mesh3do.h"
#include "model/model3do.h"
#include "render/look.h"

namespace spindrel {

class T3DORenderer {
public:
    T3DORenderer() = default;
    virtual ~T3DORenderer() = default;
    T3DORenderer(const T3DORenderer&) = delete;
    T3DORenderer& operator=(const T3DORenderer&) = delete;

    // Camera position in placed-model (world) coordinates.
    double CamX = 0.0;
    double CamY = 0.0;
    double CamZ = 0.0;
    // Pitch of the view in degrees, as passed to LookAtThing.
    double CamPitch = 0.0;
    // Heading of the view in degrees as the view transform uses it: 180 - yaw.
    double CamYaw = 0.0;
    // Degrees: 85 x viewport width / viewport height; kept by the concrete renderer.
    double FOV = 0.0;
    // What the next frames look like beyond the faces (background, overlays, edges,
    // light); the default is the plain picture.
    TLook Look_;
    // The box of the last LookAtThing: the grid lies under it and the axes reach out of it.
    TBox FramedBox_;
    // The mesh drawn with a tint, to show what is selected; only compared with the meshes
    // drawn, never read. Null (the default): none.
    const T3DOMesh* HighlightedMesh_ = nullptr;

    // Afterwards the renderer holds one texture per entry of `Mats`, texture i for material
    // i, made from the current palette; earlier textures are gone.
    virtual void LoadTextures(const std::vector<std::string>& Mats) = 0;
    // The context is current, the view set from the camera and FOV, the picture cleared.
    virtual void BeginScene() = 0;
    // The finished picture is handed on to be shown.
    virtual void EndScene() = 0;
    // Hooks for window activation and painting; nothing calls them.
    virtual void HandleActivate() = 0;
    virtual void HandlePaint() = 0;
    // Draws every face of `mesh` at its placed coordinates with its material's texture.
    virtual void Draw3DOMesh(const T3DOMesh& mesh) = 0;
    // Later frames go to this rectangle (pixels) and FOV follows its proportions.
    virtual void SetViewPort(std::int32_t X, std::int32_t Y, std::int32_t Width,
                             std::int32_t Height) = 0;

    // Frames `box` (GetBBox of the placed model): the camera looks at the box centre from a
    // distance at which the box fills the view (times `zoom`), turned by `pitch` about X and
    // `yaw` about Z (degrees). Sets CamX, CamY, CamZ, CamPitch, CamYaw and FramedBox_;
    // reads FOV; draws nothing. A FOV whose half-angle sine is 0 (a viewport of width 0)
    // adds no distance candidate of its own.
    void LookAtThing(const TBox& box, double pitch, double yaw, double zoom);
};

// Invalid operations and divisions by zero give NaN and infinity instead of trapping, from
// now on for the whole program. Called at the start of every frame.
void MaskFPUExceptions();

} // namespace spindrel
