// Texts cut to fixed buffers. A cut never splits a UTF-8 character: it backs
// up to the start of the character that would not fit whole.
#pragma once

#include <cstddef>

// The length of the longest start of `text` that fits in `maxBytes` bytes and
// ends at a character boundary; 0 for a null text.
size_t textCutLength(const char* text, size_t maxBytes);

// Copies that start of `text` into `buffer`, followed by a terminating zero
// (so `buffer` holds maxBytes + 1). A null text gives "". `text` may point
// into `buffer`. Returns the bytes copied.
size_t copyTextCut(char* buffer, size_t maxBytes, const char* text);
