// The popup text window of a text edit and its companions:
// - KLV_TsRn_0x010900_SystemBoxWindow: a borderless, transparent window as
//   large as the screen that holds the editor, at level 25, with one text
//   field exactly over the view. Return or Enter, a click beside the field,
//   a primary-modifier key combination and the loss of the focus confirm;
//   Escape cancels. Either way the view hears of the end once.
// - KLV_TsRn_0x010900_MyTextField: the field, which turns primary-modifier
//   key combinations into a confirm.
// - KLV_TsRn_0x010900_ExtraBoxWindow: with two or more screens, a guard over
//   each of the first four screens that swallows clicks while the popup is
//   open; the guard then takes the focus, so the popup confirms.
//
// The desktop shows the windows and reports the user's input through the
// popup-text hook (KLVPopupTextHook.h). A popup is used once. It ends
// exactly once, and it is destroyed, with its field, only after the outermost
// of its own handlers has returned, so that nothing runs on in a released
// object. Main thread only.
#pragma once

#include "KLVPopupTextHook.h"
#include "NSTextField.h"

#include <array>
#include <memory>
#include <optional>

class CKLVTextEdit;
class KLV_TsRn_0x010900_SystemBoxWindow;

class KLV_TsRn_0x010900_MyTextField : public NSTextField {
public:
    using NSTextField::NSTextField;

    // With the primary modifier held: the delegate's (the popup window's)
    // mouseDown, which confirms; the key does nothing else.
    bool performKeyEquivalent(const VSTGUI::VstKeyCode& key) override;
};

class KLV_TsRn_0x010900_ExtraBoxWindow {
public:
    explicit KLV_TsRn_0x010900_ExtraBoxWindow(const NSRect& contentRect) : contentRect(contentRect) {}

    bool canBecomeKeyWindow() const { return true; }
    bool canBecomeMainWindow() const { return true; }
    // The click is swallowed.
    void mouseDown() {}
    // Transparent, takes the mouse, at level 25, in front of the host.
    void setUpWindow() { level = 25; }

    const NSRect& frame() const { return contentRect; }
    int32_t windowLevel() const { return level; }

private:
    NSRect contentRect;
    int32_t level = 0;
};

class KLV_TsRn_0x010900_SystemBoxWindow : public NSTextFieldDelegate, public PopupTextEvents {
public:
    // Opens the popup over `screenFrame` for `view`: `fieldRect` is the field
    // in zoomed frame pixels with a top-left origin (x, y, width, height),
    // `topLeft` the frame's top-left corner in the window's coordinates.
    // Null when the popup could not be shown; it has then ended as a cancel.
    static KLV_TsRn_0x010900_SystemBoxWindow* open(CKLVTextEdit& view, const NSRect& screenFrame, const NSRect& fieldRect,
                                                   const NSPoint& topLeft, const std::optional<NSFont>& font);

    // The view goes away while the popup is open: the popup ends without a
    // commit and without a report, and never touches the view again.
    void viewWillGo();

    // NSTextFieldDelegate: Return and Enter confirm, Escape cancels.
    bool controlTextViewDoCommandBySelector(NSTextField* control, const char* command) override;
    void confirmEditing();
    void cancelEditing();
    bool canBecomeKeyWindow() const { return true; }
    bool canBecomeMainWindow() const { return true; }
    // A click anywhere in the window outside the field confirms.
    void mouseDown();

    // PopupTextEvents: what the desktop reports.
    void keyDown(const VSTGUI::VstKeyCode& key) override;
    void insertText(const char* utf8) override;
    void mouseDown(const NSPoint& where) override;
    void placeCaret(size_t offset, bool extend) override;
    void selectWord(size_t offset) override;
    void guardMouseDown(size_t guard) override;
    void resignMain() override;

    bool isOpen() const { return !ended; }
    NSTextField* field() const { return textField.get(); }
    int32_t guardCount() const;

private:
    explicit KLV_TsRn_0x010900_SystemBoxWindow(const NSRect& contentRect);
    ~KLV_TsRn_0x010900_SystemBoxWindow() override;

    // Entry points hold one while they run; the last to go releases a popup
    // that has ended.
    class Busy {
    public:
        explicit Busy(KLV_TsRn_0x010900_SystemBoxWindow& window) : window(window) { ++window.busyDepth; }
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        KLV_TsRn_0x010900_SystemBoxWindow& window;
    };

    void setVstPointer(CKLVTextEdit* view);
    void setUpTextFieldwithRectAndTopLeft(const NSRect& r, const NSPoint& t);
    void setUpFont(const std::optional<NSFont>& font);
    void setUpDefaultFontColor();
    void setUpWindow();
    void setUpColors();
    void setMultipleScreensProtection();
    void clearMultipleScreensProtection();

    // Confirm with the field's text, or cancel with null.
    void end(const char* committedText);
    void teardown();
    void fieldChanged();

    NSRect contentRect;
    std::unique_ptr<KLV_TsRn_0x010900_MyTextField> textField;
    CKLVTextEdit* pCKLVTextEdit = nullptr;
    std::array<std::unique_ptr<KLV_TsRn_0x010900_ExtraBoxWindow>, 4> guards;
    PopupTextWindow* desktopWindow = nullptr;
    int32_t level = 0;
    bool observingResignMain = false;
    bool ended = false;
    int busyDepth = 0;
};
