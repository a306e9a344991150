// The desktop behind the editor's hooks on a real X server: a text edit's
// popup text window and an option menu's popup menu in an X11 frame, driven
// by typing and clicking through the server, and the screen list.
#include "X11TestSupport.h"

#include "CKLVTextEdit.h"
#include "KLVEditorAccess.h"
#include "KLVPopupTextHook.h"
#include "NSScreen.h"
#include "PangoText.h"
#include "PlatformOptionMenu.h"
#include "ScopedEnvironment.h"
#include "ScopedKeyboardLayout.h"
#include "Utf8.h"
#include "vstgui.h"
#include "x11/X11MenuWindow.h"
#include "x11/X11PlatformFrame.h"

#include <cairo.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

using namespace VSTGUI;
using namespace VSTGUI::X11;

namespace {

// The whole sequence is compared at once, so a missing, repeated or misordered report fails. The
// 19 is the tag SetUp gives the text edit.
const std::vector<std::string> kOneReport{"begin 19", "change 19", "end 19"};

// The text edit, 21 pixels high with a 12-pixel font: its field is 17 high
// and starts 2 below the view's top.
const CRect kView(20, 30, 140, 51);
// Worked out from kView: the top is 30 + 2 = 32 and the bottom 32 + 17 = 49. The offset turns
// frame coordinates into root coordinates, because the parent window stands at (kParentX,
// kParentY) and the frame at the parent's origin.
const CRect kFieldOnRoot = CRect(20, 32, 140, 49).offset(kParentX, kParentY);
// Three different channel values, so that swapped channels would show when the pixel is read back
// as 0x204060.
const CColor kBackColor(0x20, 0x40, 0x60, 0xff);

// What the editor is to its views: the listener that hears of their
// changes, and the zoom the popup asks for.
class NotingEditor : public IControlListener, public Veltrane::KLVEditorZoom {
public:
    void valueChanged(CControl* control) override { note("change", control); }
    void controlBeginEdit(CControl* control) override { note("begin", control); }
    void controlEndEdit(CControl* control) override { note("end", control); }
    // At zoom 1 a unit of the view is one pixel, which the sizes in kFieldOnRoot count on.
    double getZoom() override { return 1.0; }

