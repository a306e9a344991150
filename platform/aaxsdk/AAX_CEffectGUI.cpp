/*
 * Stores what the host lends a GUI object and calls the derived class's hooks around it, in an
 * order that lets each hook use the accessors.
 */
#include "AAX_CEffectGUI.h"

AAX_Result AAX_CEffectGUI::Initialize(AAX_IController* hostController, AAX_IEffectParameters* effectParameters)
{
    controller = hostController;
    parameters.Reset(effectParameters);
    // Last, so that the hook already finds the controller and parameters in place.
    CreateViewContents();
    return kAAXSuccess;
}

AAX_Result AAX_CEffectGUI::SetViewContainer(AAX_IViewContainer* newContainer)
{
    // Lending the same container again does not rebuild the views.
    if (container == newContainer)
        return kAAXSuccess;
    if (container) {
        DeleteViewContainer();
        container = nullptr;
    }
    if (newContainer) {
        container = newContainer;
        CreateViewContainer();
    }
    return kAAXSuccess;
}

AAX_Result AAX_CEffectGUI::GetViewSize(AAX_Point* size)
{
    if (!size)
        return kAAXErrorMissingObject;
    *size = AAX_Point{};
    return kAAXSuccess;
}
