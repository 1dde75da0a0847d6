/*
 * Opens plain paths and container paths, and hands out containers from the shared ContainerCache,
 * either open to eviction or marked Held.
 */
#include "files/open_file.h"

#include "base/exceptions.h"
#include "files/container_names.h"
#include "files/container_paths.h"
#include "files/disk_file.h"

namespace spindrel {

std::unique_ptr<TFile> OpenFileRead(const std::string& path) {
    if (!IsInContainer(path)) {
        return TDiskFile::CreateRead(path);
    }
    const TContainerPath parts = SplitContainerPath(path);
    return OpenCachedContainer(parts.archive)->OpenFile(parts.inner, false);
}

TContainerFile* OpenCachedContainer(const std::string& path) {
    TContainerFile* container = ContainerCache.Find(path);
    if (container == nullptr) {
        // The eviction happens before the new container is added, so it cannot remove the
        // container this call returns.
        ContainerCache.EvictOne();
        container = ContainerCache.Add(path, OpenContainer(path));
    }
    return container;
}

std::unique_ptr<TFile> OpenFileWrite(const std::string& path) {
    if (IsInContainer(path)) {
        throw EInOutError("Cannot write file inside container: " + path);
    }
    return TDiskFile::CreateWrite(path);
}

TContainerFile* OpenHeldContainer(const std::string& path) {
    TContainerFile* container = ContainerCache.Find(path);
    if (container == nullptr) {
        container = ContainerCache.Add(path, OpenContainer(path));
    }
    // Held is also set on a container already found in the cache, including one first opened
    // through OpenCachedContainer.
    container->Held = true;
    return container;
}

} // namespace spindrel