    std::vector<std::string> notes;

private:
    // Joins the event and the view's tag, so "begin" from the control with tag 19 becomes "begin
    // 19". Tests compare these strings instead of control pointers, which may be gone by then.
    void note(const char* what, CControl* control)
    {
        std::string note = what;
        note += ' ';
        note += std::to_string(control->getTag());
        notes.push_back(note);
    }
};

struct PressCounter : CView {
    using CView::CView;
    // The comma expression counts the press first and then answers that it was handled.
    CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override { return ++presses, kMouseEventHandled; }
    int presses = 0;
};

// May end in a half: for kFieldOnRoot the vertical centre is kParentY + 40.5. Callers cut it to a
// whole pixel, which still lies inside the rectangle.
CPoint centre(const CRect& rect)
{
    return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// Takes the rectangle in root coordinates, since moveTo positions the pointer on the root window.
// A rectangle of a view must be offset by the parent's position first.
void clickOn(TestHost& host, const CRect& rect, int button = 1)
{
    const CPoint at = centre(rect);
    host.moveTo(int(at.x), int(at.y));
    host.click(button);
}

// Pixels of the field's selection colour when the view sets none.
int selectionPixels(const Screenshot& shot)
{
    const NSColor selection = PopupTextFieldLook().selectedTextBackgroundColor;
    // Colour components run from 0 to 1 and pixel channels from 0 to 255. The tolerance of less
    // than 2 absorbs the rounding between the two.
    const auto near = [](uint32_t channel, double component) { return std::abs(int(channel) - component * 255) < 2; };
    return int(std::count_if(shot.pixels.begin(), shot.pixels.end(), [&](uint32_t pixel) {
        // The red channel needs no mask, because capture() has already cleared the byte above it.
        return near(pixel >> 16, selection.red) && near((pixel >> 8) & 0xff, selection.green) &&
               near(pixel & 0xff, selection.blue);
    }));
}

// Puts a text edit and, apart from it, a view that counts presses into the embedded frame. A press
// that ends the edit but also leaks through to the frame can be seen in that count.
class TextEditPopup : public EmbeddedFrame {
protected:
    void SetUp() override
    {
        EmbeddedFrame::SetUp();
        // A skip or a fatal failure returns from the base SetUp alone, so this one has to look
        // before it uses the frame.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Covers the point (180, 90) of the frame, where the tests click "beside the field", and
        // does not overlap kView.
        beside = new PressCounter(CRect(150, 60, 200, 100));
        frame->addView(beside);
        edit = new CKLVTextEdit(kView, &editor, 19, "Init", nullptr, 0, false);
        auto* font = new CFontDesc("Arial", 12);
        edit->setFont(font);
        // The view holds its own reference to the font after setFont, so the one from new is given
        // back here.
        font->forget();
        edit->setFontColor(kBlackCColor);
        edit->setBackColor(kBackColor);
        frame->addView(edit);
    }

    // A click on the view opens its popup: the popup's window, or 0.
    xcb_window_t open()
    {
        // The parent has the focus before the popup opens, which lets a test check that the focus
        // returns there afterwards.
        host->setFocus(parent);
        clickOn(*host, CRect(kView).offset(kParentX, kParentY));
        pumpEditors(*host);
        const std::vector<xcb_window_t> shown = host->floatingWindows();
        // Two floating windows count as a failure just as none does, so a popup left over from an
        // earlier case is noticed.
        return shown.size() == 1 ? shown.front() : 0;
    }

    // The views report to this object through a pointer. TearDown closes the frame before the
    // fixture's members are destroyed, so the listener outlives them.
    NotingEditor editor;
    CKLVTextEdit* edit = nullptr;
    PressCounter* beside = nullptr;
};

TEST_F(TextEditPopup, LiesOverTheViewDrawsWhatItIsToldAndHoldsTheKeyboard)
{
    const xcb_window_t popup = open();
    ASSERT_NE(popup, 0u);
    EXPECT_TRUE(edit->isEditing());
    EXPECT_EQ(host->state(popup).onRoot, kFieldOnRoot);
    EXPECT_EQ(host->focus(), popup);
    // On the view's back colour, the whole text selected as it opens.
    Screenshot shot = host->capture(popup);
    ASSERT_FALSE(shot.pixels.empty());
    // The corner pixel lies outside the centred text, so it shows the plain background.
    EXPECT_EQ(shot.at(0, 0), 0x204060u);
    // A lower bound and not an exact count, because the selected area depends on the width of the
    // font the system supplies.
    EXPECT_GT(selectionPixels(shot), 20);
    // The field's state changes with a key: the selection is gone.
    host->type(XKB_KEY_End);
    pumpEditors(*host);
    shot = host->capture(popup);
    EXPECT_EQ(selectionPixels(shot), 0);
    EXPECT_EQ(shot.at(0, 0), 0x204060u);
    host->type(XKB_KEY_Escape);
    pumpEditors(*host);
}

TEST_F(TextEditPopup, EndsOnceConfirmedOrCancelled)
{
    struct Case {
        const char* what;
        std::function<void(TestHost&)> act;
        bool cancelled;
        const char* text;
        // Whether the parent has the focus again once the popup is gone. It is false where the act
        // itself sent the focus elsewhere: the popup must not pull it back.
        bool focusBack;
    };
    const Case cases[] = {
        {"Return confirms what was typed, in place of the selection",
         [](TestHost& h) {
             // The popup opens with "Init" selected, so the first typed character replaces it all:
             // Shift and h give "H", then i gives "Hi".
             h.withKeys({XKB_KEY_Shift_L}, [&] { h.type(XKB_KEY_h); });
             h.type(XKB_KEY_i), h.type(XKB_KEY_Return);
         },
         false, "Hi", true},
        {"keypad Enter confirms", [](TestHost& h) { h.type(XKB_KEY_KP_Enter); }, false, "Init", true},
        {"Escape cancels and leaves the view's text as it was",
         [](TestHost& h) { h.type(XKB_KEY_x), h.type(XKB_KEY_Escape); }, true, "Init", true},
        {"a click beside the field confirms, in the frame",
         [](TestHost& h) { h.moveTo(kParentX + 180, kParentY + 90), h.click(1); }, false, "Init", true},
        {"a click beside the field confirms, far from the editor",
         [](TestHost& h) { h.moveTo(1000, 700), h.click(3); }, false, "Init", true},
        {"a Control-key combination confirms and does nothing else",
         [](TestHost& h) {
             h.type(XKB_KEY_a), h.type(XKB_KEY_b);
             // The text stays "ab": the combination neither types a v nor pastes, and it ends the
             // edit with what was there.
             h.withKeys({XKB_KEY_Control_L}, [&] { h.type(XKB_KEY_v); });
         },
         false, "ab", true},
        {"the focus going elsewhere confirms", [](TestHost& h) { h.setFocus(h.root()); }, false, "Init", false},
        {"a control character is dropped",
         [](TestHost& h) { h.type(XKB_KEY_Tab), h.type(XKB_KEY_x), h.type(XKB_KEY_Return); }, false, "x", true},
        {"arrows, Backspace and Delete edit by whole characters",
         [](TestHost& h) {
             // From the selected "Init", Right puts the caret at the end, Backspace leaves "Ini",
             // Home and Delete leave "ni", and the shifted y makes "Yni".
             h.type(XKB_KEY_Right), h.type(XKB_KEY_BackSpace), h.type(XKB_KEY_Home), h.type(XKB_KEY_Delete);
             h.withKeys({XKB_KEY_Shift_L}, [&] { h.type(XKB_KEY_y); });
             h.type(XKB_KEY_Return);
         },
         false, "Yni", true},
    };
    for (const Case& c : cases) {
        // Each case starts from the same text, since the one before may have confirmed another.
        edit->setText("Init");
        const xcb_window_t popup = open();
        ASSERT_NE(popup, 0u) << c.what;
        // Cleared with the popup already open, yet "begin" is still expected below: all three
        // notes come when the edit ends, not when it starts.
        editor.notes.clear();
        c.act(*host);
        pumpEditors(*host);
        EXPECT_EQ(editor.notes, kOneReport) << c.what;
        EXPECT_EQ(edit->wasEditCancelled(), c.cancelled) << c.what;
        EXPECT_STREQ(edit->getText(), c.text) << c.what;
        EXPECT_FALSE(edit->isEditing()) << c.what;
        EXPECT_FALSE(host->state(popup).exists) << c.what;
        EXPECT_EQ(host->focus() == parent, c.focusBack) << c.what;
        // Later events, a focus change among them, report nothing more.
        host->setFocus(parent);
        host->type(XKB_KEY_Return);
        pumpEditors(*host);
        EXPECT_EQ(editor.notes, kOneReport) << c.what;
    }
    // No click beside the field reached the frame.
    EXPECT_EQ(beside->presses, 0);
}

// Typed on a German keyboard with the Compose key on right Alt, by the
// compose table of the locale named in the environment.
class ComposingPopup : public TextEditPopup {
protected:
    void SetUp() override
    {
        TextEditPopup::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        layout = std::make_unique<ScopedKeyboardLayout>("de", "compose:ralt");
        // A machine without the tool skips the test; any other trouble with the layout fails it in
        // the ASSERT below.
        if (layout->change == LayoutChange::NoSetxkbmap)
            GTEST_SKIP() << "setxkbmap is not installed";
        ASSERT_EQ(layout->change, LayoutChange::Done);
        // The frame's keyboard takes the new map.
        pumpEditors(*host);
    }

    // The text confirmed by Return after the keys, or the edit cancelled.
    struct Typed {
        std::string text;
        bool cancelled = false;
    };
    // Opens a fresh popup, sends the keys and reads back what the view holds. Each call is
    // independent of the last, because the text is set again first.
    Typed typeInto(const std::function<void(TestHost&)>& keys)
    {
        edit->setText("Init");
        // The answer for a popup that never opened is a text no case expects, so the caller's
        // comparison fails with a readable message.
        if (open() == 0)
            return {"no popup", true};
        keys(*host);
        pumpEditors(*host);
        // Keys such as Escape or a Control combination may have ended the edit already; Return is
        // sent just when it is still open.
        if (edit->isEditing()) {
            host->type(XKB_KEY_Return);
            pumpEditors(*host);
        }
        return {edit->getText(), edit->wasEditCancelled()};
    }

    // No table of the user's own (XCOMPOSEFILE, ~/.XCompose) takes the locale's place.
    ScopedTemporaryFolder emptyHome;
    // emptyHome has to be declared above this line: members are built in order of declaration, and
    // both this one and configHome take its path.
    ScopedEnvironmentVariable home{"HOME", emptyHome.path().c_str()};
    ScopedEnvironmentVariable configHome{"XDG_CONFIG_HOME", emptyHome.path().c_str()};
    ScopedEnvironmentVariable composeFile{"XCOMPOSEFILE", nullptr};
    // A locale lookup asks LC_ALL, then LC_CTYPE, then LANG. The first two are cleared so that
    // LANG decides, which also lets a test change the locale through LANG alone.
    ScopedEnvironmentVariable all{"LC_ALL", nullptr};
    ScopedEnvironmentVariable characterType{"LC_CTYPE", nullptr};
    ScopedEnvironmentVariable language{"LANG", "en_US.UTF-8"};
    // Made in SetUp and not with the other members, because the layout can be changed only once
    // the server runs. Being declared last, it is destroyed before the environment variables are.
    std::unique_ptr<ScopedKeyboardLayout> layout;
};

TEST_F(ComposingPopup, DeadKeysAndComposeSequencesTypeWhatTheLocalesTableComposes)
{
    struct Case {
        const char* what;
        std::function<void(TestHost&)> keys;
        const char* text;
        bool cancelled;
    };
    const Case cases[] = {
        {"a dead key and a letter type one accented letter",
         [](TestHost& h) { h.type(XKB_KEY_dead_acute), h.type(XKB_KEY_e); }, "é", false},
        {"Shift within a sequence leaves it going",
         [](TestHost& h) {
             // The press of Shift is a key event of its own between the two keys of the sequence.
             // If it were fed in as a key of the sequence, the accent would be lost and "E" typed.
             h.type(XKB_KEY_dead_acute);
             h.withKeys({XKB_KEY_Shift_L}, [&] { h.type(XKB_KEY_e); });
         },
         "É", false},
        {"the Compose key and two letters",
         [](TestHost& h) { h.type(XKB_KEY_Multi_key), h.type(XKB_KEY_o), h.type(XKB_KEY_e); }, "œ", false},
        {"plain keys that carry their character type it",
         [](TestHost& h) { h.type(XKB_KEY_ssharp), h.type(XKB_KEY_odiaeresis), h.type(XKB_KEY_space); }, "ßö ",
         false},
        {"Escape during a sequence ends the sequence, not the edit",
         [](TestHost& h) { h.type(XKB_KEY_dead_acute), h.type(XKB_KEY_Escape), h.type(XKB_KEY_e); }, "e", false},
        {"Escape after a sequence cancels the edit",
         [](TestHost& h) { h.type(XKB_KEY_dead_acute), h.type(XKB_KEY_e), h.type(XKB_KEY_Escape); }, "Init", true},
        {"a sequence that does not compose is dropped with the key that ends it",
         [](TestHost& h) { h.type(XKB_KEY_dead_acute), h.type(XKB_KEY_q), h.type(XKB_KEY_a); }, "a", false},
        {"a Control key during a sequence confirms as before",
         [](TestHost& h) {
             // The unfinished accent is thrown away and the x typed before it is confirmed.
             h.type(XKB_KEY_x), h.type(XKB_KEY_dead_acute);
             h.withKeys({XKB_KEY_Control_L}, [&] { h.type(XKB_KEY_e); });
         },
         "x", false},
        {"a new keyboard map ends a sequence begun under the old one",
         [](TestHost& h) {
             h.type(XKB_KEY_dead_acute);
             // Lets the popup take the dead key under the old map before the map is replaced, so
             // that a sequence is really under way when the change arrives.
             pumpEditors(h);
             // A failed ASSERT leaves this lambda and not the test; typeInto goes on and the
             // case's comparisons still run.
             ASSERT_EQ(setKeyboardLayout("de", "compose:ralt"), LayoutChange::Done);
             h.type(XKB_KEY_e);
         },
         "e", false},
    };
    for (const Case& c : cases) {
        const Typed typed = typeInto(c.keys);
        EXPECT_EQ(typed.text, c.text) << c.what;
        EXPECT_EQ(typed.cancelled, c.cancelled) << c.what;
    }
}

TEST_F(ComposingPopup, WithoutATableForTheLocaleDeadKeysTypeNothingAndTheRestAsBefore)
{
    // Set after SetUp has opened the frame, so the test relies on the locale being looked up later
    // than that. The variable set by the fixture is hidden until this scope ends.
    const ScopedEnvironmentVariable noTable("LANG", "xx_YY.UTF-8");
    const Typed typed = typeInto([](TestHost& h) {
        h.type(XKB_KEY_dead_acute), h.type(XKB_KEY_e), h.type(XKB_KEY_Multi_key), h.type(XKB_KEY_o);
    });
    // The dead key and the Compose key add nothing by themselves, while e and o are typed as plain
    // letters, replacing the selected "Init".
    EXPECT_EQ(typed.text, "eo");
    EXPECT_FALSE(typed.cancelled);
}

TEST_F(TextEditPopup, AMiddleClickInTheFieldPastesThePrimarySelection)
{
    const xcb_window_t popup = open();
    ASSERT_NE(popup, 0u);
    // The tab and the line break must be dropped on pasting, as control characters are on typing.
    // The paste also replaces the selected "Init".
    host->ownPrimary(parent, "Hall\tof\nfame");
    clickOn(*host, kFieldOnRoot, 2);
    // Pasting takes three steps: this pump lets the popup see the click and ask for the selection,
    // the test's own client then answers, and the next pump lets the popup read the answer.
    // Without the middle step the text would never arrive.
    pumpEditors(*host);
    EXPECT_EQ(host->answerSelectionRequests(), 1);
    pumpEditors(*host);
    EXPECT_TRUE(edit->isEditing());
    host->type(XKB_KEY_Return);
    pumpEditors(*host);
    EXPECT_STREQ(edit->getText(), "Halloffame");
    EXPECT_EQ(editor.notes, kOneReport);
}

// The pointer on the field's text as the field lays it out (the view's
// 12-pixel Arial): a fraction of the way into the character at a byte, or
// beside the text. A short text stands centred; a long one has just opened
// with its caret at the end, scrolled to end at the field's 2-pixel margin.
class TextSpots {
public:
    // The surface is one pixel large because nothing is drawn on it; the line needs a cairo
    // context to be measured. Within the initialisers, text means the parameter, so the line does
    // not depend on the member declared after it.
    explicit TextSpots(const std::string& text)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1)), cairo(cairo_create(surface)),
          line(cairo, CFontDesc("Arial", 12), text), text(text)
    {
        const CCoord field = kFieldOnRoot.getWidth();
        left = kFieldOnRoot.left + (line.width() <= field - 4 ? (field - line.width()) / 2 : field - 2 - line.width());
    }
    ~TextSpots()
    {
        cairo_destroy(cairo);
        cairo_surface_destroy(surface);
    }

