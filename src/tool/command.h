#pragma once
// How spindrel-tool's commands plug in: each command's file registers itself once with a
// name, a one-line description and a setup routine that declares its options on the
// subcommand and returns the work to run once the command line is parsed.

#include <functional>
#include <string>

#include <CLI/CLI.hpp>

namespace spindrel::tool {

// Options that every command accepts (before or after the command name).
struct GlobalOptions {
    std::string jkgob;    // --jkgob: the game's main resource archive
    std::string motsgob;  // --motsgob: the expansion's resource archive
    bool verbose = false; // --verbose: also the remarks that are not about the user's files
};

// The work of a command. It reports failure by throwing; the exception's message becomes
// "error: <message>" and exit code 1. Returns the exit code on success (normally 0).
using CommandRun = std::function<int()>;
using CommandSetup = std::function<CommandRun(CLI::App& command)>;

// Called from a namespace-scope initialiser in each command's file; returns true.
bool RegisterCommand(std::string name, std::string description, CommandSetup setup);

// Puts the archive settings where the resource lookup reads them.
void ApplyGlobalOptions(const GlobalOptions& options);

} // namespace spindrel::tool
