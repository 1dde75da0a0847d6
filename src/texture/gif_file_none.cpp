// The GIF writer where giflib is not available (the Windows cross build: Debian has no
// MinGW build of giflib). Every GIF asked for is refused with a message that says why.

#include "texture/gif_file.h"

#include <algorithm>

#include "base/exceptions.h"

namespace spindrel {

struct TGIFWriter::TState {};

void CheckGIFWritable(const std::string& path) {
    throw Exception("Cannot write " + path +
                    ": animated GIFs are not available in this build; -o DIR/ writes the "
                    "frames as PNG pictures");
}

TGIFWriter::TGIFWriter(const std::string& path, int width, int height, int delayCentiseconds)
    : path_(path), width_(width), height_(height), delay_(delayCentiseconds) {
    CheckGIFWritable(path);
}

TGIFWriter::~TGIFWriter() = default;

void TGIFWriter::AddFrame(const std::vector<std::uint8_t>& /*rgb*/) {}

void TGIFWriter::Close() {}

int GIFDelayForFPS(int fps) {
    if (fps <= 0) {
        return 10;
    }
    return std::max(1, (100 + fps / 2) / fps);
}

} // namespace spindrel