    CPoint into(size_t at, double fraction) const
    {
        // The offset counts bytes and must be the start of a character. In "Größe" the ö takes
        // bytes 2 and 3, so nextBoundary(2) is 4 and a fraction of 0.75 means three quarters
        // across the whole letter.
        const CCoord from = line.caretX(at);
        return {std::round(left + from + fraction * (line.caretX(Utf8::nextBoundary(text, at)) - from)), y()};
    }
    CPoint beforeText() const { return {kFieldOnRoot.left + 2, y()}; }
    CPoint afterText() const { return {kFieldOnRoot.right - 2, y()}; }

private:
    static CCoord y() { return centre(kFieldOnRoot).y; }

    cairo_surface_t* surface;
    cairo_t* cairo;
    PangoText::Line line;
    std::string text;
    CCoord left = 0;
};

void pointTo(TestHost& host, const CPoint& at)
{
    // The x from into() is rounded already, so the cut to int removes just the half pixel of the
    // field's vertical centre.
    host.moveTo(int(at.x), int(at.y));
}

TEST_F(TextEditPopup, TheFirstButtonPlacesTheCaretAndDragsShiftClicksOrDoubleClicksSelect)
{
    using Act = std::function<void(TestHost&, const TextSpots&)>;
    const auto clickAt = [](size_t at, double fraction) {
        // Captures by value, because the returned function is called after clickAt has returned
        // and its parameters are gone.
        return [=](TestHost& h, const TextSpots& spots) { pointTo(h, spots.into(at, fraction)), h.click(1); };
    };
    struct Case {
        const char* what;
        const char* text;
        Act act;
        bool confirmByClickBeside;
        const char* confirmed;  // after an x is typed
    };
    // The typed x makes the invisible visible: it appears where the caret was or replaces what was
    // selected. The near half of character 2 and the far half of character 1 are the same caret
    // position, hence "Woxmbat" for both.
    const Case cases[] = {
        {"left of the text: its start", "Wombat",
         [](TestHost& h, const TextSpots& spots) { pointTo(h, spots.beforeText()), h.click(1); }, false, "xWombat"},
        {"the near half of a character: before it", "Wombat", clickAt(2, 0.25), false, "Woxmbat"},
        {"the far half of a character: after it", "Wombat", clickAt(1, 0.75), false, "Woxmbat"},
        {"right of the text: its end", "Wombat",
         [](TestHost& h, const TextSpots& spots) { pointTo(h, spots.afterText()), h.click(1); }, false, "Wombatx"},
        {"the near half of a two-byte character", "Gr\xc3\xb6\xc3\x9f" "e", clickAt(2, 0.25), false,
         "Grx\xc3\xb6\xc3\x9f" "e"},
        {"the far half of a two-byte character", "Gr\xc3\xb6\xc3\x9f" "e", clickAt(2, 0.75), false,
         "Gr\xc3\xb6x\xc3\x9f" "e"},
        {"a text scrolled to its end", "A rather long name for a preset", clickAt(25, 0.25), false,
         "A rather long name for a xpreset"},
        {"a drag selects from the press to the pointer", "Wombat",
         [](TestHost& h, const TextSpots& spots) {
             // The press sets one end before the o and the last move the other before the a, so
             // "omb" is selected and "Wxat" remains. The stop on the way checks that the selection
             // follows the pointer.
             pointTo(h, spots.into(1, 0.25)), h.button(1, true);
             pointTo(h, spots.into(3, 0.25)), pointTo(h, spots.into(4, 0.25)), h.button(1, false);
         },
         false, "Wxat"},
        {"a drag to the left selects too", "Wombat",
         [](TestHost& h, const TextSpots& spots) {
             // The press in the far half of character 4 lies at offset 5, and the drag ends at
             // offset 1, so "omba" is replaced.
             pointTo(h, spots.into(4, 0.75)), h.button(1, true);
             pointTo(h, spots.into(1, 0.25)), h.button(1, false);
         },
         false, "Wxt"},
        {"Shift and a click extend the selection", "Wombat",
         [&](TestHost& h, const TextSpots& spots) {
             // The plain click leaves the caret at offset 2 as the fixed end; the shifted one
             // moves the other end to 5, which selects "mba".
             clickAt(2, 0.25)(h, spots);
             h.withKeys({XKB_KEY_Shift_L}, [&] { pointTo(h, spots.into(4, 0.75)), h.click(1); });
         },
         false, "Woxt"},
        {"a click beside the field still confirms", "Wombat", clickAt(2, 0.25), true, "Woxmbat"},
        {"a double click selects the word under the pointer, and a drag after it keeps it", "Room of fame",
         [](TestHost& h, const TextSpots& spots) {
             // The second press is held down to start the drag. It hits the far half of the m,
             // where the nearest caret position is already the end of "Room", and must still take
             // that word and not the space. Moving on into "fame" leaves the selection alone.
             pointTo(h, spots.into(3, 0.75)), h.click(1), h.button(1, true);
             pointTo(h, spots.into(9, 0.5)), h.button(1, false);
         },
         false, "x of fame"},
    };
    for (const Case& c : cases) {
        edit->setText(c.text);
        ASSERT_NE(open(), 0u) << c.what;
        editor.notes.clear();
        // Measured for a popup that has just opened, before any key or click could scroll the
        // text.
        const TextSpots spots(c.text);
        c.act(*host, spots);
        host->type(XKB_KEY_x);
        if (c.confirmByClickBeside)
            host->moveTo(kParentX + 180, kParentY + 90), host->click(1);
        else
            host->type(XKB_KEY_Return);
        pumpEditors(*host);
        EXPECT_EQ(editor.notes, kOneReport) << c.what;
        EXPECT_STREQ(edit->getText(), c.confirmed) << c.what;
        EXPECT_FALSE(edit->isEditing()) << c.what;
    }
}

