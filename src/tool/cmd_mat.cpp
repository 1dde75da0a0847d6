// spindrel-tool mat: writes one image of a MAT file, coloured by a palette, as PNG.

#include <memory>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "texture/mat.h"
#include "texture/mat_rgb.h"
#include "texture/palette.h"
#include "tool/command.h"
#include "files/command_line_path.h"
#include "tool/palette_option.h"
#include "texture/png_file.h"

namespace spindrel::tool {

namespace {

// cel picks the image of a MAT with several; 0 is the first, and negative values are refused on
// the command line.
struct TMatOptions {
    std::string mat;
    std::string out;
    std::string cmp;
    int cel = 0;
};

int RunMat(const TMatOptions& options) {
    // Without --cmp, CurrentPalette is left as it is, by the option's help the built-in palette.
    if (!options.cmp.empty()) {
        SetPaletteFromCMP(options.cmp);
    }
    TMAT mat(OpenCommandLineFile(options.mat), options.cel);
    const std::string size = std::to_string(mat.Info.Width) + "x" + std::to_string(mat.Info.Height);
    // Both checks run before LoadMATAsRGB reads any pixels. The message shows the size, for
    // example "0x64".
    if (mat.Info.Width == 0 || mat.Info.Height == 0) {
        throw Exception("The image of " + options.mat + " is empty (" + size + ")");
    }
    if (!mat.SizeWithinFile()) {
        throw Exception("The image of " + options.mat + " (" + size +
                        ") is more than the file holds");
    }
    // The RGB pixels are sized from Info.Width and Info.Height, the same dimensions passed to
    // WritePNG.
    const std::vector<std::uint8_t> rgb = LoadMATAsRGB(mat, CurrentPalette);
    WritePNG(options.out, mat.Info.Width, mat.Info.Height, rgb);
    return 0;
}

const bool registered = RegisterCommand(
    "mat", "Write a MAT texture or colour material as a PNG picture through a palette",
    [](CLI::App& command) -> CommandRun {
        auto options = std::make_shared<TMatOptions>();
        command.add_option("MAT", options->mat, "The MAT: a path, archive>name or bare name")
            ->required();
        command.add_option("-o,--output", options->out, "The PNG file to write")
            ->required()
            ->option_text("OUT.png");
        AddCmpOption(command, options->cmp,
                     "Colour the image by this CMP palette instead of the built-in one");
        command.add_option("--cel", options->cel, "Which image of a MAT that holds several")
            ->check(CLI::NonNegativeNumber)
            ->capture_default_str();
        return [options]() { return RunMat(*options); };
    });

} // namespace

} // namespace spindrel::tool
