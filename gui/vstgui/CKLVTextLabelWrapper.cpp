/*
 * Draws a label's text, taking the truncated form unless it is empty, then clears the dirty mark;
 * on destruction the control goes to releaseTwinControl.
 */
#include "CKLVTextLabelWrapper.h"

#include "KLVTextLabel.h"

namespace Veltrane {

CKLVTextLabelWrapper::CKLVTextLabelWrapper(const VSTGUI::CRect& size) : KLVTextTwinView(size, nullptr, nullptr, 0) {}

CKLVTextLabelWrapper::~CKLVTextLabelWrapper()
{
    releaseTwinControl(control);
}

void CKLVTextLabelWrapper::draw(VSTGUI::CDrawContext* context)
{
    const char* shown = *getTruncatedText() ? getTruncatedText() : getText();
    drawPlatformText(context, shown, getViewSize());
    CKLVTextLabel::setDirty(false);
}

}  // namespace Veltrane
