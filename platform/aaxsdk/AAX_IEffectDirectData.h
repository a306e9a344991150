#pragma once

#include "AAX.h"
#include "AAX_CRefCounted.h"

class AAX_IController;
class AAX_IEffectParameters;
class AAX_IPrivateDataAccess;

// An object that the host wakes on its main thread and lends direct access
// to the private data of the instance's algorithm.
class AAX_IEffectDirectData : public AAX_CRefCounted {
public:
    AAX_IEffectDirectData* AsEffectDirectData() override { return this; }

    virtual AAX_Result Initialize(AAX_IController* controller, AAX_IEffectParameters* parameters) = 0;
    virtual AAX_Result TimerWakeup(AAX_IPrivateDataAccess* access) = 0;
};
