#include "X11TextPopup.h"

#include "Utf8.h"
#include "X11KeyTranslation.h"
#include "X11OverlayWindow.h"
#include "X11PlatformFrame.h"

#include <cairo.h>
#include <pango/pangocairo.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace VSTGUI::X11 {

namespace {

constexpr uint32_t kPopupEvents = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_BUTTON_PRESS |
                                  XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                                  XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;

constexpr CCoord kPadding = 2;

void setSource(cairo_t* cairo, const CColor& color)
{
    cairo_set_source_rgba(cairo, color.red / 255.0, color.green / 255.0, color.blue / 255.0, color.alpha / 255.0);
}

PangoLayout* makeLayout(cairo_t* cairo, const TextPopupStyle& style, const std::string& text)
{
    PangoLayout* layout = pango_cairo_create_layout(cairo);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, style.fontFamily.empty() ? "Sans" : style.fontFamily.c_str());
    pango_font_description_set_absolute_size(font, std::max(style.fontSize, 1.0) * PANGO_SCALE);
    pango_font_description_set_weight(font, PangoWeight(std::clamp(style.fontWeight, 100, 1000)));
    pango_font_description_set_style(font, style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    pango_layout_set_text(layout, text.c_str(), int(text.size()));
    return layout;
}

CCoord cursorX(PangoLayout* layout, size_t offset)
{
    PangoRectangle strong;
    pango_layout_get_cursor_pos(layout, int(offset), &strong, nullptr);
    return CCoord(strong.x) / PANGO_SCALE;
}

}  // namespace

int32_t TextPopupStyle::weightFromFontManager(int32_t weight)
{
    // Ultralight, thin, light, book, regular, medium, demibold, semibold,
    // bold, extra bold, heavy, black and beyond.
    static constexpr int32_t kWeights[] = {100, 100, 200, 300, 380, 400, 500, 600, 600, 700, 800, 900, 900, 1000};
    return kWeights[std::clamp<int32_t>(weight, 0, int32_t(std::size(kWeights)) - 1)];
}

std::unique_ptr<TextPopupWindow> TextPopupWindow::open(IPlatformFrame* frame, const CRect& rect,
                                                       std::string_view text, const TextPopupStyle& style,
                                                       EndHandler onEnd)
{
    auto* x11Frame = dynamic_cast<X11PlatformFrame*>(frame);
    CRect onRoot;
    if (!x11Frame || !x11Frame->getConnection() || !x11Frame->rectOnRoot(rect, onRoot))
        return nullptr;
    std::unique_ptr<TextPopupWindow> popup(
        new TextPopupWindow(*x11Frame->getConnection(), text, style, std::move(onEnd)));
    popup->show(onRoot);
    return popup;
}

TextPopupWindow::TextPopupWindow(Connection& shared, std::string_view text, const TextPopupStyle& style,
                                 EndHandler onEnd)
    : connection(&shared), original(text), model(text), style(style), onEnd(std::move(onEnd))
{
    connection->retain();
}

TextPopupWindow::~TextPopupWindow()
{
    close(true);
}

uint32_t TextPopupWindow::getWindow() const
{
    return window ? window->getWindow() : 0;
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
    pointerHeld = window->grabPointer();
    connection->flush();
}

void TextPopupWindow::end(bool confirmed, bool giveFocusBack)
{
    if (!window)
        return;
    const std::string text = confirmed ? model.text() : original;
    EndHandler handler = std::move(onEnd);
    onEnd = nullptr;
    close(giveFocusBack);
    // Last: the handler may destroy this popup.
    if (handler)
        handler(confirmed, text);
}

void TextPopupWindow::close(bool giveFocusBack)
{
    if (!connection)
        return;
    if (window) {
        connection->removeTarget(window->getWindow());
        window.reset();
        // Back to where the keys went before; an error if that window has gone.
        if (giveFocusBack && previousFocus != XCB_NONE)
            xcb_set_input_focus(connection->get(), previousRevert, previousFocus, XCB_CURRENT_TIME);
        connection->flush();
    }
    connection->release();
    connection = nullptr;
}

