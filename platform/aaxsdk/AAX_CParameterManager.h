#pragma once

#include "AAX_IParameter.h"

#include <memory>
#include <vector>

// The host parameters of one plug-in instance, in the order they were added.
class AAX_CParameterManager {
public:
    // Takes ownership; refuses a second parameter with the same identifier.
    AAX_Result AddParameter(std::unique_ptr<AAX_IParameter> parameter);

    // Identifiers are compared byte for byte; null finds nothing.
    AAX_IParameter* GetParameter(AAX_CParamID identifier) const;
    AAX_IParameter* GetParameterByIndex(int32_t index) const;
    int32_t NumParameters() const { return static_cast<int32_t>(parameters.size()); }

private:
    std::vector<std::unique_ptr<AAX_IParameter>> parameters;
};
