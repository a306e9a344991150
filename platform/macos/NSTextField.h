// One line of editable text, as AppKit's text field and its field editor
// handle it: the text, the selection, the keys that edit them, and the
// commands ("insertNewline:" for Return and Enter, "cancelOperation:" for
// Escape, ...) that the field first offers to its delegate. Only printable
// characters enter the text, whether typed, pasted or set.
//
// Keys are the toolkit's (VstKeyCode.h). Command-key combinations (the
// primary modifier, Control here) go to performKeyEquivalent first; the
// Mac's Control key (Super here) gives the field editor's line bindings
// (a, e, b, f, d, h, k); Option (Alt) types the character the desktop gives.
#pragma once

#include "KLVPopupTextHook.h"

#include <algorithm>
#include <functional>
#include <string>

class NSTextField;

class NSTextFieldDelegate {
public:
    virtual ~NSTextFieldDelegate() = default;
    // True when the delegate took the command; false lets the field do it.
    virtual bool controlTextViewDoCommandBySelector(NSTextField* control, const char* command) = 0;
};

class NSTextField {
public:
    explicit NSTextField(const NSRect& frame);
    virtual ~NSTextField() = default;
    NSTextField(const NSTextField&) = delete;
    NSTextField& operator=(const NSTextField&) = delete;

    const NSRect& frame() const { return fieldFrame; }

    // Keeps the printable characters and selects the whole text, as a field
    // that takes the keyboard does.
    void setStringValue(const char* utf8);
    const std::string& stringValue() const { return text; }

    void setDelegate(NSTextFieldDelegate* newDelegate) { delegate = newDelegate; }
    NSTextFieldDelegate* getDelegate() const { return delegate; }
    void setFont(const std::optional<NSFont>& font);
    void setTextColor(const NSColor& color);
    void setAlignment(NSTextAlignment alignment);
    void setBezeled(bool state) { bezeled = state; }
    bool isBezeled() const { return bezeled; }
    void setDrawsBackground(bool state) { drawsBackground = state; }
    bool drawsBackgroundColor() const { return drawsBackground; }
    void setEditable(bool state) { editable = state; }
    bool isEditable() const { return editable; }
    void setSelectable(bool state) { selectable = state; }
    void setEnabled(bool state) { enabled = state; }
    void setWraps(bool state) { wraps = state; }
    bool getWraps() const { return wraps; }

    // The field editor's colours.
    void setInsertionPointColor(const NSColor& color);
    struct SelectedTextAttributes {
        NSColor foregroundColor;
        NSColor backgroundColor;
    };
    SelectedTextAttributes selectedTextAttributes() const;
    void setSelectedTextAttributes(const SelectedTextAttributes& attributes);

    const PopupTextFieldLook& look() const { return fieldLook; }
    PopupTextFieldState state() const;

    // A key for the field: its key equivalent, else its command or its text.
    void keyDown(const VSTGUI::VstKeyCode& key);
    // Text from outside a key (a paste); replaces the selection.
    void insertText(const char* utf8);
    // The caret before the character that holds the byte at `offset` (the
    // text's end past it), as a click or a drag places it; `extend` keeps
    // the selection's other end where it was.
    void placeCaret(size_t offset, bool extend);
    // Selects the word (or the run of spaces, or of other signs) with the
    // character that holds the byte at `offset`, as a double click does.
    void selectWord(size_t offset);
    // True when the field took the key whole; the field itself takes none.
    virtual bool performKeyEquivalent(const VSTGUI::VstKeyCode& key);

    // Told after every change of the text, the selection or the look.
    void setChangeHandler(std::function<void()> handler) { changed = std::move(handler); }

private:
    void doCommand(const char* command);
    void performCommand(const std::string& command);
    void replaceSelection(const std::string& replacement);
    void moveCaret(size_t position, bool extend);
    size_t boundaryAtOrBefore(size_t offset) const;
    void notifyChange();
    size_t selectionStart() const { return std::min(anchor, caret); }
    size_t selectionEnd() const { return std::max(anchor, caret); }

    NSRect fieldFrame;
    std::string text;
    size_t anchor = 0;  // bytes, at character boundaries
    size_t caret = 0;
    PopupTextFieldLook fieldLook;
    NSTextFieldDelegate* delegate = nullptr;
    std::function<void()> changed;
    bool bezeled = true;
    bool drawsBackground = true;
    bool editable = true;
    bool selectable = true;
    bool enabled = true;
    bool wraps = true;
};
