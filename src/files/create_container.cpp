/*
 * Creates an empty archive. The extension and kind are checked, and a creator of the chosen layout
 * writes a header with no names into a temp file beside the target. The finished temp file is then
 * committed under the target name and opened.
 */
#include "files/create_container.h"

#include "base/ascii.h"
#include "base/exceptions.h"
#include "files/container_creator.h"
#include "files/disk_path.h"
#include "files/path_names.h"
#include "files/safe_replace.h"

namespace spindrel {

std::unique_ptr<TContainerFile> CreateContainer(const std::string& path, TContainerKind kind) {
    const std::string ext = UpperCaseAscii(ExtractFileExt(path));
    // The extension is compared upper-cased, so both "a.goo" and "A.GOO" turn ckGOB into ckGOB2
    // here.
    if (ext == ".GOO" && kind == ckGOB) {
        kind = ckGOB2;
    }
    if ((ext != ".GOB" && ext != ".GOO") || (kind != ckGOB && kind != ckGOB2 && kind != ckGOO)) {
        throw Exception(path + " is not a container");
    }
    const std::string target = ResolveDiskPath(path);
    TTempFile temp(CreateTempBeside(target));
    {
        std::unique_ptr<TContainerCreator> creator;
        if (kind == ckGOB) {
            creator = std::make_unique<TGOBCreator>(temp.Path());
        } else {
            creator = std::make_unique<TGOB2Creator>(temp.Path());
        }
        creator->PrepareHeader({});
        creator->Finish();
    }
    CommitTempAsNew(temp.Path(), target);
    temp.Release();
    return OpenContainer(path);
}

} // namespace spindrel
