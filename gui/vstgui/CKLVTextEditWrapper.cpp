/*
 * Connects the popup-editing view to the engine's text-edit control. When an edit ends, the view's
 * valueChanged arrives in commitEditedText, which updates the control and then tells the listener;
 * the engine's own valueChanged arrives in reportChange, which only tells the listener.
 */
#include "CKLVTextEditWrapper.h"

#include "KLVTextEdit.h"

#include <string>

namespace Veltrane {

CKLVTextEditWrapper::CKLVTextEditWrapper(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag)
    : KLVTextTwinView(size, listener, tag, nullptr, nullptr, 0, false)
{
}

CKLVTextEditWrapper::~CKLVTextEditWrapper()
{
    releaseTwinControl(control);
}

void CKLVTextEditWrapper::draw(VSTGUI::CDrawContext* context)
{
    CKLVTextEdit::draw(context);
    CKLVTextEdit::setDirty(false);
}

void CKLVTextEditWrapper::startEditing()
{
    // The position has no effect: onMouseDown ignores both of its arguments.
    VSTGUI::CPoint where(0, 0);
    CKLVTextEdit::onMouseDown(where, VSTGUI::CButtonState(VSTGUI::kLButton));
}

void CKLVTextEditWrapper::setEditFontColor(const KLVColor& color)
{
    CKLVTextEdit::setEditFontColor(toCColor(color));
}

void CKLVTextEditWrapper::setSelectionTextColor(const KLVColor& color)
{
    CKLVTextEdit::setSelectionTextColor(toCColor(color));
}

void CKLVTextEditWrapper::setSelectionBackColor(const KLVColor& color)
{
    CKLVTextEdit::setSelectionBackColor(toCColor(color));
}

void CKLVTextEditWrapper::setCaretColor(const KLVColor& color)
{
    CKLVTextEdit::setCaretColor(toCColor(color));
}

void CKLVTextEditWrapper::commitEditedText()
{
    if (control) {
        control->editCancelled = wasEditCancelled();
        // A cancel leaves both of the control's texts as they were.
        if (!control->editCancelled) {
            // A copy, so the text stays valid even if setText changes this view's own text.
            const std::string committed = getText();
            control->setText(committed.c_str());
        }
    }
    // Comes last, so the listener finds the control up to date. Naming CControl bypasses the
    // overrider that calls this method, which would otherwise recurse.
    VSTGUI::CControl::valueChanged();
}

void CKLVTextEditWrapper::reportChange()
{
    VSTGUI::CControl::valueChanged();
}

}  // namespace Veltrane
