// Kills `spindrel-tool add` at many moments of the rebuild of a large archive and checks,
// after every kill, that the archive's name holds the old archive or the new one, byte for
// byte, and that a backup beside it, if there is one, is the old archive whole.
//
//   kill_rebuild TOOL DIRECTORY
//
// The directory is emptied first. Exit code 0 when every kill left a whole archive.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/gob_writer.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using spindrel::test::ReadBinaryFile;
using spindrel::test::WriteBinaryFile;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 30;
constexpr int kStoredFiles = 80;
constexpr std::size_t kStoredSize = 100 * 1024; // 8 MB of stored data in all

// Bytes that differ from file to file and from place to place, so a piece out of place
// never compares equal.
std::string Pattern(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    unsigned state = seed * 2654435761U + 1;
    for (char& c : bytes) {
        state = state * 1664525U + 1013904223U;
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

// Starts the tool with `args`, its output thrown away; returns the child's process id.
pid_t Start(const std::string& tool, const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(tool.c_str()));
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        execv(tool.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

// Waits for the child; true when it exited with 0.
bool Finished(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Removes what a killed run may leave beside the archive: temporary files and the backup.
void ClearLeftovers(const fs::path& dir, const std::string& keep) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("work", 0) == 0 && name != keep) {
            fs::remove(entry.path());
        }
    }
}

int Run(const std::string& tool, const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<spindrel::test::TStoredBytes> files;
    for (int i = 0; i < kStoredFiles; ++i) {
        files.push_back({"data\\file" + std::to_string(i) + ".bin",
                         Pattern(kStoredSize, static_cast<unsigned>(i))});
    }
    // The file to add replaces one in the middle, so the new archive differs throughout.
    const std::string oldArchive = spindrel::test::MakeGOB2(files);
    WriteBinaryFile(dir / "file40.bin", Pattern(kStoredSize + 5000, 999));
    const std::string archive = (dir / "work.gob").string();
    const std::vector<std::string> args = {"add", archive, (dir / "file40.bin").string(), "--dir",
                                           "data"};

    // One run to the end gives the new archive and how long a rebuild takes.
    WriteBinaryFile(archive, oldArchive);
    const auto start = Clock::now();
    if (!Finished(Start(tool, args))) {
        std::fprintf(stderr, "kill_rebuild: %s add failed\n", tool.c_str());
        return 1;
    }
    const auto took = Clock::now() - start;
    const std::string newArchive = ReadBinaryFile(archive);
    if (newArchive == oldArchive) {
        std::fprintf(stderr, "kill_rebuild: add changed nothing\n");
        return 1;
    }

    int oldCount = 0;
    int newCount = 0;
    int failures = 0;
    for (int i = 0; i < kKills; ++i) {
        ClearLeftovers(dir, "");
        WriteBinaryFile(archive, oldArchive);
        // From at once to a little after the end of a whole rebuild.
        const auto delay = took * i * 6 / (5 * (kKills - 1));
        const pid_t pid = Start(tool, args);
        std::this_thread::sleep_for(delay);
        kill(pid, SIGKILL);
        Finished(pid);

        const std::string now = ReadBinaryFile(archive);
        if (now == oldArchive) {
            ++oldCount;
        } else if (now == newArchive) {
            ++newCount;
        } else {
            ++failures;
            std::fprintf(stderr, "kill %d after %lld us: the archive is neither old nor new\n", i,
                         static_cast<long long>(
                             std::chrono::duration_cast<std::chrono::microseconds>(delay).count()));
        }
        const fs::path backup = dir / "work.~go";
        if (fs::exists(backup) && ReadBinaryFile(backup) != oldArchive) {
            ++failures;
            std::fprintf(stderr, "kill %d: the backup is not the old archive\n", i);
        }
    }
    ClearLeftovers(dir, "");
    std::printf(
        "rebuild of %zu bytes took %lld ms; %d kills left the old archive, %d the new "
        "one, %d neither\n",
        oldArchive.size(),
        static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()),
        oldCount, newCount, failures);
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kill_rebuild TOOL DIRECTORY\n");
        return 2;
    }
    try {
        return Run(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kill_rebuild: %s\n", e.what());
        return 1;
    }
}
