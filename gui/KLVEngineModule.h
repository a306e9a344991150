// The engine objects that the framework makes itself, defined by the engine:
// fonts (the engine's font wrappers) and, at module start, the global lock.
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
