#pragma once
// One item of the main window's animation list: the file name shown, the animation it
// owns (deleting the item frees it), and where it was read from, so it can be read again.

#include <QListWidgetItem>

#include <memory>
#include <string>

#include "anim/key_file.h"
#include "files/settled_change.h"

namespace spindrel {

class TKeyListItem : public QListWidgetItem {
public:
    TKeyListItem(const QString& text, std::unique_ptr<TKeyFile> key, std::string path)
        : QListWidgetItem(text), Key(std::move(key)), Path(std::move(path)) {}

    std::unique_ptr<TKeyFile> Key;
    std::string Path;
    // The file on disk, for reloading when it changes; unused for a path into an archive.
    TSettledChange Watch;
    // Whether the animation was read without a warning.
    bool ReadCleanly = true;
};

} // namespace spindrel
