// The thumbnailer's drawing in a child process under limits of time and memory, and its
// picture written whole or not at all.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <new>

#include <sys/stat.h>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "base/exceptions.h"
#include "files/file.h"
#include "files/safe_replace.h"
#include "gallery/thumbnail.h"
#include "texture/png_file.h"

namespace spindrel {

namespace {

std::vector<std::uint8_t> EncodeThumbnail(const TThumbnail& picture) {
    return EncodeRGBAPNG(picture.width, picture.height, picture.rgba);
}

void CheckRegularFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        throw Exception("Cannot open " + path + ": " + std::strerror(errno));
    }
    // A pipe or a device would block the reading or never end.
    if (!S_ISREG(info.st_mode)) {
        throw Exception(path + " is not a regular file");
    }
}

#ifndef _WIN32

// What the child sends back: one status byte, then the PNG or the error message.
constexpr char kPicture = 'P';
constexpr char kError = 'E';
constexpr char kOutOfMemory = 'M';

// Far more than any PNG of kLargestThumbnailSize; a child that sends more is cut off.
constexpr std::size_t kLargestReply = std::size_t{64} * 1024 * 1024;

// AddressSanitizer maps terabytes of shadow memory and its allocator counts against
// RLIMIT_DATA: a sanitized build draws without the memory limit (the time limit holds).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

[[noreturn]] void RunChild(int out, const std::string& path, int size, std::size_t bytes) {
    std::string reply;
    try {
        // Mesa's software rasteriser starts a thread per core, each with a stack of its own
        // counted against the limit: two draw a thumbnail as fast.
        ::setenv("LP_NUM_THREADS", "2", 1);
        if constexpr (!kAddressSanitizer) {
            const rlimit memory{bytes, bytes};
            ::setrlimit(RLIMIT_DATA, &memory);
        }
        const std::vector<std::uint8_t> png = EncodeThumbnail(DrawThumbnail(path, size));
        reply.reserve(png.size() + 1);
        reply.push_back(kPicture);
        reply.append(png.begin(), png.end());
    } catch (const std::bad_alloc&) {
        reply.assign(1, kOutOfMemory);
    } catch (const std::exception& e) {
        reply = kError;
        reply += e.what();
    } catch (...) {
        reply = kError;
        reply += "Cannot draw " + path;
    }
    const char* p = reply.data();
    std::size_t left = reply.size();
    while (left > 0) {
        const ssize_t n = ::write(out, p, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // No exit handlers: they belong to the parent's copy of the program.
    ::_exit(0);
}

#endif

} // namespace

std::vector<std::uint8_t> MakeThumbnailPNG(const std::string& path, int size,
                                           const TThumbnailLimits& limits) {
    CheckRegularFile(path);
#ifdef _WIN32
    // No fork on Windows: the drawing runs here, without the time and memory limits (a file
    // manager on Windows does not call this program for thumbnails).
    static_cast<void>(limits);
    return EncodeThumbnail(DrawThumbnail(path, size));
#else
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(limits.seconds));
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        throw Exception(std::string("Cannot start drawing: ") + std::strerror(errno));
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        throw Exception(std::string("Cannot start drawing: ") + std::strerror(error));
    }
    if (child == 0) {
        ::close(fds[0]);
        RunChild(fds[1], path, size, limits.bytes);
    }
    ::close(fds[1]);

    std::string reply;
    bool timedOut = false;
    bool tooLong = false;
    char buffer[65536];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd waiting{fds[0], POLLIN, 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(std::min<long long>(left.count(), 60000)));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready == 0) {
            continue; // the loop's own test of the deadline
        }
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        reply.append(buffer, static_cast<std::size_t>(n));
        if (reply.size() > kLargestReply) {
            tooLong = true;
            break;
        }
    }
    ::close(fds[0]);
    if (timedOut || tooLong) {
        ::kill(child, SIGKILL);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut) {
        std::string seconds = std::to_string(limits.seconds);
        seconds.erase(seconds.find_last_not_of('0') + 1);
        if (!seconds.empty() && seconds.back() == '.') {
            seconds.pop_back();
        }
        throw Exception("Drawing " + path + " took longer than " + seconds + " s");
    }
    if (WIFSIGNALED(status)) {
        throw Exception("Drawing " + path + " stopped by signal " +
                        std::to_string(WTERMSIG(status)));
    }
    if (tooLong || reply.empty()) {
        throw Exception("Drawing " + path + " gave no picture");
    }
    const std::size_t limitMB = limits.bytes / (std::size_t{1024} * 1024);
    switch (reply[0]) {
    case kPicture:
        return std::vector<std::uint8_t>(reply.begin() + 1, reply.end());
    case kOutOfMemory:
        throw Exception("Drawing " + path + " ran out of memory (the limit is " +
                        std::to_string(limitMB) + " MB)");
    default:
        throw Exception(reply.substr(1));
    }
#endif
}

void WriteThumbnail(const std::string& in, const std::string& out, int size,
                    const TThumbnailLimits& limits) {
    const std::vector<std::uint8_t> bytes = MakeThumbnailPNG(in, size, limits);
    // The picture takes OUT's name only once it is whole and on disk; a failure leaves no
    // file there.
    ReplaceFile(out, [&](TFile& file) {
        // Far below the 32-bit count of Fwrite: a thumbnail is at most a few megabytes.
        const auto count = static_cast<std::int32_t>(bytes.size());
        if (file.Fwrite(bytes.data(), count) != count) {
            throw Exception("Cannot write " + out + ": the disk took only part of it");
        }
    });
}

} // namespace spindrel
