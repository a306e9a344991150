/*
 * Carries out the twins' tooltip and resize requests on their toolkit view.
 */
#include "KLVTwinViews.h"

#include "KLVTypeConversion.h"

#include <cstring>

namespace Veltrane {

void setTwinTooltip(VSTGUI::CView& view, const char* text)
{
    // The extra byte is the terminating zero: "Gain" takes 5 bytes.
    if (text)
        view.setAttribute(VSTGUI::kCViewTooltipAttribute, uint32_t(std::strlen(text) + 1), text);
}

void setTwinViewSize(VSTGUI::CView& view, const KLVRect& rect)
{
    view.setMouseableArea(toCRect(rect));
    view.setViewSize(toCRect(rect), true);
}

}  // namespace Veltrane
