// UTF-8 as the text field needs it: strict decoding (no overlong forms, no
// surrogates, nothing beyond U+10FFFF) and encoding of one character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace VSTGUI::X11::Utf8 {

inline constexpr char32_t kInvalid = 0xffffffff;

// The character that starts at `position`, which moves past it; kInvalid for
// a byte that starts no valid sequence, and `position` moves by that byte.
char32_t decode(std::string_view text, size_t& position);
// Appends a Unicode scalar value.
void append(std::string& text, char32_t character);
// The printable characters of `text` (no C0 or C1 controls); `replacement`
// stands for each byte that is no UTF-8, or nothing when it is 0.
std::string printable(std::string_view text, char32_t replacement);

}  // namespace VSTGUI::X11::Utf8
