// A container that lies in the frame itself, above the root container: the
// preset bar and its drop-down panels. It takes every press and wheel turn
// on its area, whether one of its views wants it or not, so that nothing
// reaches the product editor's views that it covers.
#pragma once

#include "CViewContainer.h"

namespace Veltrane {

class KLVFrameLevelContainer : public VSTGUI::CViewContainer {
public:
    using CViewContainer::CViewContainer;

    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    bool onWheel(const VSTGUI::CPoint& where, const float& distance, const VSTGUI::CButtonState& buttons) override;
};

}  // namespace Veltrane
