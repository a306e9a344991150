#include "KLVVST24EditorWrapper.h"

#include "KLVParameterTable.h"
#include "KLVVST24EditorActions.h"
#include "KLVVST24EditorCall.h"
#include "KLVVST24EffectWrapper.h"
#include "KLVViewWrapper.h"
#include "PlatformRunLoop.h"

#include <utility>

namespace {

// The character of a key. The virtual keys from 128 up stand for the digits
// from '0', the space key for a blank; other virtual keys carry none. A key
// without a virtual key (a letter, say) keeps the character the host typed.
Steinberg::char16 characterOf(const VstKeyCode& key)
{
    if (key.virt >= 128)
        return Steinberg::char16(0x30 + (key.virt - 128));
    if (key.virt == VKEY_SPACE)
        return u' ';
    if (key.virt == 0 && key.character > 0 && key.character < 0x10000)
        return Steinberg::char16(key.character);
    return 0;
}

}  // namespace

KLVVST24EditorWrapper::KLVVST24EditorWrapper(KLVVST24EffectWrapper* effect) : AEffEditor(effect), owner(effect) {}

KLVVST24EditorWrapper::~KLVVST24EditorWrapper()
{
    parent = nullptr;
    systemWindow = nullptr;
    // The view cannot be retired here, since it would outlive this wrapper; it loses its frame and
    // is taken down at once.
    if (KLVViewWrapper* closing = std::exchange(view, nullptr)) {
        closing->setFrame(nullptr);
        takeDownView(closing);
    }
    KLVVST24EditorCall::takeDownRetired(this);
}

void KLVVST24EditorWrapper::createView()
{
    if (view)
        return;
    view = new KLVViewWrapper(owner ? owner->getMasterController() : nullptr);
    view->setFrame(this);
    Steinberg::ViewRect size;
    // Only an unknown size is filled in from the view; a size settled earlier also holds for a
    // view made after a close.
    if ((width < 1 || height < 1) && view->getSize(&size) == Steinberg::kResultOk) {
        width = size.getWidth();
        height = size.getHeight();
    }
    // The view was never attached, so it is released without being removed from a window. Callers
    // then find view null and must check it.
    if (view->isPlatformTypeSupported(kParentType) != Steinberg::kResultTrue) {
        view->setFrame(nullptr);
        view->release();
        view = nullptr;
    }
}

bool KLVVST24EditorWrapper::getRect(ERect** out)
{
    const KLVVST24EditorCall call;
    *out = nullptr;
    createView();
    Steinberg::ViewRect size;
    if (!view || view->getSize(&size) != Steinberg::kResultOk)
        return false;
    // The size settled with the host goes before the view's own: 800 by 600 becomes top 0, left 0,
    // bottom 600, right 800.
    if (width >= 1 && height >= 1)
        rect = {0, 0, int16_t(height), int16_t(width)};
    else
        rect = {int16_t(size.top), int16_t(size.left), int16_t(size.bottom), int16_t(size.right)};
    if (rect.bottom <= rect.top || rect.right <= rect.left)
        return false;
    *out = &rect;
    // The host learns the size from this rectangle, so idle need not request it.
    sizeUnannounced = false;
    return true;
}

bool KLVVST24EditorWrapper::open(void* parentWindow)
{
    // A second open would leave the first view in its window.
    if (isOpen())
        close();
    const KLVVST24EditorCall call;
    createView();
    bool opened = false;
    if (view) {
        // The attach may call resizeView before the window fields are set; this flag makes
        // resizeView record the size instead of refusing it or asking the host.
        opening = true;
        opened = view->attached(parentWindow, kParentType) == Steinberg::kResultOk;
        opening = false;
    }
    if (opened) {
        parent = parentWindow;
        systemWindow = parentWindow;
    }
    sendCurrentValues();
    return opened;
}

void KLVVST24EditorWrapper::sendCurrentValues()
{
    if (!owner || !view)
        return;
    // All slots are sent, not just changed ones, because pushChangesToEditor clears the change
    // flags even while no view exists.
    for (int index = 0; index < kNumParameterSlots; ++index)
        view->parameterChanged(index, double(owner->getParameter(index)));
}

