#pragma once
// std::bit_cast, which the libc++ of Debian's Emscripten 3.1.6 (LLVM 14) lacks, on the
// compiler's builtin. Forced into the web build's translation units that use it (see
// CMakeLists.txt), never the desktop's.
#include <bit>
#include <type_traits>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std {

template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
             is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

} // namespace std
#endif
