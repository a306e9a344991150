// The base of a GUI object: it keeps the instance's controller, a counted
// reference to its parameters object and, while the host lends one, the
// view container, and turns the host's lending and taking of the container
// into CreateViewContainer and DeleteViewContainer.
#pragma once

#include "AAX_CParametersReference.h"
#include "AAX_GUITypes.h"
#include "AAX_IEffectGUI.h"

class AAX_CEffectGUI : public AAX_IEffectGUI {
public:
    // Keeps the controller and a reference to the parameters object, then
    // lets the object make its contents (CreateViewContents): from here on
    // it may be asked for its size, before any container exists.
    AAX_Result Initialize(AAX_IController* controller, AAX_IEffectParameters* parameters) override;
    // A container: the one held before is deleted first (DeleteViewContainer),
    // then the new one is kept and CreateViewContainer runs. Null: the held
    // one is deleted and forgotten.
    AAX_Result SetViewContainer(AAX_IViewContainer* container) override;

    // An object without views answers 0 by 0.
    AAX_Result GetViewSize(AAX_Point* size) override;
    AAX_Result ParameterUpdated(AAX_CParamID) override { return kAAXSuccess; }
    AAX_Result TimerWakeup() override { return kAAXSuccess; }

protected:
    // The parameters reference goes with the object. A container still held
    // is the host's, and only forgotten.
    ~AAX_CEffectGUI() override = default;

    virtual void CreateViewContents() {}
    // ViewContainer() is the new container.
    virtual void CreateViewContainer() {}
    // ViewContainer() is still the container that goes.
    virtual void DeleteViewContainer() {}

    AAX_IController* Controller() const { return controller; }
    AAX_IEffectParameters* EffectParameters() const { return parameters.Get(); }
    AAX_IViewContainer* ViewContainer() const { return container; }

private:
    AAX_IController* controller = nullptr;
    AAX_CParametersReference parameters;
    AAX_IViewContainer* container = nullptr;  // not owned
};
