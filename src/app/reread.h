#pragma once
// Reading a file again while the viewer shows the copy it read before (the model, an
// animation, the palette), deciding whether the new copy may replace the shown one. A file
// that can no longer be read whole leaves the shown copy in place: the user keeps the last
// good picture while an editor or a copy is half way, or after a mistake.
//
// Plain C++ over the readers; no window. Safe on hostile bytes as the readers are.

#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "texture/palette.h"

namespace spindrel {

class T3DO;
class TKeyFile;

// Whether a file read as a model or an animation was one at all (the readers themselves
// take whatever they can): the error that names it, "<path>: not a 3DO model (no 3DO
// sections)" or "<path>: not a KEY animation (no KEY header)"; empty when it was.
std::string NotA3DOModel(const std::string& path, const T3DO& model);
std::string NotAKeyAnimation(const std::string& path, const TKeyFile& key);

// While it lives, passes every message on to the sink that was installed before it and
// counts the warnings among them: whether a first read went cleanly, for a later Reread.
class TWarningCount : public TMessageSink {
public:
    TWarningCount();
    ~TWarningCount() override;
    TWarningCount(const TWarningCount&) = delete;
    TWarningCount& operator=(const TWarningCount&) = delete;

    void AddLine(const std::string& text) override;
    void ShowLog() override;
    int ShowMessageBox(const std::string& text, const std::string& caption, int flags) override;

    int warnings = 0;

private:
    TMessageSink& Next();
    TMessageSink* previous_;
    TStderrSink stderr_;
};

// A fresh read and its verdict.
template <class T> struct TReread {
    // The new copy, when it may replace the shown one; nullptr otherwise.
    std::unique_ptr<T> fresh;
    // Why it may not, for the warning ("the file is gone", the reader's own words, ...);
    // empty when `fresh` is set.
    std::string failure;
    // What the reader reported on the way, in order, for the message log.
    std::vector<std::string> warnings;
};

// Reads the model at `path` (geoset 0) again, `shown` being the copy on screen. It
// replaces the shown one unless the file cannot be opened, holds no 3DO section (emptied,
// or replaced by another kind of file), ends before the hierarchy that the shown copy has
// (cut short: the hierarchy comes last), or its reading stopped on an error while the
// shown copy's did not (`shownReadCleanly`).
TReread<T3DO> RereadModel(const std::string& path, const T3DO& shown, bool shownReadCleanly);

// The same for the animation at `path`: refused when the file cannot be opened, holds no
// KEY header, has no track where the shown copy has some (cut short), or its reading
// stopped on an error while the shown copy's did not.
TReread<TKeyFile> RereadKey(const std::string& path, const TKeyFile& shown, bool shownReadCleanly);

// Reads the palette of the CMP at `path` again, as the palette command does (colours, then
// the remap table), into `pal`. True when it did; false with `pal` unchanged and `failure`
// set when the file cannot be opened or is too short to hold all 256 colours.
bool RereadPalette(const std::string& path, TPalette& pal, std::string& failure);

} // namespace spindrel
