/*
 * Drives the text popup that opens over a text view, using a scripted desktop whose windows take
 * the place of real ones. Opening goes from startEditing on the engine view to the desktop, which
 * makes a window from a request with the field's frame, look and text. Keys, clicks and focus
 * losses come back as events; the first one that ends the edit closes the window, updates text and
 * previousText unless it was a cancel, and sends the editor one set of notes. The geometry tests
 * call the placement functions directly, without an editor or a window.
 */
#include "CKLVTextEditGeometry.h"
#include "CKLVTextEditWrapper.h"
#include "KLVEngineModule.h"
#include "KLVTextEdit.h"
#include "TextFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Veltrane::CKLVTextEditWrapper;
using VSTGUI::VstKeyCode;

namespace {

// 19 is the tag given to edit in SetUp; a cancel sends the same three notes as a commit.
const std::vector<std::string> kOneReport{"begin 19", "change 19", "end 19"};

// The preset bar's name editor in a 435 x 327 editor whose frame stands at
// (100, 200) on a 1440 x 900 screen.
class PopupText : public ::testing::Test {
protected:
    void SetUp() override
    {
        editor.open();
        editor.screen().setGlobalPosition({100, 200});
        panel = editor.addPanel({0, 0, 435, 327});
        edit = new KLVTextEdit({154, 2, 300, 16}, 19, nullptr, 1);
        edit->setText("Hall");
        edit->setFontColor({0x1e, 0x1e, 0x1e, 0xff});
    }
    void TearDown() override { editor.close(); }

    // Kept out of SetUp so that a test can set font, colours or offsets before the view goes into
    // the panel.
    void add() { panel->addView(edit); }
    CKLVTextEditWrapper* twin() const { return dynamic_cast<CKLVTextEditWrapper*>(edit->engineView); }
    // Opens the popup as the preset bar does; its window, or null.
    ScriptedPopupWindow* open()
    {
        if (!edit->engineView)
            add();
        // A refused popup adds no window, and neither does a second start while one is open, so
        // the count tells a new window from an old one.
        const size_t before = desktop.windows.size();
        static_cast<KLVEngineTextEdit*>(edit->engineView)->startEditing();
        return desktop.windows.size() > before ? desktop.window() : nullptr;
    }

