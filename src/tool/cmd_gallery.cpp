// spindrel-tool gallery: a thumbnail of every model of an archive or folder, and a page
// that shows them all.

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "inspect/check_plan.h"
#include "tool/command.h"
#include "files/command_line_path.h"
#include "files/fs_path.h"
#include "gallery/gallery_entry.h"
#include "tool/palette_option.h"
#include "tool/picture_size.h"
#include "tool/progress.h"
#include "tool/search_option.h"
#include "jobs/worker_pool.h"

namespace spindrel::tool {

namespace {

struct TGalleryOptions {
    std::string source;
    std::string out;
    std::string size = "256x192";
    std::string cmp;
    int jobs = 0;
};

int RunGallery(const TGalleryOptions& options) {
    TPictureSize size;
    ParsePictureSize(options.size, size); // checked on the command line already
    std::vector<std::string> models;
    // Why the source gave nothing (missing, not an archive, ...): otherwise the user is
    // told only that it holds no models.
    std::string unreadable;
    for (const TCheckItem& item : PlanCheck({CommandLinePath(options.source)})) {
        if (item.check && item.kind == TFileKind::Model) {
            models.push_back(item.path);
        }
        for (const TFinding& finding : item.known) {
            if (unreadable.empty() && finding.severity == TSeverity::Error) {
                unreadable = ": " + finding.message;
            }
        }
    }
    if (models.empty()) {
        throw Exception("No models found in " + options.source + unreadable);
    }
    std::error_code error;
    std::filesystem::create_directories(FsPath(options.out), error);
    if (error) {
        throw Exception("Cannot write " + options.out + ": " + error.message());
    }
    // Set before the workers start, so each inherits it.
    if (!options.cmp.empty()) {
        SetPaletteFromCMP(options.cmp);
    }
    const auto thumbnail = [](std::size_t i) { return "model-" + std::to_string(i) + ".png"; };

    // Each model is drawn in a worker process with its own headless host: the host and the
    // core's globals are not shared between threads.
    TProgress progress("gallery", "models", models.size());
    const std::vector<TJobOutcome> outcomes = RunJobs(
        models.size(), WorkerCount(options.jobs),
        [&](std::size_t i) {
            return EncodeGalleryEntry(DrawGalleryEntry(models[i], options.out + "/" + thumbnail(i),
                                                       thumbnail(i), size.width, size.height));
        },
        [&](std::size_t done) { progress.Update(done); });
    progress.Finish();

    std::vector<TGalleryEntry> entries;
    int broken = 0;
    for (std::size_t i = 0; i < models.size(); ++i) {
        TGalleryEntry entry;
        if (outcomes[i].finished) {
            entry = DecodeGalleryEntry(outcomes[i].result);
        } else {
            // The worker died on it: the page still lists it, with a placeholder.
            entry.name = models[i];
            entry.thumbnail = thumbnail(i);
            entry.error = outcomes[i].result;
            WriteGalleryPlaceholder(options.out + "/" + thumbnail(i), size.width, size.height);
        }
        broken += entry.error.empty() ? 0 : 1;
        entries.push_back(entry);
    }
    WriteGalleryPage(options.out, options.source, entries);
    std::cout << models.size() << " models, " << broken << " unreadable: " << options.out
              << "/index.html\n";
    return 0;
}

const bool registered = RegisterCommand(
    "gallery", "Draw every model of an archive or folder and write a page that shows them",
    [](CLI::App& command) -> CommandRun {
        auto options = std::make_shared<TGalleryOptions>();
        command.add_option("SOURCE", options->source, "An archive (.gob, .goo) or a folder")
            ->required()
            ->option_text("ARCHIVE|FOLDER");
        command.add_option("-o,--output", options->out, "The folder to write the page into")
            ->required()
            ->option_text("DIR");
        AddPictureSizeOption(command, options->size, "Thumbnail size in pixels, WIDTHxHEIGHT");
        AddCmpOption(command, options->cmp,
                     "Colour textures by this CMP palette instead of the built-in one");
        command.add_option("-j,--jobs", options->jobs, "Worker processes (default: one per core)")
            ->capture_default_str();
        AddSearchOption(command);
        return [options]() { return RunGallery(*options); };
    });

} // namespace

} // namespace spindrel::tool
