#pragma once
// Numbers on the command line that only make sense above 0 (factors, scales).

#include <CLI/CLI.hpp>

namespace spindrel::tool {

// Accepts a finite number above 0; refuses anything else (0, negatives, "nan", "inf", text)
// on the command line with "must be a number above 0, not <text>".
CLI::Validator PositiveNumber();

} // namespace spindrel::tool
