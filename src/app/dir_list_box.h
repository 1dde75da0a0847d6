#pragma once
// The Qt list box that the archive browser's listing (files/masked_directory.h) fills.
//
// Entry texts are the archive's names byte for byte, shown as Latin-1 (the game's names
// come from Windows' western code page), so a name read back from the list is the stored
// one exactly. Each file entry carries a copy of its TFileInfo's size; a directory entry
// carries none.

#include <QListWidget>

#include <optional>
#include <string>

#include "files/masked_directory.h"

namespace spindrel {

// An archive name as shown, and back.
QString ArchiveNameText(const std::string& name);
std::string ArchiveNameBytes(const QString& text);

class TQtDirListBox : public TDirListBox {
public:
    // `list` must outlive this object; `itemHeight` in pixels.
    TQtDirListBox(QListWidget& list, int itemHeight);

    void SetEntries(const std::vector<TDirListEntry>& entries) override;
    int BoxWidth() const override;
    int FontPointSize() const override;
    void SetColumns(int columns) override;

    // The size of the file at `row`; none for a directory or a row that does not exist.
    std::optional<std::int64_t> FileSizeAt(int row) const;

private:
    QListWidget& list_;
    int itemHeight_;
    int columns_ = 0;
};

} // namespace spindrel
