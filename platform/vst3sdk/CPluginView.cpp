/*
 * Gives a view its default behaviour: it stores what the host hands over (size, parent window,
 * frame) and declines input, resizing and platform types unless a derived editor overrides them.
 * The parent pointer set by attached and cleared by removed is what isAttached tests. Nothing here
 * draws or calls the host.
 */
#include "CPluginView.h"

namespace Steinberg {

CPluginView::CPluginView(const ViewRect* size)
{
    if (size)
        rect = *size;
}

tresult CPluginView::queryInterface(const TUID iid, void** obj)
{
    // IPlugView is the second base, so the cast must pick its part of the object before the
    // pointer becomes void*. A null obj falls through to FObject, which refuses it.
    if (obj && IPlugView::iid == iid)
        return answerInterface(static_cast<IPlugView*>(this), obj);
    return FObject::queryInterface(iid, obj);
}

tresult CPluginView::isPlatformTypeSupported(FIDString /*type*/)
{
    return kNotImplemented;
}

tresult CPluginView::attached(void* parent, FIDString /*type*/)
{
    systemWindow = parent;
    return kResultOk;
}

tresult CPluginView::removed()
{
    systemWindow = nullptr;
    return kResultOk;
}

tresult CPluginView::onWheel(float /*distance*/)
{
    return kResultFalse;
}

tresult CPluginView::onKeyDown(char16 /*key*/, int16 /*keyCode*/, int16 /*modifiers*/)
{
    return kResultFalse;
}

tresult CPluginView::onKeyUp(char16 /*key*/, int16 /*keyCode*/, int16 /*modifiers*/)
{
    return kResultFalse;
}

tresult CPluginView::getSize(ViewRect* size)
{
    if (!size)
        return kInvalidArgument;
    *size = rect;
    return kResultOk;
}

tresult CPluginView::onSize(ViewRect* newSize)
{
    if (!newSize)
        return kInvalidArgument;
    rect = *newSize;
    return kResultOk;
}

tresult CPluginView::onFocus(TBool /*state*/)
{
    return kResultFalse;
}

tresult CPluginView::setFrame(IPlugFrame* frame)
{
    plugFrame = frame;
    return kResultOk;
}

tresult CPluginView::canResize()
{
    return kResultFalse;
}

tresult CPluginView::checkSizeConstraint(ViewRect* /*rect*/)
{
    return kResultFalse;
}

}  // namespace Steinberg
