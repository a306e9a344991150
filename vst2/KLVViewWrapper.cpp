#include "KLVViewWrapper.h"

#include "KLVBaseParametersController.h"
#include "KLVVST24MasterController.h"
#include "KLVVST24SlotValue.h"

KLVViewWrapper::KLVViewWrapper(KLVVST24MasterController* master)
    : KLVVSTGUIEditorWrapperV4_PresetBar(nullptr, nullptr), master(master)
{
    setPresetManager(master ? master->getPresetManager() : nullptr);
}

void KLVViewWrapper::setParameterFromGUI(int32_t index, double value)
{
    if (!master || !acceptSlotValue(index, value))
        return;
    // The effect stores the value, raises its flags and fills the preset, but
    // leaves the controller to the last step here.
    master->editFromGui.store(true);
    master->sendToHostAndEffect(index, value);
    master->editFromGui.store(false);

    bool idle = false;
    if (master->controller && master->controllerCallFromGui.compare_exchange_strong(idle, true)) {
        master->controller->parameterChanged(index, value);
        master->controllerCallFromGui.store(false);
    }
}

void KLVViewWrapper::parameterChanged(int32_t index, double value)
{
    KLVVSTGUIEditorWrapperV4_PresetBar::parameterChanged(index, value);
}

void KLVViewWrapper::resizeEditor(int32_t width, int32_t height)
{
    if (!frame)
        return;
    if (inSetZoom) {
        if (!fitWindow(width, height))
            refuseZoom();
        return;
    }
    // The layer below lays the editor out and sets the view's rectangle; the
    // rectangle waits for the host here.
    const Steinberg::ViewRect agreed = rect;
    KLVVSTGUIEditorWrapperV4_PresetBar::resizeEditor(width, height);
    const Steinberg::ViewRect wanted = rect;
    rect = agreed;
    fitWindow(wanted.getWidth(), wanted.getHeight());
}

bool KLVViewWrapper::fitWindow(int32_t width, int32_t height)
{
    // The host may close the view while it answers; the editor wrapper then
    // keeps it until the outermost call has returned.
    const Steinberg::ViewRect window(0, 0, width, height);
    const bool taken = askHostToResize(window) == Steinberg::kResultTrue;
    if (taken) {
        // The frame first: at the limits' new size it asks for nothing more.
        frame->setSize(width, height);
        const VSTGUI::CPoint size(width, height);
        setEditorSizeConstraints(size, size);
        rect = window;
    }
    editorRect = VSTGUI::CRect(rect.left, rect.top, rect.right, rect.bottom);
    editorRect.normalize();
    return taken;
}

bool KLVViewWrapper::resizeParentWindow(int32_t width, int32_t height)
{
    VSTGUI::IPlatformFrame* platform = frame ? frame->getPlatformFrame() : nullptr;
    return platform && platform->setParentSize(width, height);
}
