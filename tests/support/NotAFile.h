// What may lie in the user's folders where the plug-in expects a file, and
// must be neither waited for nor written over: a FIFO (whose open and read
// wait for a writer) or a folder.
#pragma once

#include <string>

enum class NotAFile { Fifo, Folder };

inline constexpr NotAFile kEveryNotAFile[] = {NotAFile::Fifo, NotAFile::Folder};

// Makes it at `path`, with the folders above it; false when it cannot.
bool makeInPlaceOfFile(const std::string& path, NotAFile kind);
// Whether it still lies at `path`.
bool liesAt(const std::string& path, NotAFile kind);
const char* nameOf(NotAFile kind);
