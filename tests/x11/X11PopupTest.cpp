// The desktop's modal pieces on a real X server: the popup text field and
// the popup menu, driven by typing and clicking through the server.
#include "X11TestSupport.h"

#include "vstgui.h"
#include "x11/X11MenuWindow.h"
#include "x11/X11Monitors.h"
#include "x11/X11PlatformFrame.h"
#include "x11/X11TextPopup.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <functional>
#include <optional>

using namespace VSTGUI;
using namespace VSTGUI::X11;

namespace {

// Where the field lies in the frame, as a view's rectangle would.
const CRect kField(20, 30, 140, 50);

struct Ending {
    bool confirmed = false;
    std::string text;
    int reports = 0;
};

class TextPopup : public EmbeddedFrame {
public:
    std::unique_ptr<TextPopupWindow> openPopup(std::string_view text = "Init")
    {
        return TextPopupWindow::open(platform(), kField, text, TextPopupStyle(),
                                     [this](bool confirmed, const std::string& edited) {
                                         ending.confirmed = confirmed;
                                         ending.text = edited;
                                         ++ending.reports;
                                     });
    }

    Ending ending;
};

// Opens the menu when it is pressed, as an option menu view does.
class MenuButton : public CView {
public:
    MenuButton(const CRect& size, std::vector<MenuWindowItem> items) : CView(size), items(std::move(items)) {}

    CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override
    {
        chosen = MenuWindow::popup(getFrame()->getPlatformFrame(), getViewSize(), items, 32);
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }

