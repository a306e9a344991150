#include "X11TextPopup.h"

#include "CFontDesc.h"
#include "PangoText.h"
#include "X11KeyTranslation.h"
#include "X11Monitors.h"
#include "X11OverlayWindow.h"
#include "X11PointerInput.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace VSTGUI::X11 {

namespace {

// A drag's motion and release too: while another client holds the pointer,
// a press's implicit grab brings only what the window itself selects.
constexpr uint32_t kPopupEvents = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_BUTTON_PRESS |
                                  XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_BUTTON_1_MOTION |
                                  XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;

constexpr CCoord kPadding = 2;
// More than any name a field holds; a larger selection is not pasted.
constexpr uint32_t kMaxPasteBytes = 64 * 1024;

CColor toCColor(const NSColor& color)
{
    const auto byte = [](double component) { return uint8_t(std::lround(std::clamp(component, 0.0, 1.0) * 255)); };
    return CColor(byte(color.red), byte(color.green), byte(color.blue), byte(color.alpha));
}

void setSource(cairo_t* cairo, const NSColor& color)
{
    cairo_set_source_rgba(cairo, color.red, color.green, color.blue, color.alpha);
}

// The font as Pango draws it; the desktop's default font without one.
CFontDesc fontOf(const std::optional<NSFont>& font, int32_t& weight)
{
    if (!font) {
        weight = 0;
        return *getDefaultFont();
    }
    weight = PangoText::weightFromFontManager(font->weight);
    if (font->bold)
        weight = std::max(weight, 700);
    return CFontDesc(font->familyName.c_str(), font->pointSize, font->italic ? kItalicFace : kNormalFace);
}

NSPoint inWindow(const NSPoint& onScreens, const NSRect& windowFrame)
{
    return {onScreens.x - windowFrame.origin.x, onScreens.y - windowFrame.origin.y};
}

}  // namespace

TextPopupWindow* TextPopupWindow::open(const PopupTextRequest& request, PopupTextEvents& events)
{
    Connection* connection = Connection::current();
    if (!connection || connection->hasFailed())
        return nullptr;
    auto* popup = new TextPopupWindow(*connection, request, events);
    const NSRect field = request.fieldFrame;
    popup->show(rootRectOf(popup->monitors,
                           NSMakeRect(request.windowFrame.origin.x + field.origin.x,
                                      request.windowFrame.origin.y + field.origin.y, field.size.width,
                                      field.size.height)));
    return popup;
}

TextPopupWindow::TextPopupWindow(Connection& shared, const PopupTextRequest& request, PopupTextEvents& events)
    : connection(&shared), events(&events), monitors(queryMonitors(shared)), windowFrame(request.windowFrame),
      fieldFrame(request.fieldFrame), guardFrames(request.guardFrames),
      background(request.backgroundColor ? toCColor(*request.backgroundColor) : kWhiteCColor), look(request.look),
      state(request.state), composer(shared.getKeyboard().composeTable()),
      composerKeymap(shared.getKeyboard().getKeymapCount())
{
    connection->retain();
}

TextPopupWindow::~TextPopupWindow()
{
    hide();
}

void TextPopupWindow::show(const CRect& rootRect)
{
    xcb_connection_t* c = connection->get();
    if (xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)) {
        previousFocus = focus->focus;
        previousRevert = focus->revert_to;
        free(focus);
    }
    window = std::make_unique<OverlayWindow>(*connection, rootRect, kPopupEvents);
    connection->addTarget(window->getWindow(), this);
    draw();
    window->show();
    // The focus is taken explicitly: no window manager gives it to a window it does not manage.
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, window->getWindow(), XCB_CURRENT_TIME);
    // Without the pointer (another client holds it) a click elsewhere still
    // moves the focus, which ends the edit too.
    window->grabPointer();
    connection->flush();
}

void TextPopupWindow::hide()
{
    if (!connection)
        return;
    if (window) {
        connection->removeTarget(window->getWindow());
        window.reset();
        // Back to where the keys went before; an error if that window has gone.
        if (!focusGone && previousFocus != XCB_NONE)
            xcb_set_input_focus(connection->get(), previousRevert, previousFocus, XCB_CURRENT_TIME);
        connection->flush();
    }
    connection->release();
    connection = nullptr;
}

void TextPopupWindow::close()
{
    if (closed)
        return;
    closed = true;
    hide();
    if (busy == 0)
        delete this;
}

void TextPopupWindow::connectionLost()
{
    // The module goes: the server's resources now, the object at close().
    focusGone = true;
    hide();
}

void TextPopupWindow::update(const PopupTextFieldLook& newLook, const PopupTextFieldState& newState)
{
    look = newLook;
    state = newState;
    if (window && !closed)
        draw();
}

