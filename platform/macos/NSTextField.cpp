/*
 * Edits one line of UTF-8 text held with two byte offsets, an anchor and a caret, whose span is
 * the selection. Keys become either named commands or typed text. A command goes to the delegate
 * first and is carried out here only if the delegate declines it; typed text skips the delegate.
 * Edits and caret moves end in notifyChange, after the offsets are consistent again, so the
 * handler can read state() at once. Both offsets must stay on character boundaries, since the text
 * is cut at them.
 */
#include "NSTextField.h"

#include "Utf8.h"

#include <algorithm>

namespace {

// The field editor's bindings of the Mac's Control key.
const char* controlKeyCommand(int32_t character)
{
    // Lower-case letters only; any other character has no binding.
    switch (character) {
    case 'a': return "moveToBeginningOfParagraph:";
    case 'e': return "moveToEndOfParagraph:";
    case 'b': return "moveBackward:";
    case 'f': return "moveForward:";
    case 'd': return "deleteForward:";
    case 'h': return "deleteBackward:";
    case 'k': return "deleteToEndOfParagraph:";
    default: return nullptr;
    }
}

// What a double click selects a run of: letters and digits (every letter
// beyond ASCII among them), spaces, or the other signs.
enum class CharacterKind { word, space, other };

CharacterKind characterKind(char32_t character)
{
    if (character == ' ')
        return CharacterKind::space;
    if (character >= 0x80 || character == '_' || (character >= '0' && character <= '9') ||
        (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z'))
        return CharacterKind::word;
    return CharacterKind::other;
}

const char* virtualKeyCommand(uint8_t key, bool shift)
{
    using namespace VSTGUI;
    switch (key) {
    case VKEY_RETURN:
    case VKEY_ENTER: return "insertNewline:";
    case VKEY_ESCAPE: return "cancelOperation:";
    case VKEY_TAB: return shift ? "insertBacktab:" : "insertTab:";
    case VKEY_BACK: return "deleteBackward:";
    case VKEY_DELETE: return "deleteForward:";
    case VKEY_LEFT: return shift ? "moveLeftAndModifySelection:" : "moveLeft:";
    case VKEY_RIGHT: return shift ? "moveRightAndModifySelection:" : "moveRight:";
    // With a single line, Up and Down act as Home and End.
    case VKEY_HOME:
    case VKEY_UP: return shift ? "moveToBeginningOfDocumentAndModifySelection:" : "moveToBeginningOfDocument:";
    case VKEY_END:
    case VKEY_DOWN: return shift ? "moveToEndOfDocumentAndModifySelection:" : "moveToEndOfDocument:";
    default: return nullptr;
    }
}

}  // namespace

NSTextField::NSTextField(const NSRect& frame) : fieldFrame(frame)
{
    // The look's own default is centred, but a new field starts at the left.
    fieldLook.alignment = NSTextAlignmentLeft;
}

void NSTextField::setStringValue(const char* utf8)
{
    text = Utf8::printable(utf8 ? utf8 : "");
    anchor = 0;
    // The caret sits at the end, so a following Shift+Left shortens the selection from the right.
    caret = text.size();
    notifyChange();
}

void NSTextField::setFont(const std::optional<NSFont>& font)
{
    fieldLook.font = font;
    notifyChange();
}

void NSTextField::setTextColor(const NSColor& color)
{
    fieldLook.textColor = color;
    notifyChange();
}

void NSTextField::setAlignment(NSTextAlignment alignment)
{
    fieldLook.alignment = alignment;
    notifyChange();
}

void NSTextField::setInsertionPointColor(const NSColor& color)
{
    fieldLook.caretColor = color;
    notifyChange();
}

NSTextField::SelectedTextAttributes NSTextField::selectedTextAttributes() const
{
    return {fieldLook.selectedTextColor, fieldLook.selectedTextBackgroundColor};
}

void NSTextField::setSelectedTextAttributes(const SelectedTextAttributes& attributes)
{
    fieldLook.selectedTextColor = attributes.foregroundColor;
    fieldLook.selectedTextBackgroundColor = attributes.backgroundColor;
    notifyChange();
}

PopupTextFieldState NSTextField::state() const
{
    // Gives the offsets in ascending order; which end is the caret is not passed on.
    return {text, selectionStart(), selectionEnd()};
}

void NSTextField::notifyChange()
{
    if (changed)
        changed();
}

bool NSTextField::performKeyEquivalent(const VSTGUI::VstKeyCode&)
{
    return false;
}

void NSTextField::keyDown(const VSTGUI::VstKeyCode& key)
{
    // Asked before the enabled test, so a disabled field still offers its key equivalents.
    if (performKeyEquivalent(key))
        return;
    if (!enabled)
        return;
    // Space arrives as a virtual key without a command, so the test for virtual keys below would
    // drop it.
    if (key.virt == VSTGUI::VKEY_SPACE) {
        insertText(" ");
        return;
    }
    if (const char* command = virtualKeyCommand(key.virt, key.modifier & VSTGUI::MODIFIER_SHIFT)) {
        doCommand(command);
        return;
    }
    // What remains must be a plain character: virtual keys without a command and keys without a
    // character do nothing.
    if (key.virt != VSTGUI::VKEY_NONE || key.character <= 0)
        return;
    if (key.modifier & VSTGUI::MODIFIER_CONTROL) {
        if (const char* command = controlKeyCommand(key.character))
            doCommand(command);
        // An unbound combination is swallowed here rather than typed as its letter.
        return;
    }
    std::string typed;
    Utf8::append(typed, char32_t(key.character));
    // Goes through insertText so that typed characters meet the same editable test and printable
    // filter as pasted ones.
    insertText(typed.c_str());
}

void NSTextField::insertText(const char* utf8)
{
    if (!enabled || !editable)
        return;
    // Nothing printable replaces nothing: the selection stays.
    const std::string printable = Utf8::printable(utf8 ? utf8 : "");
    if (!printable.empty())
        replaceSelection(printable);
}

// Walks from the start, one character at a time. In "aé" the second character holds bytes 1 and 2,
// so offset 2 gives 1, while 3 or more gives 3, the text's end.
size_t NSTextField::boundaryAtOrBefore(size_t offset) const
{
    size_t boundary = 0;
    while (boundary < text.size()) {
        const size_t next = Utf8::nextBoundary(text, boundary);
        if (next > offset)
            break;
        boundary = next;
    }
    return boundary;
}

void NSTextField::placeCaret(size_t offset, bool extend)
{
    moveCaret(boundaryAtOrBefore(offset), extend);
}

void NSTextField::selectWord(size_t offset)
{
    // Grows a run of one kind both ways from the character hit. In "foo bar" offset 7 is past the
    // end, so it starts from the "r" at 6, goes back to 4 and forward to 7, selecting "bar". An
    // empty text has no character to classify and skips the search.
    size_t start = boundaryAtOrBefore(offset);
    // Past the last character: the last one.
    if (start == text.size())
        start = Utf8::previousBoundary(text, start);
    const auto kindAt = [this](size_t position) {
        size_t next = position;
        return characterKind(Utf8::decode(text, next));
    };
    size_t end = start;
    if (start < text.size()) {
        const CharacterKind kind = kindAt(start);
        while (start > 0) {
            const size_t before = Utf8::previousBoundary(text, start);
            if (kindAt(before) != kind)
                break;
            start = before;
        }
        while (end < text.size() && kindAt(end) == kind)
            end = Utf8::nextBoundary(text, end);
    }
    // The caret goes to the right end, so a later extending move keeps the run's start.
    anchor = start;
    caret = end;
    notifyChange();
}

void NSTextField::doCommand(const char* command)
{
    // The delegate may end the field's window while it takes the command;
    // the field then does nothing more.
    if (delegate && delegate->controlTextViewDoCommandBySelector(this, command))
        return;
    performCommand(command);
}

void NSTextField::replaceSelection(const std::string& replacement)
{
    // Taken before the text changes, because the new caret is counted from it: replacing bytes 1
    // to 4 of "hello" with "a" gives "hao" with the caret at 2. An empty replacement just deletes.
    const size_t start = selectionStart();
    text.replace(start, selectionEnd() - start, replacement);
    anchor = caret = start + replacement.size();
    notifyChange();
}

// The position must already be a character boundary; nothing is checked here. The handler is told
// even if the caret stays where it was.
void NSTextField::moveCaret(size_t position, bool extend)
{
    caret = position;
    if (!extend)
        anchor = caret;
    notifyChange();
}

// The moves come before the editable test, so a read-only field still lets the caret and the
// selection move while the deletions after it do nothing.
void NSTextField::performCommand(const std::string& command)
{
    const bool hasSelection = anchor != caret;
    // A plain move with a selection only collapses it: with 2 to 5 selected, left goes to 2 and
    // right to 5. The extending moves below step from the caret instead.
    if (command == "moveLeft:" || command == "moveBackward:")
        moveCaret(hasSelection ? selectionStart() : Utf8::previousBoundary(text, caret), false);
    else if (command == "moveRight:" || command == "moveForward:")
        moveCaret(hasSelection ? selectionEnd() : Utf8::nextBoundary(text, caret), false);
    else if (command == "moveLeftAndModifySelection:")
        moveCaret(Utf8::previousBoundary(text, caret), true);
    else if (command == "moveRightAndModifySelection:")
        moveCaret(Utf8::nextBoundary(text, caret), true);
    else if (command == "moveToBeginningOfDocument:" || command == "moveToBeginningOfParagraph:")
        moveCaret(0, false);
    else if (command == "moveToEndOfDocument:" || command == "moveToEndOfParagraph:")
        moveCaret(text.size(), false);
    else if (command == "moveToBeginningOfDocumentAndModifySelection:")
        moveCaret(0, true);
    else if (command == "moveToEndOfDocumentAndModifySelection:")
        moveCaret(text.size(), true);
    else if (!editable)
        return;
    else if (command == "deleteBackward:" || command == "deleteForward:") {
        // Without a selection, one neighbouring character is selected first and then removed: in
        // "abc" with the caret at 2, deleting backward sets the anchor to 1 and leaves "ac".
        if (!hasSelection) {
            if (command == "deleteBackward:")
                anchor = Utf8::previousBoundary(text, caret);
            else
                anchor = Utf8::nextBoundary(text, caret);
        }
        replaceSelection("");
    } else if (command == "deleteToEndOfParagraph:") {
        // Selects from the caret to the end, then removes it: "abcdef" with the caret at 2 becomes
        // "ab".
        anchor = text.size();
        replaceSelection("");
    }
    // insertNewline:, cancelOperation: and the tabs: one field, nowhere to go.
}
