// The directory in which a loaded model's resources are searched first.

#include <gtest/gtest.h>

#include "model/project_dir.h"

namespace spindrel {
namespace {

TEST(ProjectDirForModel, FromTheModelsPath) {
    struct Case {
        const char* path;
        const char* dir;
    };
    const Case cases[] = {
        {"/games/jk/3do/ky.3do", "/games/jk/"},
        {"/games/jk/3DO/ky.3do", "/games/jk/"},
        {"/games/jk/3Do/ky.3do", "/games/jk/"},
        {"C:\\games\\jk\\3do\\ky.3do", "C:\\games\\jk\\"},
        {"/games/jk/models/ky.3do", "/games/jk/models/"},
        {"/games/jk/x3do/ky.3do", "/games/jk/x3do/"},
        {"/games/jk/3do.old/ky.3do", "/games/jk/3do.old/"},
        {"/games/3do/jk/ky.3do", "/games/3do/jk/"},
        {"3do/ky.3do", ""},
        {"./3do/ky.3do", "./"},
        {"models\\ky.3do", "models\\"},
        {"/ky.3do", "/"},
        {"ky.3do", ""},
        {"", ""},
        {"/games/res2.gob>3do\\ky.3do", ""},
        {"res2.gob>ky.3do", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProjectDirForModel(c.path), c.dir) << c.path;
    }
}

// Typed from inside the model's own folder, "./" or "../" say nothing of its name: the
// current directory does.
TEST(ProjectDirForModel, DotDirectoriesByTheCurrentDirectory) {
    struct Case {
        const char* path;
        const char* current;
        const char* dir;
    };
    const Case cases[] = {
        {"./ky.3do", "/games/jk/3do", "./../"},
        {"./ky.3do", "/games/jk/3DO/", "./../"},
        {"../ky.3do", "/games/jk/3do/key", "../../"},
        {"key/../ky.3do", "/games/jk/3do", "key/../../"},
        {"./ky.3do", "/games/jk/models", "./"},
        {"../ky.3do", "/games/jk/models/3do", "../"},
        {"./ky.3do", "", "./"},
        {".\\ky.3do", "C:\\games\\jk\\3do", ".\\..\\"},
        {"ky.3do", "/games/jk/3do", ""},
        {"./3do/ky.3do", "/games/jk", "./"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProjectDirForModel(c.path, c.current), c.dir) << c.path << " in " << c.current;
    }
}

// A model read from an archive has its resources looked for in that archive, from the
// directory the rule above picks inside it.
TEST(ModelArchiveDirForModel, FromTheModelsContainerPath) {
    struct Case {
        const char* path;
        const char* dir;
    };
    const Case cases[] = {
        {"samples/demo.gob>3do\\robot.3do", "samples/demo.gob>"},
        {"/games/res2.gob>3DO\\ky.3do", "/games/res2.gob>"},
        {"mod.goo>ky.3do", "mod.goo>"},
        {"mod.gob>robots\\ky.3do", "mod.gob>robots\\"},
        {"mod.gob>robots\\3do\\ky.3do", "mod.gob>robots\\"},
        {"mod.gob>3do/ky.3do", "mod.gob>"},
        {"/games/jk/3do/ky.3do", ""},
        {"ky.3do", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ModelArchiveDirForModel(c.path), c.dir) << c.path;
    }
}

} // namespace
} // namespace spindrel