PangoText::Line TextPopupWindow::layOutText(cairo_t* cairo) const
{
    int32_t weight = 0;
    const CFontDesc font = fontOf(look.font, weight);
    return PangoText::Line(cairo, font, state.text, weight);
}

void TextPopupWindow::followCaret(const PangoText::Line& line)
{
    const CCoord available = window->getWidth() - 2 * kPadding;
    const CCoord textWidth = line.width();
    if (textWidth <= available) {
        scroll = 0;
        return;
    }
    // A text wider than the field follows the caret, the selection's end.
    const CCoord caret = line.caretX(std::min(std::max(state.selectionStart, state.selectionEnd), state.text.size()));
    scroll = std::clamp(std::clamp(scroll, caret - available, caret), 0.0, textWidth - available);
}

CCoord TextPopupWindow::textLeft(const PangoText::Line& line) const
{
    const CCoord width = window->getWidth();
    const CCoord textWidth = line.width();
    if (textWidth > width - 2 * kPadding)
        return kPadding - scroll;
    if (look.alignment == NSTextAlignmentRight)
        return width - kPadding - textWidth;
    if (look.alignment == NSTextAlignmentCenter)
        return (width - textWidth) / 2;
    return kPadding;
}

PangoText::Line::Hit TextPopupWindow::hitTest(CCoord x)
{
    // A context on the back buffer lays the text out as draw() does; nothing is drawn.
    cairo_t* cairo = window->beginDrawing();
    const PangoText::Line line = layOutText(cairo);
    const PangoText::Line::Hit hit = line.hit(x - textLeft(line));
    cairo_destroy(cairo);
    return hit;
}

void TextPopupWindow::draw()
{
    cairo_t* cairo = window->beginDrawing();
    // The window has no alpha of its own: what lies under the field is opaque.
    cairo_set_source_rgb(cairo, background.red / 255.0, background.green / 255.0, background.blue / 255.0);
    cairo_paint(cairo);

    const size_t length = state.text.size();
    const size_t start = std::min({state.selectionStart, state.selectionEnd, length});
    const size_t end = std::min(std::max(state.selectionStart, state.selectionEnd), length);
    PangoText::Line line = layOutText(cairo);
    followCaret(line);
    const CCoord left = textLeft(line);
    const CCoord textHeight = line.height();
    const CCoord top = std::round((window->getHeight() - textHeight) / 2);

    if (start < end) {
        const CCoord from = line.caretX(start);
        const CCoord to = line.caretX(end);
        setSource(cairo, look.selectedTextBackgroundColor);
        cairo_rectangle(cairo, left + from, top, to - from, textHeight);
        cairo_fill(cairo);
        line.setRangeColor(start, end, toCColor(look.selectedTextColor));
    }
    setSource(cairo, look.textColor);
    line.show(CPoint(left, top));
    if (start == end) {
        setSource(cairo, look.caretColor.value_or(look.textColor));
        cairo_rectangle(cairo, std::floor(left + line.caretX(end)), top, 1, textHeight);
        cairo_fill(cairo);
    }
    cairo_destroy(cairo);
    window->present();
    connection->flush();
}

void TextPopupWindow::handleEvent(const xcb_generic_event_t& event)
{
    // A report may close this popup; it goes once the handler is done.
    ++busy;
    switch (event.response_type & 0x7f) {
    case XCB_EXPOSE:
        window->handleExpose(reinterpret_cast<const xcb_expose_event_t&>(event));
        break;
    case XCB_KEY_PRESS:
        onKey(reinterpret_cast<const xcb_key_press_event_t&>(event));
        break;
    case XCB_BUTTON_PRESS:
        onButtonPress(reinterpret_cast<const xcb_button_press_event_t&>(event));
        break;
    case XCB_MOTION_NOTIFY:
        onMotion(reinterpret_cast<const xcb_motion_notify_event_t&>(event));
        break;
    case XCB_BUTTON_RELEASE:
        if (reinterpret_cast<const xcb_button_release_event_t&>(event).detail == 1)
            selecting = false;
        break;
    case XCB_FOCUS_OUT: {
        // Grabs (ours, or a window manager's for its keys) move the focus
        // for a moment only; the focus really going elsewhere is reported.
        const auto& focus = reinterpret_cast<const xcb_focus_out_event_t&>(event);
        if (focus.mode != XCB_NOTIFY_MODE_GRAB && focus.mode != XCB_NOTIFY_MODE_UNGRAB &&
            focus.detail != XCB_NOTIFY_DETAIL_INFERIOR && focus.detail != XCB_NOTIFY_DETAIL_POINTER) {
            focusGone = true;
            events->resignMain();
        }
        break;
    }
    case XCB_DESTROY_NOTIFY:
        // Another client destroyed the window: as good as the focus gone.
        focusGone = true;
        events->resignMain();
        break;
    case XCB_SELECTION_NOTIFY:
        onSelectionNotify(reinterpret_cast<const xcb_selection_notify_event_t&>(event));
        break;
    default:
        break;
    }
    if (--busy == 0 && closed)
        delete this;
}

