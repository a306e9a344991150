// CoreFoundation preferences of an application domain: data and string
// values by key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using CFData = std::vector<uint8_t>;

// Missing keys and values of another type read as nothing.
std::optional<CFData> CFPreferencesCopyAppData(const std::string& key, const std::string& applicationID);
std::optional<std::string> CFPreferencesCopyAppString(const std::string& key, const std::string& applicationID);

bool CFPreferencesSetAppData(const std::string& key, const CFData& value, const std::string& applicationID);
bool CFPreferencesSetAppString(const std::string& key, const std::string& value, const std::string& applicationID);

// Every write already reaches the disk; kept for the callers' rhythm.
inline bool CFPreferencesAppSynchronize(const std::string&) { return true; }
