// What travels between a GUI object and the host's view container: sizes,
// the kinds of native view, and the modifier bits of a mouse report.
#pragma once

#include <cstdint>

// A size or position in pixels, vertical first, as AAX hosts lay it out.
struct AAX_Point {
    float vert = 0.0f;
    float horz = 0.0f;
};

// What GetPtr of a view container points to. The first four are the
// numbers AAX hosts use; the last two are ours, the views of this platform.
enum AAX_EViewContainerType : int32_t {
    kAAXViewContainerNone = 0,
    kAAXViewContainerNSView = 1,
    kAAXViewContainerUIView = 2,
    kAAXViewContainerHWND = 3,
    // The host's X11 window: GetPtr holds its window id (an XID) in the
    // pointer's bits, as VST 2.4 hosts hand it on Linux.
    kAAXViewContainerX11Window = 4,
    // No window: the editor draws in memory (a headless frame). GetPtr is a
    // token of the host that stands for its window area; never read through it.
    kAAXViewContainerHeadless = 5,
};

// Modifier keys and buttons that a plug-in reports with a mouse-down on a
// parameter's control.
enum AAX_EModifiers : uint32_t {
    kAAXModifierShift = 1,
    kAAXModifierControl = 2,
    kAAXModifierOption = 4,
    kAAXModifierCommand = 8,
    kAAXModifierSecondaryButton = 16,
};

// Ours: what the user of a host does to a headless view (AAX_IHeadlessView):
// the buttons of a press and the keys of this machine held with it.
enum AAX_EHeadlessInput : uint32_t {
    kAAXHeadlessLeftButton = 1,
    kAAXHeadlessMiddleButton = 2,
    kAAXHeadlessRightButton = 4,
    kAAXHeadlessShiftKey = 8,
    kAAXHeadlessControlKey = 16,
    kAAXHeadlessAltKey = 32,
    kAAXHeadlessSuperKey = 64,
};