TEST_F(TextEditPopup, AGrabOfAnotherClientMovesTheFocusForAMomentOnly)
{
    ASSERT_NE(open(), 0u);
    // A window manager's shortcut key grabs the keyboard, then lets it go.
    free(xcb_grab_keyboard_reply(host->get(),
                                 xcb_grab_keyboard(host->get(), 0, parent, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC,
                                                   XCB_GRAB_MODE_ASYNC),
                                 nullptr));
    // The server reports the grab and its release to the focused window as focus events marked
    // with a grab mode. A popup that took them for a real loss of focus would end the edit here.
    xcb_ungrab_keyboard(host->get(), XCB_CURRENT_TIME);
    pumpEditors(*host);
    EXPECT_TRUE(edit->isEditing());
    // Nothing has cleared the notes since SetUp, so this also shows that opening the popup reports
    // nothing.
    EXPECT_TRUE(editor.notes.empty());
    host->type(XKB_KEY_Return);
    pumpEditors(*host);
    EXPECT_EQ(editor.notes, kOneReport);
}

TEST_F(TextEditPopup, GoesWithoutAReportWhenTheViewGoesFirst)
{
    const xcb_window_t popup = open();
    ASSERT_NE(popup, 0u);
    // With true the frame gives up its reference and the view is destroyed, so edit must not be
    // used below. The edit ends without a report, but its window goes and the focus still returns.
    frame->removeView(edit, true);
    pumpEditors(*host);
    EXPECT_FALSE(host->state(popup).exists);
    EXPECT_EQ(host->focus(), parent);
    EXPECT_TRUE(editor.notes.empty());
}

