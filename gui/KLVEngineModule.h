// The engine objects that the framework makes itself, defined by the engine:
// fonts (the engine's font wrappers) and, at module start, the global lock;
// and, when a bundle loads, the hold on the system libraries it draws with.
#pragma once

#include <cstdint>

class KLVFont;

// A new font with count 1, owned by the caller, of the family `name`, `size`
// in points and `style` (2 bold, 4 italic, 8 underline); without a name the
// font holds no description (no name, size 0).
KLVFont* createFont(const char* name, int style, double size);

// Makes the module's lock and its watchdog object and registers their release
// at unload.
void createGlobalMutex();

// Keeps the system libraries the engine draws with loaded once the bundle has
// brought them, for the life of the process: they leave what they registered
// with GLib behind when unloaded, and the bundle's next load would crash on
// it. The bundle itself can still be unloaded.
void keepDrawingLibrariesLoaded();