    std::vector<MenuWindowItem> items;
    std::optional<int32_t> chosen;
};

CPoint centre(const CRect& rect)
{
    return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

void clickOn(TestHost& host, const CRect& rect)
{
    const CPoint at = centre(rect);
    host.moveTo(int(at.x), int(at.y));
    host.click(1);
}

}  // namespace

TEST_F(TextPopup, LiesOverTheViewAndHoldsTheKeyboardAndThePointer)
{
    host->setFocus(parent);
    auto popup = openPopup();
    ASSERT_NE(popup, nullptr);
    pumpEditors(*host);
    const WindowState field = host->state(popup->getWindow());
    EXPECT_TRUE(field.viewable);
    EXPECT_TRUE(field.overrideRedirect);
    EXPECT_EQ(field.onRoot, CRect(kField).offset(kParentX, kParentY));
    EXPECT_EQ(host->focus(), popup->getWindow());
    EXPECT_TRUE(popup->holdsPointer());
    EXPECT_EQ(popup->getModel().text(), "Init");
    EXPECT_EQ(popup->getModel().selectionEnd(), 4u);

    // Ended by its owner (the view goes first): no report, and the focus is back.
    popup.reset();
    pumpEditors(*host);
    EXPECT_EQ(host->focus(), parent);
    EXPECT_EQ(ending.reports, 0);
}

TEST_F(TextPopup, EndsOnceConfirmedOrCancelled)
{
    struct Case {
        const char* what;
        std::function<void(TestHost&)> act;
        bool confirmed;
        const char* text;
        bool focusBack;
    };
    const Case cases[] = {
        {"Return confirms what was typed, in place of the selection",
         [](TestHost& h) {
             h.withKeys({XKB_KEY_Shift_L}, [&] { h.type(XKB_KEY_h); });
             h.type(XKB_KEY_i), h.type(XKB_KEY_Return);
         },
         true, "Hi", true},
        {"keypad Enter confirms", [](TestHost& h) { h.type(XKB_KEY_KP_Enter); }, true, "Init", true},
        {"Escape cancels and gives back the text the field opened with",
         [](TestHost& h) { h.type(XKB_KEY_x), h.type(XKB_KEY_Escape); }, false, "Init", true},
        {"a click outside confirms, on the host's window",
         [](TestHost& h) { h.moveTo(kParentX + 250, kParentY + 150), h.click(1); }, true, "Init", true},
        {"a click outside confirms, far from the editor",
         [](TestHost& h) { h.moveTo(1000, 700), h.click(3); }, true, "Init", true},
        {"a Control-key combination confirms and does nothing else",
         [](TestHost& h) {
             h.type(XKB_KEY_a), h.type(XKB_KEY_b);
             h.withKeys({XKB_KEY_Control_L}, [&] { h.type(XKB_KEY_v); });
         },
         true, "ab", true},
        {"the focus going elsewhere confirms", [](TestHost& h) { h.setFocus(h.root()); }, true, "Init", false},
        {"control characters never reach the text",
         [](TestHost& h) { h.type(XKB_KEY_Tab), h.type(XKB_KEY_x), h.type(XKB_KEY_Return); }, true, "x", true},
        {"arrows, Backspace and Delete edit by whole characters",
         [](TestHost& h) {
             h.type(XKB_KEY_Right), h.type(XKB_KEY_BackSpace), h.type(XKB_KEY_Home), h.type(XKB_KEY_Delete);
             h.withKeys({XKB_KEY_Shift_L}, [&] { h.type(XKB_KEY_y); });
             h.type(XKB_KEY_Return);
         },
         true, "Yni", true},
    };
    for (const Case& c : cases) {
        ending = Ending();
        host->setFocus(parent);
        auto popup = openPopup();
        ASSERT_NE(popup, nullptr) << c.what;
        pumpEditors(*host);
        c.act(*host);
        pumpEditors(*host);
        EXPECT_EQ(ending.reports, 1) << c.what;
        EXPECT_EQ(ending.confirmed, c.confirmed) << c.what;
        EXPECT_EQ(ending.text, c.text) << c.what;
        EXPECT_FALSE(popup->isOpen()) << c.what;
        EXPECT_EQ(host->focus() == parent, c.focusBack) << c.what;
        // Later events, a focus change among them, report nothing more.
        host->setFocus(parent);
        host->type(XKB_KEY_Return);
        pumpEditors(*host);
        EXPECT_EQ(ending.reports, 1) << c.what;
    }
}

TEST_F(TextPopup, AGrabOfAnotherClientMovesTheFocusForAMomentOnly)
{
    auto popup = openPopup();
    ASSERT_NE(popup, nullptr);
    pumpEditors(*host);
    // A window manager's shortcut key grabs the keyboard, then lets it go.
    free(xcb_grab_keyboard_reply(host->get(),
                                 xcb_grab_keyboard(host->get(), 0, parent, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC,
                                                   XCB_GRAB_MODE_ASYNC),
                                 nullptr));
    xcb_ungrab_keyboard(host->get(), XCB_CURRENT_TIME);
    pumpEditors(*host);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(ending.reports, 0);
    host->type(XKB_KEY_Return);
    pumpEditors(*host);
    EXPECT_EQ(ending.reports, 1);
}

TEST_F(TextPopup, OpensFromAPressOnAViewAndTakesThePointerFromIt)
{
    struct OpeningView : CView {
        OpeningView(TextPopup& test) : CView(kField), test(test) {}
        CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override
        {
            popup = test.openPopup();
            return kMouseEventHandled;
        }
        TextPopup& test;
        std::unique_ptr<TextPopupWindow> popup;
    };
    auto* view = new OpeningView(*this);
    frame->addView(view);
    host->moveTo(kParentX + 30, kParentY + 40);
    host->button(1, true);
    pumpEditors(*host);
    ASSERT_NE(view->popup, nullptr);
    EXPECT_TRUE(view->popup->holdsPointer());
    // The release of that press is the popup's and ends nothing.
    host->button(1, false);
    pumpEditors(*host);
    EXPECT_TRUE(view->popup->isOpen());
    host->moveTo(kParentX + 250, kParentY + 150);
    host->click(1);
    pumpEditors(*host);
    EXPECT_EQ(ending.reports, 1);
    EXPECT_TRUE(ending.confirmed);
}

TEST_F(TextPopup, IsNotMadeWithoutAnX11Frame)
{
    auto* headless = new CFrame(CRect(0, 0, 100, 100), nullptr);
    headless->open(nullptr, PlatformType::kHeadless);
    EXPECT_EQ(TextPopupWindow::open(headless->getPlatformFrame(), kField, "x", {}, nullptr), nullptr);
    EXPECT_EQ(TextPopupWindow::open(nullptr, kField, "x", {}, nullptr), nullptr);
    EXPECT_EQ(MenuWindow::popup(headless->getPlatformFrame(), kField, {{"item"}}, 0), MenuWindow::kDismissed);
    headless->close();
}

class PopupMenu : public EmbeddedFrame {
protected:
    void TearDown() override
    {
        MenuWindow::setOpenedObserver(nullptr);
        EmbeddedFrame::TearDown();
    }

