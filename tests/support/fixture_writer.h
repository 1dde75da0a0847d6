#pragma once
// The main routine of the programs that write fixture files for command-line cases:
//
//   int main(int argc, char** argv) {
//       return spindrel::test::RunFixtureWriter(argc, argv, "make_x_fixtures", WriteFixtures);
//   }

#include <functional>
#include <string>

namespace spindrel::test {

// Calls `write` with the directory that the program's only argument names. Returns the
// program's exit code: 0 once written; 1 when `write` throws, after "error: " and the
// message on standard error; 2 for any other number of arguments, after a usage line that
// names `program`.
int RunFixtureWriter(int argc, const char* const* argv, const char* program,
                     const std::function<void(const std::string& dir)>& write);

} // namespace spindrel::test
