// Writes the archives and files that the command-line cases of spindrel-tool read, into the
// directory given as the only argument.

#include <string>

#include "support/fixture_writer.h"
#include "support/gob_writer.h"
#include "support/temp_dir.h"

namespace {

using spindrel::test::MakeGOB;
using spindrel::test::MakeGOB2;
using spindrel::test::PutInt32LE;
using spindrel::test::TStoredBytes;
using spindrel::test::WriteBinaryFile;

const std::vector<TStoredBytes> kGob2Files = {
    {"3do\\cube.3do", "# a cube\nSECTION: HEADER\n"},
    {"3do\\mat\\red.mat", "MAT red"},
    {"3do\\key\\walk.key", "# walk\n"},
    {"readme.txt", "Spindrel test archive\n"},
};

void WriteFixtures(const std::string& dir) {
    const auto at = [&](const std::string& name) { return dir + "/" + name; };
    WriteBinaryFile(at("plain.txt"), "plain text on disk\n");
    WriteBinaryFile(at("gob2.gob"), MakeGOB2(kGob2Files));
    WriteBinaryFile(at("old.gob"), MakeGOB({{"a.txt", "older layout\n"}, {"red.mat", "MAT"}}));
    WriteBinaryFile(at("exp.goo"), MakeGOB2({{"mat\\blue.mat", "MAT blue"}}));
    WriteBinaryFile(at("empty.gob"), "");
    WriteBinaryFile(at("notgob.gob"), "PK\3\4 something else");

    std::string huge = MakeGOB2(kGob2Files);
    PutInt32LE(huge, spindrel::test::kGob2CountPos, 0x7FFFFFFF);
    WriteBinaryFile(at("count-huge.gob"), huge);

    std::string negative = MakeGOB(kGob2Files);
    PutInt32LE(negative, spindrel::test::GobCountPos(negative), -1);
    WriteBinaryFile(at("count-negative.gob"), negative);

    std::string pastEnd = MakeGOB({{"a.txt", "abc"}});
    PutInt32LE(pastEnd, spindrel::test::kGobDirOffsetPos, 0x7FFFFFF0);
    WriteBinaryFile(at("diroffset-past-end.gob"), pastEnd);

    std::string cut = MakeGOB2(kGob2Files);
    cut.resize(spindrel::test::Gob2EntryPos(2) + 50);
    WriteBinaryFile(at("cut.gob"), cut);

    std::string outside = MakeGOB2(kGob2Files);
    PutInt32LE(outside, spindrel::test::Gob2EntryPos(3) + spindrel::test::kEntrySizeField,
               0x7FFFFFFF);
    PutInt32LE(outside, spindrel::test::Gob2EntryPos(0) + spindrel::test::kEntryOffsetField, -100);
    WriteBinaryFile(at("entry-outside.gob"), outside);

    // A folder with a model that lists but never opens: a backslash in a disk path reads as a
    // directory separator, so "b\\a.3do" is looked for as the missing folder b. Beside it a
    // model that reads (with no meshes).
    WriteBinaryFile(at("unopenable/a.3do"),
                    "SECTION: HEADER\n3DO 2.1\nSECTION: MODELRESOURCE\nMATERIALS 0\n");
    WriteBinaryFile(at("unopenable/b\\a.3do"), "3DO 2.1\n");

    // Pictures renamed as a model and an animation: the readers take any text, so only the
    // callers can tell.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1", 24);
    WriteBinaryFile(at("foreign/picture.3do"), png);
    WriteBinaryFile(at("foreign/picture.key"), png);
    // An animation in the directory the cases run in, named bare.
    WriteBinaryFile(at("here.key"), "SECTION: HEADER\nFRAMES 3\nFPS 10\n");
}

} // namespace

int main(int argc, char** argv) {
    return spindrel::test::RunFixtureWriter(argc, argv, "make_tool_fixtures", WriteFixtures);
}
