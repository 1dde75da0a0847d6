#pragma once
// The files that the check and fit tests read, built in code: a small set of good files
// (a model whose materials are found, an animation for it, textures, a palette) and one
// broken file per finding code, each expected to give that code and no other.
//
// Layout, under the directory given to WriteCheckFixtures:
//   good/3do/good.3do, good/3do/key/good.key, good/3do/key/other.key (made for another
//   skeleton), good/mat/*.mat, good/misc/cmp/good.cmp            everything clean
//   broken/<the broken files' paths>, broken/mat/*.mat           (materials for the models)
//   broken.gob    GOB 2.0: the broken files and materials, with `\` names, plus two names
//                 that differ only in case (3do\twin.3do, 3DO\TWIN.3DO) and a last entry
//                 lying outside the archive (3do\outside.3do)
//   damaged.gob   GOB 2.0 whose entry count is larger than its directory
//   notgob.gob    not an archive at all
//   readme.txt    a file of no kind that check knows

#include <string>
#include <vector>

namespace spindrel::test {

struct TBrokenFile {
    std::string path; // relative, with `/` (3do/vxrange.3do)
    std::string bytes;
    std::string code; // the one code it must give
};

std::vector<TBrokenFile> BrokenFiles();

// Writes the whole layout above into `dir` (created if needed).
void WriteCheckFixtures(const std::string& dir);

} // namespace spindrel::test
