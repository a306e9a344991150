/*
 * Keeps the controller and a counted reference to the parameters object, then passes timer calls
 * that bring an access object to the derived class's hook and returns its result.
 */
#include "AAX_CEffectDirectData.h"

AAX_Result AAX_CEffectDirectData::Initialize(AAX_IController* hostController, AAX_IEffectParameters* effectParameters)
{
    controller = hostController;
    parameters.Reset(effectParameters);
    return kAAXSuccess;
}

AAX_Result AAX_CEffectDirectData::TimerWakeup(AAX_IPrivateDataAccess* access)
{
    if (!access)
        return kAAXErrorMissingObject;
    return TimerWakeup_PrivateDataAccess(access);
}
