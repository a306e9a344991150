#include "NSTextField.h"

#include <algorithm>

namespace {

// The code point of the well-formed UTF-8 sequence at `text[at]` and its
// length in bytes; length 0 for a byte that starts no such sequence
// (overlong forms, surrogates and values past U+10FFFF included).
struct Decoded {
    char32_t codePoint = 0;
    size_t length = 0;
};

Decoded decodeAt(const std::string& text, size_t at)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if ((lead & 0xe0) == 0xc0) {
        length = 2, codePoint = lead & 0x1f, smallest = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3, codePoint = lead & 0x0f, smallest = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4, codePoint = lead & 0x07, smallest = 0x10000;
    } else {
        return {};
    }
    if (at + length > text.size())
        return {};
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return {};
        codePoint = (codePoint << 6) | (byte(i) & 0x3f);
    }
    if (codePoint < smallest || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
        return {};
    return {codePoint, length};
}

// A single-line field holds no control characters and no line breaks.
bool isPrintable(char32_t codePoint)
{
    return codePoint >= 0x20 && codePoint != 0x7f && !(codePoint >= 0x80 && codePoint < 0xa0) &&
           codePoint != 0x2028 && codePoint != 0x2029;
}

std::string printableText(const char* utf8)
{
    std::string source = utf8 ? utf8 : "";
    std::string kept;
    for (size_t at = 0; at < source.size();) {
        const Decoded decoded = decodeAt(source, at);
        if (decoded.length == 0) {
            ++at;  // a stray byte
            continue;
        }
        if (isPrintable(decoded.codePoint))
            kept.append(source, at, decoded.length);
        at += decoded.length;
    }
    return kept;
}

std::string encode(char32_t codePoint)
{
    std::string out;
    if (codePoint < 0x80) {
        out += char(codePoint);
    } else if (codePoint < 0x800) {
        out += char(0xc0 | (codePoint >> 6));
        out += char(0x80 | (codePoint & 0x3f));
    } else if (codePoint < 0x10000) {
        out += char(0xe0 | (codePoint >> 12));
        out += char(0x80 | ((codePoint >> 6) & 0x3f));
        out += char(0x80 | (codePoint & 0x3f));
    } else {
        out += char(0xf0 | (codePoint >> 18));
        out += char(0x80 | ((codePoint >> 12) & 0x3f));
        out += char(0x80 | ((codePoint >> 6) & 0x3f));
        out += char(0x80 | (codePoint & 0x3f));
    }
    return out;
}

// The text only ever holds whole characters, so a boundary is any byte that
// is not a continuation byte.
size_t previousBoundary(const std::string& text, size_t at)
{
    if (at == 0)
        return 0;
    do
        --at;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xc0) == 0x80);
    return at;
}

size_t nextBoundary(const std::string& text, size_t at)
{
    if (at >= text.size())
        return text.size();
    return at + std::max<size_t>(1, decodeAt(text, at).length);
}

// The field editor's bindings of the Mac's Control key.
const char* controlKeyCommand(int32_t character)
{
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
    fieldLook.alignment = NSTextAlignmentLeft;
}

void NSTextField::setStringValue(const char* utf8)
{
    text = printableText(utf8);
    anchor = 0;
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
    if (performKeyEquivalent(key))
        return;
    if (!enabled)
        return;
    if (key.virt == VSTGUI::VKEY_SPACE) {
        insertText(" ");
        return;
    }
    if (const char* command = virtualKeyCommand(key.virt, key.modifier & VSTGUI::MODIFIER_SHIFT)) {
        doCommand(command);
        return;
    }
    if (key.virt != VSTGUI::VKEY_NONE || key.character <= 0)
        return;
    if (key.modifier & VSTGUI::MODIFIER_CONTROL) {
        if (const char* command = controlKeyCommand(key.character))
            doCommand(command);
        return;
    }
    if (key.character <= 0x10ffff)
        insertText(encode(char32_t(key.character)).c_str());
}

void NSTextField::insertText(const char* utf8)
{
    if (!enabled || !editable)
        return;
    // Nothing printable replaces nothing: the selection stays.
    const std::string printable = printableText(utf8);
    if (!printable.empty())
        replaceSelection(printable);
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
    const size_t start = selectionStart();
    text.replace(start, selectionEnd() - start, replacement);
    anchor = caret = start + replacement.size();
    notifyChange();
}

void NSTextField::moveCaret(size_t position, bool extend)
{
    caret = position;
    if (!extend)
        anchor = caret;
    notifyChange();
}

void NSTextField::performCommand(const std::string& command)
{
    const bool hasSelection = anchor != caret;
    if (command == "moveLeft:" || command == "moveBackward:")
        moveCaret(hasSelection ? selectionStart() : previousBoundary(text, caret), false);
    else if (command == "moveRight:" || command == "moveForward:")
        moveCaret(hasSelection ? selectionEnd() : nextBoundary(text, caret), false);
    else if (command == "moveLeftAndModifySelection:")
        moveCaret(previousBoundary(text, caret), true);
    else if (command == "moveRightAndModifySelection:")
        moveCaret(nextBoundary(text, caret), true);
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
        if (!hasSelection) {
            if (command == "deleteBackward:")
                anchor = previousBoundary(text, caret);
            else
                anchor = nextBoundary(text, caret);
        }
        replaceSelection("");
    } else if (command == "deleteToEndOfParagraph:") {
        anchor = text.size();
        replaceSelection("");
    }
    // insertNewline:, cancelOperation: and the tabs: one field, nowhere to go.
}