    // Members are destroyed in reverse order, so the editor and its views go while the desktop
    // still exists.
    SharedTextFont sharedFont;
    ScriptedDesktop desktop;
    ZoomingEditor editor;
    Veltrane::CKLVViewContainerWrapper* panel = nullptr;
    KLVTextEdit* edit = nullptr;
};

TEST_F(PopupText, EveryWayOfEndingReportsOnceAndOnlyEscapeCancels)
{
    struct EndCase {
        const char* what;
        std::function<void(ScriptedPopupWindow&)> end;
        bool cancelled;
    };
    // In window coordinates, counted from the bottom left. The field spans x from 254 to 400 and y
    // from 682.5 to 699.5, so this point is well outside.
    const NSPoint beside{5, 5};
    // The Ctrl of the labels is MODIFIER_COMMAND: with it, c, v, a and the shifted left arrow end
    // the edit and commit it instead of changing the text.
    const EndCase cases[] = {
        {"Return", [](ScriptedPopupWindow& w) { w.press(VSTGUI::VKEY_RETURN); }, false},
        {"Enter", [](ScriptedPopupWindow& w) { w.press(VSTGUI::VKEY_ENTER); }, false},
        {"a click beside the field", [&](ScriptedPopupWindow& w) { w.click(beside); }, false},
        {"Ctrl+C", [](ScriptedPopupWindow& w) { w.key({'c', VSTGUI::VKEY_NONE, VSTGUI::MODIFIER_COMMAND}); }, false},
        {"Ctrl+V", [](ScriptedPopupWindow& w) { w.key({'v', VSTGUI::VKEY_NONE, VSTGUI::MODIFIER_COMMAND}); }, false},
        {"Ctrl+A", [](ScriptedPopupWindow& w) { w.key({'a', VSTGUI::VKEY_NONE, VSTGUI::MODIFIER_COMMAND}); }, false},
        {"Ctrl+Shift+Left",
         [](ScriptedPopupWindow& w) {
             w.press(VSTGUI::VKEY_LEFT, VSTGUI::MODIFIER_COMMAND | VSTGUI::MODIFIER_SHIFT);
         },
         false},
        {"the focus going elsewhere", [](ScriptedPopupWindow& w) { w.loseFocus(); }, false},
        {"a click on another screen", [](ScriptedPopupWindow& w) { w.clickGuard(1); }, false},
        {"Escape", [](ScriptedPopupWindow& w) { w.press(VSTGUI::VKEY_ESCAPE); }, true},
    };
    // clickGuard needs a guard window, and a desktop with a single screen has none.
    desktop.screens.push_back(NSMakeRect(1440, 0, 1280, 1024));
    for (const EndCase& c : cases) {
        // Set twice so that text and previousText both read "Hall", whatever the case before left.
        // The cancelled case moves neither, and so can expect the same previousText as the
        // commits.
        edit->setText("Hall");
        edit->setText("Hall");
        ScriptedPopupWindow* window = open();
        ASSERT_NE(window, nullptr) << c.what;
        EXPECT_TRUE(twin()->isEditing()) << c.what;
        // The popup opens with its whole text selected, so typing replaces "Hall" instead of
        // adding to it.
        window->type("Room");
        EXPECT_EQ(window->state.text, "Room") << c.what;
        editor.notes.clear();
        c.end(*window);
        // A listener cannot tell a cancel from a commit by the notes; it has to look at
        // editCancelled.
        EXPECT_EQ(editor.notes, kOneReport) << c.what;
        EXPECT_EQ(window->closes, 1) << c.what;
        EXPECT_FALSE(twin()->isEditing()) << c.what;
        EXPECT_EQ(edit->editCancelled, c.cancelled) << c.what;
        EXPECT_STREQ(edit->text, c.cancelled ? "Hall" : "Room") << c.what;
        EXPECT_STREQ(edit->previousText, "Hall") << c.what;
        EXPECT_STREQ(twin()->getText(), c.cancelled ? "Hall" : "Room") << c.what;
    }
}

TEST_F(PopupText, AFocusLossDuringTheCloseReportsNothingMore)
{
    ScriptedPopupWindow* window = open();
    ASSERT_NE(window, nullptr);
    // The window now reports a focus loss from inside its own close, so a second end arrives while
    // the first is still being handled.
    window->reportFocusLossOnClose = true;
    window->type("Chamber");
    window->press(VSTGUI::VKEY_RETURN);
    EXPECT_EQ(editor.notes, kOneReport);
    window->loseFocus();  // a desktop that reports late: the window is closed
    window->press(VSTGUI::VKEY_RETURN);
    EXPECT_EQ(editor.notes, kOneReport);
    EXPECT_STREQ(edit->text, "Chamber");
}

TEST_F(PopupText, AnEndReportedWhileTheWindowIsMadeClosesItOnce)
{
    // Return arrives before the maker has handed its window back, so the close has to wait until
    // there is a window to close.
    desktop.whileMaking = [](PopupTextEvents& events) { events.keyDown({0, VSTGUI::VKEY_RETURN, 0}); };
    ScriptedPopupWindow* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->closes, 1);
    EXPECT_EQ(editor.notes, kOneReport);
    EXPECT_FALSE(twin()->isEditing());
}

TEST_F(PopupText, TwoCommitsLeaveTheFirstAsThePreviousText)
{
    // From "Hall" the first round gives text "a" and previousText "Hall", the second "b" and "a".
    for (const char* name : {"a", "b"}) {
        ScriptedPopupWindow* window = open();
        ASSERT_NE(window, nullptr);
        window->type(name);
        window->press(VSTGUI::VKEY_RETURN);
    }
    EXPECT_STREQ(edit->text, "b");
    EXPECT_STREQ(edit->previousText, "a");
}

TEST_F(PopupText, TypingClicksInTheFieldAndOtherKeysLeaveThePopupOpen)
{
    ScriptedPopupWindow* window = open();
    ASSERT_NE(window, nullptr);
    const NSRect field = window->request.fieldFrame;
    window->click({field.origin.x + 2, field.origin.y + 2});
    window->press(VSTGUI::VKEY_END);
    // End has put the caret behind "Hall", so this gives "Hall 2". Tab adds nothing, Option+e adds
    // an e, and Control+a takes the caret to the start, where ">" goes in: ">Hall 2e".
    window->type(" 2");
    window->press(VSTGUI::VKEY_TAB);
    window->key({'e', VSTGUI::VKEY_NONE, VSTGUI::MODIFIER_ALTERNATE});  // Option types
    window->key({'a', VSTGUI::VKEY_NONE, VSTGUI::MODIFIER_CONTROL});    // the Mac's Control key moves
    window->type(">");
    EXPECT_TRUE(editor.notes.empty());
    EXPECT_EQ(window->closes, 0);
    EXPECT_EQ(window->state.text, ">Hall 2e");
    EXPECT_GT(window->updates, 0);
    window->press(VSTGUI::VKEY_RETURN);
    EXPECT_STREQ(edit->text, ">Hall 2e");
}