TEST_F(TextEditPopup, WhatATestInstallsGoesBeforeTheDesktop)
{
    // No popup from a maker of one's own: the edit ends at once, as a cancel.
    setPopupTextWindowMaker([](const PopupTextRequest&, PopupTextEvents&) { return nullptr; });
    EXPECT_EQ(open(), 0u);
    EXPECT_TRUE(host->floatingWindows().empty());
    // Even an edit that could not open reports a full begin, change and end, so a listener sees a
    // matched pair.
    EXPECT_EQ(editor.notes, kOneReport);
    EXPECT_TRUE(edit->wasEditCancelled());
    // Null brings the desktop's own popup back, as the next open() shows. The maker is global and
    // would otherwise stay in place for later tests.
    setPopupTextWindowMaker(nullptr);
    const xcb_window_t popup = open();
    ASSERT_NE(popup, 0u);
    host->type(XKB_KEY_Escape);
    pumpEditors(*host);

    NSScreen::setScreenListProvider([] { return std::vector<NSRect>{NSMakeRect(0, 0, 640, 480)}; });
    EXPECT_EQ(NSScreen::screenFrames(), std::vector<NSRect>{NSMakeRect(0, 0, 640, 480)});
    NSScreen::setScreenListProvider(nullptr);
    EXPECT_EQ(NSScreen::screenFrames(), std::vector<NSRect>{NSMakeRect(0, 0, 1280, 800)});
}

