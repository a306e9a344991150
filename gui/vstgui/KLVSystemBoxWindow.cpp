/*
 * Runs one popup text edit, from building the field and desktop window to handing the result back
 * to the view. open calls the setup steps in order, because the font, colour and window steps read
 * the view pointer and the field made before them. After that, input arrives through the desktop's
 * event handlers, and changes in the field go back to the window through fieldChanged. Confirm and
 * cancel meet in end, while viewWillGo skips the report; both finish in teardown. The ended flag
 * and the busyDepth count decide when the popup deletes itself.
 */
#include "KLVSystemBoxWindow.h"

#include "CKLVTextEdit.h"
#include "NSScreen.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

NSColor calibrated(const VSTGUI::CColor& color)
{
    // The floating-point divisor matters: 51 becomes 0.2, where an integer division would give 0
    // for every channel below 255.
    return NSColor::colorWithCalibratedRed(color.red / 255.0, color.green / 255.0, color.blue / 255.0,
                                           color.alpha / 255.0);
}

}  // namespace

bool KLV_TsRn_0x010900_MyTextField::performKeyEquivalent(const VSTGUI::VstKeyCode& key)
{
    if (!(key.modifier & VSTGUI::MODIFIER_COMMAND))
        return false;
    // Without a popup as delegate, as after teardown, the cast gives null; the key still counts as
    // handled.
    if (auto* window = dynamic_cast<KLV_TsRn_0x010900_SystemBoxWindow*>(getDelegate()))
        window->mouseDown();
    return true;
}

KLV_TsRn_0x010900_SystemBoxWindow::Busy::~Busy()
{
    // Handlers nest: guardMouseDown counts 1, resignMain 2, confirmEditing 3. The popup ends at
    // depth 3 but is deleted only when guardMouseDown's own Busy brings the count back to 0.
    // Nothing may touch the popup after that.
    if (--window.busyDepth == 0 && window.ended)
        delete &window;
}

KLV_TsRn_0x010900_SystemBoxWindow::KLV_TsRn_0x010900_SystemBoxWindow(const NSRect& contentRect)
    : contentRect(contentRect)
{
}

KLV_TsRn_0x010900_SystemBoxWindow::~KLV_TsRn_0x010900_SystemBoxWindow() = default;

KLV_TsRn_0x010900_SystemBoxWindow* KLV_TsRn_0x010900_SystemBoxWindow::open(CKLVTextEdit& view,
                                                                           const NSRect& screenFrame,
                                                                           const NSRect& fieldRect,
                                                                           const NSPoint& topLeft,
                                                                           const std::optional<NSFont>& font)
{
    auto* popup = new KLV_TsRn_0x010900_SystemBoxWindow(screenFrame);
    // Stays null unless setup succeeds. If setUpWindow ends the popup, the closing brace below
    // releases Busy and deletes it, so popup must not be read after that scope.
    KLV_TsRn_0x010900_SystemBoxWindow* opened = nullptr;
    {
        Busy busy(*popup);
        popup->setVstPointer(&view);
        popup->setUpTextFieldwithRectAndTopLeft(fieldRect, topLeft);
        popup->setUpFont(font);
        popup->setUpDefaultFontColor();
        popup->setUpWindow();
        if (!popup->ended) {
            popup->setUpColors();
            opened = popup;
        }
    }
    return opened;
}

// Links both ways. end clears both pointers, whereas viewWillGo clears only the popup's.
void KLV_TsRn_0x010900_SystemBoxWindow::setVstPointer(CKLVTextEdit* view)
{
    pCKLVTextEdit = view;
    if (view)
        view->systemBox = this;
}

// Example: with t at (0, 800), a field at x 10, y 20, 100 wide and 30 high gets its lower edge at
// 800 - 20 - 30 = 750, so its frame is (10, 750, 100, 30).
void KLV_TsRn_0x010900_SystemBoxWindow::setUpTextFieldwithRectAndTopLeft(const NSRect& r, const NSPoint& t)
{
    // From the frame's top-left pixels to the window's bottom-left ones.
    textField = std::make_unique<KLV_TsRn_0x010900_MyTextField>(
        NSMakeRect(t.x + r.origin.x, t.y - r.origin.y - r.size.height, r.size.width, r.size.height));
    textField->setBezeled(false);
    textField->setDrawsBackground(false);
    textField->setEditable(true);
    textField->setSelectable(true);
    textField->setEnabled(true);
    textField->setDelegate(this);
    textField->setAlignment(NSTextAlignmentCenter);
    textField->setStringValue(pCKLVTextEdit ? pCKLVTextEdit->getText() : "");
    textField->setWraps(false);
    // Installed last, so the initial settings above cannot reach fieldChanged. It captures a bare
    // this, which teardown drops again.
    textField->setChangeHandler([this] { fieldChanged(); });
}

