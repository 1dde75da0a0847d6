#pragma once
// The listing behind the archive browser: one directory of a container, its subdirectories
// first (as "[name]") and then the files whose names fit a file-type mask.
//
// TMaskedDirectoryControl fills a list box of the front end through TDirListBox, so the
// rules live here and the window only displays them. Entries carry a copy of the file's
// TFileInfo rather than a pointer into the container: the container re-reads its table
// when the archive changes on disk, and a listing on screen must never point into a table
// that is gone.

#include <optional>
#include <string>
#include <vector>

#include "files/container_file.h"

namespace spindrel {

// One entry of a listing.
struct TDirListEntry {
    // "[" name "]" for a directory; the bare name for a file.
    std::string Text;
    // The file's entry (size and offset) for a file; none for a directory. This is how a
    // listing tells files from directories.
    std::optional<TFileInfo> Info;

    bool IsFile() const { return Info.has_value(); }
    bool operator==(const TDirListEntry&) const;
};

// The entries for `dir`'s current directory: every subdirectory, then every file that
// `mask` (wildcard_mask.h) matches, each group in the container's order. Throws what the
// container's ListDirs and ListFiles throw (a re-read of a changed archive).
std::vector<TDirListEntry> ListMasked(TContainerFile& dir, const std::string& mask);

// Puts directories first, then files, each group by name without regard to the case of
// a to z (ties in byte order). Used for the first listing a user sees.
void SortDirList(std::vector<TDirListEntry>& entries);

// The number of columns for a list box `boxWidth` pixels wide whose font has `pointSize`
// points, for names of `nameChars` characters: boxWidth div (nameChars x pointSize). 0 (an
// ordinary one-column list) when that is 0 or the divisor is not positive.
int DirListColumns(int boxWidth, int nameChars, int pointSize);

// The list box a TMaskedDirectoryControl fills; implemented by the front end.
class TDirListBox {
public:
    virtual ~TDirListBox() = default;
    // Replaces every entry with `entries`, in that order, without sorting them and with
    // repainting suspended while it fills.
    virtual void SetEntries(const std::vector<TDirListEntry>& entries) = 0;
    // The box's width in pixels and its font's point size, for the column layout.
    virtual int BoxWidth() const = 0;
    virtual int FontPointSize() const = 0;
    // Shows the entries in `columns` columns; 0 means one ordinary column.
    virtual void SetColumns(int columns) = 0;
};

class TMaskedDirectoryControl {
public:
    // `box` must outlive the control.
    explicit TMaskedDirectoryControl(TDirListBox& box) : LBDir(box) {}

    // Sets the container whose current directory is listed (none allowed; not owned) and,
    // for a container, the box's columns from its name column's width. Does not refill:
    // the caller follows with SetMask.
    void SetDir(TContainerFile* dir);
    // Refills the box from the container's current directory through `mask`. With no
    // container, does nothing and the box keeps its entries. Throws what ListMasked throws;
    // the box then keeps its entries.
    void SetMask(const std::string& mask);
    // Shows the entries of the last fill sorted (SortDirList). The next SetMask lists in
    // the container's order again.
    void SortEntries();

    TContainerFile* GetDir() const { return Dir; }
    // The entries as last given to the box.
    const std::vector<TDirListEntry>& Entries() const { return entries_; }

private:
    TContainerFile* Dir = nullptr;
    TDirListBox& LBDir;
    std::vector<TDirListEntry> entries_;
};

} // namespace spindrel
