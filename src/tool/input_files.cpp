/*
 * Reads the models and animations named on the command line and turns what the lenient readers
 * accept into errors that name the argument. Each name passes through CommandLineResource before
 * reading, and a reader's Exception goes to RethrowNamingArchive with the name as typed. Geoset
 * and frame checks use counts from the reader's notes or the animation. The KEY options get a
 * parse-time callback only when a limit is asked for.
 */
#include "tool/input_files.h"

#include <utility>

#include "anim/key_file.h"
#include "base/ascii.h"
#include "base/exceptions.h"
#include "model/reader_3do_notes.h"
#include "files/command_line_path.h"

namespace spindrel::tool {

namespace {

// "0 to n-1", or "none" when there is nothing to choose from.
std::string Range(std::int32_t count) {
    // Range(3) gives "0 to 2"; a count of 0 or below gives "none".
    return count <= 0 ? std::string("none") : "0 to " + std::to_string(count - 1);
}

} // namespace

std::unique_ptr<T3DO> ReadModelArgument(const std::string& name, int geoset) {
    // Refused before reading, so that the reader's remarks on some other geoset do not
    // come first.
    if (geoset < 0) {
        throw Exception(name + ": --geoset " + std::to_string(geoset) +
                        " is out of range: geosets count from 0");
    }
    T3DOReadNotes notes;
    std::unique_ptr<T3DO> model;
    try {
        model = Read3DONoting(CommandLineResource(name), geoset, notes);
    } catch (const Exception&) {
        RethrowNamingArchive(name);
    }
    if (!model->FoundSections()) {
        throw Exception(name + ": not a 3DO model (no 3DO sections)");
    }
    // A negative count in the notes is reported as 0 geosets.
    const std::int32_t geosets = notes.geosets < 0 ? 0 : notes.geosets;
    // Geoset 0 passes even for a file with no geosets; geoset 2 of a 2-geoset model is refused
    // with "(0 to 1)".
    if (geoset > 0 && geoset >= geosets) {
        throw Exception(name + ": --geoset " + std::to_string(geoset) +
                        " is out of range: the model has " + std::to_string(geosets) +
                        (geosets == 1 ? " geoset (" : " geosets (") + Range(geosets) + ")");
    }
    return model;
}

std::unique_ptr<TKeyFile> ReadKeyArgument(const std::string& name) {
    std::unique_ptr<TKeyFile> key;
    try {
        key = TKeyFile::CreateFromFile(CommandLineResource(name));
    } catch (const Exception&) {
        RethrowNamingArchive(name);
    }
    if (!key->FoundHeader()) {
        throw Exception(name + ": not a KEY animation (no KEY header)");
    }
    return key;
}

void CheckFrameArgument(const TKeyFile& key, const std::string& name, int frame) {
    // Frame 0 passes even with no frames; negative frames fall through to the error, as does 5
    // when nframes is 5.
    if (frame == 0 || (frame > 0 && frame < key.nframes)) {
        return;
    }
    const std::int32_t frames = key.nframes < 0 ? 0 : key.nframes;
    throw Exception(name + ": --frame " + std::to_string(frame) +
                    " is out of range: the animation has " + std::to_string(frames) +
                    (frames == 1 ? " frame (" : " frames (") + Range(frames) + ")");
}

std::vector<std::string> TKeyArguments::All() const {
    // Positional names first, then every --key in the order given.
    std::vector<std::string> all = positional;
    all.insert(all.end(), named.begin(), named.end());
    return all;
}

void AddKeyArguments(CLI::App& command, TKeyArguments& keys, const std::string& description,
                     std::size_t atMost, CLI::Option* frame) {
    CLI::Option* positional = command.add_option("KEY", keys.positional, description);
    CLI::Option* named =
        command.add_option("--key", keys.named, description + " (the same as KEY; repeatable)")
            ->option_text("KEY");
    // Without either limit no callback is set, leaving the command's own callback free.
    if (atMost == 0 && frame == nullptr) {
        return;
    }
    command.callback([positional, named, atMost, frame]() {
        // Both spellings count together: one KEY and one --key make two against atMost 1; atMost 0
        // means no limit.
        const std::size_t given = positional->count() + named->count();
        if (atMost > 0 && given > atMost) {
            throw CLI::ValidationError("KEY", "one animation at a time: " + std::to_string(given) +
                                                  " given");
        }
        if (frame != nullptr && frame->count() > 0 && given == 0) {
            throw CLI::ValidationError("--frame", "needs an animation (KEY or --key KEY)");
        }
    });
}

CLI::Validator OutputExtension(std::vector<std::string> extensions, const std::string& what) {
    std::string names;
    for (const std::string& extension : extensions) {
        // Joined for the message: {".png", ".jpg"} gives ".png or .jpg".
        names += (names.empty() ? "" : " or ") + extension;
    }
    return CLI::Validator(
        [extensions = std::move(extensions), what, names](std::string& path) -> std::string {
            for (const std::string& extension : extensions) {
                // Any case matches, so x.PNG passes .png; an empty string tells CLI11 the value is
                // accepted.
                if (EndsWithIgnoringCase(path, extension)) {
                    return {};
                }
            }
            return path + ": writes " + what + ", so the name must end in " + names;
        },
        "", "OutputExtension");
}

} // namespace spindrel::tool
