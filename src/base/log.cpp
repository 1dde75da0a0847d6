/*
 * Holds the current message sink, or a static standard-error sink when none is installed. Messages
 * and boxes are sent to that sink according to their kind. The info and warning switches hold back
 * only the added lines.
 */
#include "base/log.h"

#include <cstdio>

namespace spindrel {

bool LogInfoMessages = true;
bool LogWarningMessages = true;

namespace {

TStderrSink defaultSink;
TMessageSink* currentSink = &defaultSink;

} // namespace

TMessageSink* SetMessageSink(TMessageSink* sink) {
    TMessageSink* const previous = currentSink;
    currentSink = sink != nullptr ? sink : &defaultSink;
    // The default sink is returned as nullptr, so handing the result back to SetMessageSink, as
    // TScopedMessageSink does, brings the default back too.
    return previous == &defaultSink ? nullptr : previous;
}

TMessageSink& CurrentMessageSink() {
    return *currentSink;
}

void TStderrSink::AddLine(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    std::fputc('\n', stderr);
    // Flushed after each line, so the line appears at once even when standard error is buffered.
    std::fflush(stderr);
}

int MsgBox(const std::string& text, const std::string& caption, int flags) {
    return currentSink->ShowMessageBox(text, caption, flags);
}

void LogMessage(TMsgKind kind, const std::string& text) {
    switch (kind) {
    case mkInfo:
        if (LogInfoMessages) {
            currentSink->AddLine("Info: " + text);
        }
        break;
    case mkWarning:
        if (LogWarningMessages) {
            currentSink->AddLine("Warning: " + text);
        }
        currentSink->ShowLog();
        break;
    case mkError:
        // The line appears only once the user has dismissed the box.
        MsgBox(text, "Error", 0);
        currentSink->AddLine("Error: " + text);
        break;
    default:
        break;
    }
}

} // namespace spindrel
