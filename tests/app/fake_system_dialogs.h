#pragma once
// System dialogs that tests answer: every message box is recorded and answered with the
// next queued button (OK when none is queued); every file-open dialog takes the next
// queued answer (cancel when none is queued) and records what it was asked.
//
//   test::TFakeSystemDialogs dialogs;
//   dialogs.files.push_back({"/tmp/a.3do"});
//   form.BN3DO->click();
//   EXPECT_EQ(dialogs.asked.at(0).filter, "3DO&GOB Files|*.3do;*.gob;*.goo");

#include <QColor>
#include <QString>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "app/system_dialogs.h"
#include "base/log.h"

namespace spindrel::test {

class TFakeSystemDialogs : public TSystemDialogs {
public:
    struct Box {
        QString text;
        QString caption;
        int flags = 0;
    };
    struct FileAnswer {
        // Empty: the user cancels.
        QString fileName;
        // The filter the user leaves selected; -1 keeps the one asked for.
        int filterIndex = -1;
    };

    bool OpenFile(QWidget*, TOpenFileRequest& request) override {
        asked.push_back(request);
        if (files.empty()) {
            return false;
        }
        const FileAnswer answer = files.front();
        files.pop_front();
        if (answer.filterIndex >= 0) {
            request.filterIndex = answer.filterIndex;
        }
        if (answer.fileName.isEmpty()) {
            return false;
        }
        request.fileName = answer.fileName;
        return true;
    }

    // Save dialogs take answers from the same queue and are recorded in `asked` too.
    bool SaveFile(QWidget* parent, TOpenFileRequest& request) override {
        return OpenFile(parent, request);
    }

    // Takes the next queued text (a null QString keeps the text offered; cancel when none
    // is queued); records the prompt and the
    // text offered.
    bool InputText(QWidget*, const QString&, const QString& prompt, QString& text) override {
        prompts.push_back({prompt, text});
        if (onInput) {
            onInput();
        }
        if (texts.empty()) {
            return false;
        }
        if (!texts.front().isNull()) {
            text = texts.front();
        }
        texts.pop_front();
        return true;
    }

    // Takes the next queued colour (cancel when none is queued); records the colour
    // offered.
    bool ChooseColour(QWidget*, const QString&, QColor& colour) override {
        colourOffered.push_back(colour);
        if (colours.empty()) {
            return false;
        }
        colour = colours.front();
        colours.pop_front();
        return true;
    }

    int MessageBox(QWidget*, const QString& text, const QString& caption, int flags) override {
        boxes.push_back({text, caption, flags});
        if (onBox) {
            onBox();
        }
        if (buttons.empty()) {
            return kIdOk;
        }
        const int button = buttons.front();
        buttons.pop_front();
        return button;
    }

    std::deque<FileAnswer> files;
    std::vector<TOpenFileRequest> asked;
    std::deque<QString> texts;
    // Each InputText's prompt and the text it offered.
    std::vector<std::pair<QString, QString>> prompts;
    std::deque<QColor> colours;
    std::vector<QColor> colourOffered;
    std::deque<int> buttons;
    std::vector<Box> boxes;
    // Runs while a box is "up", as events would while a real modal box waits.
    std::function<void()> onBox;
    // The same while an InputText is "up".
    std::function<void()> onInput;
};

// Installs fresh fake dialogs for one test.
class TFakeDialogsFixture {
protected:
    TFakeSystemDialogs dialogs;
    TScopedSystemDialogs installed{dialogs};
};

} // namespace spindrel::test