    // Presses the button, runs `script` once the menu is up, and answers what it chose.
    std::optional<int32_t> popupAndDo(const std::function<void(const MenuWindow::OpenMenu&)>& script)
    {
        auto* button = new MenuButton(CRect(20, 20, 120, 40), {{"GUI size", false, false},
                                                                {"-", true},
                                                                {"70%"},
                                                                {"100%", false, true, true},
                                                                {"150%"}});
        frame->addView(button);
        MenuWindow::setOpenedObserver([&](const MenuWindow::OpenMenu& menu) {
            shown = menu;
            script(menu);
        });
        host->moveTo(kParentX + 30, kParentY + 30);
        host->button(1, true);
        pumpEditors(*host);
        host->button(1, false);
        pumpEditors(*host);
        const std::optional<int32_t> chosen = button->chosen;
        frame->removeView(button, true);
        return chosen;
    }

    MenuWindow::OpenMenu shown;
};

TEST_F(PopupMenu, ChoosesByMouseOrKeysAndIsDismissedByEscapeOrAClickOutside)
{
    using Script = std::function<void(TestHost&, const MenuWindow::OpenMenu&)>;
    struct Case {
        const char* what;
        Script script;
        int32_t chosen;
    };
    const Case cases[] = {
        {"press, drag to an item and release",
         [](TestHost& h, const MenuWindow::OpenMenu& m) {
             const CPoint at = centre(m.itemRects[2]);
             h.moveTo(int(at.x), int(at.y));
             h.button(1, false);
         },
         2},
        {"release the opening click, then click an item",
         [](TestHost& h, const MenuWindow::OpenMenu& m) { h.button(1, false), clickOn(h, m.itemRects[4]); },
         4},
        {"the keys start at the checked item and wrap round",
         [](TestHost& h, const MenuWindow::OpenMenu&) {
             h.button(1, false);
             h.type(XKB_KEY_Down), h.type(XKB_KEY_Down), h.type(XKB_KEY_Return);
         },
         2},
        {"Escape dismisses",
         [](TestHost& h, const MenuWindow::OpenMenu&) { h.button(1, false), h.type(XKB_KEY_Escape); },
         MenuWindow::kDismissed},
        {"a press outside dismisses",
         [](TestHost& h, const MenuWindow::OpenMenu&) {
             h.button(1, false), h.moveTo(1000, 700), h.click(1);
         },
         MenuWindow::kDismissed},
        {"disabled items and separators choose nothing",
         [](TestHost& h, const MenuWindow::OpenMenu& m) {
             h.button(1, false);
             clickOn(h, m.itemRects[0]), clickOn(h, m.itemRects[1]);
             h.type(XKB_KEY_Escape);
         },
         MenuWindow::kDismissed},
    };
    for (const Case& c : cases) {
        const std::optional<int32_t> chosen = popupAndDo([&](const MenuWindow::OpenMenu& m) { c.script(*host, m); });
        ASSERT_TRUE(chosen.has_value()) << c.what;
        EXPECT_EQ(*chosen, c.chosen) << c.what;
        EXPECT_FALSE(host->state(shown.window).exists) << c.what;
    }
    // Under the button, and gone with its grab: the frame takes clicks again.
    EXPECT_EQ(shown.rect.getTopLeft(), CPoint(kParentX + 20, kParentY + 40));
    struct PressCounter : CView {
        using CView::CView;
        CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override { return ++presses, kMouseEventHandled; }
        int presses = 0;
    };
    auto* counter = new PressCounter(CRect(0, 0, 200, 100));
    frame->addView(counter);
    host->moveTo(kParentX + 50, kParentY + 50);
    host->click(1);
    pumpEditors(*host);
    EXPECT_EQ(counter->presses, 1);
}

TEST_F(X11Fixture, TheScreenListHasTheServersMonitorFromTheBottomLeft)
{
    EXPECT_EQ(listScreenFrames(), (std::vector<ScreenFrame>{{0, 0, 1280, 800}}));
}
