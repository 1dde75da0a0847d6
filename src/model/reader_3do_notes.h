#pragma once
// What the 3DO reader passes over in silence but a health check of the file wants to know.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/model3do.h"

namespace spindrel {

struct T3DOReadNotes {
    // A face corner whose texture vertex index names none of its mesh's texture vertices
    // (the corner then reads as (0, 0)). Indices count from 0 in file order.
    struct TCorner {
        std::int32_t mesh = 0;
        std::int32_t face = 0;
        std::int32_t corner = 0;
        std::int32_t texIndex = 0;
        std::int32_t texVertices = 0; // how many the mesh lists
    };
    static constexpr std::size_t kKeptCorners = 100;

    // The first kKeptCorners such corners, in file order; all of them are counted.
    std::vector<TCorner> outsideTexVertices;
    std::int64_t outsideTexVertexCount = 0;

    // How many geosets the file says it has: its GEOSETS line's count (0 when that line
    // lacks its keyword; the last one when the geometry section repeats), -1 when no
    // geometry section was read. The reader quietly reads the last geoset for a number
    // past them.
    std::int32_t geosets = -1;
};

// T3DO::CreateFromFile, filling `notes` (which should start empty) as it reads. Same
// contract otherwise: throws only when the file cannot be opened; safe on hostile bytes.
std::unique_ptr<T3DO> Read3DONoting(const std::string& name, int geoset, T3DOReadNotes& notes);

} // namespace spindrel
