// The base of a direct-data object: it keeps the instance's controller and a
// counted reference to its parameters object, and hands each timer call on
// to TimerWakeup_PrivateDataAccess.
#pragma once

#include "AAX_CParametersReference.h"
#include "AAX_IEffectDirectData.h"

class AAX_CEffectDirectData : public AAX_IEffectDirectData {
public:
    AAX_Result Initialize(AAX_IController* controller, AAX_IEffectParameters* parameters) override;
    AAX_Result TimerWakeup(AAX_IPrivateDataAccess* access) override;

    virtual AAX_Result TimerWakeup_PrivateDataAccess(AAX_IPrivateDataAccess*) { return kAAXSuccess; }

protected:
    ~AAX_CEffectDirectData() override = default;

    AAX_IController* Controller() const { return controller; }
    AAX_IEffectParameters* EffectParameters() const { return parameters.Get(); }

private:
    AAX_IController* controller = nullptr;
    AAX_CParametersReference parameters;  // given up at destruction
};
