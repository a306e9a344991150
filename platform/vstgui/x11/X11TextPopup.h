// The popup text field of a desktop: one line of text edited in a window of
// its own laid exactly over a view of a frame. It takes the keyboard focus
// when it opens and gives it back when it ends, and holds the pointer, so
// that a click anywhere else, on any monitor, ends it too.
//
// It is asynchronous: open returns at once, the popup lives while the host's
// idle pumps the connection (PlatformRunLoop::idle), and it reports its end
// exactly once:
//   confirmed, with the field's text: Return, keypad Enter, a click outside
//     the field, any Control-key combination (the primary modifier here, as
//     Command is on a Mac), or the focus going to another window;
//   cancelled, with the text it opened with: Escape.
// Only printable characters reach the text; the caret and the selection
// never split a character.
#pragma once

#include "CColor.h"
#include "CDrawContext.h"
#include "CGeometry.h"
#include "TextFieldModel.h"
#include "X11Connection.h"
#include "X11PointerInput.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace VSTGUI {

class IPlatformFrame;

namespace X11 {

class OverlayWindow;

struct TextPopupStyle {
    // Pango's weight for a font manager's (AppKit's 0 to 15: 5 regular, 9 bold).
    static int32_t weightFromFontManager(int32_t weight);

    std::string fontFamily = "Helvetica";
    CCoord fontSize = 12;     // pixels, the editor's zoom applied
    int32_t fontWeight = 400;  // 100 thin, 400 regular, 700 bold, 900 black
    bool italic = false;
    CHoriTxtAlign alignment = kCenterText;
    CColor textColor = kBlackCColor;
    CColor backgroundColor = kWhiteCColor;
    CColor caretColor = kBlackCColor;
    CColor selectionTextColor = kWhiteCColor;
    CColor selectionBackColor{0x35, 0x84, 0xe4, 0xff};
};

class TextPopupWindow final : private EventTarget {
public:
    using EndHandler = std::function<void(bool confirmed, const std::string& text)>;

    // A field over `rect` of `frame` (the frame's zoomed pixels) holding
    // `text`, all of it selected. Null when `frame` is no X11 frame or its
    // window has gone; the handler is then never called.
    static std::unique_ptr<TextPopupWindow> open(IPlatformFrame* frame, const CRect& rect, std::string_view text,
                                                 const TextPopupStyle& style, EndHandler onEnd);
    // A popup still open closes without a report: whoever ends the edited
    // view before the popup ends destroys it.
    ~TextPopupWindow();
    TextPopupWindow(const TextPopupWindow&) = delete;
    TextPopupWindow& operator=(const TextPopupWindow&) = delete;

    bool isOpen() const { return window != nullptr; }
    // End now, as Return or Escape would. The handler may destroy the popup.
    void confirm() { end(true, true); }
    void cancel() { end(false, true); }

    const TextFieldModel& getModel() const { return model; }
    // While open: the popup's window, and whether it holds the pointer.
    uint32_t getWindow() const;
    bool holdsPointer() const { return pointerHeld; }

private:
    TextPopupWindow(Connection& connection, std::string_view text, const TextPopupStyle& style, EndHandler onEnd);
    void show(const CRect& rootRect);
    // The focus goes back to where it was, unless it went elsewhere already.
    void end(bool confirmed, bool giveFocusBack);
    void close(bool giveFocusBack);
    void draw();
    void placeCaretAt(CCoord x, bool extend);

    void handleEvent(const xcb_generic_event_t& event) override;
    void connectionLost() override { close(false); }
    void onKey(const xcb_key_press_event_t& event);
    void onButtonPress(const xcb_button_press_event_t& event);

    Connection* connection;
    std::string original;
    TextFieldModel model;
    TextPopupStyle style;
    EndHandler onEnd;
    std::unique_ptr<OverlayWindow> window;
    ClickCounter clicks;
    xcb_window_t previousFocus = XCB_NONE;
    uint8_t previousRevert = XCB_INPUT_FOCUS_PARENT;
    CCoord textOrigin = 0;  // where the text starts in the window
    CCoord scroll = 0;      // how far a text wider than the field is moved left
    bool pointerHeld = false;
    bool selecting = false;
};

}  // namespace X11
}  // namespace VSTGUI
