#include "AAX_CEffectDirectData.h"

#include "AAX_IEffectParameters.h"

AAX_CEffectDirectData::~AAX_CEffectDirectData()
{
    if (parameters)
        parameters->Release();
}

AAX_Result AAX_CEffectDirectData::Initialize(AAX_IController* hostController, AAX_IEffectParameters* effectParameters)
{
    controller = hostController;
    if (effectParameters)
        effectParameters->AddRef();
    if (parameters)
        parameters->Release();
    parameters = effectParameters;
    return kAAXSuccess;
}

AAX_Result AAX_CEffectDirectData::TimerWakeup(AAX_IPrivateDataAccess* access)
{
    if (!access)
        return kAAXErrorMissingObject;
    return TimerWakeup_PrivateDataAccess(access);
}
