// The name a file is saved under: it ends in exactly one extension of the
// bar's kind (".klb" or ".klv"), compared exactly, case included.
#pragma once

#include <cstddef>

// Cuts every trailing `extension` off the text in `buffer` and appends one.
// The buffer holds `bufferSize` bytes with the terminating zero; a result
// that would not fit is refused (false) and the buffer keeps its text, so
// that a name is never cut.
bool giveSingleExtension(char* buffer, std::size_t bufferSize, const char* extension);
