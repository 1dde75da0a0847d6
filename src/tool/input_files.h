#pragma once
// The models and animations that commands name on the command line, read and checked the
// same way by every command. The readers are lenient and give an empty model or animation
// for any text at all; here a file that was not of its format, and numbers outside what
// the file holds, become errors that name the file.

#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "anim/key_file.h"
#include "model/model3do.h"

namespace spindrel::tool {

// Reads the model `name` (as typed: a path, archive>name or bare name) at `geoset`. Throws
// what opening throws, and Exception with
//   "<name>: not a 3DO model (no 3DO sections)" for a file that held none;
//   "<name>: --geoset <g> is out of range: geosets count from 0" for a negative geoset,
//   before anything is read;
//   "<name>: --geoset <g> is out of range: the model has <n> geosets (0 to <n-1>)" for a
//   geoset past the file's (geoset 0 is always taken: a model may have none).
// The reader's warnings go to the log as usual.
std::unique_ptr<T3DO> ReadModelArgument(const std::string& name, int geoset);

// Reads the animation `name`. Throws what opening throws, and Exception
// "<name>: not a KEY animation (no KEY header)" for a file without one.
std::unique_ptr<TKeyFile> ReadKeyArgument(const std::string& name);

// Throws Exception "<name>: --frame <f> is out of range: the animation has <n> frames
// (0 to <n-1>)" unless 0 <= frame < nframes (frame 0 is always taken).
void CheckFrameArgument(const TKeyFile& key, const std::string& name, int frame);

// The animations of a command: positional after the model, and --key, repeatable. Both
// spellings may be mixed; positional ones come first.
struct TKeyArguments {
    std::vector<std::string> positional;
    std::vector<std::string> named;

    std::vector<std::string> All() const;
};

// Adds both spellings to `command`. With `atMost` 1 (commands that pose at one frame) more
// than one animation is refused on the command line, and `--frame` (when `frame` is given)
// without one. Either of these sets the command's callback (CLI::App::callback), which the
// command must then leave alone.
void AddKeyArguments(CLI::App& command, TKeyArguments& keys, const std::string& description,
                     std::size_t atMost = 0, CLI::Option* frame = nullptr);

// A refusal of the output name's extension ("-o x.jpg" from a command that writes PNG): a
// CLI11 check that accepts names ending (in any case) in one of `extensions` (".png").
CLI::Validator OutputExtension(std::vector<std::string> extensions, const std::string& what);

} // namespace spindrel::tool
