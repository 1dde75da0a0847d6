/*
 * Runs a fixture program's write callback on its one directory argument, turning the outcome into
 * an exit code and reporting usage or the caught std::exception's message on standard error.
 */
#include "support/fixture_writer.h"

#include <cstdio>
#include <exception>

namespace spindrel::test {

int RunFixtureWriter(int argc, const char* const* argv, const char* program,
                     const std::function<void(const std::string& dir)>& write) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", program);
        return 2;
    }
    try {
        write(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace spindrel::test
