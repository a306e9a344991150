// What the control twins do alike with their toolkit view and their control.
// A twin is one toolkit view that is at once its control's engine view;
// KLVTwinView gives it the engine view's operations that all twins share,
// KLVTextTwinView adds those of the two text twins.
#pragma once

#include "CKLVFontWrapper.h"
#include "CView.h"
#include "KLVBaseControl.h"
#include "KLVEngineView.h"
#include "KLVTypeConversion.h"

namespace Veltrane {

// The hover tooltip: the text and its terminating zero, replacing an earlier
// one; a null text keeps what is there.
void setTwinTooltip(VSTGUI::CView& view, const char* text);

// Moves and resizes the view; its mouse area follows.
void setTwinViewSize(VSTGUI::CView& view, const KLVRect& rect);

// The twin's end of its control: the control forgets its twin and is
// deleted, and the twin's pointer is cleared.
template <typename Control>
void releaseTwinControl(Control*& control)
{
    if (!control)
        return;
    control->engineView = nullptr;
    delete control;
    control = nullptr;
}

template <typename ToolkitView, typename EngineInterface>
class KLVTwinView : public ToolkitView, public EngineInterface {
public:
    using ToolkitView::ToolkitView;

    using ToolkitView::setDirty;
    void setDirty() override { ToolkitView::setDirty(true); }
    void setTooltip(const char* text) override { setTwinTooltip(*this, text); }
    // The view keeps the value within its range.
    using ToolkitView::setValue;
    void setValue(double value) override
    {
        ToolkitView::setValue(float(value));
        setDirty();
    }
    using ToolkitView::setViewSize;
    void setViewSize(const KLVRect& rect) override { setTwinViewSize(*this, rect); }
    bool isAttached() override { return ToolkitView::isAttached(); }
    // The text and menu views have no drawing of their own to offer.
    KLVOffscreenContext* createOffscreenContext(double, double) override { return nullptr; }
};

template <typename ToolkitView, typename EngineInterface = KLVEngineTextEdit>
class KLVTextTwinView : public KLVTwinView<ToolkitView, EngineInterface> {
public:
    using KLVTwinView<ToolkitView, EngineInterface>::KLVTwinView;

    using ToolkitView::setBackColor;
    void setBackColor(const KLVColor& color) override { ToolkitView::setBackColor(toCColor(color)); }
    void setText(const char* text) override
    {
        ToolkitView::setText(text);
        this->setDirty();
    }
    // The view takes a reference of its own to the font's description; a
    // font without one changes nothing.
    using ToolkitView::setFont;
    void setFont(KLVFont* font) override
    {
        if (VSTGUI::CFontDesc* description = toolkitFont(font))
            ToolkitView::setFont(description);
    }
    using ToolkitView::setFontColor;
    void setFontColor(const KLVColor& color) override { ToolkitView::setFontColor(toCColor(color)); }
};

}  // namespace Veltrane
