#pragma once

#include "AAX.h"

// The host's direct access to the private-data fields of an algorithm
// instance, lent to the direct-data object for one timer call.
class AAX_IPrivateDataAccess {
public:
    virtual ~AAX_IPrivateDataAccess() = default;

    virtual AAX_Result ReadPortDirect(AAX_CFieldIndex field, uint32_t offset, uint32_t size, void* destination) = 0;
    virtual AAX_Result WritePortDirect(AAX_CFieldIndex field, uint32_t offset, uint32_t size, const void* source) = 0;
};
