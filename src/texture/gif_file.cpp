/*
 * Writes an animated GIF through giflib one frame at a time. The constructor opens the file and
 * writes the screen descriptor and the looping block, AddFrame appends a graphics-control
 * extension, an image descriptor with its own colour table and the rows, and Close finishes the
 * file. The giflib handle lives in TState and is set to null once closed, which AddFrame and the
 * destructor check. A frame with at most 256 colours keeps them exactly; otherwise giflib's
 * quantizer reduces them. Calls must run constructor, any number of AddFrame, then Close.
 */
#include "texture/gif_file.h"

#include <gif_lib.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "base/exceptions.h"

namespace spindrel {

// Holds the giflib handle, which is null after Close; AddFrame and the destructor test for that.
struct TGIFWriter::TState {
    GifFileType* file = nullptr;
};

namespace {

// GifErrorString gives null for a code it does not know, hence the fallback text.
[[noreturn]] void Fail(const std::string& path, int error) {
    const char* reason = GifErrorString(error);
    throw Exception("Cannot write " + path + ": " + (reason != nullptr ? reason : "GIF error"));
}

// The picture as colour indices into `colours` when it has at most 256 colours.
bool ExactPalette(const std::vector<std::uint8_t>& rgb, std::vector<GifByteType>& indices,
                  std::vector<GifColorType>& colours) {
    std::map<std::uint32_t, GifByteType> seen;
    const std::size_t pixels = rgb.size() / 3;
    indices.resize(pixels);
    for (std::size_t i = 0; i < pixels; ++i) {
        // Packs the three channels into one 24-bit key, e.g. red 255, green 0, blue 1 gives
        // 0xFF0001, so each distinct colour is one map entry.
        const std::uint32_t key = (std::uint32_t{rgb[3 * i]} << 16) |
                                  (std::uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
        auto found = seen.find(key);
        if (found == seen.end()) {
            // A 257th distinct colour ends the search and leaves indices and colours partly
            // filled, which the caller then overwrites.
            if (seen.size() == 256) {
                return false;
            }
            // New colours take the next index in order of first appearance, so index k always
            // names colours[k].
            found = seen.emplace(key, static_cast<GifByteType>(seen.size())).first;
            colours.push_back({rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]});
        }
        indices[i] = found->second;
    }
    return true;
}

// The smallest table size GIF allows (a power of two, at least 2) holding `count` colours.
int TableSize(std::size_t count) {
    // Examples: 0 or 1 colours give 2, 3 give 4, 256 give 256; both palette paths in AddFrame
    // yield at most 256 colours, so the loop stops there.
    int size = 2;
    while (static_cast<std::size_t>(size) < count) {
        size *= 2;
    }
    return size;
}

} // namespace

// The delay is clamped because the graphics control block stores it in 16 bits.
TGIFWriter::TGIFWriter(const std::string& path, int width, int height, int delayCentiseconds)
    : state_(std::make_unique<TState>()), path_(path), width_(width), height_(height),
      delay_(std::clamp(delayCentiseconds, 1, 65535)) {
    // GIF stores sizes in 16-bit fields, hence the bounds; nothing has been opened yet when this
    // throws.
    if (width < 1 || height < 1 || width > 65535 || height > 65535) {
        throw Exception("Cannot write " + path + ": a GIF picture is 1 to 65535 pixels a side");
    }
    // Opened here rather than by giflib, which would make the file readable by its owner
    // alone; this gives it the permissions any other new file gets.
#ifdef O_BINARY
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_BINARY;
#else
    const int flags = O_WRONLY | O_CREAT | O_TRUNC;
#endif
    const int handle = open(path.c_str(), flags, 0666);
    if (handle < 0) {
        throw Exception("Cannot write " + path + ": " + std::strerror(errno));
    }
    int error = 0;
    // Once giflib has the descriptor, closing the GIF closes it; if the open fails, it is closed
    // here before throwing.
    state_->file = EGifOpenFileHandle(handle, &error);
    if (state_->file == nullptr) {
        close(handle);
        Fail(path, error);
    }
    // Extension blocks follow, so the file must be GIF89a; true asks giflib for that version.
    EGifSetGifVersion(state_->file, true);
    // Colour resolution 8, background index 0 and no global colour table: every frame brings its
    // own table.
    if (EGifPutScreenDesc(state_->file, width, height, 8, 0, nullptr) == GIF_ERROR) {
        Fail(path_, state_->file->Error);
    }
    // Loop for ever (the NETSCAPE2.0 application block).
    static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E',
                                                '2', '.', '0'};
    // Sub-block 1 followed by a loop count of 0 in little-endian order, meaning repeat without
    // end.
    static const GifByteType kLoop[] = {1, 0, 0};
    if (EGifPutExtensionLeader(state_->file, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(state_->file, sizeof kApplication, kApplication) == GIF_ERROR ||
        EGifPutExtensionBlock(state_->file, sizeof kLoop, kLoop) == GIF_ERROR ||
        EGifPutExtensionTrailer(state_->file) == GIF_ERROR) {
        Fail(path_, state_->file->Error);
    }
}

TGIFWriter::~TGIFWriter() {
    if (state_->file != nullptr) {
        int error = 0;
        EGifCloseFile(state_->file, &error);
    }
}

void TGIFWriter::AddFrame(const std::vector<std::uint8_t>& rgb) {
    // Computed in size_t so the largest 65535 x 65535 picture does not overflow int.
    const std::size_t pixels = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    if (state_->file == nullptr) {
        throw Exception("Cannot write " + path_ + ": the file is closed");
    }
    if (rgb.size() != pixels * 3) {
        throw Exception("Cannot write " + path_ + ": a frame of the wrong size");
    }
    std::vector<GifByteType> indices;
    std::vector<GifColorType> colours;
    if (!ExactPalette(rgb, indices, colours)) {
        std::vector<GifByteType> red(pixels);
        std::vector<GifByteType> green(pixels);
        std::vector<GifByteType> blue(pixels);
        for (std::size_t i = 0; i < pixels; ++i) {
            red[i] = rgb[3 * i];
            green[i] = rgb[3 * i + 1];
            blue[i] = rgb[3 * i + 2];
        }
        // The exact pass may have stopped part-way, so both vectors are reset before the quantizer
        // fills them. count goes in as the most colours wanted and comes back as the number used.
        int count = 256;
        colours.assign(256, GifColorType{0, 0, 0});
        indices.assign(pixels, 0);
        if (GifQuantizeBuffer(static_cast<unsigned>(width_), static_cast<unsigned>(height_),
                              &count, red.data(), green.data(), blue.data(), indices.data(),
                              colours.data()) == GIF_ERROR) {
            throw Exception("Cannot write " + path_ + ": the colours cannot be reduced");
        }
        colours.resize(static_cast<std::size_t>(std::clamp(count, 1, 256)));
    }
    const int tableSize = TableSize(colours.size());
    // Padded with black to the power-of-two size, e.g. 5 colours become a table of 8; the extra
    // entries are never indexed.
    colours.resize(static_cast<std::size_t>(tableSize), GifColorType{0, 0, 0});
    ColorMapObject* map = GifMakeMapObject(tableSize, colours.data());
    if (map == nullptr) {
        throw Exception("Cannot write " + path_ + ": out of memory");
    }
    // Sets the delay in hundredths of a second, with no transparency and no disposal; each frame
    // covers the whole screen from 0,0.
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay_;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const std::size_t extensionLength = EGifGCBToExtension(&control, extension);
    bool ok = EGifPutExtension(state_->file, GRAPHICS_EXT_FUNC_CODE,
                               static_cast<int>(extensionLength), extension) != GIF_ERROR &&
              EGifPutImageDesc(state_->file, 0, 0, width_, height_, false, map) != GIF_ERROR;
    GifFreeMapObject(map);
    // Rows go out top first, width_ indices each, stopping at the first failure so the error
    // reported is giflib's own.
    for (int row = 0; ok && row < height_; ++row) {
        ok = EGifPutLine(state_->file,
                         indices.data() + static_cast<std::size_t>(row) *
                                              static_cast<std::size_t>(width_),
                         width_) != GIF_ERROR;
    }
    if (!ok) {
        Fail(path_, state_->file->Error);
    }
    // Counted only once every row has been written.
    ++frames_;
}

void TGIFWriter::Close() {
    if (state_->file == nullptr) {
        return;
    }
    int error = 0;
    // The handle is cleared before closing, so a failing close still leaves the writer closed: the
    // destructor does not close it again and AddFrame refuses.
    GifFileType* file = state_->file;
    state_->file = nullptr;
    if (EGifCloseFile(file, &error) == GIF_ERROR) {
        Fail(path_, error);
    }
}

// In this build every path is accepted here; failures surface from TGIFWriter itself.
void CheckGIFWritable(const std::string& /*path*/) {}

int GIFDelayForFPS(int fps) {
    if (fps <= 0) {
        return 10;
    }
    // Adding half of fps before dividing rounds to nearest: 30 fps gives 115 / 30 = 3, 7 fps gives
    // 103 / 7 = 14, and 300 fps gives 0, raised to 1.
    return std::max(1, (100 + fps / 2) / fps);
}

} // namespace spindrel
