/*
 * Builds, compares, sorts and lays out the archive browser's entries and hands them to the front
 * end's list box. SetMask stores the result of ListMasked in entries_ only after the box has taken
 * it. SortEntries re-orders that stored copy in place.
 */
#include "files/masked_directory.h"

#include <algorithm>

#include "base/ascii.h"
#include "files/wildcard_mask.h"

namespace spindrel {

bool TDirListEntry::operator==(const TDirListEntry& other) const {
    if (Text != other.Text || Info.has_value() != other.Info.has_value()) {
        return false;
    }
    // Two directory entries are equal on their text alone; two file entries also need the same
    // size and the same offset.
    return !Info || (Info->Size == other.Info->Size && Info->Offset == other.Info->Offset);
}

std::vector<TDirListEntry> ListMasked(TContainerFile& dir, const std::string& mask) {
    const TWildCardMask wildcards(mask);
    std::vector<TDirListEntry> entries;
    for (const std::string& name : dir.ListDirs()) {
        entries.push_back({"[" + name + "]", std::nullopt});
    }
    for (const TListedFile& file : dir.ListFiles()) {
        if (file.Info != nullptr && wildcards.Match(file.Name)) {
            entries.push_back({file.Name, *file.Info});
        }
    }
    return entries;
}

void SortDirList(std::vector<TDirListEntry>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TDirListEntry& a, const TDirListEntry& b) {
                         if (a.IsFile() != b.IsFile()) {
                             return !a.IsFile();
                         }
                         const std::string ua = UpperCaseAscii(a.Text);
                         const std::string ub = UpperCaseAscii(b.Text);
                         // Upper-cased names decide first and bytes break ties, so "b.mat",
                         // "a.mat", "A.mat" end up as "A.mat", "a.mat", "b.mat".
                         return ua != ub ? ua < ub : a.Text < b.Text;
                     });
}

int DirListColumns(int boxWidth, int nameChars, int pointSize) {
    // The product is taken in long long so that large inputs cannot overflow int. A box 600 pixels
    // wide, with 31 characters at 8 points, gives 600 / 248 = 2 columns.
    const long long divisor = static_cast<long long>(nameChars) * pointSize;
    if (divisor <= 0 || boxWidth <= 0) {
        return 0;
    }
    return static_cast<int>(boxWidth / divisor);
}

void TMaskedDirectoryControl::SetDir(TContainerFile* dir) {
    Dir = dir;
    if (dir != nullptr) {
        LBDir.SetColumns(
            DirListColumns(LBDir.BoxWidth(), dir->GetColWidth(0), LBDir.FontPointSize()));
    }
}

void TMaskedDirectoryControl::SetMask(const std::string& mask) {
    if (Dir == nullptr) {
        return;
    }
    std::vector<TDirListEntry> entries = ListMasked(*Dir, mask);
    LBDir.SetEntries(entries);
    entries_ = std::move(entries);
}

void TMaskedDirectoryControl::SortEntries() {
    SortDirList(entries_);
    LBDir.SetEntries(entries_);
}

} // namespace spindrel
