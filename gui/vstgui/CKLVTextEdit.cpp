/*
 * Draws a text view and leaves the editing to a popup window. A click runs openSystemBox, which
 * marks the view as editing, picks a screen, works out the field and the font and opens the popup;
 * without a screen it goes straight to finishEditing. That method stores a committed text, notes
 * whether the edit was cancelled and reports through valueChanged. The editing flag spans this
 * path: it keeps draw from painting the text and a second popup from opening. Wheel steps take no
 * part in it and report to the listener directly.
 */
#include "CKLVTextEdit.h"

#include "CBitmap.h"
#include "CFrame.h"
#include "CKLVTextEditGeometry.h"
#include "KLVEditorAccess.h"
#include "KLVSystemBoxWindow.h"
#include "NSScreen.h"

#include <algorithm>
#include <cmath>

using namespace VSTGUI;

CKLVTextEdit::CKLVTextEdit(const CRect& size, IControlListener* listener, int32_t tag, const char* text,
                           CBitmap* background, int32_t style, bool useSystemFont)
    : CTextEdit(size, listener, tag, text, background, style), useSystemFont(useSystemFont)
{
}

CKLVTextEdit::~CKLVTextEdit()
{
    if (systemBox)
        systemBox->viewWillGo();
}

void CKLVTextEdit::draw(CDrawContext* context)
{
    if (!noBackground) {
        context->setFillColor(backColor);
        context->drawRect(getViewSize(), kDrawFilled);
    }
    CBitmap* image = getDisabledBackground() && !getMouseEnabled() ? getDisabledBackground() : getBackground();
    if (image)
        drawBack(context, image);
    if (!editing) {
        const char* shown = *getTruncatedText() ? getTruncatedText() : getText();
        drawPlatformText(context, shown, getViewSize());
    }
    setDirty(false);
}

CMouseEventResult CKLVTextEdit::onMouseDown(CPoint&, const CButtonState&)
{
    // A popup that cannot open reports its end at once, and the listener
    // may let the view go while it hears of it.
    remember();
    openSystemBox();
    invalid();
    forget();
    return kMouseEventHandled;
}

bool CKLVTextEdit::onWheel(const CPoint&, const float& distance, const CButtonState&)
{
    const double stepCount = double(steps - 1);
    if (distance > 0.1f)
        value = float(double(value) + 1.0 / stepCount);
    else if (distance < -0.1f)
        value = float(double(value) - 1.0 / stepCount);
    const float scale = float(stepCount);
    // Snaps to the nearest step: with 5 steps, 0.3 plus 0.25 is 0.55, and trunc(4 * 0.55 + 0.5) /
    // 4 gives 0.5. A turn within 0.1 adds no step but is still snapped and reported.
    value = std::trunc(scale * value + 0.5f) / scale;
    bounceValue();
    beginEdit();
    // To the listener itself: the wheel's step is no text to commit.
    VSTGUI::CControl::valueChanged();
    endEdit();
    return true;
}

bool CKLVTextEdit::onWheel(const CPoint& where, const CMouseWheelAxis&, const float& distance,
                           const CButtonState& buttons)
{
    return onWheel(where, distance, buttons);
}

void CKLVTextEdit::setValue(float newValue)
{
    CTextEdit::setValue(newValue);
    char text[256];
    valueToText(value, text);
    setText(text);
}

void CKLVTextEdit::setBackColor(const CColor& color)
{
    CTextEdit::setBackColor(color);
    noBackground = false;
}

bool CKLVTextEdit::isEditing()
{
    return editing;
}

void CKLVTextEdit::setEditFontColor(const CColor& color)
{
    hasEditFontColor = true;
    editFontColor = color;
}

void CKLVTextEdit::setSelectionTextColor(const CColor& color)
{
    hasSelectionTextColor = true;
    selectionTextColor = color;
}

void CKLVTextEdit::setSelectionBackColor(const CColor& color)
{
    hasSelectionBackColor = true;
    selectionBackColor = color;
}

void CKLVTextEdit::setCaretColor(const CColor& color)
{
    hasCaretColor = true;
    caretColor = color;
}

void CKLVTextEdit::setFontWeight(float weight)
{
    fontWeight = weight;
}

void CKLVTextEdit::setEditOffset(double x, double y)
{
    editOffset = CPoint(x, y);
}

void CKLVTextEdit::setSteps(int64_t count)
{
    // At least 2, because onWheel divides by steps - 1.
    steps = count > 1 ? count : 2;
}

void CKLVTextEdit::openSystemBox()
{
    const double zoom = Veltrane::zoomOfListener(getListener());
    const CFontDesc* viewFont = getFont();
    popupFontSize = viewFont->getSize() * zoom;
    if (editing)
        return;
    // Set before the steps that can fail, since finishEditing clears it again.
    editing = true;
    setDirty(true);

    // Where the frame is on the screens, and which screen it is on.
    CFrame* frame = getFrame();
    IPlatformFrame* platform = frame ? frame->getPlatformFrame() : nullptr;
    CPoint globalPosition;
    CRect frameSize;
    std::optional<Veltrane::KLVPopupScreen> screen;
    if (platform && platform->getGlobalPosition(globalPosition) && platform->getSize(frameSize))
        screen = Veltrane::choosePopupScreen(NSScreen::screenFrames(), globalPosition, frameSize);
    if (!screen) {
        finishEditing(nullptr);
        return;
    }

    CPoint topLeft = getViewSize().getTopLeft();
    localToFrame(topLeft);
    // A view 20 high at y 10, with font size 12, zoom 2 and no offset, gives a field at y 2 * (10
    // + 1.5) = 23 that is 2 * 17 = 34 high.
    const NSRect fieldRect = Veltrane::popupFieldRect(topLeft, editOffset, getViewSize().getWidth(),
                                                      getViewSize().getHeight(), viewFont->getSize(), zoom);
    const NSPoint frameTopLeft = Veltrane::frameTopLeftInWindow(globalPosition, screen->origin);
    // The weight is a small whole number on the font manager's scale.
    const int32_t weight = std::isfinite(fontWeight) ? int32_t(std::clamp(fontWeight, -100.0f, 100.0f)) : 5;
    const std::optional<NSFont> font =
        useSystemFont ? NSFont::fontWithName("Helvetica", popupFontSize)
                      : NSFontManager::fontWithFamily(viewFont->getName(), Veltrane::popupFontTraits(viewFont->getStyle()),
                                                      weight, popupFontSize);
    KLV_TsRn_0x010900_SystemBoxWindow::open(*this, screen->frame, fieldRect, frameTopLeft, font);
}

void CKLVTextEdit::finishEditing(const char* committedText)
{
    remember();
    if (committedText)
        setText(committedText);
    setDirty(true);
    // Text and flag must both be in place before valueChanged, whose overrider may read them to
    // tell a commit from a cancel.
    editCancelled = committedText == nullptr;
    beginEdit();
    valueChanged();
    endEdit();
    // Cleared only after the report, so a listener that calls openSystemBox during it opens no
    // second popup.
    editing = false;
    forget();
}
