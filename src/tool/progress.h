#pragma once
// A progress line for runs that take a while ("check: 1200 of 5000 files").
//
// Shown on standard error, and only when standard error is a terminal: nothing ever reaches
// a pipe or a file. It appears once the run has lasted over a second, is redrawn at most ten
// times a second, and is erased when the run ends, so the output after it is unaffected.

#include <chrono>
#include <cstddef>
#include <string>

namespace spindrel::tool {

class TProgress {
public:
    // `what` names the run and its items: "check", "files".
    TProgress(std::string what, std::string items, std::size_t total);
    ~TProgress();
    TProgress(const TProgress&) = delete;
    TProgress& operator=(const TProgress&) = delete;

    // `done` of the total are finished.
    void Update(std::size_t done);
    // Erases the line if it was shown. Called by the destructor too.
    void Finish();

private:
    using TClock = std::chrono::steady_clock;

    std::string what_;
    std::string items_;
    std::size_t total_;
    bool terminal_;
    bool shown_ = false;
    TClock::time_point start_;
    TClock::time_point lastDrawn_;
};

} // namespace spindrel::tool
