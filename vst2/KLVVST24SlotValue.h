// What may enter a value slot: a normalised value. A value that is not a
// number is refused; anything else is clamped to 0..1.
#pragma once

#include "KLVParameterTable.h"

#include <algorithm>
#include <cmath>

inline bool isSlotIndex(int index)
{
    return index >= 0 && index < kNumParameterSlots;
}

// Indices outside the slots carry messages whose values pass as they are.
template <typename Value>
bool acceptSlotValue(int index, Value& value)
{
    if (!isSlotIndex(index))
        return true;
    if (std::isnan(value))
        return false;
    value = std::clamp(value, Value(0), Value(1));
    return true;
}
