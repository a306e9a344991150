// UTF-8 as the desktop's texts need it: strict decoding (no overlong forms,
// no surrogates, nothing beyond U+10FFFF), encoding of one character, the
// printable characters of a text, and character boundaries. The text field
// keeps only printable text; menus and tooltips are given nothing else to
// draw.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Utf8 {

inline constexpr char32_t kInvalid = 0xffffffff;

// The character that starts at `position`, which moves past it; kInvalid
// for a byte that starts no well-formed sequence, and `position` then moves
// past that byte alone.
char32_t decode(std::string_view text, size_t& position);
// Appends a Unicode scalar value; anything else is left out.
void append(std::string& text, char32_t character);
// What one line of text may hold: no C0 or C1 control, no DEL, no line or
// paragraph separator; a Unicode scalar value.
bool isPrintable(char32_t character);
// The printable characters of `text`; `replacement` stands for each byte
// that is no UTF-8, or nothing when it is 0.
std::string printable(std::string_view text, char32_t replacement = 0);

// The boundaries next to `at` in a text of whole characters (bytes that
// are no UTF-8 count as characters of their own).
size_t previousBoundary(std::string_view text, size_t at);
size_t nextBoundary(std::string_view text, size_t at);

}  // namespace Utf8
