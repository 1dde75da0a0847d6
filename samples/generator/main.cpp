// make_samples: writes Spindrel's demo content into a folder.
//
//   make_samples OUT
//
// OUT/demo/ is laid out loose as the game lays out its resources (3do/, 3do/key/,
// 3do/mat/, misc/cmp/); OUT/demo.gob holds the same files in a GOB 2.0 archive under the
// same paths, OUT/demo_old.gob in an archive of the older layout under flat names. The
// output depends on nothing but this program, so the committed samples/ can be checked
// against a fresh run byte for byte.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "animations.h"
#include "bytes.h"
#include "gob_files.h"
#include "mat_files.h"
#include "model_text.h"
#include "palette.h"
#include "robot.h"
#include "textures.h"

namespace spindrel::samples {

namespace {

// One generated file: where it lies below demo/ (and, with `\`, in the GOB 2.0 archive)
// and its bare name (its name in the older archive).
struct TOutput {
    std::string dir; // "3do", "3do/key", ...
    std::string name;
    std::string bytes;
};

// A note on what the archive holds, stored as misc\readme.txt.
std::string ReadmeText() {
    return "Spindrel demo content: a small jointed robot (3do\\robot.3do), its animations\r\n"
           "(3do\\key\\walk.key, jump.key, wave.key), textures (3do\\mat\\) and palette\r\n"
           "(misc\\cmp\\demo.cmp). Made for Spindrel by samples/generator (make_samples).\r\n";
}

std::vector<TOutput> DemoFiles() {
    std::vector<TOutput> files;
    const TModelData robot = MakeRobot();
    files.push_back({"3do", "robot.3do", Make3DO(robot, "robot.3do")});
    const int joints = static_cast<int>(robot.nodes.size());
    files.push_back({"3do/key", "walk.key", MakeKEY(MakeWalk(joints), "walk.key")});
    files.push_back({"3do/key", "jump.key", MakeKEY(MakeJump(joints), "jump.key")});
    files.push_back({"3do/key", "wave.key", MakeKEY(MakeWave(joints), "wave.key")});
    const std::vector<std::string>& mats = RobotMaterialNames();
    files.push_back({"3do/mat", mats[kPanel], MakeTextureMAT(MakePanelTexture())});
    files.push_back({"3do/mat", mats[kStripe], MakeTextureMAT(MakeStripeTexture())});
    files.push_back({"3do/mat", mats[kCheck], MakeTextureMAT(MakeCheckTexture())});
    files.push_back({"3do/mat", mats[kFace], MakeTextureMAT(MakeFaceTexture())});
    files.push_back({"3do/mat", mats[kGlow], MakeColorMAT(kGlowIndex)});
    files.push_back({"3do/mat", mats[kDark], MakeColorMAT(kDarkIndex)});
    files.push_back({"misc/cmp", "demo.cmp", MakeCMP(MakeDemoPalette())});
    // An archive lists a directory only when it holds a file of its own, so without this
    // note misc\cmp could not be reached by browsing the archive from its root.
    files.push_back({"misc", "readme.txt", ReadmeText()});
    return files;
}

std::string ArchivePath(const TOutput& file) {
    std::string path = file.dir + "/" + file.name;
    for (char& c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
    return path;
}

void WriteAll(const std::string& out) {
    const std::vector<TOutput> files = DemoFiles();
    std::vector<TStoredFile> gob2;
    std::vector<TStoredFile> oldGob;
    for (const TOutput& file : files) {
        WriteOutputFile(out, "demo/" + file.dir + "/" + file.name, file.bytes);
        gob2.push_back({ArchivePath(file), file.bytes});
        oldGob.push_back({file.name, file.bytes});
    }
    WriteOutputFile(out, "demo.gob", MakeGOB2(gob2));
    WriteOutputFile(out, "demo_old.gob", MakeOldGOB(oldGob));
}

} // namespace

} // namespace spindrel::samples

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_samples OUT\n";
        return 2;
    }
    try {
        spindrel::samples::WriteAll(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "make_samples: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
