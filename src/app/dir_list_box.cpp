/*
 * Fills and shapes a QListWidget for the archive browser's listing. SetEntries rebuilds the rows
 * from the entries and stores, in two item data roles, whether each row is a file and what its
 * size is; FileSizeAt reads these back by row. SetColumns switches the list between one scrolling
 * column and wrapped columns on a fixed grid.
 */
#include "app/dir_list_box.h"

#include <QFontInfo>

namespace spindrel {

namespace {

// These roles start at Qt::UserRole, so they do not clash with Qt's own item data.
constexpr int kIsFileRole = Qt::UserRole;
constexpr int kSizeRole = Qt::UserRole + 1;

} // namespace

QString ArchiveNameText(const std::string& name) {
    // Latin-1 maps each byte to one character and back again, so
    // ArchiveNameBytes(ArchiveNameText(n)) returns n whatever its bytes are.
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

std::string ArchiveNameBytes(const QString& text) {
    return text.toLatin1().toStdString();
}

TQtDirListBox::TQtDirListBox(QListWidget& list, int itemHeight)
    : list_(list), itemHeight_(itemHeight) {
    list_.setSelectionMode(QAbstractItemView::SingleSelection);
    list_.setUniformItemSizes(true);
    list_.setFlow(QListView::TopToBottom);
    list_.setResizeMode(QListView::Adjust);
}

void TQtDirListBox::SetEntries(const std::vector<TDirListEntry>& entries) {
    // Sorting is turned off so the rows keep the order of `entries`.
    list_.setSortingEnabled(false);
    list_.setUpdatesEnabled(false);
    list_.clear();
    for (const TDirListEntry& entry : entries) {
        auto* item = new QListWidgetItem(ArchiveNameText(entry.Text));
        item->setData(kIsFileRole, entry.IsFile());
        if (entry.Info) {
            item->setData(kSizeRole, static_cast<qlonglong>(entry.Info->Size));
        }
        item->setSizeHint(QSize(item->sizeHint().width(), itemHeight_));
        list_.addItem(item);
    }
    list_.setUpdatesEnabled(true);
}

int TQtDirListBox::BoxWidth() const {
    return list_.width();
}

int TQtDirListBox::FontPointSize() const {
    return QFontInfo(list_.font()).pointSize();
}

void TQtDirListBox::SetColumns(int columns) {
    columns_ = columns;
    if (columns > 0) {
        // Entries run down a column, then on to the next one, as wide as the box allows.
        list_.setWrapping(true);
        // The viewport has its final size only once shown; the box itself has it already.
        const int inner = list_.width() - 2 * list_.frameWidth();
        // Example: a box 602 pixels wide with a 1-pixel frame and 3 columns gives grid cells 200
        // pixels wide.
        list_.setGridSize(QSize(inner / columns, itemHeight_));
        list_.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        list_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        list_.setWrapping(false);
        list_.setGridSize(QSize());
        list_.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        list_.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
}

std::optional<std::int64_t> TQtDirListBox::FileSizeAt(int row) const {
    const QListWidgetItem* item = list_.item(row);
    // A missing row and a directory row both give none. A file whose entry had no Info reads its
    // absent size as 0.
    if (item == nullptr || !item->data(kIsFileRole).toBool()) {
        return std::nullopt;
    }
    return item->data(kSizeRole).toLongLong();
}

} // namespace spindrel
