/*
 * Cuts text to fit: with size 9, at most 8 characters are copied, then the zero.
 */
#include "VstText.h"

#include <cstring>

void copyVstText(char* destination, const char* source, std::size_t size)
{
    if (size == 0)
        return;
    const std::size_t length = strnlen(source, size - 1);
    std::memcpy(destination, source, length);
    destination[length] = '\0';
}
