/*
 * Creates a plug-in's GUI object, lends it a view container while the editor is open, and passes
 * parameter changes and timer calls on to it. The container must outlive the loan, so closing
 * takes it back before deleting it.
 */
#include "AAXHostGUI.h"

#include "AAX_IEffectGUI.h"

AAX_Result AAXHostGUI::create(AAX_CCreateObjectProc procedure, AAX_IController& controller,
                              AAX_IEffectParameters& parameters, std::unique_ptr<AAXHostGUI>& made)
{
    AAX_CRefCounted* object = procedure ? procedure() : nullptr;
    AAX_IEffectGUI* gui = object ? object->AsEffectGUI() : nullptr;
    if (!gui) {
        if (object)
            object->Release();
        return kAAXErrorMissingObject;
    }
    // From here the wrapper holds the reference, so a failing Initialize releases the object
    // through the destructor.
    std::unique_ptr<AAXHostGUI> host(new AAXHostGUI(*gui, parameters));
    if (const AAX_Result result = gui->Initialize(&controller, &parameters); result != kAAXSuccess)
        return result;
    made = std::move(host);
    return kAAXSuccess;
}

AAXHostGUI::~AAXHostGUI()
{
    if (closeBeforeRelease)
        close();
    // After releaseWhileShown the container is still alive here; it is destroyed with the members,
    // after this release.
    gui->Release();
}

AAX_Result AAXHostGUI::open(const AAXEditorParent& parent)
{
    if (container)
        return kAAXSuccess;
    AAX_Point size;
    if (const AAX_Result result = gui->GetViewSize(&size); result != kAAXSuccess)
        return result;
    shownWindow.size = size;
    ++shownWindow.numOpens;
    container = std::make_unique<AAXHostViewContainer>(parent, shownWindow, parameters);
    const AAX_Result result = gui->SetViewContainer(container.get());
    // A refused container is withdrawn with a null call and deleted, so isOpen() reports false.
    if (result != kAAXSuccess)
        close();
    return result;
}

void AAXHostGUI::close()
{
    if (!container)
        return;
    gui->SetViewContainer(nullptr);
    container.reset();
}

void AAXHostGUI::wake(const std::vector<std::string>& changedParameters)
{
    for (const std::string& identifier : changedParameters)
        gui->ParameterUpdated(identifier.c_str());
    gui->TimerWakeup();
}
