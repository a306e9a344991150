/*
 * Lets the text tests run without a real desktop. ScriptedDesktop installs the popup maker and the
 * screen source, hands out ScriptedPopupWindow objects and keeps them. A test types or clicks
 * through such a window, which passes its reports to the popup's PopupTextEvents until it is
 * closed. ZoomingEditor writes down edits in the order they arrive, and SharedTextFont supplies
 * the default font.
 */
#include "TextFixture.h"

#include "CControl.h"
#include "KLVEngineModule.h"
#include "KLVGuiGlobals.h"
#include "KLVResource.h"

#include <gtest/gtest.h>

SharedTextFont::SharedTextFont()
{
    // Only the object that made the font releases it, so a second one nested inside the first
    // leaves it alone.
    if (!gFontArial12) {
        gFontArial12 = createFont("Arial", 0, 12);
        made = true;
    }
}

SharedTextFont::~SharedTextFont()
{
    if (made) {
        gFontArial12->forget();
        gFontArial12 = nullptr;
    }
}

void ZoomingEditor::valueChanged(VSTGUI::CControl* control)
{
    TestEditor::valueChanged(control);
    notes.push_back("change " + std::to_string(control->getTag()));
    if (onChange)
        onChange(control);
}

void ZoomingEditor::controlBeginEdit(VSTGUI::CControl* control)
{
    notes.push_back("begin " + std::to_string(control->getTag()));
}

void ZoomingEditor::controlEndEdit(VSTGUI::CControl* control)
{
    notes.push_back("end " + std::to_string(control->getTag()));
}

void ScriptedPopupWindow::update(const PopupTextFieldLook& newLook, const PopupTextFieldState& newState)
{
    EXPECT_EQ(closes, 0) << "a closed window is not drawn";
    look = newLook;
    state = newState;
    ++updates;
}

void ScriptedPopupWindow::close()
{
    ++closes;
    EXPECT_EQ(closes, 1) << "a popup window is closed once";
    // events is still set here, so the focus loss arrives in the middle of closing. It is cleared
    // afterwards, and later reports go nowhere.
    if (reportFocusLossOnClose && events)
        events->resignMain();
    events = nullptr;
}

void ScriptedPopupWindow::type(const char* text)
{
    for (const char* c = text; *c; ++c)
        key({*c, VSTGUI::VKEY_NONE, 0});
}

void ScriptedPopupWindow::key(const VSTGUI::VstKeyCode& code)
{
    if (events)
        events->keyDown(code);
}

void ScriptedPopupWindow::press(uint8_t virtualKey, uint8_t modifier)
{
    key({0, virtualKey, modifier});
}

void ScriptedPopupWindow::paste(const char* text)
{
    if (events)
        events->insertText(text);
}

void ScriptedPopupWindow::click(const NSPoint& where)
{
    if (events)
        events->mouseDown(where);
}

void ScriptedPopupWindow::clickGuard(size_t guard)
{
    if (events)
        events->guardMouseDown(guard);
}

void ScriptedPopupWindow::loseFocus()
{
    if (events)
        events->resignMain();
}

ScriptedDesktop::ScriptedDesktop(std::vector<NSRect> screenList) : screens(std::move(screenList))
{
    // Reads screens at each call, so a test may change the list later. Both hooks capture this, so
    // the destructor has to remove them.
    NSScreen::setScreenListProvider([this] { return screens; });
    setPopupTextWindowMaker([this](const PopupTextRequest& request, PopupTextEvents& events) -> PopupTextWindow* {
        if (refuse)
            return nullptr;
        windows.push_back(std::make_unique<ScriptedPopupWindow>(request, events));
        // The window is already stored, so window() finds it even from within this callback.
        if (whileMaking)
            whileMaking(events);
        return windows.back().get();
    });
}

ScriptedDesktop::~ScriptedDesktop()
{
    setPopupTextWindowMaker(nullptr);
    NSScreen::setScreenListProvider(nullptr);
}
