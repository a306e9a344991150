// The keys of this machine as the controls receive them. The editor was drawn
// for a Mac keyboard: Ctrl is its primary modifier (Command), Alt is Option
// and Super is the Mac's Control key; a double click carries a bit of its own.
#pragma once

#include "PlatformModifiers.h"

#include <cstdint>

inline constexpr int32_t kCtrl = VSTGUI::buttonStateModifiers(VSTGUI::PhysicalModifiers{.control = true});
inline constexpr int32_t kAltKey = VSTGUI::buttonStateModifiers(VSTGUI::PhysicalModifiers{.alt = true});
inline constexpr int32_t kSuper = VSTGUI::buttonStateModifiers(VSTGUI::PhysicalModifiers{.super = true});
inline constexpr int32_t kDouble = VSTGUI::kDoubleClick;
