/*
 * Owns the parameters in a vector and finds them by linear search or index; growth moves only the
 * owning pointers, so parameter addresses handed out earlier stay valid.
 */
#include "AAX_CParameterManager.h"

#include <cstring>

AAX_Result AAX_CParameterManager::AddParameter(std::unique_ptr<AAX_IParameter> parameter)
{
    // A refused parameter is destroyed on return, because the argument owns it.
    if (!parameter || GetParameter(parameter->Identifier()))
        return kAAXErrorUnknownParameter;
    parameters.push_back(std::move(parameter));
    return kAAXSuccess;
}

AAX_IParameter* AAX_CParameterManager::GetParameter(AAX_CParamID identifier) const
{
    if (!identifier)
        return nullptr;
    for (const auto& parameter : parameters)
        if (std::strcmp(parameter->Identifier(), identifier) == 0)
            return parameter.get();
    return nullptr;
}

AAX_IParameter* AAX_CParameterManager::GetParameterByIndex(int32_t index) const
{
    return index >= 0 && index < NumParameters() ? parameters[static_cast<std::size_t>(index)].get() : nullptr;
}
