#pragma once
// A clean slate for the tests of archives and the resource lookup: an empty container
// cache and empty lookup settings before and after each test, a temporary directory, and a
// recording message sink.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log.h"
#include "files/container_paths.h"
#include "files/game_files.h"
#include "files/open_file.h"
#include "support/gob_writer.h"
#include "support/temp_dir.h"

namespace spindrel {

class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset() {
        ContainerCache.Clear();
        ProjectDir.clear();
        ModelArchiveDir.clear();
        SearchPaths.clear();
        JKGOB.clear();
        MOTSGOB.clear();
    }

    // Writes an archive of the older layout / GOB 2.0 into the temp dir; returns its path.
    std::string WriteGob(const std::string& name, const std::vector<test::TStoredBytes>& files) {
        test::WriteBinaryFile(dir.File(name), test::MakeGOB(files));
        return dir.File(name);
    }
    std::string WriteGob2(const std::string& name, const std::vector<test::TStoredBytes>& files) {
        test::WriteBinaryFile(dir.File(name), test::MakeGOB2(files));
        return dir.File(name);
    }

    // Every byte of `file` from its current position.
    static std::string ReadAll(TFile& file) {
        std::string bytes(static_cast<std::size_t>(file.Fsize()), '\0');
        bytes.resize(static_cast<std::size_t>(
            file.Fread(bytes.data(), static_cast<std::int32_t>(bytes.size()))));
        return bytes;
    }

    test::TTempDir dir;
    TRecordingSink sink;
    TScopedMessageSink sinkGuard{sink};
};

} // namespace spindrel
