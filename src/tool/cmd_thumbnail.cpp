// spindrel-tool thumbnail: the freedesktop thumbnailer's command line (IN OUT SIZE, as a
// file manager calls it for %i %o %s): a small PNG of a model, texture, palette or archive.

#include <cstddef>
#include <memory>
#include <string>

#include "base/exceptions.h"
#include "files/platform_files.h"
#include "gallery/thumbnail.h"
#include "tool/command.h"

namespace spindrel::tool {

namespace {

struct TThumbnailOptions {
    std::string in;
    std::string out;
    int size = 256;
    double seconds = 2.0;
    int megabytes = 256;
};

int RunThumbnail(const TThumbnailOptions& options) {
    // The picture would replace the very file it shows, which is then gone for good.
    if (SameFile(options.in, options.out)) {
        throw Exception(options.out + " is the file to show; write the thumbnail to another file");
    }
    TThumbnailLimits limits;
    limits.seconds = options.seconds;
    limits.bytes = static_cast<std::size_t>(options.megabytes) * 1024 * 1024;
    WriteThumbnail(options.in, options.out, options.size, limits);
    return 0;
}

const bool registered = RegisterCommand(
    "thumbnail",
    "Write a thumbnail PNG of a model, texture, palette or archive (for file managers)",
    [](CLI::App& command) -> CommandRun {
        auto options = std::make_shared<TThumbnailOptions>();
        command.add_option("IN", options->in, "The file to show (a disk path)")->required();
        command.add_option("OUT", options->out, "The PNG file to write; untouched on failure")
            ->required();
        command.add_option("SIZE", options->size, "The largest width and height in pixels")
            ->check(CLI::Range(1, kLargestThumbnailSize))
            ->capture_default_str();
        command.add_option("--time-limit", options->seconds,
                           "Give up after this many seconds of drawing")
            ->check(CLI::Range(0.01, 600.0))
            ->capture_default_str()
            ->option_text("SECONDS");
        command.add_option("--memory-limit", options->megabytes,
                           "Give up when drawing needs more memory than this (address space)")
            ->check(CLI::Range(16, 1 << 20))
            ->capture_default_str()
            ->option_text("MB");
        return [options]() { return RunThumbnail(*options); };
    });

} // namespace

} // namespace spindrel::tool
