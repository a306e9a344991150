/*
 * Builds toolkit views for engine controls and forwards container settings to one toolkit
 * container. A control without a twin goes from addView to createControlWrapper, which picks the
 * twin by kind, links the two through takeControl and engineView, and adds the twin. Later calls
 * find it again through twinViewOf. A removed twin moves to a hidden parking container, from which
 * addView can fetch it back. The container pointer turns null when the toolkit deletes the
 * container, so the operations check it before use.
 */
#include "CKLVViewContainerWrapper.h"

#include "CControl.h"
#include "CKLVBaseControlWrapper.h"
#include "CKLVBitmap.h"
#include "CKLVBitmapWrapper.h"
#include "CKLVOptionMenuWrapper.h"
#include "CKLVTextEditWrapper.h"
#include "CKLVTextLabelWrapper.h"
#include "KLVBaseControl.h"
#include "KLVOptionMenu.h"
#include "KLVTextEdit.h"
#include "KLVTextLabel.h"
#include "KLVTypeConversion.h"

#include <utility>

namespace Veltrane {

namespace {

bool hasTwinKind(int32_t kind)
{
    return kind >= 1 && kind <= 13;
}

}  // namespace

VSTGUI::CView* twinViewOf(KLVBaseControl* control)
{
    // The kind is checked before the cast. engineView points to the engine side of the twin and
    // the result to its toolkit side, two unrelated bases of one object, so the cast has to be a
    // dynamic_cast.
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
        // Unregistering comes first, so that the forget below cannot call viewWillDelete on a
        // wrapper that is being destroyed. A container with a parent is left alone because the
        // parent holds its reference; without one, the creation reference is given back here.
        container->unregisterViewListener(this);
        if (!container->getParentView())
            container->forget();
    }
    if (parking)
        parking->forget();
}

void CKLVViewContainerWrapper::viewWillDelete(VSTGUI::CView* view)
{
    // With the pointer null, the destructor neither unregisters from nor forgets a container that
    // is already gone.
    if (view == container)
        container = nullptr;
}

VSTGUI::CViewContainer* CKLVViewContainerWrapper::parkingContainer()
{
    // Made on the first removal that needs it. It has an empty rectangle and this class never
    // gives it a parent, so the twins in it are not shown.
    if (!parking)
        parking = new VSTGUI::CViewContainer(VSTGUI::CRect());
    return parking;
}

void CKLVViewContainerWrapper::setViewSize(const KLVRect& rect)
{
    if (!container)
        return;
    container->setViewSize(toCRect(rect), true);
    // The toolkit keeps the mouseable area apart from the view size, so it has to be set too, or
    // clicks would still be tested against the old rectangle.
    container->setMouseableArea(toCRect(rect));
    container->setDirty(true);
}

void CKLVViewContainerWrapper::setBackground(int32_t resourceId)
{
    auto* bitmap = new CKLVBitmap(resourceId);
    if (container)
        container->setBackground(bitmap);
    // The container takes its own reference to the bitmap, so the one from new is given back. With
    // no container this deletes the bitmap.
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
    // True means that the call was accepted, not that a twin was made: a control of kind 14 gets
    // no twin and still yields true.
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
    // Passing false keeps the reference the container held, and the parking container takes it
    // over; with true the twin could be deleted here, and its control with it. A twin that is not
    // in this container stays where it is, and the result is still true.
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

namespace {

// The settings that both text twins take from their control.
template <typename Twin>
void setUpTextTwin(Twin& twin, KLVTextControl& control)
{
    // The calls go through the engine interface because the toolkit base has functions of the same
    // names, such as setFont, with other parameter types.
    KLVEngineTextEdit& engine = twin;
    engine.setBackColor(control.backColor);
    engine.setTooltip(control.tooltip);
    engine.setText(control.text);
    engine.setFontColor(control.fontColor);
    engine.setFont(control.font);
    // Any other value keeps the toolkit's default, centred.
    if (control.align >= kKLVAlignLeft && control.align <= kKLVAlignRight)
        twin.setHoriAlign(VSTGUI::CHoriTxtAlign(control.align));
}

void makeTextLabelTwin(KLVTextLabel& control, VSTGUI::CViewContainer& container)
{
    auto* twin = new CKLVTextLabelWrapper(toCRect(control.rect));
    twin->takeControl(&control);
    // Both links are in place before the settings and the add, so that code these run on the twin
    // can already reach its control.
    control.engineView = twin;
    setUpTextTwin(*twin, control);
    container.addView(twin);
}

void makeTextEditTwin(KLVTextEdit& control, VSTGUI::CViewContainer& container, VSTGUI::IControlListener* listener)
{
    auto* twin = new CKLVTextEditWrapper(toCRect(control.rect), listener, control.tag);
    twin->takeControl(&control);
    control.engineView = twin;
    setUpTextTwin(*twin, control);
    // Pairs each optional colour with its setter. A null pointer means not set: the setter is
    // skipped and the twin keeps its own default.
    const std::pair<KLVColor*, void (KLVEngineTextEdit::*)(const KLVColor&)> editColours[] = {
        {control.editFontColor, &KLVEngineTextEdit::setEditFontColor},
        {control.selectionTextColor, &KLVEngineTextEdit::setSelectionTextColor},
        {control.selectionBackColor, &KLVEngineTextEdit::setSelectionBackColor},
        {control.caretColor, &KLVEngineTextEdit::setCaretColor},
    };
    KLVEngineTextEdit& engine = *twin;
    for (const auto& [colour, setter] : editColours) {
        if (colour)
            (engine.*setter)(*colour);
    }
    if (control.fontWeight >= 0)  // negative: not set
        engine.setFontWeight(control.fontWeight);
    engine.setEditOffset(control.editOffsetX, control.editOffsetY);
    container.addView(twin);
}

void makeOptionMenuTwin(KLVOptionMenu& control, VSTGUI::CViewContainer& container, VSTGUI::IControlListener* listener)
{
    auto* twin = new CKLVOptionMenuWrapper(toCRect(control.rect), listener, control.tag, toolkitBitmap(control.bitmap));
    twin->takeControl(&control);
    control.engineView = twin;
    static_cast<KLVEngineView*>(twin)->setTooltip(control.tooltip);
    // A pop-up with a check at the current entry, 32 entries a column, whose
    // view shows no text and draws nothing of its own.
    twin->setNbItemsPerColumn(32);
    twin->setStyle(VSTGUI::kPopupStyle | VSTGUI::kCheckStyle | VSTGUI::kNoTextStyle | VSTGUI::kNoDrawStyle);
    container.addView(twin);
}

}  // namespace

void CKLVViewContainerWrapper::createControlWrapper(KLVBaseControl* control)
{
    if (!control || !container || !hasTwinKind(control->kind))
        return;
    // The kind must agree with the control's real class, since static_cast does not check it.
    switch (control->kind) {
    case kKindTextLabel:
        makeTextLabelTwin(static_cast<KLVTextLabel&>(*control), *container);
        return;
    case kKindTextEdit:
        makeTextEditTwin(static_cast<KLVTextEdit&>(*control), *container, listener);
        return;
    case kKindOptionMenu:
        makeOptionMenuTwin(static_cast<KLVOptionMenu&>(*control), *container, listener);
        return;
    default:
        break;
    }
    // Kinds from 1 to 13 without a case above share this general twin.
    auto* twin = new CKLVBaseControlWrapper(toCRect(control->rect), listener, control->tag);
    twin->takeControl(control);
    control->engineView = twin;
    container->addView(twin);
    twin->setTooltip(control->tooltip);
}

}  // namespace Veltrane
