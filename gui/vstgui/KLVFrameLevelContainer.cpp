/*
 * Lets the toolkit container offer presses and wheel turns to its views first, then reports them
 * as handled whatever the outcome.
 */
#include "KLVFrameLevelContainer.h"

namespace Veltrane {

VSTGUI::CMouseEventResult KLVFrameLevelContainer::onMouseDown(VSTGUI::CPoint& where,
                                                              const VSTGUI::CButtonState& buttons)
{
    // The container is asked only for presses on its area.
    const VSTGUI::CMouseEventResult result = CViewContainer::onMouseDown(where, buttons);
    // A handled press keeps its result, so move and release events still follow; any other result
    // ends the press here.
    return result == VSTGUI::kMouseEventHandled ? result : VSTGUI::kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

bool KLVFrameLevelContainer::onWheel(const VSTGUI::CPoint& where, const float& distance,
                                     const VSTGUI::CButtonState& buttons)
{
    CViewContainer::onWheel(where, distance, buttons);
    return true;
}

}  // namespace Veltrane
