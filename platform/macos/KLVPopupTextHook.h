// The desktop's side of the popup text window, behind one replaceable hook.
//
// Editing a text edit's text happens in a window of its own that floats
// above the host: one borderless window over a whole screen with one text
// field laid over the edited view, and, with two or more screens, a
// click-swallowing guard window over each of the first four screens. The
// editor's popup (gui/vstgui/KLVSystemBoxWindow.h) owns the field's text and
// decides what every key and click means (Return and Enter confirm, Escape
// cancels, a click beside the field, a primary-modifier key combination or
// the loss of the focus confirm). The desktop only shows the windows, draws
// the field as it is told, and reports what the user does.
//
// For each popup the maker receives the request and the popup's event sink,
// shows the windows at once and returns its window object, or null when it
// cannot show them (the edit then ends as cancelled). Two makers may be in
// place (DesktopHook.h), both set on the main thread: the one installed with
// setPopupTextWindowMaker (tests install a script; it wins), else the
// desktop's own (the X11 desktop sets it when its connection first opens; it
// shows popups while a connection is open). With neither none is shown.
//
// Life of one popup, all on the main thread:
// - the maker shows the windows; update() redraws the field whenever its
//   text, selection, font or colours change;
// - the desktop reports the user's input through PopupTextEvents;
// - the popup calls close() exactly once, possibly from inside one of the
//   desktop's reports (a Return confirms while the key is being reported),
//   or early without any report (the edited view went away). close() hides
//   every window at once. From then on the desktop reports nothing more and
//   the popup never touches the window object again: the desktop destroys it
//   when its own handler has returned. The event sink may be gone once the
//   report in which close() was called has returned.
#pragma once

#include "NSColor.h"
#include "NSFont.h"
#include "NSGeometry.h"
#include "VstKeyCode.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// AppKit's numbering of text alignment.
enum NSTextAlignment : int32_t {
    NSTextAlignmentLeft = 0,
    NSTextAlignmentRight = 1,
    NSTextAlignmentCenter = 2,
};

// How the field draws: no border, no background of its own, one line.
struct PopupTextFieldLook {
    std::optional<NSFont> font;  // none: the desktop's default font
    NSColor textColor = NSColor::colorWithCalibratedRed(0, 0, 0, 1);
    std::optional<NSColor> caretColor;           // none: the desktop's
    NSColor selectedTextColor = NSColor::colorWithCalibratedRed(0, 0, 0, 1);
    NSColor selectedTextBackgroundColor = NSColor::colorWithCalibratedRed(0.7, 0.84, 1, 1);
    NSTextAlignment alignment = NSTextAlignmentCenter;
};

// What the field shows. Offsets are bytes of the text and always fall on
// character boundaries; start == end is the caret without a selection.
struct PopupTextFieldState {
    std::string text;  // UTF-8, printable characters only
    size_t selectionStart = 0;
    size_t selectionEnd = 0;
};

struct PopupTextRequest {
    NSRect windowFrame;  // the popup: the whole frame of one screen
    NSRect fieldFrame;   // the field, in the popup's own coordinates (bottom-left origin)
    std::vector<NSRect> guardFrames;  // ordered behind the popup; empty with one screen
    int32_t windowLevel = 25;         // above the host's windows and menus
    // What lies under the field: the edited view's back colour, when the
    // view fills one. The field draws no background of its own; a desktop
    // that cannot show what lies beneath its windows fills the field with
    // this colour (or one of its own choice without).
    std::optional<NSColor> backgroundColor;
    PopupTextFieldLook look;
    PopupTextFieldState state;
};

// What the desktop reports while the popup is open.
class PopupTextEvents {
public:
    virtual ~PopupTextEvents() = default;
    // A key pressed while the field has the keyboard, with the modifiers
    // that PlatformModifiers.h maps (Control here is MODIFIER_COMMAND, the
    // primary modifier). Modifier keys alone are not reported.
    virtual void keyDown(const VSTGUI::VstKeyCode& key) = 0;
    // Text that arrives without a key: pasted by the mouse, or composed by
    // an input method. The field keeps its printable characters only.
    virtual void insertText(const char* utf8) = 0;
    // A press on the popup window, inside the field or beside it, in the
    // popup's own coordinates (bottom-left origin).
    virtual void mouseDown(const NSPoint& where) = 0;
    // A press in the field, or the pointer dragged from one, put the caret
    // before the byte at `offset` of the text as it is drawn (a character
    // boundary); `extend` keeps the selection's other end (Shift, a drag).
    virtual void placeCaret(size_t offset, bool extend) = 0;
    // A double click in the field, on the character at byte `offset`.
    virtual void selectWord(size_t offset) = 0;
    // A press on the guard window with this index in guardFrames.
    virtual void guardMouseDown(size_t guard) = 0;
    // The popup lost the focus: another window, a guard window included,
    // became the active one.
    virtual void resignMain() = 0;
};

// Made by the desktop, one per popup.
class PopupTextWindow {
public:
    // The desktop destroys its own window objects (see above).
    virtual void update(const PopupTextFieldLook& look, const PopupTextFieldState& state) = 0;
    virtual void close() = 0;

protected:
    virtual ~PopupTextWindow() = default;
};

using PopupTextWindowMaker = std::function<PopupTextWindow*(const PopupTextRequest& request, PopupTextEvents& events)>;

// An empty function takes the installed maker out again.
void setPopupTextWindowMaker(PopupTextWindowMaker maker);
// The desktop's maker, for when none is installed.
void setDesktopPopupTextWindowMaker(PopupTextWindowMaker maker);

// The installed maker's window for the request, or null.
PopupTextWindow* makePopupTextWindow(const PopupTextRequest& request, PopupTextEvents& events);
