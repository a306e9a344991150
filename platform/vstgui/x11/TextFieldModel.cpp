/*
 * Edits UTF-8 text through two byte offsets, caret and anchor, with the selection between them.
 * Caret moves go through moveTo, while insert and both deletes rely on eraseSelection, which
 * leaves the two offsets equal. The boundary helpers step over continuation bytes; they can count
 * on well-formed text because it is filtered on its way in.
 */
#include "TextFieldModel.h"

#include "Utf8.h"

#include <algorithm>
#include <cstdint>

namespace VSTGUI::X11 {

namespace {

bool isContinuationByte(char byte)
{
    return (uint8_t(byte) & 0xc0) == 0x80;
}

}  // namespace

TextFieldModel::TextFieldModel(std::string_view text) : content(Utf8::printable(text, U'\uFFFD'))
{
    selectAll();
}

void TextFieldModel::insert(std::string_view utf8)
{
    // Filtered into a copy before anything is erased, so `utf8` may point into this very text. An
    // addition that filters to nothing still removes the selection.
    const std::string addition = Utf8::printable(utf8, 0);
    eraseSelection();
    content.insert(caretAt, addition);
    caretAt += addition.size();
    anchorAt = caretAt;
}

void TextFieldModel::deleteBackward()
{
    // Without a selection, one character is selected and then erased: in "aé" with the caret at 3,
    // the anchor goes to 1 and bytes 1 and 2 go. At the start nothing happens.
    if (!hasSelection())
        anchorAt = previousBoundary(caretAt);
    eraseSelection();
}

void TextFieldModel::deleteForward()
{
    if (!hasSelection())
        anchorAt = nextBoundary(caretAt);
    eraseSelection();
}

void TextFieldModel::moveLeft(bool extend)
{
    if (hasSelection() && !extend)
        moveTo(selectionStart(), false);
    else
        moveTo(previousBoundary(caretAt), extend);
}

void TextFieldModel::moveRight(bool extend)
{
    if (hasSelection() && !extend)
        moveTo(selectionEnd(), false);
    else
        moveTo(nextBoundary(caretAt), extend);
}

void TextFieldModel::moveToStart(bool extend)
{
    moveTo(0, extend);
}

void TextFieldModel::moveToEnd(bool extend)
{
    moveTo(content.size(), extend);
}

void TextFieldModel::placeCaret(size_t offset, bool extend)
{
    offset = std::min(offset, content.size());
    // The end of the text is a boundary with no byte to test, so the loop leaves it alone.
    while (offset > 0 && offset < content.size() && isContinuationByte(content[offset]))
        --offset;
    moveTo(offset, extend);
}

void TextFieldModel::selectAll()
{
    anchorAt = 0;
    caretAt = content.size();
}

size_t TextFieldModel::previousBoundary(size_t offset) const
{
    if (offset == 0)
        return 0;
    --offset;
    while (offset > 0 && isContinuationByte(content[offset]))
        --offset;
    return offset;
}

size_t TextFieldModel::nextBoundary(size_t offset) const
{
    if (offset >= content.size())
        return content.size();
    ++offset;
    while (offset < content.size() && isContinuationByte(content[offset]))
        ++offset;
    return offset;
}

void TextFieldModel::moveTo(size_t offset, bool extend)
{
    caretAt = offset;
    if (!extend)
        anchorAt = offset;
}

void TextFieldModel::eraseSelection()
{
    const size_t start = selectionStart();
    content.erase(start, selectionEnd() - start);
    caretAt = anchorAt = start;
}

}  // namespace VSTGUI::X11
