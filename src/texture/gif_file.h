#pragma once
// Animated GIF output of the pictures the tool makes, written by giflib a frame at a time,
// so a long animation never sits in memory whole.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace spindrel {

class TGIFWriter {
public:
    // Starts the GIF at the disk path `path` (replacing any file there) for pictures of
    // width x height pixels (1 to 65535 each) shown `delayCentiseconds` apart (clamped to 1
    // to 65535), looping for ever. Throws Exception "Cannot write <path>: <reason>".
    TGIFWriter(const std::string& path, int width, int height, int delayCentiseconds);
    // Closes the file if Close was not called; a failure then is lost, so call Close.
    ~TGIFWriter();
    TGIFWriter(const TGIFWriter&) = delete;
    TGIFWriter& operator=(const TGIFWriter&) = delete;

    // Adds one picture: width x height pixels of red, green, blue, top row first. A picture
    // of at most 256 colours keeps them exactly; more are reduced to 256 by giflib's
    // median cut. Each frame carries its own colour table. Throws Exception "Cannot write
    // <path>: <reason>", also for a picture of the wrong size.
    void AddFrame(const std::vector<std::uint8_t>& rgb);
    // Finishes the file. Throws Exception "Cannot write <path>: <reason>".
    void Close();

    int Frames() const { return frames_; }

    struct TState;

private:
    std::unique_ptr<TState> state_;
    std::string path_;
    int width_;
    int height_;
    int delay_;
    int frames_ = 0;
};

// Throws the Exception TGIFWriter would for `path` in a build without the GIF writer
// (Windows), so that a GIF is refused before any drawing starts; returns where there is one.
void CheckGIFWritable(const std::string& path);

// The delay between frames, in the hundredths of a second a GIF counts in, for an
// animation of `fps` frames a second: 100 / fps rounded, at least 1; 10 for fps <= 0.
int GIFDelayForFPS(int fps);

} // namespace spindrel
