/*
 * Draws a progress line on standard error that overwrites itself, but only when standard error is
 * a terminal. Nothing is drawn for the first second, and after that the line is redrawn at most
 * once per interval. Finish, which the destructor also calls, erases the line. shown_ links Update
 * and Finish, so only a line that was actually drawn is ever erased.
 */
#include "tool/progress.h"

#include <cstdio>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace spindrel::tool {

namespace {

bool StderrIsTerminal() {
#if defined(_WIN32)
    return _isatty(_fileno(stderr)) != 0;
#else
    return ::isatty(STDERR_FILENO) != 0;
#endif
}

constexpr auto kQuietStart = std::chrono::seconds(1);
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);

} // namespace

TProgress::TProgress(std::string what, std::string items, std::size_t total)
    : what_(std::move(what)), items_(std::move(items)), total_(total),
      terminal_(StderrIsTerminal()), start_(TClock::now()) {}

TProgress::~TProgress() {
    Finish();
}

void TProgress::Update(std::size_t done) {
    if (!terminal_) {
        return;
    }
    const auto now = TClock::now();
    // The first draw waits for kQuietStart; after that, lastDrawn_ allows one redraw per
    // kRedrawEvery. Calls in between are dropped, so the count on screen can lag behind `done`.
    if (now - start_ < kQuietStart || (shown_ && now - lastDrawn_ < kRedrawEvery)) {
        return;
    }
    lastDrawn_ = now;
    shown_ = true;
    // Carriage return and erase-to-end-of-line: the line is redrawn in place.
    std::fprintf(stderr, "\r%s: %zu of %zu %s\033[K", what_.c_str(), done, total_, items_.c_str());
    std::fflush(stderr);
}

void TProgress::Finish() {
    if (shown_) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        // Reset so that a second Finish, such as the destructor's after an explicit call, prints
        // nothing.
        shown_ = false;
    }
}

} // namespace spindrel::tool
