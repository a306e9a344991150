/*
 * Converts between UTF-8 bytes and code points, and everything that walks a text does so through
 * one strict decoder. A malformed sequence costs exactly one byte there, so filtering and cursor
 * movement advance on bad input too and agree on where characters begin. No state is kept between
 * calls.
 */
#include "Utf8.h"

#include <cstdint>

namespace Utf8 {

namespace {

bool isContinuationByte(char byte)
{
    return (uint8_t(byte) & 0xc0) == 0x80;
}

bool isScalarValue(char32_t character)
{
    return character <= 0x10ffff && !(character >= 0xd800 && character < 0xe000);
}

}  // namespace

// The caller keeps position below text.size(), since the lead byte is read unchecked. The lead's
// high bits give the sequence length and the first payload bits; each continuation byte then adds
// six more.
char32_t decode(std::string_view text, size_t& position)
{
    const uint8_t lead = uint8_t(text[position]);
    size_t length = 0;
    char32_t character = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        ++position;
        return lead;
    } else if ((lead & 0xe0) == 0xc0) {
        length = 2, character = lead & 0x1f, smallest = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3, character = lead & 0x0f, smallest = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4, character = lead & 0x07, smallest = 0x10000;
    } else {
        ++position;
        return kInvalid;
    }
    // Subtracting cannot wrap because position is inside the text. A sequence cut off by the end
    // gives up only its lead byte, so the bytes after it are examined again.
    if (text.size() - position < length) {
        ++position;
        return kInvalid;
    }
    for (size_t i = 1; i < length; ++i) {
        if (!isContinuationByte(text[position + i])) {
            ++position;
            return kInvalid;
        }
        character = (character << 6) | (uint8_t(text[position + i]) & 0x3f);
    }
    // Refuses overlong forms: C0 80 has a valid shape but decodes to 0, below the two-byte minimum
    // of 0x80.
    if (character < smallest || !isScalarValue(character)) {
        ++position;
        return kInvalid;
    }
    position += length;
    return character;
}

void append(std::string& text, char32_t character)
{
    if (!isScalarValue(character))
        return;
    if (character < 0x80) {
        text += char(character);
    } else if (character < 0x800) {
        text += char(0xc0 | (character >> 6));
        text += char(0x80 | (character & 0x3f));
    } else if (character < 0x10000) {
        // For example, 0x20AC becomes E2 82 AC: the top four bits, then two groups of six.
        text += char(0xe0 | (character >> 12));
        text += char(0x80 | ((character >> 6) & 0x3f));
        text += char(0x80 | (character & 0x3f));
    } else {
        text += char(0xf0 | (character >> 18));
        text += char(0x80 | ((character >> 12) & 0x3f));
        text += char(0x80 | ((character >> 6) & 0x3f));
        text += char(0x80 | (character & 0x3f));
    }
}

bool isPrintable(char32_t character)
{
    return character >= 0x20 && !(character >= 0x7f && character < 0xa0) && character != 0x2028 &&
           character != 0x2029 && isScalarValue(character);
}

std::string printable(std::string_view text, char32_t replacement)
{
    std::string result;
    for (size_t position = 0; position < text.size();) {
        const size_t start = position;
        const char32_t character = decode(text, position);
        if (character == kInvalid) {
            if (replacement)
                append(result, replacement);
        } else if (isPrintable(character)) {
            // Copies the original bytes, which strict decoding has shown to be the character's one
            // valid encoding.
            result.append(text, start, position - start);
        }
    }
    return result;
}

size_t previousBoundary(std::string_view text, size_t at)
{
    if (at == 0)
        return 0;
    size_t position = at - 1;
    // A character is at most four bytes long.
    for (int back = 0; back < 3 && position > 0 && isContinuationByte(text[position]); ++back)
        --position;
    size_t end = position;
    // The candidate counts only if its character ends exactly at `at`. After C3 A9, at 2 gives 0;
    // after 61 80 the step back reaches 61, which ends at 1, so the stray 80 stands alone and the
    // answer is 1.
    return decode(text, end) != kInvalid && end == at ? position : at - 1;
}

size_t nextBoundary(std::string_view text, size_t at)
{
    if (at >= text.size())
        return text.size();
    decode(text, at);
    return at;
}

}  // namespace Utf8
