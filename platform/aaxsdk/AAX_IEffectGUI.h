#pragma once

#include "AAX.h"
#include "AAX_CRefCounted.h"

struct AAX_Point;
class AAX_IController;
class AAX_IEffectParameters;
class AAX_IViewContainer;

// An instance's user interface as the host drives it, on its main thread:
// it lends the object a view container while the editor is shown, asks for
// the view's size, reports parameter changes and wakes it periodically.
class AAX_IEffectGUI : public AAX_CRefCounted {
public:
    AAX_IEffectGUI* AsEffectGUI() override { return this; }

    // The host initialises the object once, before any other call.
    virtual AAX_Result Initialize(AAX_IController* controller, AAX_IEffectParameters* parameters) = 0;
    // A container to show the editor in, or null when the host takes it away.
    virtual AAX_Result SetViewContainer(AAX_IViewContainer* container) = 0;

    virtual AAX_Result GetViewSize(AAX_Point* size) = 0;
    virtual AAX_Result ParameterUpdated(AAX_CParamID identifier) = 0;
    virtual AAX_Result TimerWakeup() = 0;
};
