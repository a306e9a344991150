#include "CKLVViewContainerWrapper.h"

#include "CControl.h"
#include "CKLVBaseControlWrapper.h"
#include "CKLVBitmap.h"
#include "KLVBaseControl.h"
#include "KLVTypeConversion.h"

namespace Veltrane {

namespace {

bool hasTwinKind(int32_t kind)
{
    return kind >= 1 && kind <= 13;
}

bool isGenericKind(int32_t kind)
{
    return hasTwinKind(kind) && kind != kKindTextLabel && kind != kKindTextEdit && kind != kKindOptionMenu;
}

}  // namespace

VSTGUI::CView* twinViewOf(KLVBaseControl* control)
{
    if (!control || !control->engineView || !hasTwinKind(control->kind))
        return nullptr;
    return dynamic_cast<VSTGUI::CView*>(control->engineView);
}

CKLVViewContainerWrapper::CKLVViewContainerWrapper(VSTGUI::CViewContainer* container,
                                                   VSTGUI::IControlListener* listener, bool frameLevel)
    : frameLevel(frameLevel), container(container), listener(listener)
{
    if (container)
        container->registerViewListener(this);
}

CKLVViewContainerWrapper::~CKLVViewContainerWrapper()
{
    if (container) {
        container->unregisterViewListener(this);
        if (!container->getParentView())
            container->forget();
    }
    if (parking)
        parking->forget();
}

void CKLVViewContainerWrapper::viewWillDelete(VSTGUI::CView* view)
{
    if (view == container)
        container = nullptr;
}

VSTGUI::CViewContainer* CKLVViewContainerWrapper::parkingContainer()
{
    if (!parking)
        parking = new VSTGUI::CViewContainer(VSTGUI::CRect());
    return parking;
}

void CKLVViewContainerWrapper::setViewSize(const KLVRect& rect)
{
    if (!container)
        return;
    container->setViewSize(toCRect(rect), true);
    container->setMouseableArea(toCRect(rect));
    container->setDirty(true);
}

void CKLVViewContainerWrapper::setBackground(int32_t resourceId)
{
    auto* bitmap = new CKLVBitmap(resourceId);
    if (container)
        container->setBackground(bitmap);
    bitmap->forget();
}

void CKLVViewContainerWrapper::setBackgroundColor(const KLVColor& color)
{
    if (container)
        container->setBackgroundColor(toCColor(color));
}

void CKLVViewContainerWrapper::setAlphaValue(float alpha)
{
    if (container)
        container->setAlphaValue(alpha);
}

void CKLVViewContainerWrapper::setMouseEnabled(bool enabled)
{
    if (container)
        container->setMouseEnabled(enabled);
}

bool CKLVViewContainerWrapper::isAttached()
{
    return container && container->isAttached();
}

bool CKLVViewContainerWrapper::addView(KLVBaseControl* control)
{
    if (!control || !container)
        return false;
    if (!control->engineView) {
        createControlWrapper(control);
        return true;
    }
    // Shown again with its twin. The toolkit container leaves a twin that is
    // already inside where it is, and moves one from another container.
    if (VSTGUI::CView* twin = twinViewOf(control))
        container->addView(twin);
    return true;
}

bool CKLVViewContainerWrapper::removeView(KLVBaseControl* control)
{
    if (!control || !container)
        return false;
    VSTGUI::CView* twin = twinViewOf(control);
    if (!twin)
        return false;
    if (container->removeView(twin, false))
        parkingContainer()->addView(twin);
    return true;
}

int32_t CKLVViewContainerWrapper::getTagAt(const KLVPoint& point, bool deep)
{
    if (!container)
        return -1;
    VSTGUI::CView* view = container->getViewAt(
        toCPoint(point), VSTGUI::GetViewOptions(deep ? VSTGUI::GetViewOptions::kDeep : VSTGUI::GetViewOptions::kNone));
    // A view that is not a control (a nested container) has no tag.
    auto* control = dynamic_cast<VSTGUI::CControl*>(view);
    return control ? control->getTag() : -1;
}

void CKLVViewContainerWrapper::createControlWrapper(KLVBaseControl* control)
{
    if (!control || !container || !isGenericKind(control->kind))
        return;  // the text label, text edit and option menu views make their own twins
    auto* twin = new CKLVBaseControlWrapper(toCRect(control->rect), listener, control->tag);
    twin->takeControl(control);
    control->engineView = twin;
    container->addView(twin);
    if (control->tooltip)
        twin->setTooltip(control->tooltip);
}

}  // namespace Veltrane
