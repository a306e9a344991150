#pragma once

#include "AAX.h"

// The host's automation system as the plug-in's parameters see it. A plug-in
// asks for a parameter to be touched, set and released; the host answers a
// set request later, in the order of the requests, with
// UpdateParameterNormalizedValue.
class AAX_IAutomationDelegate {
public:
    virtual ~AAX_IAutomationDelegate() = default;

    virtual AAX_Result RequestTouch(AAX_CParamID parameterId) = 0;
    virtual AAX_Result RequestValue(AAX_CParamID parameterId, double normalizedValue) = 0;
    virtual AAX_Result RequestRelease(AAX_CParamID parameterId) = 0;
    virtual AAX_Result GetTouchState(AAX_CParamID parameterId, bool* touched) = 0;
};
