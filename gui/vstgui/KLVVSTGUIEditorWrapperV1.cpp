#include "KLVVSTGUIEditorWrapperV1.h"

#include "CKLVBitmap.h"
#include "CKLVBitmapWrapper.h"
#include "CKLVViewContainerWrapper.h"
#include "KLVBaseEditor.h"
#include "KLVFrame.h"
#include "KLVFrameLevelContainer.h"
#include "KLVGlobalOptions.h"
#include "KLVGuiGlobals.h"
#include "KLVParameterTable.h"
#include "KLVTypeConversion.h"

#include <cmath>

namespace Veltrane {

namespace {

// The hint's box at the pointer, handed to the platform's tooltip.
constexpr double kTooltipWidth = 25;
constexpr double kTooltipHeight = 15;

// How far the pointer may drift between two ticks and still rest.
constexpr double kRestingDrift = 1.0;

}  // namespace

KLVVSTGUIEditorWrapperV1::KLVVSTGUIEditorWrapperV1(void* controller, Steinberg::ViewRect* size)
    : VSTGUIEditor(controller, size)
{
    productEditor = createEditor(this);
}

KLVVSTGUIEditorWrapperV1::~KLVVSTGUIEditorWrapperV1()
{
    timer->stop();
    if (frame)
        KLVVSTGUIEditorWrapperV1::close();
    delete productEditor;
}

KLVFrame* KLVVSTGUIEditorWrapperV1::editorFrame() const
{
    // Every frame of this editor is made by openFrame.
    return static_cast<KLVFrame*>(frame);
}

bool KLVVSTGUIEditorWrapperV1::open(void* parent, const VSTGUI::PlatformType& type)
{
    return openFrame(parent, type, 0);
}

bool KLVVSTGUIEditorWrapperV1::openFrame(void* parent, const VSTGUI::PlatformType& type, double stripHeight)
{
    // A second open would leave the first frame embedded, with its views.
    if (frame)
        close();
    if (!productEditor)
        return false;

    const KLVRect& panel = productEditor->rect;
    const VSTGUI::CRect frameRect(panel.left, panel.top, panel.right, panel.bottom + stripHeight);
    const VSTGUI::CRect rootRect(panel.left, panel.top + stripHeight, panel.right, panel.bottom + stripHeight);

    auto* newFrame = new KLVFrame(frameRect, this);
    newFrame->setBackgroundColor(toCColor(gFrameBackgroundColor));
    if (!newFrame->open(parent, type)) {
        newFrame->close();
        return false;
    }
    frame = newFrame;
    hintTicks = 0;

    rootContainer = new VSTGUI::CViewContainer(rootRect);
    rootContainer->setViewSize(rootRect, true);
    rootContainer->setMouseableArea(rootRect);
    frame->addView(rootContainer);

    productEditor->open();
    editorRect = frameRect;
    editorRect.normalize();
    return true;
}

void KLVVSTGUIEditorWrapperV1::close()
{
    if (productEditor)
        productEditor->close();
    hideTooltip();
    hintTicks = 0;
    hintView = nullptr;
    if (frame) {
        VSTGUI::CFrame* closing = frame;
        frame = nullptr;
        rootContainer = nullptr;
        // Detaches the platform frame and lets go of this editor also when
        // someone else still holds the frame.
        closing->close();
    }
    containerWrappers.clear();
    mouseInside = false;
}

void KLVVSTGUIEditorWrapperV1::setBackground(int32_t resourceId)
{
    if (!frame)
        return;
    frame->setBackgroundColor(toCColor(gFrameBackgroundColor));
    if (!rootContainer)
        return;
    auto* bitmap = new CKLVBitmap(resourceId);
    rootContainer->setBackground(bitmap);
    bitmap->forget();
}

void KLVVSTGUIEditorWrapperV1::addView(KLVViewContainer* container)
{
    if (!frame || !rootContainer || !container)
        return;
    if (VSTGUI::CViewContainer* view = static_cast<CKLVViewContainerWrapper*>(container)->getContainer())
        rootContainer->addView(view);
}

void KLVVSTGUIEditorWrapperV1::removeView(KLVViewContainer* container)
{
    if (!frame || !rootContainer || !container)
        return;
    // The wrapper keeps the container's reference.
    if (VSTGUI::CViewContainer* view = static_cast<CKLVViewContainerWrapper*>(container)->getContainer())
        rootContainer->removeView(view, false);
}

KLVViewContainer* KLVVSTGUIEditorWrapperV1::createViewContainer(const KLVRect& rect)
{
    return makeViewContainer(rect, false);
}

KLVViewContainer* KLVVSTGUIEditorWrapperV1::makeViewContainer(const KLVRect& rect, bool frameLevel)
{
    if (!frame)
        return nullptr;
    const VSTGUI::CRect area = toCRect(rect);
    auto* container = frameLevel ? new KLVFrameLevelContainer(area) : new VSTGUI::CViewContainer(area);
    container->setViewSize(area, true);
    container->setMouseableArea(area);
    containerWrappers.push_back(std::make_unique<CKLVViewContainerWrapper>(container, this, frameLevel));
    return containerWrappers.back().get();
}

KLVBitmap* KLVVSTGUIEditorWrapperV1::createBitmap(int32_t resourceId, int32_t kind)
{
    if (kind != 0)
        return nullptr;
    return new CKLVBitmapWrapper(resourceId == -1 ? nullptr : new CKLVBitmap(resourceId));
}

void KLVVSTGUIEditorWrapperV1::getMouseLocation(KLVPoint& out)
{
    out = {mousePoint.x * mouseScale, mousePoint.y * mouseScale};
}

int32_t KLVVSTGUIEditorWrapperV1::getMouseButtons()
{
    return mouseInside ? mouseButtons & kButtonWordMask : 0;
}

void KLVVSTGUIEditorWrapperV1::setKnobMode(int32_t mode)
{
    gKnobMode = mode;
}

void KLVVSTGUIEditorWrapperV1::setParameterFromGUI(int32_t /*index*/, double /*value*/) {}

void KLVVSTGUIEditorWrapperV1::resizeEditor(int32_t /*width*/, int32_t /*height*/) {}

void KLVVSTGUIEditorWrapperV1::reportParameterMouseDown(int32_t /*tag*/, const int32_t& /*buttons*/) {}

void KLVVSTGUIEditorWrapperV1::valueChanged(VSTGUI::CControl* control)
{
    if (control && productEditor)
        productEditor->valueChanged(control->getTag(), double(control->getValue()));
}

void KLVVSTGUIEditorWrapperV1::parameterChanged(int32_t index, double value)
{
    if (productEditor)
        productEditor->parameterChanged(index, value);
}

void KLVVSTGUIEditorWrapperV1::setPresetManager(KLVPresetManager* /*manager*/) {}

double KLVVSTGUIEditorWrapperV1::getZoom()
{
    return 1.0;
}

void KLVVSTGUIEditorWrapperV1::idle()
{
    if (!frame)
        return;
    mouseInside = editorFrame()->isMouseInside();
    // Where the pointer is now, not where the last event had it.
    if (VSTGUI::CPoint now; frame->getCurrentMouseLocation(now))
        mousePoint = now;
    mouseButtons = frame->getCurrentMouseButtons().getButtonState();
    if (productEditor)
        productEditor->idle();
    // Another editor of this bundle may have switched the hints; the preset
    // bar hears of it here and sets hintsEnabled.
    if (hintsEnabled != gOptionHints)
        parameterChanged(kParamIdHints, double(gOptionHints));
    trackHint();
}

bool KLVVSTGUIEditorWrapperV1::pointerMoving() const
{
    // A drag with one of the two main buttons counts as moving; a chord, or
    // the middle button, does not.
    const int32_t pressed = mouseButtons & VSTGUI::kMouseButtonsMask;
    return pressed == VSTGUI::kLButton || pressed == VSTGUI::kRButton ||
           std::fabs(mousePoint.x - lastMousePoint.x) > kRestingDrift ||
           std::fabs(mousePoint.y - lastMousePoint.y) > kRestingDrift;
}

void KLVVSTGUIEditorWrapperV1::trackHint()
{
    VSTGUI::CView* view = nullptr;
    if (!hintsEnabled || !mouseInside) {
        hideTooltip();
        hintTicks = 0;
    } else {
        view = frame->getViewAt(mousePoint, VSTGUI::GetViewOptions(VSTGUI::GetViewOptions::kDeep));
        if (pointerMoving() || view != hintView) {
            hideTooltip();
            hintTicks = 0;
        } else if (!tooltipShown && ++hintTicks >= hintDelayTicks) {
            // Once per rest, whether or not the view has a text.
            tooltipShown = true;
            if (view)
                showHint(view);
        }
    }
    hintView = view;
    lastMousePoint = mousePoint;
}

void KLVVSTGUIEditorWrapperV1::showHint(VSTGUI::CView* view)
{
    uint32_t size = 0;
    if (!view->getAttributeSize(VSTGUI::kCViewTooltipAttribute, size))
        return;
    // One zero more than the attribute holds, so that the text ends.
    std::vector<char> text(size_t(size) + 1, 0);
    uint32_t read = 0;
    if (!view->getAttribute(VSTGUI::kCViewTooltipAttribute, size, text.data(), read) || !text[0])
        return;
    if (VSTGUI::IPlatformFrame* platform = frame->getPlatformFrame())
        platform->showTooltip(
            VSTGUI::CRect(mousePoint.x, mousePoint.y, mousePoint.x + kTooltipWidth, mousePoint.y + kTooltipHeight),
            text.data());
}

void KLVVSTGUIEditorWrapperV1::hideTooltip()
{
    if (!tooltipShown)
        return;
    if (frame && frame->getPlatformFrame())
        frame->getPlatformFrame()->hideTooltip();
    tooltipShown = false;
}

}  // namespace Veltrane
