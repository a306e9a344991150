/*
 * Drives a text field with key events, caret placement and pasted text, and checks its text and
 * selection after each step. The text is UTF-8 and positions are byte offsets, which the field
 * keeps on the first byte of a character or at the end. Keys that stand for commands are offered
 * to the delegate first, and the field acts only on those it does not take. Two further tests
 * cover font lookup and the list of screens, which need no field.
 */
#include "NSFont.h"
#include "NSScreen.h"
#include "NSTextField.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

using VSTGUI::VstKeyCode;

namespace {

// A key that brings a character, given as a code point, and no virtual key.
VstKeyCode typed(int32_t character, uint8_t modifier = 0)
{
    return {character, VSTGUI::VKEY_NONE, modifier};
}

// The reverse: a virtual key with no character, for keys such as the arrows.
VstKeyCode pressed(uint8_t virtualKey, uint8_t modifier = 0)
{
    return {0, virtualKey, modifier};
}

// Writes down the commands it is offered and takes those it is told to.
class NotingDelegate : public NSTextFieldDelegate {
public:
    bool controlTextViewDoCommandBySelector(NSTextField*, const char* command) override
    {
        commands.emplace_back(command);
        // Compares the text, not the pointers. Until a test sets taken, the field carries out the
        // commands itself.
        return taken == command;
    }
    std::vector<std::string> commands;
    std::string taken;
};

class TextField : public ::testing::Test {
protected:
    void SetUp() override
    {
        field.setDelegate(&delegate);
        field.setStringValue("Hall");
    }
    // Sends one key event for each byte, so it suits ASCII only; a longer character has to go
    // through typed() as a single code point.
    void type(const char* text)
    {
        for (const char* c = text; *c; ++c)
            field.keyDown(typed(*c));
    }
    std::string selected() const
    {
        const PopupTextFieldState state = field.state();
        // Start and end are byte offsets; a bare caret has both equal and gives an empty string.
        return state.text.substr(state.selectionStart, state.selectionEnd - state.selectionStart);
    }

