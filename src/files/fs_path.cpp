/*
 * Converts between std::string bytes and std::filesystem paths by copying each byte into a char8_t
 * string and back, so paths are built from UTF-8 rather than the narrow encoding. A conversion
 * that throws becomes an empty path or empty text instead.
 */
#include "files/fs_path.h"

#include <exception>

namespace spindrel {

namespace {

std::string FromUtf8(const std::u8string& text) {
    // A byte-for-byte copy; no validation happens here.
    std::string bytes(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        bytes[i] = static_cast<char>(text[i]);
    }
    return bytes;
}

} // namespace

std::filesystem::path FsPath(const std::string& text) {
    std::u8string utf8(text.size(), u8'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        utf8[i] = static_cast<char8_t>(text[i]);
    }
    try {
        return std::filesystem::path(utf8);
    } catch (const std::exception&) {
        // Not UTF-8 (only Windows converts, and checks): no file.
        return {};
    }
}

std::string PathText(const std::filesystem::path& path) {
    try {
        return FromUtf8(path.u8string());
    } catch (const std::exception&) {
        return {};
    }
}

std::string GenericPathText(const std::filesystem::path& path) {
    try {
        return FromUtf8(path.generic_u8string());
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace spindrel
