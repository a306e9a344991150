// The system libraries that register types or static names with GLib, which
// keeps them for the life of the process.
#pragma once

namespace VSTGUI {

// Marks those of them that are loaded (GLib's own, Pango and its cairo and
// FreeType back ends) to stay loaded until the process ends, so that a bundle
// linking them can be unloaded and loaded again: unloaded with it, they would
// leave their names and types dangling in GLib's tables, and loaded anew they
// would crash looking them up. The bundle itself stays unloadable.
void keepTypeRegistryLibrariesLoaded();

}  // namespace VSTGUI
