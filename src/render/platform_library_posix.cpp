/*
 * Opens shared libraries with dlopen outside Windows, resolving every symbol at load and keeping
 * them private.
 */
#ifndef _WIN32

#include <dlfcn.h>

#include "render/platform_library.h"

namespace spindrel {

void* OpenLibrary(const char* name) {
    return ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
}

void* LibrarySymbol(void* library, const char* symbol) {
    return ::dlsym(library, symbol);
}

void CloseLibrary(void* library) {
    ::dlclose(library);
}

} // namespace spindrel

#endif
