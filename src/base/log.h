#pragma once
// The message log: where lower layers report problems that do not stop the current work.
//
// LogMessage and MsgBox talk to a sink. The viewer installs one that feeds its message
// window; the default sink writes "Info: ", "Warning: " and "Error: " lines to standard
// error, as the command-line tool wants; tests install a TRecordingSink. Single-threaded,
// like the rest of the program.

#include <cstdint>
#include <string>
#include <vector>

#include "base/message_lines.h"

namespace spindrel {

// Passed as one byte; any value other than these three is ignored by LogMessage.
enum TMsgKind : std::uint8_t { mkInfo = 0, mkWarning = 1, mkError = 2 };

// Both true at start; when false, lines of that kind are not added (a warning still shows
// the log).
extern bool LogInfoMessages;
extern bool LogWarningMessages;

// Where messages end up. Implementations must not throw.
class TMessageSink {
public:
    virtual ~TMessageSink() = default;
    // Adds one line at the top of the log.
    virtual void AddLine(const std::string& text) = 0;
    // Makes the log visible and brings it to the front, without taking the focus.
    virtual void ShowLog() = 0;
    // A modal box with `text`, titled `caption`; `flags` are the standard message-box style
    // bits (0: one OK button, no icon). Returns the identifier of the button pressed.
    virtual int ShowMessageBox(const std::string& text, const std::string& caption, int flags) = 0;
};

// Installs `sink` (not owned; nullptr restores the default standard-error sink) and
// returns the previous one.
TMessageSink* SetMessageSink(TMessageSink* sink);
// The sink in use (the standard-error one when none is installed).
TMessageSink& CurrentMessageSink();

// mkInfo: "Info: " + text, when LogInfoMessages. mkWarning: "Warning: " + text, when
// LogWarningMessages, then the log is shown whatever the switch. mkError: MsgBox(text,
// "Error", 0) first, then "Error: " + text, never gated. Raises nothing.
void LogMessage(TMsgKind kind, const std::string& text);

// The identifier MsgBox returns for OK.
inline constexpr int kIdOk = 1;

// Shows a modal message box through the sink and returns the button pressed.
int MsgBox(const std::string& text, const std::string& caption, int flags);

// Writes each added line to standard error; no window, no box to wait for.
class TStderrSink : public TMessageSink {
public:
    void AddLine(const std::string& text) override;
    void ShowLog() override {}
    int ShowMessageBox(const std::string&, const std::string&, int) override { return kIdOk; }
};

// Keeps everything in memory, for tests and for front ends that display the log later.
class TRecordingSink : public TMessageSink {
public:
    struct Box {
        std::string text;
        std::string caption;
        int flags = 0;
        std::size_t linesWhenShown = 0; // lines in the log while the box was up
    };

    void AddLine(const std::string& text) override { lines.AddLine(text); }
    void ShowLog() override { ++shows; }
    int ShowMessageBox(const std::string& text, const std::string& caption, int flags) override {
        boxes.push_back({text, caption, flags, lines.Count()});
        return kIdOk;
    }

    TMessageLines lines;
    int shows = 0;
    std::vector<Box> boxes;
};

// Installs a sink for the lifetime of the guard and restores the previous one afterwards.
class TScopedMessageSink {
public:
    explicit TScopedMessageSink(TMessageSink& sink) : previous_(SetMessageSink(&sink)) {}
    ~TScopedMessageSink() { SetMessageSink(previous_); }
    TScopedMessageSink(const TScopedMessageSink&) = delete;
    TScopedMessageSink& operator=(const TScopedMessageSink&) = delete;

private:
    TMessageSink* previous_;
};

// Records every message while alive: a TRecordingSink installed for the object's lifetime.
// What tests, fuzz targets and benchmarks use to catch or silence the log.
class TScopedRecordingSink {
public:
    TScopedRecordingSink() : scope_(sink_) {}

    const TRecordingSink& Sink() const { return sink_; }
    // The lines in the order they were logged (the log itself keeps the newest first).
    std::vector<std::string> Lines() const {
        const auto& lines = sink_.lines.Lines();
        return {lines.rbegin(), lines.rend()};
    }

private:
    TRecordingSink sink_;
    TScopedMessageSink scope_;
};

} // namespace spindrel
