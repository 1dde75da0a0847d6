#pragma once
// Keeps the OpenGL drivers that are loaded now (the libraries loaded from a "dri" folder,
// such as Mesa's swrast_dri.so) in memory until the process ends.
//
// Why: Mesa's driver keeps a few blocks of its own (two of 56 bytes, allocated while Qt
// composes a window that holds an OpenGL widget) in its static storage. When the
// application object goes, Qt closes the X display and the driver is unloaded with it, so
// by the time LeakSanitizer looks at exit those blocks are reachable from nowhere and are
// reported as leaks whose stacks point into a library no longer there (which no
// suppression can name). Kept loaded, the driver still holds them, as it does in the
// program, and the leak check goes on checking every block of ours. Call it after the
// tests, while the application object still exists; does nothing where the platform
// cannot list its loaded libraries.

namespace spindrel::test {

void KeepOpenGLDriversLoaded();

} // namespace spindrel::test
