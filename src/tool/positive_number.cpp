/*
 * Builds a CLI11 validator that passes a finite number above 0 and returns the refusal text for
 * anything else.
 */
#include "tool/positive_number.h"

#include <cmath>
#include <string>

namespace spindrel::tool {

CLI::Validator PositiveNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double value = 0.0;
            // isfinite turns away infinities and NaN even where the cast reads them as doubles.
            if (CLI::detail::lexical_cast(text, value) && std::isfinite(value) && value > 0.0) {
                return {};
            }
            return "must be a number above 0, not " + text;
        },
        "", "PositiveNumber");
}

} // namespace spindrel::tool
