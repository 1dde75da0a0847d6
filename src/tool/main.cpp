// spindrel-tool: the viewer's work without a window (inspect, list, extract, render).
//
// Exit codes: 0 success, 1 the work failed ("error: <message>" on standard error),
// 2 the command line is wrong.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <climits>

#include <windows.h>
// After windows.h.
#include <shellapi.h>
#endif

#include "base/version.h"
#include "tool/command.h"
#include "tool/tool_log.h"

namespace spindrel::tool {

namespace {

struct Registration {
    std::string name;
    std::string description;
    CommandSetup setup;
};

std::vector<Registration>& Registry() {
    static std::vector<Registration> registry;
    return registry;
}

} // namespace

bool RegisterCommand(std::string name, std::string description, CommandSetup setup) {
    Registry().push_back({std::move(name), std::move(description), std::move(setup)});
    return true;
}

namespace {

// The first word on the command line that is neither an option nor the value of a global
// option: the command the user asked for; empty when there is none.
std::string CommandWord(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i]; // returned as it is, moved
        if (word == "--jkgob" || word == "--motsgob") {
            ++i; // its value
        } else if (word == "--") {
            return i + 1 < argc ? argv[i + 1] : "";
        } else if (word.empty() || word[0] != '-') {
            return word;
        }
    }
    return {};
}

int Run(int argc, char** argv) {
    CLI::App app{"spindrel-tool: inspect, render and unpack the game's models, animations and "
                 "archives",
                 "spindrel-tool"};
    // On Windows CLI11 would take "/x" for an option; paths there start with "/" as well.
    // Set before the subcommands are added, which inherit it.
    app.allow_windows_style_options(false);
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("spindrel-tool ") + kVersion);

    GlobalOptions globals;
    app.add_option("--jkgob", globals.jkgob, "Path of the game's main resource archive (res2.gob)")
        ->option_text("PATH");
    app.add_option("--motsgob", globals.motsgob, "Path of the expansion's resource archive")
        ->option_text("PATH");
    app.add_flag("-v,--verbose", globals.verbose,
                 "Also show remarks about the system rather than the files (the OpenGL driver)");
    app.fallthrough();
    // Every failure reads the same, whoever found it; subcommands take this over when made.
    app.failure_message([](const CLI::App*, const CLI::Error& e) {
        return "error: " + std::string(e.what()) + "\nRun with --help for more information.\n";
    });

    auto& registry = Registry();
    std::sort(registry.begin(), registry.end(),
              [](const Registration& a, const Registration& b) { return a.name < b.name; });
    std::vector<std::pair<CLI::App*, CommandRun>> commands;
    for (const auto& entry : registry) {
        CLI::App* const sub = app.add_subcommand(entry.name, entry.description);
        commands.emplace_back(sub, entry.setup(*sub));
    }

    // CLI11 would only say that a subcommand is required.
    const std::string word = CommandWord(argc, argv);
    if (!word.empty() && std::none_of(registry.begin(), registry.end(),
                                      [&](const Registration& r) { return r.name == word; })) {
        std::fprintf(stderr, "error: unknown command '%s'\n", word.c_str());
        return 2;
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version exit 0; everything else about the command line exits 2.
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }

    ApplyGlobalOptions(globals);
    const TToolLogSink log(globals.verbose);
    for (auto& [sub, run] : commands) {
        if (sub->parsed()) {
            const int code = run();
            // Output that never arrived (a full disk, a closed pipe) is a failure, however
            // well the command went: the caller would take a cut JSON or listing as whole.
            std::cout.flush();
            if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0 || !std::cout) {
                std::fprintf(stderr, "error: Cannot write to standard output\n");
                return 1;
            }
            return code;
        }
    }
    return 2;
}

} // namespace
} // namespace spindrel::tool

#ifdef _WIN32
namespace {

// The C runtime's argv is in the ANSI code page, which loses every character outside it and
// spells the rest differently from the UTF-8 the program's paths are: the arguments are
// taken from the wide command line instead.
std::vector<std::string> WideArguments() {
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** const wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) {
        return arguments;
    }
    for (int i = 0; i < count; ++i) {
        const std::wstring argument = wide[i];
        std::string text;
        if (!argument.empty() && argument.size() < static_cast<std::size_t>(INT_MAX / 4)) {
            const int size = static_cast<int>(argument.size());
            const int length = ::WideCharToMultiByte(CP_UTF8, 0, argument.data(), size, nullptr,
                                                     0, nullptr, nullptr);
            if (length > 0) {
                text.resize(static_cast<std::size_t>(length));
                ::WideCharToMultiByte(CP_UTF8, 0, argument.data(), size, text.data(), length,
                                      nullptr, nullptr);
            }
        }
        arguments.push_back(std::move(text));
    }
    ::LocalFree(static_cast<HLOCAL>(wide));
    return arguments;
}

// Messages are UTF-8 (they name files): the console is told so while the tool runs.
class TUtf8Console {
public:
    TUtf8Console() : previous_(::GetConsoleOutputCP()) { ::SetConsoleOutputCP(CP_UTF8); }
    ~TUtf8Console() {
        if (previous_ != 0) {
            ::SetConsoleOutputCP(previous_);
        }
    }
    TUtf8Console(const TUtf8Console&) = delete;
    TUtf8Console& operator=(const TUtf8Console&) = delete;

private:
    UINT previous_;
};

} // namespace
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    const TUtf8Console console;
#endif
    try {
#ifdef _WIN32
        std::vector<std::string> arguments = WideArguments();
        if (!arguments.empty()) {
            std::vector<char*> pointers;
            for (std::string& argument : arguments) {
                pointers.push_back(argument.data());
            }
            pointers.push_back(nullptr);
            return spindrel::tool::Run(static_cast<int>(arguments.size()), pointers.data());
        }
#endif
        return spindrel::tool::Run(argc, argv);
    } catch (const std::exception& e) {
        std::cout.flush();
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
}
