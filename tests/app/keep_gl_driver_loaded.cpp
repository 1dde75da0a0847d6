#include "keep_gl_driver_loaded.h"

#include <cstddef>

#if __has_include(<link.h>)
#include <dlfcn.h>
#include <link.h>

#include <string_view>
#endif

namespace spindrel::test {

#if __has_include(<link.h>)

namespace {

int KeepIfDriver(dl_phdr_info* info, std::size_t, void*) {
    const std::string_view name = info->dlpi_name == nullptr ? "" : info->dlpi_name;
    if (name.find("/dri/") != std::string_view::npos) {
        // A second reference that is never given back, marked never to be unloaded.
        (void)dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

} // namespace

void KeepOpenGLDriversLoaded() {
    dl_iterate_phdr(KeepIfDriver, nullptr);
}

#else

void KeepOpenGLDriversLoaded() {}

#endif

} // namespace spindrel::test