void KLV_TsRn_0x010900_SystemBoxWindow::setUpFont(const std::optional<NSFont>& font)
{
    textField->setFont(font);
}

void KLV_TsRn_0x010900_SystemBoxWindow::setUpDefaultFontColor()
{
    if (!pCKLVTextEdit)
        return;
    textField->setTextColor(calibrated(pCKLVTextEdit->hasEditFontColor ? pCKLVTextEdit->editFontColor
                                                                        : pCKLVTextEdit->getFontColor()));
}

void KLV_TsRn_0x010900_SystemBoxWindow::setUpWindow()
{
    // The guards first, so that the popup stands in front of them.
    setMultipleScreensProtection();
    level = 25;
    PopupTextRequest request;
    request.windowFrame = contentRect;
    request.fieldFrame = textField->frame();
    for (const auto& guard : guards) {
        if (guard)
            request.guardFrames.push_back(guard->frame());
    }
    request.windowLevel = level;
    if (pCKLVTextEdit && !pCKLVTextEdit->noBackground)
        request.backgroundColor = calibrated(pCKLVTextEdit->getBackColor());
    request.look = textField->look();
    request.state = textField->state();
    PopupTextWindow* window = makePopupTextWindow(request, *this);
    // A callback may have run teardown while desktopWindow was still null, so the new window has
    // to be closed here.
    if (ended) {
        // The desktop reported an end while it was still making the window.
        if (window)
            window->close();
        return;
    }
    desktopWindow = window;
    if (!desktopWindow) {
        // open still holds a Busy, so the popup survives this cancel until setup has returned.
        cancelEditing();
        return;
    }
    // Set only now, so a loss of focus reported while the window is being made does not confirm.
    observingResignMain = true;
}

void KLV_TsRn_0x010900_SystemBoxWindow::setUpColors()
{
    if (!pCKLVTextEdit)
        return;
    const CKLVTextEdit& view = *pCKLVTextEdit;
    if (view.hasCaretColor)
        textField->setInsertionPointColor(calibrated(view.caretColor));
    // Starts from the field's current attributes, so a view that sets only one of the two
    // selection colours keeps the other as it was.
    NSTextField::SelectedTextAttributes attributes = textField->selectedTextAttributes();
    if (view.hasSelectionTextColor) {
        attributes.foregroundColor = calibrated(view.selectionTextColor);
        if (view.hasSelectionBackColor)
            attributes.backgroundColor = calibrated(view.selectionBackColor);
        textField->setSelectedTextAttributes(attributes);
    } else if (view.hasSelectionBackColor) {
        attributes.backgroundColor = calibrated(view.selectionBackColor);
        textField->setSelectedTextAttributes(attributes);
    }
}

void KLV_TsRn_0x010900_SystemBoxWindow::setMultipleScreensProtection()
{
    clearMultipleScreensProtection();
    const std::vector<NSRect> screens = NSScreen::screenFrames();
    if (screens.size() < 2)
        return;
    // Screens after the fourth get none; the popup's own screen gets one too,
    // behind the popup.
    for (size_t k = 0; k < std::min(screens.size(), guards.size()); ++k) {
        guards[k] = std::make_unique<KLV_TsRn_0x010900_ExtraBoxWindow>(screens[k]);
        guards[k]->setUpWindow();
    }
}

void KLV_TsRn_0x010900_SystemBoxWindow::clearMultipleScreensProtection()
{
    for (auto& guard : guards)
        guard.reset();
}

int32_t KLV_TsRn_0x010900_SystemBoxWindow::guardCount() const
{
    // Empty slots are not counted: one screen gives 0, two give 2, five give 4.
    return int32_t(std::count_if(guards.begin(), guards.end(), [](const auto& guard) { return guard != nullptr; }));
}

bool KLV_TsRn_0x010900_SystemBoxWindow::controlTextViewDoCommandBySelector(NSTextField*, const char* command)
{
    if (std::strcmp(command, "insertNewline:") == 0) {
        confirmEditing();
        return true;
    }
    if (std::strcmp(command, "cancelOperation:") == 0) {
        cancelEditing();
        return true;
    }
    // Any other command is reported as not handled.
    return false;
}

