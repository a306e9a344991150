#include "KLVPreferenceFile.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cstdlib>
#include <mutex>

namespace macos {

namespace {

// One process may write several domains from several threads; a key file is
// read, changed and written back as one step.
std::mutex& storeMutex()
{
    static std::mutex mutex;
    return mutex;
}

// In the maker's folder rather than directly in the configuration folder:
// the domains of the user defaults are the hosts' program names.
const char* const kStoreFolder = "/KLV/preferences/";

const char* groupOf(PreferenceType type)
{
    switch (type) {
    case PreferenceType::Data:
        return "data";
    case PreferenceType::String:
        return "string";
    case PreferenceType::Double:
        return "double";
    }
    return "data";
}

std::string configurationFolder()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.config";
    return {};
}

}  // namespace

std::string preferenceFilePath(const std::string& domain)
{
    if (domain.empty() || domain[0] == '.' || domain.find('/') != std::string::npos)
        return {};
    const std::string folder = configurationFolder();
    if (folder.empty())
        return {};
    return folder + kStoreFolder + domain + ".ini";
}

std::optional<std::string> readPreference(const std::string& domain, const std::string& key, PreferenceType type)
{
    const std::string path = preferenceFilePath(domain);
    if (path.empty())
        return std::nullopt;
    std::lock_guard<std::mutex> lock(storeMutex());
    GKeyFile* file = g_key_file_new();
    std::optional<std::string> value;
    if (g_key_file_load_from_file(file, path.c_str(), G_KEY_FILE_NONE, nullptr)) {
        if (gchar* text = g_key_file_get_value(file, groupOf(type), key.c_str(), nullptr)) {
            value = text;
            g_free(text);
        }
    }
    g_key_file_free(file);
    return value;
}

bool writePreference(const std::string& domain, const std::string& key, PreferenceType type, const std::string& text)
{
    const std::string path = preferenceFilePath(domain);
    if (path.empty())
        return false;
    std::lock_guard<std::mutex> lock(storeMutex());
    gchar* folder = g_path_get_dirname(path.c_str());
    const bool haveFolder = g_mkdir_with_parents(folder, 0700) == 0;
    g_free(folder);
    if (!haveFolder)
        return false;

    GKeyFile* file = g_key_file_new();
    GError* error = nullptr;
    if (!g_key_file_load_from_file(file, path.c_str(), G_KEY_FILE_KEEP_COMMENTS, &error)) {
        // A missing file starts empty; an unreadable one must not be replaced.
        const bool missing = g_error_matches(error, G_FILE_ERROR, G_FILE_ERROR_NOENT);
        g_clear_error(&error);
        if (!missing) {
            g_key_file_free(file);
            return false;
        }
    }
    // A key holds one value: storing it under one type removes the others.
    for (PreferenceType other : {PreferenceType::Data, PreferenceType::String, PreferenceType::Double})
        g_key_file_remove_key(file, groupOf(other), key.c_str(), nullptr);
    g_key_file_set_value(file, groupOf(type), key.c_str(), text.c_str());
    const bool saved = g_key_file_save_to_file(file, path.c_str(), nullptr);
    g_key_file_free(file);
    return saved;
}

}  // namespace macos
