// LoadOpenGL: what is bound and what is reported when a library or an entry point is
// missing. The library names are pointed at a stand-in that lacks two entry points.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log.h"
#include "render/gl_entry_points.h"

namespace spindrel {
namespace {

// Starts and ends unbound, with the system's library names put back.
class LoadOpenGLTest : public ::testing::Test {
protected:
    LoadOpenGLTest() : gl_(GLLibraryName), glu_(GLULibraryName), scope_(sink_) {
        ForgetOpenGLBindingForTests();
    }
    ~LoadOpenGLTest() override {
        ForgetOpenGLBindingForTests();
        GLLibraryName = gl_;
        GLULibraryName = glu_;
    }
    std::vector<std::string> Warnings() const {
        const auto& lines = sink_.lines.Lines();
        return {lines.rbegin(), lines.rend()};
    }

private:
    std::string gl_;
    std::string glu_;
    TRecordingSink sink_;
    TScopedMessageSink scope_;
};

TEST_F(LoadOpenGLTest, BindsTheSystemLibrariesOnce) {
    ASSERT_TRUE(LoadOpenGL()) << ::testing::PrintToString(Warnings());
    EXPECT_TRUE(OpenGLLoaded());
    EXPECT_NE(glBegin, nullptr);
    EXPECT_NE(glXGetProcAddress, nullptr);
    EXPECT_NE(gluUnProject, nullptr);
    EXPECT_NE(OpenGLLibrarySymbol("glGetString"), nullptr);
    // Bound already: the names are not even looked at again.
    GLLibraryName = "libnothing-at-all.so";
    EXPECT_TRUE(LoadOpenGL());
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(LoadOpenGLTest, MissingOpenGLLibrary) {
    GLLibraryName = "libnothing-at-all.so";
    EXPECT_FALSE(LoadOpenGL());
    EXPECT_EQ(Warnings(), std::vector<std::string>{"Warning: Couldn't load OpenGL32.DLL"});
    EXPECT_FALSE(OpenGLLoaded());
    EXPECT_EQ(glBegin, nullptr);
}

TEST_F(LoadOpenGLTest, OnlyTheFirstMissingEntryPointIsReported) {
    GLLibraryName = FAKE_GL_LIBRARY;
    EXPECT_FALSE(LoadOpenGL());
    EXPECT_EQ(Warnings(), std::vector<std::string>{
                              "Warning: Couldn't find function glDepthRange in OpenGL32.DLL"});
    EXPECT_FALSE(OpenGLLoaded());
    // Looked up up to the missing one; nothing after it (glTexGeniv is missing too).
    EXPECT_NE(glBegin, nullptr);
    EXPECT_NE(glDeleteTextures, nullptr);
    EXPECT_EQ(glDepthRange, nullptr);
    EXPECT_EQ(glDisable, nullptr);
    EXPECT_EQ(glViewport, nullptr);
    EXPECT_EQ(glXGetProcAddress, nullptr);
    EXPECT_EQ(gluPerspective, nullptr);
}

TEST_F(LoadOpenGLTest, MissingGLULibraryReleasesTheFirst) {
    const std::string systemGLU = GLULibraryName;
    GLULibraryName = "libnothing-at-all.so";
    EXPECT_FALSE(LoadOpenGL());
    EXPECT_EQ(Warnings(), std::vector<std::string>{"Warning: Couldn't load Glu32.DLL"});
    EXPECT_FALSE(OpenGLLoaded());
    EXPECT_EQ(OpenGLLibrarySymbol("glGetString"), nullptr);
    // A later call tries the whole binding again.
    GLULibraryName = systemGLU;
    EXPECT_TRUE(LoadOpenGL());
}

TEST_F(LoadOpenGLTest, MissingGLUEntryPoint) {
    // The stand-in has none of GLU's functions.
    GLULibraryName = FAKE_GL_LIBRARY;
    EXPECT_FALSE(LoadOpenGL());
    EXPECT_EQ(Warnings(), std::vector<std::string>{
                              "Warning: Couldn't find function gluPerspective in Glu32.DLL"});
    EXPECT_FALSE(OpenGLLoaded());
    EXPECT_EQ(gluPickMatrix, nullptr);
}

} // namespace
} // namespace spindrel