TEST_F(PopupText, PastedTextKeepsItsPrintableCharactersOnly)
{
    ScriptedPopupWindow* window = open();
    ASSERT_NE(window, nullptr);
    // The tab, the newline and the escape character are dropped, but the "[1m" after the escape is
    // printable and stays.
    window->paste("Big\tHall\n\x1b[1m");
    window->press(VSTGUI::VKEY_RETURN);
    EXPECT_STREQ(edit->text, "BigHall[1m");
}

TEST_F(PopupText, WhatCannotOpenEndsAtOnceAsACancel)
{
    struct RefusalCase {
        const char* what;
        std::function<void()> arrange;
    };
    // The case without a desktop comes last, since nothing in this test installs the maker again.
    const RefusalCase cases[] = {
        {"the desktop shows no popup", [&] { desktop.refuse = true; }},
        {"there is no screen", [&] { desktop.screens.clear(); }},
        {"no desktop is installed", [] { setPopupTextWindowMaker(nullptr); }},
    };
    for (const RefusalCase& c : cases) {
        c.arrange();
        editor.notes.clear();
        EXPECT_EQ(open(), nullptr) << c.what;
        EXPECT_EQ(editor.notes, kOneReport) << c.what;
        EXPECT_TRUE(edit->editCancelled) << c.what;
        EXPECT_FALSE(twin()->isEditing()) << c.what;
        EXPECT_STREQ(edit->text, "Hall") << c.what;
    }
}

TEST_F(PopupText, AnOpenPopupEndsWithoutACommitWhenItsViewGoes)
{
    ScriptedPopupWindow* window = open();
    ASSERT_NE(window, nullptr);
    window->type("never");
    // TearDown closes the editor again, so close has to bear a second call.
    editor.close();  // the view and its control go; the sanitizers watch the popup
    EXPECT_EQ(window->closes, 1);
    EXPECT_TRUE(editor.notes.empty());
}

TEST_F(PopupText, TheListenerMayCloseTheEditorWhileItHearsOfTheEnd)
{
    ScriptedPopupWindow* window = open();
    ASSERT_NE(window, nullptr);
    std::string heard;
    editor.onChange = [&](VSTGUI::CControl* control) {
        // Read before closeFrame, which may take the control with it.
        heard = static_cast<CKLVTextEdit*>(control)->getText();
        editor.closeFrame();
    };
    window->type("Gone");
    window->press(VSTGUI::VKEY_RETURN);
    EXPECT_EQ(heard, "Gone");
    EXPECT_EQ(window->closes, 1);
    // The frame closed during the change note, yet the end note still arrives.
    EXPECT_EQ(editor.notes, kOneReport);
}

TEST_F(PopupText, OneClickOpensOnePopupWithAnyButton)
{
    add();
    editor.screen().mouseDown({200, 8}, VSTGUI::kRButton);
    ASSERT_EQ(desktop.windows.size(), 1u);
    static_cast<KLVEngineTextEdit*>(edit->engineView)->startEditing();  // already open
    EXPECT_EQ(desktop.windows.size(), 1u);
    desktop.window()->press(VSTGUI::VKEY_ESCAPE);
}

TEST_F(PopupText, WhileThePopupIsOpenTheViewDrawsItsBackButNotItsText)
{
    KLVFont* big = createFont("Arial", 0, 14);
    edit->setFont(big);
    edit->setFontColor({255, 255, 255, 255});
    edit->setBackColor({0, 0, 255, 255});
    add();
    // Counts text pixels in the view's rectangle: the white letters have green 255 and the blue
    // back has green 0, so a count of 0 means that no text was drawn.
    auto bright = [this] {
        int count = 0;
        for (int y = 2; y < 16; ++y)
            for (int x = 154; x < 300; ++x)
                count += editor.screen().getPixel(x, y).green > 180;
        return count;
    };
    editor.redraw();
    EXPECT_GT(bright(), 20);
    ScriptedPopupWindow* window = open();
    ASSERT_NE(window, nullptr);
    editor.redraw();
    EXPECT_EQ(bright(), 0);
    EXPECT_EQ(editor.screen().getPixel(156, 4), VSTGUI::CColor(0, 0, 255, 255));
    // For a desktop that cannot show the view through the field.
    EXPECT_EQ(window->request.backgroundColor, NSColor::colorWithCalibratedRed(0, 0, 1, 1));
    window->press(VSTGUI::VKEY_ESCAPE);
    editor.redraw();
    EXPECT_GT(bright(), 20);
    big->forget();
}

