// A counted reference to an instance's parameters object, as the objects
// that reach it (the GUI, the direct data) hold it: the parameters object
// lives as long as any of them holds one.
#pragma once

#include "AAX_IEffectParameters.h"

class AAX_CParametersReference {
public:
    AAX_CParametersReference() = default;
    ~AAX_CParametersReference() { Reset(nullptr); }
    AAX_CParametersReference(const AAX_CParametersReference&) = delete;
    AAX_CParametersReference& operator=(const AAX_CParametersReference&) = delete;

    // Takes a reference to `parameters` (may be null) and gives up the old one.
    void Reset(AAX_IEffectParameters* parameters)
    {
        if (parameters)
            parameters->AddRef();
        if (object)
            object->Release();
        object = parameters;
    }
    AAX_IEffectParameters* Get() const { return object; }

private:
    AAX_IEffectParameters* object = nullptr;
};
