// Text into a host's buffer: never more than its size, always terminated.
#pragma once

#include <cstddef>

// Copies at most size - 1 characters of `source` and a terminating zero into
// `destination`; with a size of 0 nothing is written.
void copyVstText(char* destination, const char* source, std::size_t size);