TEST_F(PopupText, TheFieldLiesOverTheViewScaledByTheZoom)
{
    editor.zoom = 1.5;
    ScriptedPopupWindow* window = open();
    ASSERT_NE(window, nullptr);
    const PopupTextRequest& request = window->request;
    EXPECT_EQ(twin()->getPopupFontSize(), 18.0);
    ASSERT_TRUE(request.look.font.has_value());
    EXPECT_EQ(request.look.font->pointSize, 18.0);
    EXPECT_EQ(request.look.font->familyName, "Arial");
    // The view is 146 x 14 at (154, 2); the field 12 + 5 high, centred on it,
    // then zoomed: 25.5 high, starting 0.75 below the frame's top. The frame's
    // top-left corner is (100, 700) in the window.
    EXPECT_EQ(request.fieldFrame.origin.x, 100 + 1.5 * 154);
    // An NSRect starts at its bottom edge and y grows upwards, so the height is taken off as well
    // as the gap: 673.75.
    EXPECT_EQ(request.fieldFrame.origin.y, 700 - 0.75 - 25.5);
    EXPECT_EQ(request.fieldFrame.size.width, 1.5 * 146);
    EXPECT_EQ(request.fieldFrame.size.height, 25.5);
    EXPECT_EQ(request.windowFrame.size.width, 1440);
    EXPECT_EQ(request.windowLevel, 25);
    EXPECT_TRUE(request.guardFrames.empty());
    EXPECT_EQ(request.look.alignment, NSTextAlignmentCenter);
    EXPECT_EQ(request.state.text, "Hall");
    EXPECT_EQ(request.state.selectionStart, 0u);
    EXPECT_EQ(request.state.selectionEnd, 4u);
    window->press(VSTGUI::VKEY_ESCAPE);
}

TEST(PopupGeometry, AFieldTallerThanItsViewStartsAboveIt)
{
    // A view 14 high with a font of 10 at zoom 1: a field of 15, half a pixel
    // above the view's top.
    const NSRect field = Veltrane::popupFieldRect({20, 30}, {0, 0}, 100, 14, 10, 1.0);
    EXPECT_EQ(field.origin.y, 29.5);
    EXPECT_EQ(field.size.height, 15);
    // The offset is added before the zoom: (20 + 3) * 2 is 46, and (29.5 - 2) * 2 is 55.
    const NSRect moved = Veltrane::popupFieldRect({20, 30}, {3, -2}, 100, 14, 10, 2.0);
    EXPECT_EQ(moved.origin.x, 46);
    EXPECT_EQ(moved.origin.y, 55);
}

TEST(PopupGeometry, TheScreenThatHoldsTheFramesCentreWinsElseScreenZero)
{
    // These frames have y growing upwards from the bottom of screen 0, while the positions below
    // have y growing downwards from its top.
    const std::vector<NSRect> screens = {NSMakeRect(0, 0, 1440, 900), NSMakeRect(1500, 0, 1920, 1080),
                                         NSMakeRect(-1280, 900, 1280, 1024)};
    struct ScreenCase {
        const char* what;
        VSTGUI::CPoint position;
        size_t screen;
        NSPoint origin;
    };
    // The frame is 100 x 100, so its centre is 50 further on each way: (1420, 100) has its centre
    // at (1470, 150), between 1440 and 1500, and falls to screen 0. The expected origin is the
    // screen's bottom left corner counted downwards from the top of screen 0, which for screen 2
    // is 900 - 900 = 0.
    const ScreenCase cases[] = {
        {"on screen 0", {100, 200}, 0, {0, 900}},
        {"in the gap between screens 0 and 1", {1420, 100}, 0, {0, 900}},
        {"on screen 1", {1600, 100}, 1, {1500, 900}},
        {"on screen 2, above and left of screen 0", {-700, -600}, 2, {-1280, 0}},
        {"below every screen", {100, 2000}, 0, {0, 900}},
    };
    for (const ScreenCase& c : cases) {
        const auto chosen = Veltrane::choosePopupScreen(screens, c.position, VSTGUI::CRect(0, 0, 100, 100));
        ASSERT_TRUE(chosen.has_value()) << c.what;
        EXPECT_EQ(chosen->frame.origin.x, screens[c.screen].origin.x) << c.what;
        EXPECT_EQ(chosen->frame.size.width, screens[c.screen].size.width) << c.what;
        EXPECT_EQ(chosen->origin.x, c.origin.x) << c.what;
        EXPECT_EQ(chosen->origin.y, c.origin.y) << c.what;
    }
    EXPECT_FALSE(Veltrane::choosePopupScreen({}, {0, 0}, VSTGUI::CRect(0, 0, 100, 100)).has_value());
    const NSPoint topLeft = Veltrane::frameTopLeftInWindow({1600, 100}, {1500, 900});
    EXPECT_EQ(topLeft.x, 100);
    EXPECT_EQ(topLeft.y, 800);
}

