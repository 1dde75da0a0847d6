#pragma once
// Shared libraries opened at run time: dlopen on POSIX (platform_library_posix.cpp),
// LoadLibrary on Windows (platform_library_windows.cpp). A library stays loaded until
// CloseLibrary; none of these throws.

namespace spindrel {

// The library `name` (a file name the system searches for, or a path), or nullptr.
void* OpenLibrary(const char* name);
// The address of `symbol` in `library`, or nullptr.
void* LibrarySymbol(void* library, const char* symbol);
void CloseLibrary(void* library);

} // namespace spindrel
