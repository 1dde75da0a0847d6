#pragma once
// Checks that a call fails with an exception of a given kind and exactly a given message:
//   spindrel::test::ExpectMessage<spindrel::Exception>([&] { OpenContainer(path); },
//                                                      path + " not found");

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace spindrel::test {

// Runs `call`; the check fails when it returns normally, throws something other than `E`,
// or throws an `E` whose what() is not `message`.
template <typename E>
void ExpectMessage(const std::function<void()>& call, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "no exception; expected: " << message;
    } catch (const E& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

} // namespace spindrel::test
