#include "app/reread.h"

#include <exception>

#include "anim/key_file.h"
#include "base/log.h"
#include "files/game_files.h"
#include "model/model3do.h"

namespace spindrel {

namespace {

// Collects what a reader reports while it reads, instead of the message window.
class TWarningCollector : public TMessageSink {
public:
    void AddLine(const std::string& text) override {
        const std::string prefix = "Warning: ";
        if (text.rfind(prefix, 0) == 0) {
            warnings.push_back(text.substr(prefix.size()));
        }
    }
    void ShowLog() override {}
    int ShowMessageBox(const std::string&, const std::string&, int) override { return kIdOk; }

    std::vector<std::string> warnings;
};

// Reads with `read`; `refusal` says what makes the result unfit to replace the shown copy
// (empty when nothing does).
template <class T, class Read, class Refusal>
TReread<T> Reread(Read read, Refusal refusal, bool shownReadCleanly) {
    TReread<T> result;
    TWarningCollector collector;
    std::unique_ptr<T> fresh;
    {
        const TScopedMessageSink guard(collector);
        try {
            fresh = read();
        } catch (const std::exception& e) {
            result.failure = e.what();
        }
    }
    result.warnings = std::move(collector.warnings);
    if (!fresh) {
        return result;
    }
    result.failure = refusal(*fresh);
    if (result.failure.empty() && shownReadCleanly && !result.warnings.empty()) {
        // The readers report a problem only where it stopped them, so the rest of the file
        // went unread.
        result.failure = "its reading stopped at an error";
    }
    if (result.failure.empty()) {
        result.fresh = std::move(fresh);
    }
    return result;
}

constexpr const char* kNotA3DO = "not a 3DO model (no 3DO sections)";
constexpr const char* kNotAKey = "not a KEY animation (no KEY header)";

// Why a fresh copy may not replace the shown one, the same for both kinds: it is not of its
// kind at all, or it has lost the part that its file keeps last (which the shown copy has),
// so it was cut short.
std::string Unfit(bool ofItsKind, const char* notOfItsKind, bool lostTheLastPart,
                  const char* cutShort) {
    if (!ofItsKind) {
        return notOfItsKind;
    }
    return lostTheLastPart ? cutShort : std::string();
}

} // namespace

std::string NotA3DOModel(const std::string& path, const T3DO& model) {
    return model.FoundSections() ? std::string() : path + ": " + kNotA3DO;
}

std::string NotAKeyAnimation(const std::string& path, const TKeyFile& key) {
    return key.FoundHeader() ? std::string() : path + ": " + kNotAKey;
}

TWarningCount::TWarningCount() : previous_(SetMessageSink(this)) {}

TWarningCount::~TWarningCount() {
    SetMessageSink(previous_);
}

TMessageSink& TWarningCount::Next() {
    return previous_ != nullptr ? *previous_ : stderr_;
}

void TWarningCount::AddLine(const std::string& text) {
    if (text.rfind("Warning: ", 0) == 0) {
        ++warnings;
    }
    Next().AddLine(text);
}

void TWarningCount::ShowLog() {
    Next().ShowLog();
}

int TWarningCount::ShowMessageBox(const std::string& text, const std::string& caption, int flags) {
    return Next().ShowMessageBox(text, caption, flags);
}

TReread<T3DO> RereadModel(const std::string& path, const T3DO& shown, bool shownReadCleanly) {
    return Reread<T3DO>([&] { return T3DO::CreateFromFile(path, 0); },
                        [&](const T3DO& model) {
                            return Unfit(model.FoundSections(), kNotA3DO,
                                         model.hnodes().Count() == 0 && shown.hnodes().Count() > 0,
                                         "it ends before its hierarchy of nodes (cut short?)");
                        },
                        shownReadCleanly);
}

TReread<TKeyFile> RereadKey(const std::string& path, const TKeyFile& shown, bool shownReadCleanly) {
    return Reread<TKeyFile>([&] { return TKeyFile::CreateFromFile(path); },
                            [&](const TKeyFile& key) {
                                return Unfit(key.FoundHeader(), kNotAKey,
                                             key.nodes().Count() == 0 && shown.nodes().Count() > 0,
                                             "it ends before its tracks (cut short?)");
                            },
                            shownReadCleanly);
}

bool RereadPalette(const std::string& path, TPalette& pal, std::string& failure) {
    // The header and the 256 colours; the light and remap tables after them may be short.
    constexpr std::int64_t kWholePalette = 64 + 768;
    try {
        if (OpenResource(path)->Fsize() < kWholePalette) {
            failure = "too short to hold a palette";
            return false;
        }
    } catch (const std::exception& e) {
        failure = e.what();
        return false;
    }
    TPalette fresh = pal;
    if (!LoadCMPPalette(path, fresh)) {
        failure = "not readable";
        return false;
    }
    RemapPaletteFromCMP(path, fresh);
    pal = fresh;
    return true;
}

} // namespace spindrel
