/*
 * Reports and redraws through the control's twin, and picks a frame by moving the source offset
 * down the image.
 */
#include "KLVFilmstripControls.h"

#include "KLVBaseControl.h"
#include "KLVDrawContext.h"
#include "KLVEngineView.h"

void notifyValueChange(KLVBaseControl& control)
{
    if (control.engineView)
        control.engineView->valueChanged();
    // The control must survive valueChanged, because engineView is read from it again.
    if (control.engineView)
        control.engineView->setDirty();
}

void drawFilmstripFrame(KLVBaseControl& control, KLVDrawContext* context, double frameTop)
{
    if (control.bitmap && context)
        context->drawBitmap(control.bitmap, control.rect, {0, frameTop}, 1.0f);
    control.setDirty();
}
