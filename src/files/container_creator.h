#pragma once
// Archive writers: TContainerCreator, and the writers of the two GOB layouts.
//
// A creator writes one new archive into a file it creates (or truncates), in three
// phases: PrepareHeader with the stored names of every file in order, AddFile once per
// name in the same order, then Finish, which writes the header and the directory and makes
// the file durable. Only a finished archive is valid; destroying a creator closes the file
// whether it was finished or not (an unfinished file is the caller's to remove).
// Rebuilding an archive in place is TContainerFile::AddFiles and friends.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/file.h"

namespace spindrel {

class TContainerCreator {
public:
    TContainerCreator(const TContainerCreator&) = delete;
    TContainerCreator& operator=(const TContainerCreator&) = delete;
    // Closes the archive file.
    virtual ~TContainerCreator() = default;

    // Announces the stored names of all files, in order; they are written as given (see
    // ValidateName for names coming from outside). Throws Exception when a name does not
    // fit the layout's name field.
    virtual void PrepareHeader(const std::vector<std::string>& names) = 0;
    // Appends the bytes of `file` from its current position to its end as the next
    // announced file. Throws Exception when every announced file was added already, and
    // what reading and writing throw.
    virtual void AddFile(TFile& file) = 0;
    // `name` (a stored name, possibly with `\` between directories) as this layout can
    // store it. Throws Exception when it cannot be stored at all.
    virtual std::string ValidateName(const std::string& name) const = 0;
    // Whether stored names may hold directories.
    virtual bool HoldsDirectories() const = 0;
    // Writes header and directory and syncs the file to disk. Throws Exception when fewer
    // files were added than announced, and what writing throws.
    virtual void Finish() = 0;

protected:
    // cf := OpenFileWrite(path): creates or truncates the archive file.
    explicit TContainerCreator(const std::string& path);

    std::unique_ptr<TFile> cf;
};

// One entry of the older layout's directory: 21 bytes on disk.
struct TGOBEntry {
    std::int32_t Offset = 0;
    std::int32_t Size = 0;
    std::string Name; // up to 13 characters; zero bytes fill the rest of the field
};

// The older layout: "GOB\n", the directory offset, the files' data in order without gaps,
// then the entry count and the 21-byte entries. Names are flat 8.3 names.
class TGOBCreator : public TContainerCreator {
public:
    explicit TGOBCreator(const std::string& path) : TContainerCreator(path) {}

    // Throws Exception "Name too long for the older GOB layout: <name>" for a name of more
    // than 13 characters.
    void PrepareHeader(const std::vector<std::string>& names) override;
    void AddFile(TFile& file) override;
    // The last component of `name`, cut to the 8.3 form: an extension (from the last dot)
    // of more than 4 characters keeps its first 4, a stem of more than 8 its first 8
    // (longfilename.text gives longfile.tex); case and characters are kept. Throws
    // Exception "Not a valid name for a stored file: '<name>'" when nothing is left.
    std::string ValidateName(const std::string& name) const override;
    bool HoldsDirectories() const override { return false; }
    void Finish() override;

private:
    std::vector<TGOBEntry> pes;
    std::int32_t NextEntry = 0;
};

// GOB 2.0: "GOB ", the version 0x14, the directory offset 0x0C, the entry count (at 12),
// the 136-byte entries (offset, size, 128-byte path with `\` between directories), then
// the files' data in order. The layout of the game's own archives and of every .GOO file.
class TGOB2Creator : public TContainerCreator {
public:
    explicit TGOB2Creator(const std::string& path) : TContainerCreator(path) {}

    // Throws Exception "Name too long for a GOB 2.0 archive (more than 128 characters):
    // <name>".
    void PrepareHeader(const std::vector<std::string>& names) override;
    void AddFile(TFile& file) override;
    // `name` unchanged. Throws Exception "Not a valid name for a stored file: '<name>'" when
    // it is empty or ends in `\`, and the PrepareHeader message when it is too long.
    std::string ValidateName(const std::string& name) const override;
    bool HoldsDirectories() const override { return true; }
    void Finish() override;

private:
    std::vector<TGOBEntry> entries_;
    std::int32_t nextEntry_ = 0;
};

} // namespace spindrel
