// The desktop's popup text window (KLVPopupTextHook.h): it shows the field
// of a text edit's popup where the request places it and draws it exactly
// as it is told; the popup on the editor's side owns the text, the caret and
// the selection, and decides what every key and click means.
//
// An X server without a compositor shows no transparent window over a whole
// screen, so the field is a window of its own, as large as the field and
// filled with the request's background colour, and it holds the pointer: a
// press anywhere else is reported as a press on the popup beside the field
// (or on the guard window of the screen it falls on) and never reaches the
// host. It takes the keyboard focus when it opens, takes no notice of the
// moments in which a grab (its own, a window manager's) moves the focus,
// and gives the focus back when it closes unless it went elsewhere. A middle
// click in the field pastes the primary selection as inserted text; a press
// of the first button puts the caret where it falls (Shift extends the
// selection to it), a drag from there selects up to the pointer, and a
// double click selects a word. Dead keys and Compose sequences compose
// here (X11KeyComposer.h), with a sequence of this popup's own: the field
// receives the result as inserted text. A key with Control or Super held is
// a command, never part of a sequence: it goes to the field as it is and
// ends any sequence under way.
//
// It reports while the host's idle pumps the connection (PlatformRunLoop),
// and never after close(); closed from inside one of its own reports, it
// destroys itself once its handler has returned.
#pragma once

#include "CColor.h"
#include "KLVPopupTextHook.h"
#include "MonitorGeometry.h"
#include "PangoText.h"
#include "X11PointerInput.h"
#include "X11Connection.h"
#include "X11KeyComposer.h"

#include <memory>
#include <vector>

namespace VSTGUI::X11 {

class OverlayWindow;

class TextPopupWindow final : public ::PopupTextWindow, private EventTarget {
public:
    // The desktop's maker: the request's field on the open connection, shown
    // at once and reporting to `events`; null while no connection is open.
    static TextPopupWindow* open(const PopupTextRequest& request, PopupTextEvents& events);

    void update(const PopupTextFieldLook& look, const PopupTextFieldState& state) override;
    void close() override;

private:
    TextPopupWindow(Connection& connection, const PopupTextRequest& request, PopupTextEvents& events);
    ~TextPopupWindow() override;
    TextPopupWindow(const TextPopupWindow&) = delete;
    TextPopupWindow& operator=(const TextPopupWindow&) = delete;

    void show(const CRect& rootRect);
    // Takes the window and the grab away and lets go of the connection.
    void hide();
    // The field's text as the window lays it out, the scroll that keeps its
    // caret in view, and where the line starts in the window.
    PangoText::Line layOutText(_cairo* cairo) const;
    void followCaret(const PangoText::Line& line);
    CCoord textLeft(const PangoText::Line& line) const;
    // What lies at `x`, in the window's pixels.
    PangoText::Line::Hit hitTest(CCoord x);
    void draw();

    void handleEvent(const xcb_generic_event_t& event) override;
    void connectionLost() override;
    void onKey(const xcb_key_press_event_t& event);
    void onButtonPress(const xcb_button_press_event_t& event);
    void onMotion(const xcb_motion_notify_event_t& event);
    void askForPrimarySelection(xcb_timestamp_t time);
    void onSelectionNotify(const xcb_selection_notify_event_t& event);

    Connection* connection;
    PopupTextEvents* events;
    std::vector<MonitorArea> monitors;  // as they were when the popup opened
    NSRect windowFrame;
    NSRect fieldFrame;  // in the popup window's coordinates
    std::vector<NSRect> guardFrames;
    CColor background;
    PopupTextFieldLook look;
    PopupTextFieldState state;
    std::unique_ptr<OverlayWindow> window;
    xcb_window_t previousFocus = XCB_NONE;
    uint8_t previousRevert = XCB_INPUT_FOCUS_PARENT;
    xcb_atom_t utf8String = XCB_NONE;
    xcb_atom_t pasteProperty = XCB_NONE;
    CCoord scroll = 0;  // how far a text wider than the field is moved left
    int busy = 0;       // handlers running
    bool closed = false;
    bool focusGone = false;
    bool selecting = false;  // button 1 went down in the field and is held
    ClickCounter clicks;
    KeyComposer composer;
    uint32_t composerKeymap = 0;  // the keyboard's map count the sequence began under
};

}  // namespace VSTGUI::X11
