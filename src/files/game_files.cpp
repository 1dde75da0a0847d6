/*
 * Finds game resources by name. It tries the project directory first, then subdirectories chosen
 * by the name's extension from a fixed table, then subdirectories inside the JK or MOTS archives
 * whose paths are held in globals. FindGameFile returns the first hit, either as a disk path or as
 * an archive path joined by the container separator. GameFilePlaces lists the candidates without
 * checking them.
 */
#include "files/game_files.h"

#include <vector>

#include "base/ascii.h"
#include "base/exceptions.h"
#include "base/log.h"
#include "files/container_names.h"
#include "files/disk_path.h"
#include "files/open_file.h"
#include "files/path_names.h"

namespace spindrel {

std::string ProjectDir;
// Paths of the two archives; an empty value means that archive is never searched or listed.
std::string JKGOB;
std::string MOTSGOB;

namespace {

enum class TArchive { JK, MOTS };

struct TArchiveLocation {
    TArchive archive;
    const char* dir;
};

struct TSearchRow {
    std::vector<const char*> extensions;
    std::vector<const char*> projectDirs;
    std::vector<TArchiveLocation> archiveDirs;
};

const std::vector<TSearchRow>& SearchTable() {
    using A = TArchive;
    // Each row maps upper-cased extensions to project subdirectories and archive subdirectories,
    // tried in the listed order. Only the .MAT row searches MOTS, and .WAV is never looked up in
    // an archive.
    static const std::vector<TSearchRow> table = {
        {{".WAV"}, {"sound\\", "voice\\", "voiceuu\\"}, {}},
        {{".MAT"},
         {"mat\\", "3do\\mat\\"},
         {{A::JK, "mat\\"}, {A::JK, "3do\\mat\\"}, {A::MOTS, "mat\\"}, {A::MOTS, "3do\\mat\\"}}},
        {{".DAT"}, {"misc\\"}, {{A::JK, "misc\\"}}},
        {{".3DO"}, {"3do\\"}, {{A::JK, "3do\\"}}},
        {{".KEY"}, {"3do\\key\\"}, {{A::JK, "3do\\key\\"}}},
        {{".AI", ".AI0", ".AI2"}, {"misc\\ai\\"}, {{A::JK, "misc\\ai\\"}}},
        {{".CMP"}, {"misc\\cmp\\"}, {{A::JK, "misc\\cmp\\"}}},
        {{".PAR"}, {"misc\\par\\"}, {{A::JK, "misc\\par\\"}}},
        {{".PER"}, {"misc\\per\\"}, {{A::JK, "misc\\per\\"}}},
        {{".PUP"}, {"misc\\pup\\"}, {{A::JK, "misc\\pup\\"}}},
        {{".SND"}, {"misc\\snd\\"}, {{A::JK, "misc\\snd\\"}}},
        {{".SPR"}, {"misc\\spr\\"}, {{A::JK, "misc\\spr\\"}}},
        {{".COG"}, {"cog\\"}, {{A::JK, "cog\\"}}},
    };
    return table;
}

const TSearchRow* RowOf(const std::string& extension) {
    for (const auto& row : SearchTable()) {
        for (const char* ext : row.extensions) {
            // Compared exactly, so the extension must be passed upper-cased with its dot, as both
            // callers do.
            if (extension == ext) {
                return &row;
            }
        }
    }
    return nullptr;
}

// True when a file exists at ProjectDir + relative name.
bool InProject(const std::string& relativeName) {
    return DiskFileExists(ProjectDir + relativeName);
}

// True when the archive is set, opens as a container and stores `innerName`. Failures to
// open the archive count as "not there".
bool FoundInArchive(const std::string& archivePath, const std::string& innerName) {
    if (archivePath.empty()) {
        return false;
    }
    // Any Exception from opening or reading the archive counts as absence, so a broken archive
    // only skips that place.
    try {
        return OpenHeldContainer(archivePath)->FileExists(innerName);
    } catch (const Exception&) {
        return false;
    }
}

} // namespace

std::string FindGameFile(const std::string& name) {
    // The bare name under the project directory wins over every extension-specific place.
    if (InProject(name)) {
        return ProjectDir + name;
    }
    if (const TSearchRow* row = RowOf(UpperCaseAscii(ExtractContainerFileExt(name)))) {
        for (const char* dir : row->projectDirs) {
            const std::string inDir = dir + name;
            if (InProject(inDir)) {
                return ProjectDir + inDir;
            }
        }
        for (const auto& location : row->archiveDirs) {
            const std::string& archive = location.archive == TArchive::JK ? JKGOB : MOTSGOB;
            const std::string inner = location.dir + name;
            if (FoundInArchive(archive, inner)) {
                std::string found = archive;
                found += kContainerSeparator;
                found += inner;
                return found;
            }
        }
    }
    return {};
}

std::vector<std::string> GameFilePlaces(const std::string& name) {
    // The project path comes first and is listed even for an unknown extension; archive places
    // appear only for archives that are set.
    std::vector<std::string> places{ProjectDir + name};
    if (const TSearchRow* row = RowOf(UpperCaseAscii(ExtractContainerFileExt(name)))) {
        for (const char* dir : row->projectDirs) {
            places.push_back(ProjectDir + dir + name);
        }
        for (const auto& location : row->archiveDirs) {
            const std::string& archive = location.archive == TArchive::JK ? JKGOB : MOTSGOB;
            if (!archive.empty()) {
                places.push_back(archive + kContainerSeparator + location.dir + name);
            }
        }
    }
    return places;
}

std::unique_ptr<TFile> OpenGameFile(const std::string& name) {
    const std::string path = FindGameFile(name);
    if (!path.empty()) {
        return OpenFileRead(path);
    }
    // The miss is logged as a warning before throwing, so it is recorded even if the caller
    // catches the exception.
    const std::string message = "Can't find file anywhere: " + name;
    LogMessage(mkWarning, message);
    throw Exception(message);
}

std::unique_ptr<TFile> OpenResource(const std::string& name) {
    // A name with a directory part or an archive separator is opened as given; only bare names go
    // through the search.
    if (HasDirectoryPart(name) || IsInContainer(name)) {
        return OpenFileRead(name);
    }
    return OpenGameFile(name);
}

} // namespace spindrel
