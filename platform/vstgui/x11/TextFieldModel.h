// The text of the popup field with its caret and selection. Positions are
// byte offsets into the UTF-8 text and always lie on the start of a
// character, so no edit or selection ever splits one. Only printable
// characters get in: control characters and bytes that are no UTF-8 are
// dropped on the way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace VSTGUI::X11 {

class TextFieldModel {
public:
    // The given text, with bytes that are no UTF-8 shown as U+FFFD and
    // control characters left out; all of it is selected, as a field that
    // takes the focus selects its text.
    explicit TextFieldModel(std::string_view text = {});

    const std::string& text() const { return content; }
    size_t caret() const { return caretAt; }
    size_t anchor() const { return anchorAt; }
    size_t selectionStart() const { return caretAt < anchorAt ? caretAt : anchorAt; }
    size_t selectionEnd() const { return caretAt < anchorAt ? anchorAt : caretAt; }
    bool hasSelection() const { return caretAt != anchorAt; }

    // In place of the selection, with the caret after it.
    void insert(std::string_view utf8);
    // The selection, or the character before (after) the caret.
    void deleteBackward();
    void deleteForward();
    // With `extend` the selection grows from its anchor; without, the caret
    // moves and a selection collapses to the side moved towards.
    void moveLeft(bool extend);
    void moveRight(bool extend);
    void moveToStart(bool extend);
    void moveToEnd(bool extend);
    // `offset` is snapped back to the start of the character it falls in.
    void placeCaret(size_t offset, bool extend);
    void selectAll();

private:
    size_t previousBoundary(size_t offset) const;
    size_t nextBoundary(size_t offset) const;
    void moveTo(size_t offset, bool extend);
    void eraseSelection();

    std::string content;
    size_t caretAt = 0;
    size_t anchorAt = 0;
};

}  // namespace VSTGUI::X11