void KLV_TsRn_0x010900_SystemBoxWindow::confirmEditing()
{
    Busy busy(*this);
    if (!ended)
        end(textField->stringValue().c_str());
}

void KLV_TsRn_0x010900_SystemBoxWindow::cancelEditing()
{
    Busy busy(*this);
    if (!ended)
        end(nullptr);
}

void KLV_TsRn_0x010900_SystemBoxWindow::end(const char* committedText)
{
    // Set before anything is called, so a handler re-entered from finishEditing or close finds the
    // popup ended and cannot report a second time.
    ended = true;
    observingResignMain = false;
    // The copy keeps the text valid while the view's listener runs, whatever happens to the
    // caller's buffer.
    const std::string committed = committedText ? committedText : "";
    // The view is let go before it hears of the end: whatever its listener
    // does then, the popup no longer reaches it.
    if (CKLVTextEdit* view = pCKLVTextEdit) {
        pCKLVTextEdit = nullptr;
        view->systemBox = nullptr;
        // Tests the argument, not the copy: an emptied field commits an empty string, while a
        // cancel passes null.
        view->finishEditing(committedText ? committed.c_str() : nullptr);
    }
    teardown();
}

void KLV_TsRn_0x010900_SystemBoxWindow::viewWillGo()
{
    Busy busy(*this);
    if (ended)
        return;
    ended = true;
    observingResignMain = false;
    pCKLVTextEdit = nullptr;
    teardown();
}

void KLV_TsRn_0x010900_SystemBoxWindow::teardown()
{
    // The field stays allocated until the popup itself is released, since
    // this may run inside the field's own key handling.
    if (textField) {
        textField->setDelegate(nullptr);
        textField->setChangeHandler(nullptr);
    }
    clearMultipleScreensProtection();
    if (PopupTextWindow* window = desktopWindow) {
        // Cleared before close, so a call that comes back in during closing finds no window to
        // update or close again.
        desktopWindow = nullptr;
        window->close();
    }
}

void KLV_TsRn_0x010900_SystemBoxWindow::fieldChanged()
{
    // There is no window during early setup or after teardown. Changes made before it exists still
    // reach it, since setUpWindow reads the field's look and state into its request.
    if (desktopWindow)
        desktopWindow->update(textField->look(), textField->state());
}

void KLV_TsRn_0x010900_SystemBoxWindow::mouseDown()
{
    confirmEditing();
}

void KLV_TsRn_0x010900_SystemBoxWindow::keyDown(const VSTGUI::VstKeyCode& key)
{
    // The key may confirm or cancel from inside the field's own handling; this Busy keeps popup
    // and field alive until that call returns.
    Busy busy(*this);
    if (!ended)
        textField->keyDown(key);
}

void KLV_TsRn_0x010900_SystemBoxWindow::insertText(const char* utf8)
{
    Busy busy(*this);
    if (!ended)
        textField->insertText(utf8);
}

// The point must be in the window's bottom-left coordinates, the same as the field's frame.
void KLV_TsRn_0x010900_SystemBoxWindow::mouseDown(const NSPoint& where)
{
    Busy busy(*this);
    // A press inside the field is the field's own; beside it, it confirms.
    if (!ended && !NSPointInRect(where, textField->frame()))
        mouseDown();
}

void KLV_TsRn_0x010900_SystemBoxWindow::placeCaret(size_t offset, bool extend)
{
    Busy busy(*this);
    if (!ended)
        textField->placeCaret(offset, extend);
}

void KLV_TsRn_0x010900_SystemBoxWindow::selectWord(size_t offset)
{
    Busy busy(*this);
    if (!ended)
        textField->selectWord(offset);
}

void KLV_TsRn_0x010900_SystemBoxWindow::guardMouseDown(size_t guard)
{
    Busy busy(*this);
    // With two screens only slots 0 and 1 are filled, so a report for guard 2 or 3 is ignored, as
    // is any index past the array.
    if (ended || guard >= guards.size() || !guards[guard])
        return;
    guards[guard]->mouseDown();
    // The guard takes the focus.
    resignMain();
}

void KLV_TsRn_0x010900_SystemBoxWindow::resignMain()
{
    Busy busy(*this);
    // False until the window is up and again once the popup has ended, so a late focus report does
    // nothing.
    if (observingResignMain)
        confirmEditing();
}