TEST(PopupGeometry, FontStylesAskForTheirTraits)
{
    struct TraitCase {
        int32_t style;
        NSFontTraitMask traits;
    };
    // Of these styles, only the exact values 2, 4 and 8 have traits of their own; a combination
    // such as 6, which is 2 + 4, gets the same mask as style 0.
    const TraitCase cases[] = {{0, 0x400}, {2, 0x2}, {4, 0x1}, {8, 0x100}, {3, 0x400},
                               {5, 0x400}, {6, 0x400}, {7, 0x400}, {16, 0x400}};
    for (const TraitCase& c : cases)
        EXPECT_EQ(Veltrane::popupFontTraits(c.style), c.traits) << c.style;
}

TEST_F(PopupText, GuardsCoverTheFirstFourScreensWhenThereAreSeveral)
{
    // Pairs of screens and expected guards: a single screen needs none, and six stop at four, the
    // last one at 1440 * 3 = 4320.
    for (const auto& [screens, guards] : {std::pair<size_t, size_t>{1, 0}, {2, 2}, {6, 4}}) {
        desktop.screens.clear();
        for (size_t k = 0; k < screens; ++k)
            desktop.screens.push_back(NSMakeRect(1440.0 * double(k), 0, 1440, 900));
        ScriptedPopupWindow* window = open();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->request.guardFrames.size(), guards) << screens;
        if (guards) {
            EXPECT_EQ(window->request.guardFrames.back().origin.x, 1440.0 * double(guards - 1));
        }
        window->clickGuard(guards + 1);  // no such guard: nothing happens
        EXPECT_EQ(window->closes, 0);
        // Without this the popup would stay open and the next round's open would return null.
        window->press(VSTGUI::VKEY_ESCAPE);
    }
}

TEST_F(PopupText, TheControlsPopupSettingsReachTheField)
{
    edit->editFontColor = new KLVColor{255, 0, 0, 255};
    edit->caretColor = new KLVColor{0, 0, 255, 255};
    // An alpha of 51 is 51 / 255 = 0.2 in the field's colour.
    edit->selectionBackColor = new KLVColor{0, 255, 0, 51};
    // The weight is cut to a whole number, here 7.
    edit->fontWeight = 7.9f;
    edit->editOffsetX = 10;
    edit->editOffsetY = 1;
    ScriptedPopupWindow* window = open();
    ASSERT_NE(window, nullptr);
    // The look after the field's colours were set up.
    EXPECT_EQ(window->look.textColor, NSColor::colorWithCalibratedRed(1, 0, 0, 1));
    ASSERT_TRUE(window->look.caretColor.has_value());
    EXPECT_EQ(*window->look.caretColor, NSColor::colorWithCalibratedRed(0, 0, 1, 1));
    EXPECT_EQ(window->look.selectedTextBackgroundColor, NSColor::colorWithCalibratedRed(0, 1, 0, 0.2));
    EXPECT_EQ(window->look.selectedTextColor, PopupTextFieldLook().selectedTextColor);
    EXPECT_EQ(window->request.look.font->weight, 7);
    EXPECT_EQ(window->request.fieldFrame.origin.x, 100 + 154 + 10);
    window->press(VSTGUI::VKEY_ESCAPE);
}

TEST_F(PopupText, WithoutAnEditColourTheFieldTakesTheViewsFontColour)
{
    edit->fontWeight = 0;  // set: the weight reaches the font manager
    ScriptedPopupWindow* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->request.look.textColor, NSColor::colorWithCalibratedRed(30 / 255.0, 30 / 255.0, 30 / 255.0, 1));
    EXPECT_FALSE(window->look.caretColor.has_value());
    EXPECT_EQ(window->request.look.font->weight, 0);
    window->press(VSTGUI::VKEY_ESCAPE);

    auto* unset = new KLVTextEdit({0, 100, 100, 114}, 20, nullptr, 1);
    panel->addView(unset);  // a weight of -1 is not passed on: the view keeps 5
    static_cast<KLVEngineTextEdit*>(unset->engineView)->startEditing();
    // Makes sure the checks below look at the second view's window, not at the first one, which is
    // closed.
    ASSERT_NE(desktop.window(), window);
    EXPECT_EQ(desktop.window()->request.look.font->weight, 5);
    desktop.window()->press(VSTGUI::VKEY_ESCAPE);
}

}  // namespace
