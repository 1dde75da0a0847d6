#pragma once
// CopyFileData: moving bytes from one open file to another.

#include <cstdint>

#include "files/file.h"

namespace spindrel {

// Copies `count` bytes from the current position of `source` to the current position of
// `target`, in blocks of 32768 bytes. Nothing is copied for a count of 0 or less. Throws
// EInOutError "Read error: <source> (the file ended before its last <count> bytes)" when
// the source gives fewer bytes than asked (so nothing unread is ever written in their
// place), and whatever the files' Fread and Fwrite throw.
void CopyFileData(TFile& source, TFile& target, std::int32_t count);

} // namespace spindrel
