/*
 * Answers an editor's calls on the window area it was opened in and writes its requests into a
 * window record held by reference.
 */
#include "AAXHostViewContainer.h"

#include "AAX_IEffectParameters.h"

#include <cmath>

void* AAXHostViewContainer::GetPtr()
{
    return parent.type == kAAXViewContainerHeadless ? static_cast<void*>(&window) : parent.nativeView;
}

AAX_Result AAXHostViewContainer::SetViewSize(const AAX_Point& size)
{
    // Recorded before the check, so a refused size still appears here while window.size keeps the
    // last accepted one.
    window.sizeRequests.push_back(size);
    // The threshold is 1, so 0.5 is refused; NaN and infinity fail isfinite.
    auto drawable = [](float side) { return std::isfinite(side) && side >= 1.0f; };
    if (!drawable(size.vert) || !drawable(size.horz))
        return kAAXErrorInvalidViewSize;
    window.size = size;
    return kAAXSuccess;
}

AAX_Result AAXHostViewContainer::HandleParameterMouseDown(AAX_CParamID identifier, uint32_t modifiers)
{
    if (!identifier)
        return kAAXErrorUnknownParameter;
    window.mouseDowns.push_back({identifier, modifiers});
    // The value is discarded; only the result of the lookup matters.
    double value = 0.0;
    return parameters.GetParameterNormalizedValue(identifier, &value) == kAAXSuccess ? kAAXSuccess
                                                                                      : kAAXErrorUnknownParameter;
}

AAX_Result AAXHostViewContainer::SetHeadlessView(AAX_IHeadlessView* view)
{
    // A window shows itself; only a headless area needs the view.
    if (view && parent.type != kAAXViewContainerHeadless)
        return kAAXErrorMissingObject;
    // Null passes for every container type and ends the loan.
    lentView = view;
    return kAAXSuccess;
}
