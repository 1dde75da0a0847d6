#pragma once
// Builds GOB archives for tests and fixtures, in both layouts the program reads.
//
//   using namespace spindrel::test;
//   const std::string bytes = MakeGOB2({{"3do\\cube.3do", cubeText}, {"mat\\red.mat", mat}});
//   WriteBinaryFile(dir.File("res2.gob"), bytes);
//   // then OpenFileRead(dir.File("res2.gob") + ">3do\\cube.3do") reads cubeText back.
//
// MakeGOB writes the older layout ("GOB\n", directory offset, data, then count and 21-byte
// entries; names are flat 8.3 names of at most 13 bytes). MakeGOB2 writes GOB 2.0 ("GOB ",
// 0x14, 0x0C, count, 136-byte entries with full `\` paths of at most 128 bytes, then the
// data). Entries keep the order given; equal names are allowed. Names longer than their
// field are cut to it.
//
// To make a broken archive, build a good one and overwrite fields with PutInt32LE at the
// positions below (a count, an entry's offset or size, the directory offset), or cut the
// string short. Every integer in both layouts is a 32-bit little-endian field.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace spindrel::test {

// One stored file: its name inside the archive and its bytes.
struct TStoredBytes {
    std::string name;
    std::string bytes;
};

std::string MakeGOB(const std::vector<TStoredBytes>& files);
std::string MakeGOB2(const std::vector<TStoredBytes>& files);

// Field positions. Older layout: magic at 0, directory offset at 4; at the directory offset
// the entry count, then entries of 21 bytes (offset, size, 13-byte name).
inline constexpr std::size_t kGobDirOffsetPos = 4;
inline constexpr std::size_t kGobEntrySize = 21;
// GOB 2.0: magic at 0, entry count at 12, entries of 136 bytes (offset, size, 128-byte name)
// from 16 on.
inline constexpr std::size_t kGob2CountPos = 12;
inline constexpr std::size_t kGob2EntriesPos = 16;
inline constexpr std::size_t kGob2EntrySize = 136;
// Within an entry of either layout: the stored file's offset, then its size.
inline constexpr std::size_t kEntryOffsetField = 0;
inline constexpr std::size_t kEntrySizeField = 4;

// Position of the older layout's entry count (read from the archive's directory offset).
std::size_t GobCountPos(const std::string& gob);
// Position of entry `index` in an older-layout / GOB 2.0 archive built by the writers.
std::size_t GobEntryPos(const std::string& gob, std::size_t index);
std::size_t Gob2EntryPos(std::size_t index);

// Overwrites / reads the 32-bit little-endian field at `pos` (the string grows if needed).
void PutInt32LE(std::string& bytes, std::size_t pos, std::int32_t value);
std::int32_t GetInt32LE(const std::string& bytes, std::size_t pos);

} // namespace spindrel::test
