#include "KLVPreferenceFile.h"

#include "RegularFile.h"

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

// Far more than the slots and options take; a larger file is not ours.
constexpr std::size_t kMaxFileBytes = 1 << 20;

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

enum class KeyFileState { Loaded, Missing, Unusable };

// The domain's key file as it is on disk. Anything but a regular file in its
// place (a FIFO, a folder) is unusable, and is neither waited for nor read.
KeyFileState loadKeyFile(GKeyFile* file, const std::string& path, GKeyFileFlags flags)
{
    std::string contents;
    const FileResult read = readRegularFile(path, kMaxFileBytes, contents);
    if (!read.ok())
        return read.missing() ? KeyFileState::Missing : KeyFileState::Unusable;
    return g_key_file_load_from_data(file, contents.data(), contents.size(), flags, nullptr) ? KeyFileState::Loaded
                                                                                            : KeyFileState::Unusable;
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
    if (loadKeyFile(file, path, G_KEY_FILE_NONE) == KeyFileState::Loaded) {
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
    // A missing file starts empty; an unusable one must not be replaced.
    if (loadKeyFile(file, path, G_KEY_FILE_KEEP_COMMENTS) == KeyFileState::Unusable) {
        g_key_file_free(file);
        return false;
    }
    // A key holds one value: storing it under one type removes the others.
    for (PreferenceType other : {PreferenceType::Data, PreferenceType::String, PreferenceType::Double})
        g_key_file_remove_key(file, groupOf(other), key.c_str(), nullptr);
    g_key_file_set_value(file, groupOf(type), key.c_str(), text.c_str());
    gsize length = 0;
    gchar* contents = g_key_file_to_data(file, &length, nullptr);
    g_key_file_free(file);
    const bool saved = contents && replaceRegularFile(path, contents, length).ok();
    g_free(contents);
    return saved;
}

}  // namespace macos
