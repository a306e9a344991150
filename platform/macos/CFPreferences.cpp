/*
 * Stores and fetches application preferences through a text-based preference layer. The setters
 * encode and the getters decode with shared helpers, and each pair passes the same type tag, so a
 * value must be read back as the type it was written with.
 */
#include "CFPreferences.h"

#include "KLVPreferenceFile.h"

#include <glib.h>

namespace {

// Data and strings are kept in base64, so that every byte comes back as written.
std::optional<std::string> readBytes(const std::string& key, const std::string& domain, macos::PreferenceType type)
{
    const auto text = macos::readPreference(domain, key, type);
    // An absent preference stays nullopt, distinct from a stored value of length zero.
    if (!text)
        return std::nullopt;
    gsize length = 0;
    guchar* bytes = g_base64_decode(text->c_str(), &length);
    // Built with the explicit length, because decoded bytes may include zeros that would cut a C
    // string short.
    std::string value(reinterpret_cast<const char*>(bytes), length);
    g_free(bytes);
    return value;
}

bool writeBytes(const std::string& key, const void* bytes, std::size_t length, const std::string& domain,
                macos::PreferenceType type)
{
    // GLib allocates the text, so the outcome of the write is held until g_free has run. Padding
    // rounds up to groups of four characters: 5 bytes become 8.
    gchar* text = g_base64_encode(static_cast<const guchar*>(bytes), length);
    const bool written = macos::writePreference(domain, key, type, text);
    g_free(text);
    return written;
}

}  // namespace

std::optional<CFData> CFPreferencesCopyAppData(const std::string& key, const std::string& applicationID)
{
    const auto bytes = readBytes(key, applicationID, macos::PreferenceType::Data);
    if (!bytes)
        return std::nullopt;
    return CFData(bytes->begin(), bytes->end());
}

std::optional<std::string> CFPreferencesCopyAppString(const std::string& key, const std::string& applicationID)
{
    return readBytes(key, applicationID, macos::PreferenceType::String);
}

bool CFPreferencesSetAppData(const std::string& key, const CFData& value, const std::string& applicationID)
{
    return writeBytes(key, value.data(), value.size(), applicationID, macos::PreferenceType::Data);
}

bool CFPreferencesSetAppString(const std::string& key, const std::string& value, const std::string& applicationID)
{
    return writeBytes(key, value.data(), value.size(), applicationID, macos::PreferenceType::String);
}
