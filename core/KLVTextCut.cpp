#include "KLVTextCut.h"

#include <cstring>

namespace {

bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xc0) == 0x80;
}

}  // namespace

size_t textCutLength(const char* text, size_t maxBytes)
{
    if (!text)
        return 0;
    const size_t length = strnlen(text, maxBytes + 1);
    if (length <= maxBytes)
        return length;
    // A character is at most four bytes long: going back further would only
    // eat into bytes that are no UTF-8 anyway.
    size_t cut = maxBytes;
    for (int back = 0; back < 3 && cut > 0 && isContinuationByte(text[cut]); ++back)
        --cut;
    return isContinuationByte(text[cut]) ? maxBytes : cut;
}

size_t copyTextCut(char* buffer, size_t maxBytes, const char* text)
{
    const size_t length = textCutLength(text, maxBytes);
    if (length)
        std::memmove(buffer, text, length);
    buffer[length] = '\0';
    return length;
}
