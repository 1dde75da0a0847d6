// spindrel-tool ls: lists one directory of a game archive, the way the archive dialog shows
// it (subdirectories first, then files, in the archive's order), or every stored file.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "base/exceptions.h"
#include "files/container_paths.h"
#include "files/disk_path.h"
#include "files/fs_path.h"
#include "tool/command.h"

namespace spindrel::tool {

namespace {

// dir empty means the archive's root. all lists every stored file and cannot be combined with DIR.
struct TLsOptions {
    std::string archive;
    std::string dir;
    bool json = false;
    bool all = false;
};

// Names inside an archive use `\`; `/` is accepted for convenience on the command line.
std::string ArchiveDirName(std::string dir) {
    // For example, "3do/mat/" becomes "3do\mat". A lone "/" ends empty, which is the root.
    for (char& c : dir) {
        if (c == '/') {
            c = '\\';
        }
    }
    // Trailing separators are dropped so that ChDir and the heading see one form of the name.
    while (!dir.empty() && dir.back() == '\\') {
        dir.pop_back();
    }
    return dir;
}

// A stored name made safe for a terminal: control bytes become '?'.
std::string Printable(const std::string& name) {
    std::string shown = name;
    for (char& c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes below 0x20 and 0x7F are replaced. Bytes from 0x80 up are left as they are.
        if (byte < 0x20 || byte == 0x7F) {
            c = '?';
        }
    }
    return shown;
}

// Counted(1, "file", "files") gives "1 file"; 0 and 2 take the plural, as in "0 files".
std::string Counted(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Right-aligns text in a column. Padded("512", 12) gives nine spaces then "512", while text as
// wide as the column or wider comes back uncut.
std::string Padded(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

nlohmann::ordered_json FileJson(const std::string& name, const TFileInfo& info) {
    return {{"name", name}, {"size", info.Size}, {"offset", info.Offset}};
}

// Names are 8-bit text of unknown encoding: bytes that are not UTF-8 are replaced.
void PrintJson(const nlohmann::ordered_json& value) {
    std::cout << value.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << "\n";
}

// ChDir changes the container's current directory, and ListDirs and ListFiles then list that
// directory, in the order the container returns them.
void ListDirectory(TContainerFile& container, const TLsOptions& options) {
    const std::string dir = ArchiveDirName(options.dir);
    if (!container.ChDir(dir)) {
        throw Exception(dir + " is not a directory of " + options.archive);
    }
    const std::vector<std::string> dirs = container.ListDirs();
    const std::vector<TListedFile> files = container.ListFiles();
    if (options.json) {
        nlohmann::ordered_json out = {{"dirs", nlohmann::ordered_json::array()},
                                      {"files", nlohmann::ordered_json::array()}};
        for (const auto& d : dirs) {
            out["dirs"].push_back(d);
        }
        for (const auto& f : files) {
            out["files"].push_back(FileJson(f.Name, *f.Info));
        }
        PrintJson(out);
        return;
    }
    // The heading is "ARCHIVE>3do\mat\" for a directory and "ARCHIVE>" for the root.
    std::cout << Printable(options.archive) << ">" << Printable(dir.empty() ? dir : dir + "\\")
              << "\n";
    for (const auto& d : dirs) {
        // Directories fill the size column with "<dir>" and end with a backslash, so they stand
        // apart from files.
        std::cout << Padded("<dir>", 12) << "  " << Printable(d) << "\\\n";
    }
    for (const auto& f : files) {
        std::cout << Padded(std::to_string(f.Info->Size), 12) << "  " << Printable(f.Name) << "\n";
    }
    std::cout << Counted(dirs.size(), "directory", "directories") << ", "
              << Counted(files.size(), "file", "files") << "\n";
}

// Lists by full stored name regardless of the current directory. JSON output includes the
// directory list, while the text form shows only files with size and offset.
void ListEverything(TContainerFile& container, const TLsOptions& options) {
    if (options.json) {
        nlohmann::ordered_json out = {{"dirs", nlohmann::ordered_json::array()},
                                      {"files", nlohmann::ordered_json::array()}};
        for (const auto& d : container.GetDirs()) {
            out["dirs"].push_back(d);
        }
        for (const auto& f : container.GetFiles()) {
            out["files"].push_back(FileJson(f.Name, *f.Info));
        }
        PrintJson(out);
        return;
    }
    std::cout << Printable(options.archive) << "\n";
    std::cout << Padded("size", 12) << Padded("offset", 12) << "  name\n";
    for (const auto& f : container.GetFiles()) {
        std::cout << Padded(std::to_string(f.Info->Size), 12)
                  << Padded(std::to_string(f.Info->Offset), 12) << "  " << Printable(f.Name)
                  << "\n";
    }
    std::cout << Counted(container.GetFiles().size(), "file", "files") << "\n";
}

const bool registered = RegisterCommand(
    "ls", "List a directory of a GOB/GOO archive: subdirectories first, then files",
    [](CLI::App& cmd) -> CommandRun {
        auto options = std::make_shared<TLsOptions>();
        cmd.add_option("ARCHIVE", options->archive, "The archive (.gob or .goo)")->required();
        CLI::Option* dir = cmd.add_option(
            "DIR", options->dir,
            "Directory inside the archive, such as 3do\\mat or 3do/mat (default: the root)");
        cmd.add_flag("--json", options->json,
                     "Print {\"dirs\": [...], \"files\": [{\"name\", \"size\", \"offset\"}]}");
        cmd.add_flag("--all", options->all,
                     "List every stored file with its full name, size and offset")
            ->excludes(dir);
        return [options]() {
            // The archive layer counts a folder as missing; "not found" would puzzle whoever
            // can see it.
            std::error_code error;
            // The error_code keeps a missing or unreadable path from throwing here; OpenContainer
            // then reports it.
            if (std::filesystem::is_directory(FsPath(ResolveDiskPath(options->archive)), error)) {
                throw Exception(options->archive +
                                " is a folder, not an archive: ls lists what a .gob or .goo "
                                "file holds");
            }
            std::unique_ptr<TContainerFile> container = OpenContainer(options->archive);
            if (options->all) {
                ListEverything(*container, *options);
            } else {
                ListDirectory(*container, *options);
            }
            // Released once listing is done, after either form of output.
            FreeUnlessHeld(container);
            return 0;
        };
    });

} // namespace

} // namespace spindrel::tool
