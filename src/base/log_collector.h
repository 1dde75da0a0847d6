#pragma once
// Catching what the readers log, so that `check` and `fit` can report it as data instead
// of letting it reach standard error.

#include <string>
#include <vector>

#include "base/log.h"

namespace spindrel {

// While alive, every log line goes into `lines` (in the order logged, without the "Info: ",
// "Warning: " or "Error: " the log puts before it); nothing is shown. Keeps at most
// kKeptLines; later lines are counted in `dropped`.
class TLogCollector : public TMessageSink {
public:
    static constexpr std::size_t kKeptLines = 1000;

    TLogCollector() : scope_(*this) {}
    TLogCollector(const TLogCollector&) = delete;
    TLogCollector& operator=(const TLogCollector&) = delete;

    void AddLine(const std::string& text) override;
    void ShowLog() override {}
    int ShowMessageBox(const std::string&, const std::string&, int) override { return kIdOk; }

    std::vector<std::string> lines;
    std::size_t dropped = 0;

private:
    TScopedMessageSink scope_;
};

} // namespace spindrel
