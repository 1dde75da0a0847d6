#pragma once
// The demo textures, drawn in code as palette indices.
//
// Each pattern texture holds its pattern four times, one tile per quadrant, from light to
// dark: top left, top right, bottom left, bottom right. The renderer draws without
// lighting, so the model maps each face into the tile that suits the way the face turns
// (tops light, backs dark) and the figure's shape reads at a glance.

#include "mat_files.h"

namespace spindrel::samples {

// Steel plates with seams, bevels and rivets; 64 x 64, tiles of 32.
TIndexImage MakePanelTexture();
// Red and light grey warning stripes; 64 x 64, tiles of 32.
TIndexImage MakeStripeTexture();
// Green and graphite checks; 32 x 32, tiles of 16.
TIndexImage MakeCheckTexture();
// The robot's face: a dark visor in a steel frame, two green eyes and a mouth grille;
// 64 x 64, one image.
TIndexImage MakeFaceTexture();

// The palette entries of the two colour materials.
inline constexpr std::uint8_t kGlowIndex = 6;  // the antenna's lamp: the lightest red
inline constexpr std::uint8_t kDarkIndex = 54; // hands and antenna stalk: a dark grey

} // namespace spindrel::samples
