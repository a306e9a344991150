// Whole files in and out, for the preset and bank files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads at most `limit` bytes of the file, opened read-only. Answers false
// when it cannot be opened or read.
bool readFileBytes(const std::string& path, std::size_t limit, std::vector<uint8_t>& bytes);

// Writes a temporary file in the same folder and renames it over `path`, so
// that a failed write leaves the old file as it was. Answers false on any
// failure, having removed the temporary file.
bool writeFileAtomically(const std::string& path, const uint8_t* bytes, std::size_t size);