void TextPopupWindow::draw()
{
    cairo_t* cairo = window->beginDrawing();
    const CCoord width = window->getWidth();
    const CCoord height = window->getHeight();
    setSource(cairo, style.backgroundColor);
    cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cairo);
    cairo_set_operator(cairo, CAIRO_OPERATOR_OVER);

    PangoLayout* layout = makeLayout(cairo, style, model.text());
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const CCoord textWidth = CCoord(logical.width) / PANGO_SCALE;
    const CCoord textHeight = CCoord(logical.height) / PANGO_SCALE;
    const CCoord available = width - 2 * kPadding;
    if (textWidth <= available) {
        scroll = 0;
        textOrigin = style.alignment == kLeftText    ? kPadding
                     : style.alignment == kRightText ? width - kPadding - textWidth
                                                     : (width - textWidth) / 2;
    } else {
        // A text wider than the field follows the caret.
        const CCoord caret = cursorX(layout, model.caret());
        scroll = std::clamp(std::clamp(scroll, caret - available, caret), 0.0, textWidth - available);
        textOrigin = kPadding - scroll;
    }
    const CCoord top = std::round((height - textHeight) / 2);

    if (model.hasSelection()) {
        const CCoord from = cursorX(layout, model.selectionStart());
        const CCoord to = cursorX(layout, model.selectionEnd());
        setSource(cairo, style.selectionBackColor);
        cairo_rectangle(cairo, textOrigin + from, top, to - from, textHeight);
        cairo_fill(cairo);
        PangoAttrList* attributes = pango_attr_list_new();
        PangoAttribute* colour = pango_attr_foreground_new(uint16_t(style.selectionTextColor.red * 257),
                                                           uint16_t(style.selectionTextColor.green * 257),
                                                           uint16_t(style.selectionTextColor.blue * 257));
        colour->start_index = unsigned(model.selectionStart());
        colour->end_index = unsigned(model.selectionEnd());
        pango_attr_list_insert(attributes, colour);
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
    }
    setSource(cairo, style.textColor);
    cairo_move_to(cairo, textOrigin, top);
    pango_cairo_show_layout(cairo, layout);
    if (!model.hasSelection()) {
        setSource(cairo, style.caretColor);
        cairo_rectangle(cairo, std::floor(textOrigin + cursorX(layout, model.caret())), top, 1, textHeight);
        cairo_fill(cairo);
    }
    g_object_unref(layout);
    cairo_destroy(cairo);
    window->present();
    connection->flush();
}

void TextPopupWindow::placeCaretAt(CCoord x, bool extend)
{
    cairo_t* cairo = window->beginDrawing();
    PangoLayout* layout = makeLayout(cairo, style, model.text());
    int index = 0;
    int trailing = 0;
    pango_layout_xy_to_index(layout, int((x - textOrigin) * PANGO_SCALE), 0, &index, &trailing);
    // A click on the right half of a character puts the caret after it.
    size_t offset = size_t(index);
    for (; trailing > 0 && offset < model.text().size(); --trailing)
        offset = size_t(g_utf8_next_char(model.text().c_str() + offset) - model.text().c_str());
    g_object_unref(layout);
    cairo_destroy(cairo);
    model.placeCaret(offset, extend);
}

void TextPopupWindow::handleEvent(const xcb_generic_event_t& event)
{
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
    case XCB_BUTTON_RELEASE:
        selecting = false;
        break;
    case XCB_MOTION_NOTIFY:
        if (selecting) {
            placeCaretAt(reinterpret_cast<const xcb_motion_notify_event_t&>(event).event_x, true);
            draw();
        }
        break;
    case XCB_FOCUS_OUT: {
        // Grabs (ours, or the window manager's for its keys) move the focus
        // for a moment only; the focus really going elsewhere confirms.
        const auto& focus = reinterpret_cast<const xcb_focus_out_event_t&>(event);
        if (focus.mode != XCB_NOTIFY_MODE_GRAB && focus.mode != XCB_NOTIFY_MODE_UNGRAB &&
            focus.detail != XCB_NOTIFY_DETAIL_INFERIOR && focus.detail != XCB_NOTIFY_DETAIL_POINTER)
            end(true, false);
        break;
    }
    case XCB_DESTROY_NOTIFY:
        confirm();
        break;
    default:
        break;
    }
}

void TextPopupWindow::onKey(const xcb_key_press_event_t& event)
{
    const uint32_t keysym = connection->getKeyboard().keysymFor(event.detail, event.state);
    const PhysicalModifiers modifiers = modifiersFromState(event.state);
    if (!keysym || isModifierKey(keysym))
        return;
    if (modifiers.control) {
        confirm();
        return;
    }
    const VstKeyCode key = keyCodeFor(keysym, modifiers);
    const bool extend = modifiers.shift;
    switch (key.virt) {
    case VKEY_RETURN:
    case VKEY_ENTER:
        confirm();
        return;
    case VKEY_ESCAPE:
        cancel();
        return;
    case VKEY_LEFT:
        model.moveLeft(extend);
        break;
    case VKEY_RIGHT:
        model.moveRight(extend);
        break;
    case VKEY_HOME:
    case VKEY_UP:
        model.moveToStart(extend);
        break;
    case VKEY_END:
    case VKEY_DOWN:
        model.moveToEnd(extend);
        break;
    case VKEY_BACK:
        model.deleteBackward();
        break;
    case VKEY_DELETE:
        model.deleteForward();
        break;
    default:
        if (modifiers.super || key.character == 0)
            return;
        std::string typed;
        Utf8::append(typed, char32_t(key.character));
        model.insert(typed);
        break;
    }
    draw();
}

void TextPopupWindow::onButtonPress(const xcb_button_press_event_t& event)
{
    const CPoint where(event.event_x, event.event_y);
    if (!CRect(0, 0, window->getWidth(), window->getHeight()).pointInside(where)) {
        confirm();
        return;
    }
    if (event.detail != 1)
        return;
    if (clicks.press(kLButton, where, event.time)) {
        model.selectAll();
    } else {
        placeCaretAt(where.x, modifiersFromState(event.state).shift);
        selecting = true;
    }
    draw();
}

}  // namespace VSTGUI::X11