TEST_F(EmbeddedFrame, TheScreenListIsTheServersWhileAFrameIsOpen)
{
    EXPECT_EQ(NSScreen::screenFrames(), std::vector<NSRect>{NSMakeRect(0, 0, 1280, 800)});
    frame->close();
    // TearDown closes the frame if the pointer is set, so it is cleared after closing it here.
    frame = nullptr;
    EXPECT_TRUE(NSScreen::screenFrames().empty());
}

// Holds an option menu of five entries in an X11 frame. While a menu is up it has to be driven
// from inside, so the tests pass their input as a script that the opened observer runs.
class MenuPopup : public EmbeddedFrame {
protected:
    void SetUp() override
    {
        EmbeddedFrame::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        menu = new COptionMenu(CRect(20, 20, 120, 40), &editor, 55, nullptr, nullptr, kCheckStyle);
        // The indices count this disabled title as 0 and the separator as 1, so the sizes are 2, 3
        // and 4 and the current item, 3, is "100%".
        menu->addEntry("GUI size", -1, CMenuItem::kDisabled);
        menu->addSeparator();
        for (const char* size : {"70%", "100%", "150%"})
            menu->addEntry(size);
        menu->setCurrent(3);
        frame->addView(menu);
    }
    void TearDown() override
    {
        // The last observer refers to locals of a popupAndDo call that has returned, so it is
        // removed before another menu can open.
        MenuWindow::setOpenedObserver(nullptr);
        EmbeddedFrame::TearDown();
    }

