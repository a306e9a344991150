// How the dispatcher reads the host's arguments and answers its text
// requests, so that nothing is read or written beyond what the ABI allows.
#pragma once

#include "AudioEffect.h"
#include "VstText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

// A host's intptr argument narrowed to the int32 the operations take; values
// beyond its range stop at its ends instead of wrapping.
inline int32_t narrow(intptr_t value)
{
    return static_cast<int32_t>(std::clamp<intptr_t>(value, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
}

// A byte carried in the value argument (a virtual key) or the float argument
// (the key modifiers); anything that is not a byte reads as 0.
inline uint8_t byteOf(intptr_t value)
{
    return value >= 0 && value <= 255 ? static_cast<uint8_t>(value) : 0;
}
inline uint8_t byteOf(float value)
{
    return value >= 0.0f && value <= 255.0f ? static_cast<uint8_t>(value) : 0;
}

// The operation writes into a zeroed scratch buffer, and the host receives at
// most the ABI's size of it. A null host buffer answers 0 and runs nothing.
template <typename Write>
intptr_t answerText(void* hostBuffer, std::size_t size, Write write)
{
    if (!hostBuffer)
        return 0;
    char scratch[AudioEffect::kTextScratchSize] = {};
    const intptr_t answer = write(scratch);
    scratch[AudioEffect::kTextScratchSize - 1] = '\0';  // an operation that filled all of it
    copyVstText(static_cast<char*>(hostBuffer), scratch, size);
    return answer;
}

// The host's text, at most `size` bytes of it, as a terminated copy.
struct HostText {
    char text[AudioEffect::kTextScratchSize] = {};
    HostText(const void* hostBuffer, std::size_t size)
    {
        if (hostBuffer)
            copyVstText(text, static_cast<const char*>(hostBuffer), size < sizeof text ? size : sizeof text);
    }
};
