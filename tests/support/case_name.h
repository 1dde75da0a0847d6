#pragma once
// Readable names for parameterised tests whose cases carry a `what` description:
//   INSTANTIATE_TEST_SUITE_P(Group, Suite, ::testing::ValuesIn(kCases),
//                            spindrel::test::CaseName<TMyCase>);

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace spindrel::test {

// The case's `what` with every character other than a letter or digit turned into `_`.
template <typename Case> std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
    std::string name;
    for (const char c : std::string(param.param.what)) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

} // namespace spindrel::test