    // Presses the menu, runs `script` once the menu is up, and answers
    // whether the menu ever showed.
    bool popupAndDo(const std::function<void(const MenuWindow::OpenMenu&)>& script)
    {
        bool opened = false;
        MenuWindow::setOpenedObserver([&](const MenuWindow::OpenMenu& open) {
            opened = true;
            // A copy outlives the menu, so its rectangles and its former window can be checked
            // after it is gone.
            shown = open;
            script(open);
        });
        editor.notes.clear();
        host->moveTo(kParentX + 30, kParentY + 30);
        host->button(1, true);
        pumpEditors(*host);
        // Needed where no script ran and the button is still down, as with an installed runner.
        // The next press would otherwise not be a new one.
        host->button(1, false);
        pumpEditors(*host);
        return opened;
    }

    NotingEditor editor;
    COptionMenu* menu = nullptr;
    MenuWindow::OpenMenu shown;
};

TEST_F(MenuPopup, ChoosesByMouseOrKeysAndIsDismissedByEscapeOrAClickOutside)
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
             // The item rectangles are in root coordinates, so they go to moveTo without an
             // offset.
             const CPoint at = centre(m.itemRects[2]);
             h.moveTo(int(at.x), int(at.y));
             h.button(1, false);
         },
         2},
        {"release the opening click, then click an item",
         [](TestHost& h, const MenuWindow::OpenMenu& m) { h.button(1, false), clickOn(h, m.itemRects[4]); }, 4},
        {"the keys start at the current item and wrap round",
         [](TestHost& h, const MenuWindow::OpenMenu&) {
             h.button(1, false);
             // From item 3 the first Down reaches 4. The second wraps round and passes the
             // disabled title and the separator, landing on 2.
             h.type(XKB_KEY_Down), h.type(XKB_KEY_Down), h.type(XKB_KEY_Return);
         },
         2},
        {"Escape dismisses",
         [](TestHost& h, const MenuWindow::OpenMenu&) { h.button(1, false), h.type(XKB_KEY_Escape); },
         kPlatformMenuDismissed},
        {"a press outside dismisses",
         [](TestHost& h, const MenuWindow::OpenMenu&) { h.button(1, false), h.moveTo(1000, 700), h.click(1); },
         kPlatformMenuDismissed},
        {"disabled items and separators choose nothing",
         [](TestHost& h, const MenuWindow::OpenMenu& m) {
             h.button(1, false);
             // Both clicks must leave the menu open and choose nothing; Escape then ends it, so
             // the result is a dismissal and not 0 or 1.
             clickOn(h, m.itemRects[0]), clickOn(h, m.itemRects[1]);
             h.type(XKB_KEY_Escape);
         },
         kPlatformMenuDismissed},
    };
    for (const Case& c : cases) {
        // An earlier case may have chosen another item, and both the keyboard case and the check
        // of an unchanged index start from 3.
        menu->setCurrent(3);
        ASSERT_TRUE(popupAndDo([&](const MenuWindow::OpenMenu& m) { c.script(*host, m); })) << c.what;
        EXPECT_EQ(menu->getLastResult(), c.chosen) << c.what;
        // A choice is the menu's current entry and reaches the listener; a
        // dismissal changes nothing.
        const bool chose = c.chosen != kPlatformMenuDismissed;
        EXPECT_EQ(menu->getCurrentIndex(), chose ? c.chosen : 3) << c.what;
        const std::vector<std::string> oneChoice{"begin 55", "change 55", "end 55"};
        EXPECT_EQ(editor.notes, chose ? oneChoice : std::vector<std::string>()) << c.what;
        EXPECT_FALSE(host->state(shown.window).exists) << c.what;
    }
    // Dropped down under the menu's view, and gone with its grab: the frame
    // takes clicks again.
    EXPECT_EQ(shown.rect.getTopLeft(), CPoint(kParentX + 20, kParentY + 40));
    auto* counter = new PressCounter(CRect(0, 60, 200, 100));
    frame->addView(counter);
    host->moveTo(kParentX + 50, kParentY + 80);
    host->click(1);
    pumpEditors(*host);
    EXPECT_EQ(counter->presses, 1);
}

