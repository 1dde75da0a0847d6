// spindrel-tool mat: writes one image of a MAT file, coloured by a palette, as PNG.

#include <memory>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "render/mat.h"
#include "render/palette.h"
#include "tool/command.h"
#include "tool/command_line_path.h"
#include "tool/palette_option.h"
#include "tool/png_file.h"

namespace spindrel::tool {

namespace {

struct TMatOptions {
    std::string mat;
    std::string out;
    std::string cmp;
    int cel = 0;
};

int RunMat(const TMatOptions& options) {
    if (!options.cmp.empty()) {
        SetPaletteFromCMP(options.cmp);
    }
    TMAT mat(OpenCommandLineFile(options.mat), options.cel);
    const std::string size = std::to_string(mat.Info.Width) + "x" + std::to_string(mat.Info.Height);
    if (mat.Info.Width == 0 || mat.Info.Height == 0) {
        throw Exception("The image of " + options.mat + " is empty (" + size + ")");
    }
    if (!mat.SizeWithinFile()) {
        throw Exception("The image of " + options.mat + " (" + size +
                        ") is more than the file holds");
    }
    const std::size_t pixels = std::size_t{mat.Info.Width} * mat.Info.Height;
    // Pixels beyond the end of a file cut short stay index 0.
    std::vector<std::uint8_t> indices(pixels, 0);
    mat.LoadBits(indices);
    std::vector<std::uint8_t> rgb(pixels * 3);
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::size_t entry = std::size_t{indices[i]} * 3;
        rgb[i * 3] = CurrentPalette[entry];
        rgb[i * 3 + 1] = CurrentPalette[entry + 1];
        rgb[i * 3 + 2] = CurrentPalette[entry + 2];
    }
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
        command
            .add_option("--cmp", options->cmp,
                        "Colour the image by this CMP palette instead of the built-in one")
            ->option_text("CMP");
        command.add_option("--cel", options->cel, "Which image of a MAT that holds several")
            ->check(CLI::NonNegativeNumber)
            ->capture_default_str();
        return [options]() { return RunMat(*options); };
    });

} // namespace

} // namespace spindrel::tool
