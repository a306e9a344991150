/*
 * Rewrites a file name in place so that it ends in one extension, measuring first and writing
 * last.
 */
#include "KLVSaveFileName.h"

#include <cstring>

bool giveSingleExtension(char* buffer, std::size_t bufferSize, const char* extension)
{
    if (!buffer || !extension || bufferSize == 0)
        return false;
    const std::size_t extensionLength = std::strlen(extension);
    // A text that fills its buffer without a zero is not a name.
    std::size_t length = strnlen(buffer, bufferSize);
    if (length == bufferSize || extensionLength == 0)
        return false;
    // Only the length shrinks here: "a.klv.klv" with ".klv" goes from 9 to 5 to 1, and the text
    // stays whole if the size check refuses.
    while (length >= extensionLength && std::memcmp(buffer + length - extensionLength, extension, extensionLength) == 0)
        length -= extensionLength;
    if (length + extensionLength >= bufferSize)
        return false;
    std::memcpy(buffer + length, extension, extensionLength + 1);
    return true;
}
