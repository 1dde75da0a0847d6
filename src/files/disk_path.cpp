/*
 * Turns a Windows-style path into one that exists on a case-sensitive POSIX file system.
 * Separators are swapped, and a path missing as written is rebuilt one component at a time, taking
 * the exact name if it is present and otherwise a case-folded match from its directory. On Windows
 * the path is returned unchanged.
 */
#include "files/disk_path.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/ascii.h"
#include "files/fs_path.h"

namespace spindrel {

namespace fs = std::filesystem;

// The search below is for case-sensitive POSIX file systems only.
#ifndef _WIN32
namespace {

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(FsPath(path), ec);
}

std::string Join(const std::string& dir, const std::string& name) {
    if (dir.empty()) {
        return name;
    }
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// The entry of `dir` whose name equals `name` without regard to ASCII case; empty if none.
std::string FindFolded(const std::string& dir, const std::string& name) {
    std::error_code ec;
    // An empty directory means the path is so far relative, hence ".". An iterator that fails
    // leaves ec set, and the loop yields no matches.
    fs::directory_iterator it(FsPath(dir.empty() ? std::string(".") : dir), ec);
    std::vector<std::string> matches;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string entry = PathText(it->path().filename());
        if (SameTextAscii(entry, name)) {
            matches.push_back(std::move(entry));
        }
    }
    if (matches.empty()) {
        return {};
    }
    // Taking the least name in byte order makes the choice stable among names differing only in
    // case, so "Mat" is chosen before "mat".
    return *std::min_element(matches.begin(), matches.end());
}

std::vector<std::string> SplitComponents(const std::string& path) {
    std::vector<std::string> parts;
    std::string current;
    for (const char c : path) {
        if (c == '/') {
            if (!current.empty()) {
                parts.push_back(current);
            }
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) {
        parts.push_back(current);
    }
    return parts;
}

} // namespace
#endif

std::string ResolveDiskPath(const std::string& path) {
#ifdef _WIN32
    return path;
#else
    std::string written = path;
    std::replace(written.begin(), written.end(), '\\', '/');
    // The whole path is tested first, so a path that already exists costs one check and no
    // directory scans.
    if (written.empty() || Exists(written)) {
        return written;
    }
    // An absolute path starts from "/", so Join gives "/name"; a relative one starts empty.
    std::string result = written.front() == '/' ? "/" : "";
    const std::vector<std::string> parts = SplitComponents(written);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string candidate = Join(result, parts[i]);
        if (Exists(candidate)) {
            result = candidate;
            continue;
        }
        const std::string match = FindFolded(result, parts[i]);
        if (match.empty()) {
            result = candidate;
            // Once a component is found nowhere, nothing below it can exist, so the rest is
            // appended as written without scanning.
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                result = Join(result, parts[j]);
            }
            break;
        }
        result = Join(result, match);
    }
    // The split drops a trailing slash, so it is put back here.
    if (written.back() == '/' && !result.empty() && result.back() != '/') {
        result += '/';
    }
    return result;
#endif
}

bool DiskFileExists(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    std::error_code ec;
    return fs::is_regular_file(FsPath(ResolveDiskPath(path)), ec);
}

} // namespace spindrel