    NSTextField field{NSMakeRect(0, 0, 100, 17)};
    NotingDelegate delegate;
};

TEST_F(TextField, TheWholeTextStartsSelectedSoTypingReplacesIt)
{
    EXPECT_EQ(selected(), "Hall");
    // The R replaces the selected text, and the letters after it are inserted at the caret, which
    // ends up at 4.
    type("Room");
    EXPECT_EQ(field.stringValue(), "Room");
    EXPECT_EQ(field.state().selectionStart, 4u);
    EXPECT_EQ(field.state().selectionEnd, 4u);
}

TEST_F(TextField, KeysEditWholeCharacters)
{
    // The characters start at bytes 0, 1 and 3, and the text ends at 6, so the caret may only
    // stand at those four places.
    field.setStringValue("a\xc3\xa9\xe2\x82\xac");  // a, e acute, euro sign
    struct KeyCase {
        VstKeyCode key;
        const char* text;
        size_t caret;
    };
    // Each row goes on from the text and caret the row before left, so their order matters. The
    // space key brings no character of its own and still types a space.
    const KeyCase cases[] = {
        {pressed(VSTGUI::VKEY_RIGHT), "a\xc3\xa9\xe2\x82\xac", 6},  // collapses the selection at its end
        {pressed(VSTGUI::VKEY_LEFT), "a\xc3\xa9\xe2\x82\xac", 3},   // over the three bytes of the euro sign
        {pressed(VSTGUI::VKEY_BACK), "a\xe2\x82\xac", 1},           // the two bytes of the e acute
        {typed(0x1f3b5), "a\xf0\x9f\x8e\xb5\xe2\x82\xac", 5},        // four bytes in
        {pressed(VSTGUI::VKEY_DELETE), "a\xf0\x9f\x8e\xb5", 5},
        {pressed(VSTGUI::VKEY_HOME), "a\xf0\x9f\x8e\xb5", 0},
        {pressed(VSTGUI::VKEY_SPACE), " a\xf0\x9f\x8e\xb5", 1},
        {pressed(VSTGUI::VKEY_END), " a\xf0\x9f\x8e\xb5", 6},
        {pressed(VSTGUI::VKEY_BACK), " a", 2},
    };
    for (const KeyCase& c : cases) {
        field.keyDown(c.key);
        EXPECT_EQ(field.stringValue(), c.text) << int(c.key.virt) << " " << c.key.character;
        EXPECT_EQ(field.state().selectionEnd, c.caret) << int(c.key.virt) << " " << c.key.character;
    }
}

TEST_F(TextField, ShiftWithArrowsSelects)
{
    // An arrow without Shift collapses the selection to its side.
    field.keyDown(pressed(VSTGUI::VKEY_LEFT));
    EXPECT_EQ(field.state().selectionStart, 0u);
    EXPECT_EQ(field.state().selectionEnd, 0u);
    // The anchor stays at 0 while the caret goes to 4.
    field.keyDown(pressed(VSTGUI::VKEY_END, VSTGUI::MODIFIER_SHIFT));
    EXPECT_EQ(selected(), "Hall");
    field.keyDown(pressed(VSTGUI::VKEY_END));
    // The caret goes from 4 to 2 with the anchor left at 4, so the last two letters are selected
    // and the t typed next replaces both.
    field.keyDown(pressed(VSTGUI::VKEY_LEFT, VSTGUI::MODIFIER_SHIFT));
    field.keyDown(pressed(VSTGUI::VKEY_LEFT, VSTGUI::MODIFIER_SHIFT));
    EXPECT_EQ(selected(), "ll");
    type("t");
    EXPECT_EQ(field.stringValue(), "Hat");
}

TEST_F(TextField, AClickPlacesTheCaretOnAWholeCharacterWithinTheText)
{
    field.setStringValue("a\xc3\xa9\xe2\x82\xac");  // a, e acute, euro sign
    int changes = 0;
    field.setChangeHandler([&] { ++changes; });
    struct PlaceCase {
        size_t offset;
        bool extend;
        size_t start;
        size_t end;
    };
    // The rows build on each other: an extending row keeps the anchor of the last plain one. The
    // third and fourth both select from 1, set by the row before them.
    const PlaceCase cases[] = {
        {1, false, 1, 1},
        {2, false, 1, 1},   // inside the e acute: before it
        {5, true, 1, 3},    // inside the euro sign: before it, selecting the e acute
        {99, true, 1, 6},   // past the end: at the end
        {0, false, 0, 0},
        {6, true, 0, 6},
    };
    for (const PlaceCase& c : cases) {
        field.placeCaret(c.offset, c.extend);
        EXPECT_EQ(field.state().selectionStart, c.start) << c.offset;
        EXPECT_EQ(field.state().selectionEnd, c.end) << c.offset;
    }
    // The handler runs once for each call, even for the second row, which leaves the caret at 1
    // where it already was.
    EXPECT_EQ(changes, int(std::size(cases)));
    // Extending back from the anchor selects what lies between.
    field.placeCaret(4, false);
    // Offset 4 lies inside the euro sign, so the anchor went to 3. Extending to 1 selects the two
    // bytes of the e acute, which the x replaces.
    field.placeCaret(1, true);
    type("x");
    EXPECT_EQ(field.stringValue(), "ax\xe2\x82\xac");
}

TEST_F(TextField, ADoubleClickSelectsTheRunOfLikeCharactersItFallsOn)
{
    // The literal is split because the e would otherwise be read as part of the hex escape. The
    // word takes bytes 0 to 6, the spaces 7 and 8, then come "of" at 9, the hyphen at 11 and "it"
    // at 12.
    field.setStringValue("Gr\xc3\xb6\xc3\x9f" "e  of-it");
    struct WordCase {
        size_t offset;
        const char* selected;
    };
    const WordCase cases[] = {
        {3, "Gr\xc3\xb6\xc3\x9f" "e"},  // inside the o umlaut
        {0, "Gr\xc3\xb6\xc3\x9f" "e"},
        {7, "  "},
        {10, "of"},
        {11, "-"},
        {99, "it"},  // past the end: the last word
    };
    for (const WordCase& c : cases) {
        field.selectWord(c.offset);
        EXPECT_EQ(selected(), c.selected) << c.offset;
    }
    field.setStringValue("");
    // Empty text has no character to fall on; the selection stays at 0.
    field.selectWord(0);
    EXPECT_EQ(field.state().selectionEnd, 0u);
}

TEST_F(TextField, OnlyPrintableCharactersGetIn)
{
    // Control characters, line breaks, DEL, C1 controls and broken UTF-8 are
    // dropped, whether pasted or set.
    field.insertText("A\tB\nC\rD\x7f" "E\xc2\x85" "F\xe2\x80\xa8G\xff\xc3H\xed\xa0\x80I\xc0\xafJ\xc3\xa9");
    // The e2 80 a8 is a line separator, ed a0 80 an encoded surrogate and c0 af an overlong form.
    // Each goes as a whole and the letters around it stay, as does the valid e acute at the end.
    EXPECT_EQ(field.stringValue(), "ABCDEFGHIJ\xc3\xa9");
    field.setStringValue("x\x1by\x07");
    EXPECT_EQ(field.stringValue(), "xy");
    // The text is selected after being set, so a dropped key must not delete the selection either.
    // The last two values are no code points at all: one is negative, the other just past the
    // highest.
    for (int32_t control : {0x1b, 0x0d, 0x09, 0x7f, 0x9b, -5, 0x110000}) {
        field.keyDown(typed(control));
        EXPECT_EQ(field.stringValue(), "xy") << control;
    }
    field.insertText(nullptr);
    EXPECT_EQ(field.stringValue(), "xy");
}

TEST_F(TextField, CommandsGoToTheDelegateFirst)
{
    struct CommandCase {
        VstKeyCode key;
        const char* command;
    };
    const CommandCase cases[] = {
        {pressed(VSTGUI::VKEY_RETURN), "insertNewline:"},
        {pressed(VSTGUI::VKEY_ENTER), "insertNewline:"},
        {pressed(VSTGUI::VKEY_ESCAPE), "cancelOperation:"},
        {pressed(VSTGUI::VKEY_TAB), "insertTab:"},
        {pressed(VSTGUI::VKEY_TAB, VSTGUI::MODIFIER_SHIFT), "insertBacktab:"},
        {pressed(VSTGUI::VKEY_BACK), "deleteBackward:"},
    };
    for (const CommandCase& c : cases) {
        // Emptied for each row, so the comparison also shows that a key gives exactly one command.
        delegate.commands.clear();
        field.keyDown(c.key);
        EXPECT_EQ(delegate.commands, std::vector<std::string>{c.command});
    }
    // A command the delegate takes is not done by the field.
    field.setStringValue("Hall");
    // Setting the text has selected all of it, so a deletion done by the field would leave
    // nothing.
    delegate.taken = "deleteBackward:";
    field.keyDown(pressed(VSTGUI::VKEY_BACK));
    EXPECT_EQ(field.stringValue(), "Hall");
}

TEST_F(TextField, TheMacControlKeyGivesTheLineBindingsAndTypesNothing)
{
    // Step by step: the caret goes to 4, then to 0; deleting forward leaves "all"; one step on,
    // the caret is at 1, and cutting the rest leaves "a".
    field.keyDown(pressed(VSTGUI::VKEY_END));
    field.keyDown(typed('a', VSTGUI::MODIFIER_CONTROL));  // to the start
    field.keyDown(typed('d', VSTGUI::MODIFIER_CONTROL));  // the H goes
    field.keyDown(typed('f', VSTGUI::MODIFIER_CONTROL));
    field.keyDown(typed('k', VSTGUI::MODIFIER_CONTROL));  // the rest of the line goes
    field.keyDown(typed('z', VSTGUI::MODIFIER_CONTROL));  // no binding, no text
    EXPECT_EQ(field.stringValue(), "a");
    // Option types what the desktop says it types.
    field.keyDown(typed(0xe5, VSTGUI::MODIFIER_ALTERNATE));
    // The code point 0xe5 goes in at the caret as its two UTF-8 bytes.
    EXPECT_EQ(field.stringValue(), "a\xc3\xa5");
}

TEST_F(TextField, AFieldThatIsNotEditableOnlyMovesItsCaret)
{
    field.setEditable(false);
    // All the text is selected, so either this or the deletion below would change it if editing
    // were let through.
    type("x");
    field.keyDown(pressed(VSTGUI::VKEY_BACK));
    field.keyDown(pressed(VSTGUI::VKEY_HOME));
    EXPECT_EQ(field.stringValue(), "Hall");
    // The end of the selection was at 4 before, so 0 shows that the Home key still worked.
    EXPECT_EQ(field.state().selectionEnd, 0u);
}

TEST(FontLookup, FamiliesTraitsWeightsAndSizes)
{
    struct LookupCase {
        const char* family;
        NSFontTraitMask traits;
        int32_t weight;
        double size;
        bool found;
        bool bold;
        bool italic;
    };
    // A missing family name or a size of zero finds no font. Bold comes from the trait or from a
    // heavy weight: 9 is enough without the trait, 5 is not.
    const LookupCase cases[] = {
        {"Arial", 0x400, 5, 18, true, false, false},  // traits it cannot honour: the upright face
        {"Arial", NSBoldFontMask, 5, 12, true, true, false},
        {"Arial", NSItalicFontMask, 5, 12, true, false, true},
        {"Arial", 0x100, 9, 12, true, true, false},  // weight 9 is bold
        {"", 0, 5, 12, false, false, false},
        {nullptr, 0, 5, 12, false, false, false},
        {"Arial", 0, 5, 0, false, false, false},
    };
    for (const LookupCase& c : cases) {
        const std::optional<NSFont> font = NSFontManager::fontWithFamily(c.family, c.traits, c.weight, c.size);
        ASSERT_EQ(font.has_value(), c.found) << (c.family ? c.family : "null") << " " << c.size;
        if (!font)
            continue;
        EXPECT_EQ(font->familyName, c.family);
        EXPECT_EQ(font->pointSize, c.size);
        EXPECT_EQ(font->bold, c.bold);
        EXPECT_EQ(font->italic, c.italic);
    }
    EXPECT_EQ(NSFont::fontWithName("Helvetica", 18)->familyName, "Helvetica");
}

TEST(ScreenList, EmptyUntilAProviderIsInstalled)
{
    EXPECT_TRUE(NSScreen::screenFrames().empty());
    NSScreen::setScreenListProvider([] { return std::vector<NSRect>{NSMakeRect(0, 0, 1440, 900)}; });
    // Stops the test here if the list is empty, since the next line reads its first entry.
    ASSERT_EQ(NSScreen::screenFrames().size(), 1u);
    EXPECT_EQ(NSScreen::screenFrames()[0].size.width, 1440);
    // The provider is set for the whole process, so it is taken out again for the tests that
    // follow.
    NSScreen::setScreenListProvider(nullptr);
    EXPECT_TRUE(NSScreen::screenFrames().empty());
}

}  // namespace
