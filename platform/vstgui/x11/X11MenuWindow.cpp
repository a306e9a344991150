/*
 * Runs a popup menu as one blocking call. The request's items are copied and cleaned, laid out and
 * placed on a monitor, then handed to a session on the stack that opens an overlay window, grabs
 * the pointer and keyboard and makes itself the connection's modal target. Its loop dispatches
 * events, which move the highlight or record a result and end the loop. The session refers to the
 * caller's items, font and style instead of owning them, so they must outlive it, and the
 * connection stays retained until the session is gone.
 */
#include "X11MenuWindow.h"

#include "CFontDesc.h"
#include "PangoText.h"
#include "X11KeyTranslation.h"
#include "X11Monitors.h"
#include "X11OverlayWindow.h"
#include "X11PlatformFrame.h"

#include "Utf8.h"

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace VSTGUI::X11 {

namespace {

// The one slot that setOpenedObserver fills and run reads. An empty function tests false, which is
// how run knows that nobody watches.
std::function<void(const MenuWindow::OpenMenu&)>& openedObserver()
{
    static std::function<void(const MenuWindow::OpenMenu&)> observer;
    return observer;
}

// Exposure is missing here because OverlayWindow adds it to the mask it is given.
constexpr uint32_t kMenuEvents = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_BUTTON_PRESS |
                                 XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                                 XCB_EVENT_MASK_LEAVE_WINDOW;

// A pointer held by another client (a host's own menu closing) is often
// free a moment later; beyond that the menu gives up.
constexpr int kGrabAttempts = 10;
// The first try counts as an attempt, so there are at most nine pauses, about 180 ms in all,
// before the menu gives up.
constexpr auto kGrabRetryDelay = std::chrono::milliseconds(20);

void setSource(cairo_t* cairo, const CColor& color)
{
    cairo_set_source_rgba(cairo, color.red / 255.0, color.green / 255.0, color.blue / 255.0, color.alpha / 255.0);
}

// Both the layout and the drawing take their sizes from here, so the tick column drawn is the one
// the layout reserved. Whole pixels keep the rows sharp: at font size 13, 20.8 becomes 21 for both
// values.
MenuLayout::Metrics metricsFor(const MenuStyle& style)
{
    MenuLayout::Metrics metrics;
    metrics.itemHeight = std::round(style.fontSize * 1.6);
    metrics.checkWidth = std::round(style.fontSize * 1.6);
    return metrics;
}

MenuLayout makeLayout(const std::vector<PlatformMenuItem>& items, int32_t itemsPerColumn, const CFontDesc& font,
                      const MenuStyle& style)
{
    // Text can only be measured through a cairo context, and the menu has no window yet, so a
    // surface of one pixel serves. The callback refers to this context, which is destroyed before
    // the layout is returned: titles can be measured only while the constructor runs.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cairo = cairo_create(scratch);
    MenuLayout layout(
        items, itemsPerColumn,
        [&](const std::string& title) { return PangoText::measure(cairo, font, title.c_str()).width; },
        metricsFor(style));
    cairo_destroy(cairo);
    cairo_surface_destroy(scratch);
    return layout;
}

// In the popup style with the current item over the view; otherwise under
// the view, or above it when there is more room there. On the monitor.
CRect placeMenu(const CRect& viewOnRoot, const MenuLayout& layout, int32_t current, bool popupStyle,
                const CRect& monitor)
{
    const CPoint size = layout.getSize();
    if (popupStyle && current >= 0 && current < layout.getCount()) {
        // The menu is shifted so that the item's corner lands on the view's corner: with the view
        // at (100, 200) and the item at (1, 43) inside the menu, the menu starts at (99, 157).
        const CPoint itemTopLeft = layout.getItemRect(current).getTopLeft();
        const CPoint topLeft(viewOnRoot.left - itemTopLeft.x, viewOnRoot.top - itemTopLeft.y);
        return keepWithin(CRect(topLeft, size), monitor);
    }
    CRect below(CPoint(viewOnRoot.left, viewOnRoot.bottom), size);
    // It flips only when it doesn't fit below and there is more room above. On a monitor 1080
    // high, a view from 900 to 920 and a menu of 300 would end at 1220; 900 pixels above beat 160
    // below, so the menu starts at 600.
    if (below.bottom > monitor.bottom && viewOnRoot.top - monitor.top > monitor.bottom - viewOnRoot.bottom)
        below.moveTo(CPoint(viewOnRoot.left, viewOnRoot.top - size.y));
    return keepWithin(below, monitor);
}

// Where the keys start: the current item, else the first checked one.
int32_t firstHighlight(const std::vector<PlatformMenuItem>& items, const MenuLayout& layout, int32_t current)
{
    // The index comes straight from the request and may be -1, so this relies on isChoosable
    // refusing an index that is no item.
    if (layout.isChoosable(current))
        return current;
    for (int32_t i = 0; i < layout.getCount(); ++i) {
        if (items[size_t(i)].checked && layout.isChoosable(i))
            return i;
    }
    // Nothing is lit. Down then steps from -1, exactly as Home does.
    return -1;
}

// One showing of one menu, from the window's creation to its end. It is the event target of its
// own window and, while run loops, the modal target of the connection.
class MenuSession : private EventTarget {
public:
    MenuSession(Connection& connection, const CRect& rootRect, const std::vector<PlatformMenuItem>& items,
                MenuLayout layout, int32_t highlighted, const CFontDesc& font, const MenuStyle& style)
        : connection(connection), items(items), layout(std::move(layout)), font(font), style(style),
          window(connection, rootRect, kMenuEvents), highlighted(highlighted)
    {
        // The window member exists by now, so its id is valid. Without this entry the events of
        // the window would not find handleEvent.
        connection.addTarget(window.getWindow(), this);
    }

    // The body runs before the members are destroyed, so the entry goes while the window still
    // exists; the overlay then drops its grabs and its window.
    ~MenuSession() { connection.removeTarget(window.getWindow()); }

    int32_t run()
    {
        // Drawn before it is shown, so that the first picture put on the screen is complete.
        draw();
        window.show();
        // The server refuses a grab for a window that isn't viewable, so this must follow show.
        bool held = window.grabPointer();
        for (int attempt = 1; !held && attempt < kGrabAttempts; ++attempt) {
            std::this_thread::sleep_for(kGrabRetryDelay);
            held = window.grabPointer();
        }
        if (!held)
            return MenuWindow::kDismissed;
        // The answer is ignored: if the keyboard is refused, the menu can still be used with the
        // mouse.
        window.grabKeyboard();
        // Another modal target may already be set; it is put back after the loop.
        EventTarget* outerModal = connection.getModalTarget();
        connection.setModalTarget(this);
        if (openedObserver())
            openedObserver()(describe());
        // Events may already be queued, since waiting for the grab replies can read them from the
        // socket, so the loop dispatches before it waits. It checks finished again so as not to
        // wait once a choice is made. If the wait returns false, finished is still unset and the
        // menu counts as dismissed.
        while (!finished) {
            connection.dispatchPending();
            if (!finished && !connection.waitForEvents(100))
                break;
        }
        connection.setModalTarget(outerModal);
        return finished ? result : MenuWindow::kDismissed;
    }

private:
    // Item rectangles are relative to the menu, so copies are moved by the window's corner: an
    // item at (1, 22) in a window at (100, 300) is reported at (101, 322).
    MenuWindow::OpenMenu describe() const
    {
        MenuWindow::OpenMenu menu;
        menu.window = window.getWindow();
        menu.rect = window.getRootRect();
        for (int32_t i = 0; i < layout.getCount(); ++i)
            menu.itemRects.push_back(CRect(layout.getItemRect(i)).offset(menu.rect.getTopLeft()));
        return menu;
    }

    // Only records the outcome; run leaves its loop after the current dispatch returns, so the
    // session is not destroyed inside its own handler.
    void finish(int32_t index)
    {
        finished = true;
        result = index;
    }

    // An unchanged index costs no redraw, which matters since every pointer motion comes through
    // here. -1 clears the highlight.
    void highlight(int32_t index)
    {
        if (index == highlighted)
            return;
        highlighted = index;
        draw();
    }

    void draw()
    {
        cairo_t* cairo = window.beginDrawing();
        setSource(cairo, style.backgroundColor);
        cairo_paint(cairo);
        setSource(cairo, style.borderColor);
        cairo_set_line_width(cairo, 1);
        // A line one pixel wide covers exactly one row or column when its centre lies on a half
        // pixel; for a width of 200 the frame runs from 0.5 to 199.5.
        cairo_rectangle(cairo, 0.5, 0.5, window.getWidth() - 1, window.getHeight() - 1);
        cairo_stroke(cairo);
        const MenuLayout::Metrics metrics = metricsFor(style);
        // One font for every title: one cap height centres them all.
        const CCoord capHeight = PangoText::measure(cairo, font, "H").capHeight;
        for (int32_t i = 0; i < layout.getCount(); ++i)
            drawItem(cairo, i, metrics, capHeight);
        // The context must go before the buffer is presented, as beginDrawing asks.
        cairo_destroy(cairo);
        window.present();
        connection.flush();
    }

    void drawItem(cairo_t* cairo, int32_t index, const MenuLayout::Metrics& metrics, CCoord capHeight)
    {
        const PlatformMenuItem& item = items[size_t(index)];
        const CRect& rect = layout.getItemRect(index);
        if (item.separator) {
            setSource(cairo, style.separatorColor);
            // The half pixel keeps the line one row thick: for a row from 21 to 42 the middle 31.5
            // is floored to 31 and the line lies at 31.5.
            const CCoord y = std::floor((rect.top + rect.bottom) / 2) + 0.5;
            cairo_move_to(cairo, rect.left + 4, y);
            cairo_line_to(cairo, rect.right - 4, y);
            cairo_stroke(cairo);
            return;
        }
        const bool lit = index == highlighted;
        if (lit) {
            setSource(cairo, style.highlightColor);
            cairo_rectangle(cairo, rect.left, rect.top, rect.getWidth(), rect.getHeight());
            cairo_fill(cairo);
        }
        // Disabled wins over lit. The tick below is stroked in this colour as well.
        setSource(cairo, item.disabled ? style.disabledTextColor : lit ? style.highlightTextColor : style.textColor);
        if (item.checked) {
            // A tick drawn, not a glyph: every font has it.
            const CCoord size = style.fontSize * 0.6;
            // Centres the tick in its column: at font size 13 it is 7.8 wide in a column of 21, so
            // it starts 6.6 from the left edge.
            const CCoord x = rect.left + (metrics.checkWidth - size) / 2;
            const CCoord y = (rect.top + rect.bottom) / 2;
            cairo_set_line_width(cairo, std::max(1.5, style.fontSize / 8));
            cairo_move_to(cairo, x, y);
            cairo_line_to(cairo, x + size * 0.4, y + size * 0.4);
            cairo_line_to(cairo, x + size, y - size * 0.5);
            cairo_stroke(cairo);
            // Separators set no width of their own and count on the 1 that draw chose, so the tick
            // must restore it.
            cairo_set_line_width(cairo, 1);
        }
        // Centres the capitals, not the whole line of text: in a row from 21 to 42 with capitals 9
        // high, the baseline is 36, which leaves 6 pixels above and below them.
        const CPoint baseline(rect.left + metrics.checkWidth, std::round((rect.top + rect.bottom + capHeight) / 2));
        PangoText::show(cairo, font, item.title.c_str(), baseline, true);
    }

    void handleEvent(const xcb_generic_event_t& event) override
    {
        // The top bit only marks an event sent by another client; masking it leaves the event
        // type.
        switch (event.response_type & 0x7f) {
        case XCB_EXPOSE:
            window.handleExpose(reinterpret_cast<const xcb_expose_event_t&>(event));
            break;
        case XCB_MOTION_NOTIFY: {
            const auto& motion = reinterpret_cast<const xcb_motion_notify_event_t&>(event);
            moved = true;
            const int32_t index = layout.itemAt(CPoint(motion.event_x, motion.event_y));
            highlight(layout.isChoosable(index) ? index : -1);
            break;
        }
        case XCB_BUTTON_PRESS: {
            const auto& press = reinterpret_cast<const xcb_button_press_event_t&>(event);
            // The grab sends presses from the whole screen here, with coordinates relative to this
            // window, so a press elsewhere may be negative or beyond its size.
            if (!CRect(0, 0, window.getWidth(), window.getHeight()).pointInside(CPoint(press.event_x, press.event_y)))
                finish(MenuWindow::kDismissed);
            else
                pressedInside = true;
            break;
        }
        case XCB_BUTTON_RELEASE: {
            const auto& release = reinterpret_cast<const xcb_button_release_event_t&>(event);
            const int32_t index = layout.itemAt(CPoint(release.event_x, release.event_y));
            // The release of the click that opened the menu chooses nothing.
            if ((pressedInside || moved) && layout.isChoosable(index))
                finish(index);
            break;
        }
        case XCB_KEY_PRESS:
            onKey(reinterpret_cast<const xcb_key_press_event_t&>(event));
            break;
        default:
            break;
        }
    }

    void onKey(const xcb_key_press_event_t& event)
    {
        switch (virtualKeyFor(connection.getKeyboard().keysymFor(event.detail, event.state))) {
        case VKEY_ESCAPE:
            finish(MenuWindow::kDismissed);
            break;
        case VKEY_RETURN:
        case VKEY_ENTER:
        case VKEY_SPACE:
            // With nothing lit, the key does nothing and the menu stays open.
            if (layout.isChoosable(highlighted))
                finish(highlighted);
            break;
        case VKEY_DOWN:
            highlight(layout.step(highlighted, 1));
            break;
        case VKEY_UP:
            highlight(layout.step(highlighted, -1));
            break;
        case VKEY_RIGHT:
            highlight(layout.stepColumn(highlighted, 1));
            break;
        case VKEY_LEFT:
            highlight(layout.stepColumn(highlighted, -1));
            break;
        case VKEY_HOME:
            // Home and End ignore the current highlight and step from -1, forwards to the first
            // choosable item or backwards to the last.
            highlight(layout.step(-1, 1));
            break;
        case VKEY_END:
            highlight(layout.step(-1, -1));
            break;
        default:
            break;
        }
    }

    // Ends the loop in run, which could expect no more events from a lost connection.
    void connectionLost() override { finish(MenuWindow::kDismissed); }

    Connection& connection;
    const std::vector<PlatformMenuItem>& items;
    MenuLayout layout;
    const CFontDesc& font;
    const MenuStyle& style;
    OverlayWindow window;
    int32_t highlighted;
    // Stays dismissed unless finish sets an index.
    int32_t result = MenuWindow::kDismissed;
    bool finished = false;
    bool pressedInside = false;
    bool moved = false;
};

}  // namespace

int32_t MenuWindow::popup(const PlatformMenuRequest& request, const MenuStyle& style)
{
    auto* x11Frame = dynamic_cast<X11PlatformFrame*>(request.platformFrame);
    CRect viewOnRoot;
    // The checks run in this order because each relies on the one before: the cast gives null for
    // another kind of frame, and rectOnRoot fails once the window has gone.
    if (request.items.empty() || !x11Frame || !x11Frame->getConnection() ||
        !x11Frame->rectOnRoot(request.place, viewOnRoot))
        return kDismissed;
    Connection& connection = *x11Frame->getConnection();
    // The frame may close while the menu is open; the connection stays.
    connection.retain();
    const CFontDesc font(style.fontFamily.c_str(), style.fontSize);
    // Titles may come from files (preset names): Pango gets printable UTF-8
    // only. A tab (the preset menu's "01:\tName") keeps its gap.
    std::vector<PlatformMenuItem> shown = request.items;
    // Titles change, but the number and order of items don't, so an index chosen from the copy
    // fits the request's own items.
    for (PlatformMenuItem& item : shown) {
        std::replace(item.title.begin(), item.title.end(), '\t', ' ');
        item.title = Utf8::printable(item.title, U'\uFFFD');
    }
    MenuLayout layout = makeLayout(shown, request.itemsPerColumn, font, style);
    // The view's top-left corner decides the monitor, even when the view spans two.
    const CRect monitor = monitorAt(connection, viewOnRoot.getTopLeft());
    const CRect placed = placeMenu(viewOnRoot, layout, request.currentIndex, request.popupStyle, monitor);
    const int32_t highlighted = firstHighlight(shown, layout, request.currentIndex);
    int32_t chosen = kDismissed;
    {
        // The layout is moved away here, so the place and the first highlight had to be computed
        // before. The inner block ends the session, with its grabs and window, while the
        // connection is still retained.
        MenuSession session(connection, placed, shown, std::move(layout), highlighted, font, style);
        chosen = session.run();
    }
    connection.flush();
    connection.release();
    return chosen;
}

void MenuWindow::setOpenedObserver(std::function<void(const OpenMenu&)> observer)
{
    openedObserver() = std::move(observer);
}

}  // namespace VSTGUI::X11
