/*
 * Turns bytes into characters and back, one character at a time. printable runs the text through
 * decode, filters what comes out and rebuilds it with append, so bytes that are no UTF-8 never
 * reach its result. decode moves forward on every path, which is what ends that loop.
 */
#include "Utf8.h"

#include "X11KeyTranslation.h"

#include <cstdint>

namespace VSTGUI::X11::Utf8 {

// `position` must lie inside the text: the first byte is read unchecked.
char32_t decode(std::string_view text, size_t& position)
{
    const auto byte = [&](size_t i) { return uint8_t(text[i]); };
    const uint8_t lead = byte(position);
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
    if (text.size() - position < length) {
        ++position;
        return kInvalid;
    }
    for (size_t i = 1; i < length; ++i) {
        const uint8_t next = byte(position + i);
        if ((next & 0xc0) != 0x80) {
            // Only the lead byte is skipped, so a good character after it survives: C3 41 gives
            // kInvalid and then 'A'.
            ++position;
            return kInvalid;
        }
        character = (character << 6) | (next & 0x3f);
    }
    // Well-formed bits can still be no character: C0 80 yields 0, below the 0x80 that two bytes
    // start at, and ED A0 80 yields the surrogate D800.
    if (character < smallest || character > 0x10ffff || (character >= 0xd800 && character < 0xe000)) {
        ++position;
        return kInvalid;
    }
    position += length;
    return character;
}

// Surrogates and kInvalid are not checked for here, so callers sort them out first. U+20AC goes
// out as E2 82 AC.
void append(std::string& text, char32_t character)
{
    if (character < 0x80) {
        text += char(character);
    } else if (character < 0x800) {
        text += char(0xc0 | (character >> 6));
        text += char(0x80 | (character & 0x3f));
    } else if (character < 0x10000) {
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

std::string printable(std::string_view text, char32_t replacement)
{
    std::string result;
    for (size_t position = 0; position < text.size();) {
        const char32_t character = decode(text, position);
        if (character == kInvalid) {
            if (replacement)
                append(result, replacement);
        } else if (printableCharacter(character)) {
            append(result, character);
        }
    }
    return result;
}

}  // namespace VSTGUI::X11::Utf8
