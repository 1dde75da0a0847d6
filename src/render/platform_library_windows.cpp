#ifdef _WIN32

#include <windows.h>

#include "render/platform_library.h"

namespace spindrel {

void* OpenLibrary(const char* name) {
    // No "cannot find the library" dialog box: a missing library is reported by the caller.
    const UINT previous = ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    void* const library = ::LoadLibraryA(name);
    ::SetErrorMode(previous);
    return library;
}

void* LibrarySymbol(void* library, const char* symbol) {
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(library), symbol));
}

void CloseLibrary(void* library) {
    ::FreeLibrary(static_cast<HMODULE>(library));
}

} // namespace spindrel

#endif
