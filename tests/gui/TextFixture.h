// What the tests of the text controls, their views and the popup share: the
// module's default text font (the test program runs no start-up), an editor
// that has a zoom and writes down what reaches it, and a scripted desktop
// for the popup text window and the screens.
#pragma once

#include "EngineFixture.h"
#include "KLVEditorAccess.h"
#include "KLVPopupTextHook.h"
#include "NSScreen.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Makes gFontArial12 while it lives, if the program has none.
class SharedTextFont {
public:
    SharedTextFont();
    ~SharedTextFont();
    SharedTextFont(const SharedTextFont&) = delete;
    SharedTextFont& operator=(const SharedTextFont&) = delete;

private:
    bool made = false;
};

class ZoomingEditor : public TestEditor, public Veltrane::KLVEditorZoom {
public:
    using TestEditor::TestEditor;

    double getZoom() override { return zoom; }
    void valueChanged(VSTGUI::CControl* control) override;
    void controlBeginEdit(VSTGUI::CControl* control) override;
    void controlEndEdit(VSTGUI::CControl* control) override;

    double zoom = 1.0;
    // "begin 19", "change 19", "end 19"
    std::vector<std::string> notes;
    std::function<void(VSTGUI::CControl*)> onChange;
};

// The desktop's popup window as a test sees it: what it was asked to show,
// and a hand to type and click with.
class ScriptedPopupWindow : public PopupTextWindow {
public:
    ScriptedPopupWindow(const PopupTextRequest& request, PopupTextEvents& events) : request(request), events(&events) {}
    ~ScriptedPopupWindow() override = default;

    void update(const PopupTextFieldLook& newLook, const PopupTextFieldState& newState) override;
    void close() override;

    // Reports as a desktop would; refused once the window is closed.
    void type(const char* text);
    void key(const VSTGUI::VstKeyCode& key);
    void press(uint8_t virtualKey, uint8_t modifier = 0);
    void paste(const char* text);
    void click(const NSPoint& where);
    void clickGuard(size_t guard);
    void loseFocus();

    PopupTextRequest request;
    PopupTextFieldLook look;
    PopupTextFieldState state;
    int updates = 0;
    int closes = 0;
    // Called from inside close(), as a desktop's focus change might be.
    bool reportFocusLossOnClose = false;

private:
    PopupTextEvents* events;
};

// Installs the popup maker and the screen list while it lives.
class ScriptedDesktop {
public:
    explicit ScriptedDesktop(std::vector<NSRect> screens = {NSMakeRect(0, 0, 1440, 900)});
    ~ScriptedDesktop();
    ScriptedDesktop(const ScriptedDesktop&) = delete;
    ScriptedDesktop& operator=(const ScriptedDesktop&) = delete;

    // The window of the last popup, or null.
    ScriptedPopupWindow* window() const { return windows.empty() ? nullptr : windows.back().get(); }

    std::vector<NSRect> screens;
    bool refuse = false;  // the desktop cannot show a popup
    // Reports made while the window is still being made.
    std::function<void(PopupTextEvents&)> whileMaking;
    std::vector<std::unique_ptr<ScriptedPopupWindow>> windows;
};
