/*
 * Runs the editor's clock, answers the host about the view's size and forwards edit gestures to
 * the edit controller. The constructor takes the product editor's size plus the strip as rect,
 * editorRect and both size limits, so one size is allowed until setEditorSizeConstraints sets
 * others. Timer messages arrive at notify, which calls the virtual idle and then the toolkit's own
 * handler. A proposed size is corrected by checkSizeConstraint, while onSize applies what it is
 * given without testing the limits again.
 */
#include "KLVVSTGUIEditorWrapperV2.h"

#include "IdleUpdate_KLV_Handler.h"
#include "KLVBaseEditor.h"

namespace Veltrane {

namespace {

// The limits must be in order, lowest not above highest. A value within them comes back unchanged,
// so callers can detect a correction with a plain !=.
double limited(double value, double lowest, double highest)
{
    return value < lowest ? lowest : value > highest ? highest : value;
}

}  // namespace

KLVVSTGUIEditorWrapperV2::KLVVSTGUIEditorWrapperV2(void* controller, Steinberg::ViewRect* size)
    : KLVVSTGUIEditorWrapperV1(controller, size)
{
    // The base started it at 100 ms; it runs on at the new rate.
    timer->setFireTime(kIdleMilliseconds);
    IdleUpdate_KLV_Handler::instance(true);

    // Without a product editor the view is 0 by 19, the strip alone. A product editor of 600 by
    // 400 gives 600 by 419.
    const Steinberg::int32 width = productEditor ? Steinberg::int32(productEditor->rect.right) : 0;
    const Steinberg::int32 height = (productEditor ? Steinberg::int32(productEditor->rect.bottom) : 0) + kStripHeight;
    rect = Steinberg::ViewRect(0, 0, width, height);
    minSize = maxSize = VSTGUI::CPoint(width, height);
    editorRect = VSTGUI::CRect(0, 0, width, height);
}

bool KLVVSTGUIEditorWrapperV2::open(void* parent, const VSTGUI::PlatformType& type)
{
    return openFrame(parent, type, kStripHeight);
}

// Both bases bring in the FUnknown methods. Sending them to FObject keeps one count, whichever
// interface pointer the caller holds.
Steinberg::uint32 KLVVSTGUIEditorWrapperV2::addRef()
{
    return FObject::addRef();
}

Steinberg::uint32 KLVVSTGUIEditorWrapperV2::release()
{
    return FObject::release();
}

Steinberg::tresult KLVVSTGUIEditorWrapperV2::queryInterface(const Steinberg::TUID iid, void** obj)
{
    // The cast matters: with several bases, the IParameterFinder part lies at another address than
    // the object's first base. A null obj is left to the base's answer.
    if (obj && Steinberg::Vst::IParameterFinder::iid == iid)
        return answerInterface(static_cast<Steinberg::Vst::IParameterFinder*>(this), obj);
    return KLVVSTGUIEditorWrapperV1::queryInterface(iid, obj);
}

void KLVVSTGUIEditorWrapperV2::beginEdit(Steinberg::int32 /*index*/) {}

void KLVVSTGUIEditorWrapperV2::endEdit(Steinberg::int32 /*index*/) {}

VSTGUI::CMessageResult KLVVSTGUIEditorWrapperV2::notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message)
{
    // Message names are compared by address, so this matches the toolkit's own constant, not
    // another string with the same text.
    if (message == VSTGUI::CVSTGUITimer::kMsgTimer)
        idle();
    return VSTGUIEditor::notify(sender, message);
}

Steinberg::tresult KLVVSTGUIEditorWrapperV2::onSize(Steinberg::ViewRect* newSize)
{
    if (!newSize)
        return Steinberg::kInvalidArgument;
    // Before the frame is open, the new size is recorded in rect alone.
    if (frame)
        frame->setSize(newSize->getWidth(), newSize->getHeight());
    rect = *newSize;
    return Steinberg::kResultTrue;
}

Steinberg::tresult KLVVSTGUIEditorWrapperV2::canResize()
{
    return Steinberg::kResultTrue;
}

Steinberg::tresult KLVVSTGUIEditorWrapperV2::checkSizeConstraint(Steinberg::ViewRect* proposed)
{
    if (!proposed)
        return Steinberg::kInvalidArgument;
    const double width = proposed->getWidth();
    const double height = proposed->getHeight();
    const double allowedWidth = limited(width, minSize.x, maxSize.x);
    const double allowedHeight = limited(height, minSize.y, maxSize.y);
    // Right and bottom are rewritten together from the unchanged left and top. With both limits at
    // 600 by 419, a proposal of 800 by 419 at (10, 20) gets right 610 and bottom 439.
    if (allowedWidth != width || allowedHeight != height) {
        proposed->right = proposed->left + Steinberg::int32(allowedWidth);
        proposed->bottom = proposed->top + Steinberg::int32(allowedHeight);
    }
    return Steinberg::kResultTrue;
}

bool KLVVSTGUIEditorWrapperV2::setEditorSizeConstraints(const VSTGUI::CPoint& newMinSize,
                                                        const VSTGUI::CPoint& newMaxSize)
{
    if (newMaxSize.x < newMinSize.x || newMaxSize.y < newMinSize.y)
        return false;
    minSize = newMinSize;
    maxSize = newMaxSize;
    // Without a frame there is no window to fit, so storing the limits completes the call.
    if (!frame)
        return true;
    const VSTGUI::CRect& size = frame->getViewSize();
    const double width = limited(size.getWidth(), minSize.x, maxSize.x);
    const double height = limited(size.getHeight(), minSize.y, maxSize.y);
    // size refers into the frame, which may be gone once the host has answered, so nothing reads
    // it after this call. The result is true whatever the host does with the request.
    if (width != size.getWidth() || height != size.getHeight())
        askHostToResize(Steinberg::ViewRect(0, 0, Steinberg::int32(width), Steinberg::int32(height)));
    return true;
}

// resultTag is left unwritten, so a caller must go by the result.
Steinberg::tresult KLVVSTGUIEditorWrapperV2::findParameter(Steinberg::int32 /*xPos*/, Steinberg::int32 /*yPos*/,
                                                           Steinberg::Vst::ParamID& /*resultTag*/)
{
    return Steinberg::kResultFalse;
}

// A control's tag doubles as the parameter's identifier. Without an edit controller the gesture is
// dropped.
void KLVVSTGUIEditorWrapperV2::controlBeginEdit(VSTGUI::CControl* control)
{
    if (controller && control)
        controller->beginEdit(Steinberg::Vst::ParamID(control->getTag()));
}

void KLVVSTGUIEditorWrapperV2::controlEndEdit(VSTGUI::CControl* control)
{
    if (controller && control)
        controller->endEdit(Steinberg::Vst::ParamID(control->getTag()));
}

void KLVVSTGUIEditorWrapperV2::controlTagWillChange(VSTGUI::CControl* /*control*/) {}

void KLVVSTGUIEditorWrapperV2::controlTagDidChange(VSTGUI::CControl* /*control*/) {}

}  // namespace Veltrane
