/*
 * Connects a host's view calls to a toolkit frame that a derived editor builds. Attaching checks
 * the parent type, starts the timer, opens the editor and reports the frame's size to the host;
 * removal undoes this in turn. In between, timer ticks let the frame do its idle work, and key and
 * wheel events are passed to the frame, whose answers are turned into result codes. Control edits
 * go the other way, to the controller if there is one.
 */
#include "VSTGUIEditor.h"

#include <cstring>

namespace Steinberg::Vst {

namespace {

struct PlatformTypeName {
    FIDString name;
    VSTGUI::PlatformType type;
};

constexpr PlatformTypeName kPlatformTypeNames[] = {
    {kPlatformTypeHWND, VSTGUI::PlatformType::kHWND},
    {kPlatformTypeNSView, VSTGUI::PlatformType::kNSView},
    {kPlatformTypeUIView, VSTGUI::PlatformType::kUIView},
    {kPlatformTypeX11EmbedWindowID, VSTGUI::PlatformType::kX11EmbedWindowID},
    {kPlatformTypeHeadless, VSTGUI::PlatformType::kHeadless},
};

// A reference held for the length of a call that may hand the last one away.
class HeldReference {
public:
    explicit HeldReference(FUnknown* object) : object(object) { object->addRef(); }
    ~HeldReference() { object->release(); }
    HeldReference(const HeldReference&) = delete;
    HeldReference& operator=(const HeldReference&) = delete;

private:
    FUnknown* object;
};

VSTGUI::VstKeyCode toKeyCode(char16 key, int16 keyCode, int16 modifiers)
{
    VSTGUI::VstKeyCode code;
    code.character = key;
    // Only the low byte of the key code and of the modifiers is kept, so a value of 260 would
    // arrive as 4.
    code.virt = uint8(keyCode);
    code.modifier = uint8(modifiers);
    return code;
}

}  // namespace

VSTGUIEditor::VSTGUIEditor(void* controller, ViewRect* size)
    : EditorView(static_cast<EditController*>(controller), size), timer(new VSTGUI::CVSTGUITimer(this, 100, true))
{
}

VSTGUIEditor::~VSTGUIEditor()
{
    // Forgetting drops just this view's reference. Stopping first ensures that a timer still held
    // elsewhere does not tick into a destroyed view.
    timer->stop();
    timer->forget();
}

bool VSTGUIEditor::toPlatformType(FIDString type, VSTGUI::PlatformType& platformType)
{
    if (!type)
        return false;
    for (const PlatformTypeName& entry : kPlatformTypeNames) {
        if (std::strcmp(entry.name, type) == 0) {
            platformType = entry.type;
            return true;
        }
    }
    return false;
}

void VSTGUIEditor::beginEdit(int32 index)
{
    if (controller)
        controller->beginEdit(ParamID(index));
}

void VSTGUIEditor::endEdit(int32 index)
{
    if (controller)
        controller->endEdit(ParamID(index));
}

tresult VSTGUIEditor::isPlatformTypeSupported(FIDString type)
{
    // The kinds of parent this machine's toolkit can show a frame in.
    VSTGUI::PlatformType platformType;
    // A null or unknown name fails here. A known name can still be refused below, because the
    // table lists more types than can be shown.
    if (!toPlatformType(type, platformType))
        return kResultFalse;
    const bool here =
        platformType == VSTGUI::PlatformType::kX11EmbedWindowID || platformType == VSTGUI::PlatformType::kHeadless;
    return here ? kResultTrue : kResultFalse;
}

tresult VSTGUIEditor::attached(void* parent, FIDString type)
{
    VSTGUI::PlatformType platformType;
    // The second test also fills in platformType, which open needs.
    if (isPlatformTypeSupported(type) != kResultTrue || !toPlatformType(type, platformType))
        return kResultFalse;
    // The base class and the timer are set up before open runs, so a failed open has to undo both
    // before returning.
    CPluginView::attached(parent, type);
    timer->start();
    if (!open(parent, platformType)) {
        timer->stop();
        CPluginView::removed();
        return kResultFalse;
    }
    // An open that succeeds without setting a frame leaves the rectangle as it was.
    if (frame) {
        const VSTGUI::CRect size = frame->getViewSize();
        rect = ViewRect(0, 0, int32(size.getWidth()), int32(size.getHeight()));
    }
    // The last thing done here: the host may close the view meanwhile.
    askHostToResize(rect);
    return kResultOk;
}

tresult VSTGUIEditor::askHostToResize(const ViewRect& size)
{
    if (!plugFrame)
        return kResultFalse;
    // If the host drops its last reference inside resizeView, this one keeps the view alive until
    // the call returns. The view may then be deleted as this function ends, after the result has
    // been taken.
    const HeldReference hold(static_cast<IPlugView*>(this));
    // resizeView takes a pointer to a non-const rectangle, so it gets a copy; the argument may be
    // the view's own rect.
    ViewRect requested = size;
    return plugFrame->resizeView(this, &requested);
}

tresult VSTGUIEditor::removed()
{
    // The timer stops first so that no tick reaches a frame that close is tearing down.
    timer->stop();
    close();
    return CPluginView::removed();
}

tresult VSTGUIEditor::onWheel(float distance)
{
    VSTGUI::CPoint where;
    // The wheel event carries no position, so the frame is asked for the pointer's; without one
    // the event is not handled.
    if (!frame || !frame->getCurrentMouseLocation(where))
        return kResultFalse;
    return frame->onWheel(where, distance, frame->getCurrentMouseButtons()) ? kResultTrue : kResultFalse;
}

tresult VSTGUIEditor::onKeyDown(char16 key, int16 keyCode, int16 modifiers)
{
    VSTGUI::VstKeyCode code = toKeyCode(key, keyCode, modifiers);
    // Only an answer of exactly 1 counts as a key used; anything else is reported to the host as
    // unhandled.
    return frame && frame->onKeyDown(code) == 1 ? kResultTrue : kResultFalse;
}

tresult VSTGUIEditor::onKeyUp(char16 key, int16 keyCode, int16 modifiers)
{
    VSTGUI::VstKeyCode code = toKeyCode(key, keyCode, modifiers);
    return frame && frame->onKeyUp(code) == 1 ? kResultTrue : kResultFalse;
}

VSTGUI::CMessageResult VSTGUIEditor::notify(VSTGUI::CBaseObject* /*sender*/, VSTGUI::IdStringPtr message)
{
    // This compares addresses, so only the timer's own message constant matches, not equal text.
    if (message != VSTGUI::CVSTGUITimer::kMsgTimer)
        return VSTGUI::kMessageUnknown;
    if (frame)
        frame->idle();
    return VSTGUI::kMessageNotified;
}

}  // namespace Steinberg::Vst
