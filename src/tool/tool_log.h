#pragma once
// Where spindrel-tool's log lines go: standard error, as with the default sink, but shaped
// for a person at a terminal.

#include <string>

#include "base/log.h"

namespace spindrel::tool {

// While alive, log lines go to standard error, except that
//  - the OpenGL driver's remark that it has no paletted textures, which says nothing about
//    the user's files, is shown only when `verbose`;
//  - "Can't find file anywhere: X" is followed by the places the resource lookup tried for
//    X, one per line ("  tried PLACE"), computed when the line is logged.
class TToolLogSink : public TMessageSink {
public:
    explicit TToolLogSink(bool verbose) : verbose_(verbose), scope_(*this) {}
    TToolLogSink(const TToolLogSink&) = delete;
    TToolLogSink& operator=(const TToolLogSink&) = delete;

    void AddLine(const std::string& text) override;
    void ShowLog() override {}
    int ShowMessageBox(const std::string&, const std::string&, int) override { return kIdOk; }

private:
    bool verbose_;
    TScopedMessageSink scope_;
};

} // namespace spindrel::tool