void KLVVST24EditorWrapper::close()
{
    parent = nullptr;
    systemWindow = nullptr;
    sizeUnannounced = false;
    // Emptying the member first makes getView answer null and lets a nested or second close return
    // early.
    KLVViewWrapper* closing = std::exchange(view, nullptr);
    if (!closing)
        return;
    closing->setFrame(nullptr);
    if (KLVVST24EditorCall::underWay())
        KLVVST24EditorCall::retire(this, closing);
    else
        takeDownView(closing);
}

void KLVVST24EditorWrapper::idle()
{
    const KLVVST24EditorCall call;
    if (owner)
        owner->pushChangesToEditor();
    if (sizeUnannounced && isOpen()) {
        sizeUnannounced = false;
        // The host's window has it already, whatever the host answers.
        takeWindowSize(width, height);
    }
    // An idle from inside a call that the editors' actions make (a host that
    // idles the editor while it answers, the update display among them)
    // leaves the events for the next one: no handler runs inside another,
    // and no change slips in after the hosts have been told of the last.
    if (KLVVST24EditorActions::underWay())
        return;
    const KLVVST24EditorActions actions;
    VSTGUI::PlatformRunLoop::idle();
}

bool KLVVST24EditorWrapper::onKeyDown(VstKeyCode& key)
{
    const KLVVST24EditorCall call;
    const KLVVST24EditorActions actions;
    return view && view->onKeyDown(characterOf(key), key.virt, key.modifier) == Steinberg::kResultOk;
}

bool KLVVST24EditorWrapper::onKeyUp(VstKeyCode& key)
{
    const KLVVST24EditorCall call;
    const KLVVST24EditorActions actions;
    return view && view->onKeyUp(characterOf(key), key.virt, key.modifier) == Steinberg::kResultOk;
}

bool KLVVST24EditorWrapper::onWheel(float distance)
{
    const KLVVST24EditorCall call;
    const KLVVST24EditorActions actions;
    return view && view->onWheel(distance) == Steinberg::kResultOk;
}

bool KLVVST24EditorWrapper::setKnobMode(int32_t)
{
    return true;
}

Steinberg::tresult KLVVST24EditorWrapper::resizeView(Steinberg::IPlugView* resized, Steinberg::ViewRect* newSize)
{
    if (!resized || !newSize)
        return Steinberg::kResultFalse;
    const int32_t newWidth = newSize->getWidth();
    const int32_t newHeight = newSize->getHeight();
    if (newWidth == width && newHeight == height)
        return Steinberg::kResultTrue;
    if (opening) {
        // The host's window takes it now; the host hears of it after the open.
        if (!resizeParentWindow(newWidth, newHeight))
            return Steinberg::kResultFalse;
        width = newWidth;
        height = newHeight;
        sizeUnannounced = true;
        return Steinberg::kResultTrue;
    }
    if (!isOpen())
        return Steinberg::kResultFalse;
    return takeWindowSize(newWidth, newHeight) ? Steinberg::kResultTrue : Steinberg::kResultFalse;
}

bool KLVVST24EditorWrapper::takeWindowSize(int32_t newWidth, int32_t newHeight)
{
    const KLVVST24EditorCall call;
    const int32_t oldWidth = width;
    const int32_t oldHeight = height;
    // A host that asks for the rectangle while it answers gets the new size.
    width = newWidth;
    height = newHeight;
    bool resized = owner && owner->canHostDo("sizeWindow") == 1 && owner->sizeWindow(newWidth, newHeight);
    // A host that does not size its window leaves it to the editor.
    if (!resized)
        resized = resizeParentWindow(newWidth, newHeight);
    if (!resized) {
        width = oldWidth;
        height = oldHeight;
    }
    return resized;
}

bool KLVVST24EditorWrapper::resizeParentWindow(int32_t newWidth, int32_t newHeight)
{
    // None once the host has closed the editor while it answered.
    return view && view->resizeParentWindow(newWidth, newHeight);
}

Steinberg::tresult KLVVST24EditorWrapper::queryInterface(const Steinberg::TUID iid, void** obj)
{
    if (!obj)
        return Steinberg::kInvalidArgument;
    // The cast picks the IPlugFrame base, whose address need not be that of the whole object.
    if (Steinberg::FUnknown::iid == iid || Steinberg::IPlugFrame::iid == iid) {
        *obj = static_cast<Steinberg::IPlugFrame*>(this);
        return Steinberg::kResultOk;
    }
    *obj = nullptr;
    return Steinberg::kNoInterface;
}

KLVVST24EditorView* KLVVST24EditorWrapper::getView()
{
    return view;
}
