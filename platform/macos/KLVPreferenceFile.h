// The store behind the CFPreferences and NSUserDefaults stand-ins: one key
// file per preferences domain in the maker's own folder,
// $XDG_CONFIG_HOME/KLV/preferences/<domain>.ini (~/.config when the variable
// is unset or not an absolute path), with a group per value type so that a
// value of another type reads as missing. Every write replaces the file
// atomically (a temporary file renamed over the old one), with the key set in
// place and everything else kept, unless that would make the file too large
// to read: then only the values of the three groups are kept. A file that
// cannot be read as a key file, or anything but a regular file in its place
// (a FIFO, a folder), holds no values and is never replaced; a file too large
// holds no values, and the next write replaces it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace macos {

enum class PreferenceType { Data, String, Double };

// Far more than the slots and options take; a larger file is not ours, and
// is not read.
constexpr std::size_t kMaxPreferenceFileBytes = 1 << 20;

// The file of a domain, or an empty path when the domain could name another
// folder ("/" or a leading ".") or no configuration folder is known (neither
// variable holds an absolute path).
std::string preferenceFilePath(const std::string& domain);

std::optional<std::string> readPreference(const std::string& domain, const std::string& key, PreferenceType type);
bool writePreference(const std::string& domain, const std::string& key, PreferenceType type, const std::string& text);

}  // namespace macos