void TextPopupWindow::onKey(const xcb_key_press_event_t& event)
{
    Keyboard& keyboard = connection->getKeyboard();
    const uint32_t keysym = keyboard.keysymFor(event.detail, event.state);
    if (!keysym || isModifierKey(keysym))
        return;
    // The keys of a sequence begun under another map may now mean other symbols.
    if (keyboard.getKeymapCount() != composerKeymap) {
        composerKeymap = keyboard.getKeymapCount();
        composer.reset();
    }
    const PhysicalModifiers modifiers = modifiersFromState(event.state);
    // Commands (a key equivalent, a Control command of the field), never text.
    if (modifiers.control || modifiers.super) {
        composer.reset();
        events->keyDown(keyCodeFor(keysym, modifiers));
        return;
    }
    const Composition composed = composer.feed(keysym);
    if (composed.result == Composition::Composed)
        events->insertText(composed.text.c_str());
    else if (composed.result == Composition::PlainKey)
        events->keyDown(keyCodeFor(keysym, modifiers));
}

void TextPopupWindow::onButtonPress(const xcb_button_press_event_t& event)
{
    // The wheel and the extra buttons press nothing.
    if (event.detail < 1 || event.detail > 3)
        return;
    const NSPoint onScreens = screenPointOf(monitors, CPoint(event.root_x, event.root_y));
    const bool inField = event.same_screen &&
                         CRect(0, 0, window->getWidth(), window->getHeight()).pointInside(CPoint(event.event_x, event.event_y));
    if (inField) {
        // The window's edges are whole pixels, the field's need not be: a
        // press on the window is one in the field.
        NSPoint where = inWindow(onScreens, windowFrame);
        if (!NSPointInRect(where, fieldFrame))
            where = {fieldFrame.origin.x + fieldFrame.size.width / 2, fieldFrame.origin.y + fieldFrame.size.height / 2};
        events->mouseDown(where);
        if (!closed && event.detail == 1) {
            const PangoText::Line::Hit hit = hitTest(event.event_x);
            // A double click selects a word, which stays selected however the pointer moves on.
            selecting = !clicks.press(kLButton, CPoint(event.event_x, event.event_y), event.time);
            if (selecting)
                events->placeCaret(hit.boundary, event.state & XCB_MOD_MASK_SHIFT);
            else
                events->selectWord(hit.character);
        }
        if (!closed && event.detail == 2)
            askForPrimarySelection(event.time);
        return;
    }
    if (!NSPointInRect(onScreens, windowFrame)) {
        for (size_t guard = 0; guard < guardFrames.size(); ++guard) {
            if (NSPointInRect(onScreens, guardFrames[guard])) {
                events->guardMouseDown(guard);
                return;
            }
        }
    }
    events->mouseDown(inWindow(onScreens, windowFrame));
}

void TextPopupWindow::onMotion(const xcb_motion_notify_event_t& event)
{
    // Only a drag that began with a press in the field selects: the button
    // may still be down from the click that opened the popup.
    if (selecting && (event.state & XCB_BUTTON_MASK_1) && event.same_screen)
        events->placeCaret(hitTest(event.event_x).boundary, true);
}

void TextPopupWindow::askForPrimarySelection(xcb_timestamp_t time)
{
    xcb_connection_t* c = connection->get();
    if (utf8String == XCB_NONE) {
        utf8String = internAtom(c, "UTF8_STRING");
        pasteProperty = internAtom(c, "KLV_PASTE");
    }
    if (utf8String == XCB_NONE || pasteProperty == XCB_NONE)
        return;
    xcb_convert_selection(c, window->getWindow(), XCB_ATOM_PRIMARY, utf8String, pasteProperty, time);
    connection->flush();
}

void TextPopupWindow::onSelectionNotify(const xcb_selection_notify_event_t& event)
{
    // No owner, or one that cannot give UTF-8: nothing to paste.
    if (event.property == XCB_NONE || event.property != pasteProperty)
        return;
    xcb_connection_t* c = connection->get();
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 1, window->getWindow(), pasteProperty, utf8String, 0, kMaxPasteBytes / 4), nullptr);
    if (!reply)
        return;
    if (reply->type == utf8String && reply->format == 8 && reply->bytes_after == 0) {
        const std::string pasted(static_cast<const char*>(xcb_get_property_value(reply)),
                                 size_t(xcb_get_property_value_length(reply)));
        events->insertText(pasted.c_str());
    }
    free(reply);
}

}  // namespace VSTGUI::X11
