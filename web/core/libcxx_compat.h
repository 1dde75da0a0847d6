#pragma once
// What the libc++ of Debian's Emscripten 3.1.6 (LLVM 14) lacks of C++20 and the core uses:
// floating-point std::to_chars/std::from_chars (on top of printf/strtod, which use the "C"
// locale there, so the point stays a point) and std::make_unique_for_overwrite. Forced into
// every translation unit of the web build, never the desktop's.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std {

inline to_chars_result to_chars(char* first, char* last, long double value, chars_format format,
                                int precision) {
    const char* pattern = format == chars_format::scientific ? "%.*Le"
                       : format == chars_format::fixed    ? "%.*Lf"
                                                          : "%.*Lg";
    const int n = std::snprintf(first, static_cast<size_t>(last - first), pattern, precision, value);
    if (n < 0 || n >= last - first) {
        return {last, errc::value_too_large};
    }
    return {first + n, errc{}};
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
    return to_chars(first, last, static_cast<long double>(value), format, precision);
}

// The shortest text that reads back as the same value: `digits` is the most a T needs.
template <class T, int digits>
to_chars_result shortest_to_chars(char* first, char* last, T value) {
    char text[40];
    int n = 0;
    for (int d = 1; d <= digits; ++d) {
        n = std::snprintf(text, sizeof text, "%.*g", d, static_cast<double>(value));
        T back;
        if constexpr (is_same_v<T, float>) {
            back = std::strtof(text, nullptr);
        } else {
            back = std::strtod(text, nullptr);
        }
        if (back == value) {
            break;
        }
    }
    if (n < 0 || n > last - first) {
        return {last, errc::value_too_large};
    }
    for (int i = 0; i < n; ++i) {
        first[i] = text[i];
    }
    return {first + n, errc{}};
}

inline to_chars_result to_chars(char* first, char* last, double value) {
    return shortest_to_chars<double, 17>(first, last, value);
}

inline to_chars_result to_chars(char* first, char* last, float value) {
    return shortest_to_chars<float, 9>(first, last, value);
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    const std::string text(first, last);
    if (text.empty() || text[0] == ' ' || text[0] == '+' || text[0] == '\t') {
        return {first, errc::invalid_argument};
    }
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) {
        return {first, errc::invalid_argument};
    }
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) {
        return {stop, errc::result_out_of_range};
    }
    value = parsed;
    return {stop, errc{}};
}

template <class T>
    requires is_unbounded_array_v<T>
unique_ptr<T> make_unique_for_overwrite(size_t n) {
    return unique_ptr<T>(new remove_extent_t<T>[n]);
}

template <class T>
    requires(!is_array_v<T>)
unique_ptr<T> make_unique_for_overwrite() {
    return unique_ptr<T>(new T);
}

} // namespace std
#endif