TEST_F(MenuPopup, InThePopupStyleTheCurrentItemLiesOverTheView)
{
    menu->setStyle(kPopupStyle | kCheckStyle);
    ASSERT_TRUE(popupAndDo([&](const MenuWindow::OpenMenu&) { host->button(1, false), host->type(XKB_KEY_Escape); }));
    // The view's own top left corner is (20, 20), so here the menu is shifted up until item 3
    // covers the view, where the other style starts it at the view's bottom, 40.
    EXPECT_EQ(shown.itemRects[3].getTopLeft(), CPoint(kParentX + 20, kParentY + 20));
    EXPECT_EQ(menu->getLastResult(), kPlatformMenuDismissed);
}

TEST_F(MenuPopup, ARunnerATestInstallsIsAskedInsteadOfTheDesktop)
{
    std::vector<PlatformMenuRequest> asked;
    setPlatformMenuRunner([&](const PlatformMenuRequest& request) {
        asked.push_back(request);
        return 4;
    });
    EXPECT_FALSE(popupAndDo([](const MenuWindow::OpenMenu&) {}));
    // Removed before the ASSERT below, which can leave the test while the runner would still refer
    // to asked.
    setPlatformMenuRunner(nullptr);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].platformFrame, frame->getPlatformFrame());
    EXPECT_EQ(menu->getLastResult(), 4);
    EXPECT_TRUE(host->floatingWindows().empty());
}

TEST_F(MenuPopup, AMenuOfAHeadlessFrameIsDismissedWithoutAWindow)
{
    auto* headless = new CFrame(CRect(0, 0, 100, 100), nullptr);
    headless->open(nullptr, PlatformType::kHeadless);
    auto* other = new COptionMenu(CRect(0, 0, 50, 20), &editor, 56);
    other->addEntry("only");
    headless->addView(other);
    bool opened = false;
    MenuWindow::setOpenedObserver([&](const MenuWindow::OpenMenu&) { opened = true; });
    // Called directly, since no server delivers clicks to a headless frame. The fixture's X11
    // frame is open all the while, so the menu has to go by its own frame and not by whether an X
    // connection exists.
    EXPECT_FALSE(other->popup());
    EXPECT_FALSE(opened);
    headless->close();
}

}  // namespace
