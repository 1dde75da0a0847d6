// The stand-in for libFuzzer where the compiler has none: runs the target once on every
// file named on the command line, and on every file below each directory named, in name
// order. Used by CTest to replay the committed corpus, and by hand to replay a crash:
//
//   fuzz_gob corpus/gob crash-1234
//
// Each input must finish within the time limit (a hang is a failure) and the process's
// peak memory must stay under the limit: options -timeout=<seconds> (default 20) and
// -rss_limit_mb=<megabytes> (default 2048; 0 turns the check off), spelled like
// libFuzzer's (-runs= is accepted and ignored). Exits 0 when every input ran, prints "N passed, 0
// failed" then.

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// The input being run, for the alarm handler (which may only use async-signal-safe calls).
char currentInput[4096] = "";

void OnTimeout(int) {
    constexpr char prefix[] = "replay: timeout on input ";
    [[maybe_unused]] ssize_t ignored = write(STDERR_FILENO, prefix, sizeof prefix - 1);
    ignored = write(STDERR_FILENO, currentInput, std::strlen(currentInput));
    ignored = write(STDERR_FILENO, "\n", 1);
    _exit(1);
}

struct TOptions {
    unsigned timeoutSeconds = 20;
    long rssLimitMb = 2048;
    std::vector<std::filesystem::path> inputs;
};

bool ParseOption(std::string_view arg, std::string_view name, long& value) {
    if (arg.substr(0, name.size()) != name) {
        return false;
    }
    value = std::strtol(std::string(arg.substr(name.size())).c_str(), nullptr, 10);
    return true;
}

TOptions ParseArguments(int argc, char** argv) {
    TOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        long value = 0;
        if (ParseOption(arg, "-timeout=", value)) {
            options.timeoutSeconds = static_cast<unsigned>(std::max(value, 0L));
        } else if (ParseOption(arg, "-rss_limit_mb=", value)) {
            options.rssLimitMb = value;
        } else if (ParseOption(arg, "-runs=", value)) {
            // libFuzzer's "just run the corpus" switch: what this driver always does.
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "replay: ignoring option %s\n", argv[i]);
        } else {
            options.inputs.emplace_back(arg);
        }
    }
    return options;
}

// The files to run: plain files as given, directories walked recursively in name order.
std::vector<std::filesystem::path> CollectFiles(const std::vector<std::filesystem::path>& inputs) {
    std::vector<std::filesystem::path> files;
    for (const auto& input : inputs) {
        if (!std::filesystem::is_directory(input)) {
            files.push_back(input);
            continue;
        }
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(input)) {
            if (entry.is_regular_file()) {
                found.push_back(entry.path());
            }
        }
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

long PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

int main(int argc, char** argv) {
    const TOptions options = ParseArguments(argc, argv);
    if (options.inputs.empty()) {
        std::fprintf(stderr, "usage: %s [-timeout=s] [-rss_limit_mb=mb] file-or-dir...\n", argv[0]);
        return 2;
    }
    std::signal(SIGALRM, OnTimeout);
    const std::vector<std::filesystem::path> files = CollectFiles(options.inputs);
    int ran = 0;
    for (const auto& file : files) {
        std::vector<std::uint8_t> bytes;
        if (!ReadWholeFile(file, bytes)) {
            std::fprintf(stderr, "replay: cannot read %s\n", file.c_str());
            return 1;
        }
        std::snprintf(currentInput, sizeof currentInput, "%s", file.c_str());
        alarm(options.timeoutSeconds);
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        alarm(0);
        if (options.rssLimitMb > 0 && PeakRssMb() > options.rssLimitMb) {
            std::fprintf(stderr, "replay: peak memory %ld MB above %ld MB after input %s\n",
                         PeakRssMb(), options.rssLimitMb, file.c_str());
            return 1;
        }
        ++ran;
    }
    std::printf("replay: %d passed, 0 failed\n", ran);
    return 0;
}
