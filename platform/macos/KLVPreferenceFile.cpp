#include "KLVPreferenceFile.h"

#include "RegularFile.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cstdlib>
#include <cstring>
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

constexpr PreferenceType kPreferenceTypes[] = {PreferenceType::Data, PreferenceType::String, PreferenceType::Double};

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

enum class StoreFileState { Read, Missing, TooLarge, Unusable };

// The domain's file as it is on disk. Anything but a regular file in its
// place (a FIFO, a folder) is unusable, and is neither waited for nor read;
// nor is a file too large.
StoreFileState readStoreFile(const std::string& path, std::string& contents)
{
    const FileResult read = readRegularFile(path, kMaxPreferenceFileBytes, contents);
    if (read.ok())
        return StoreFileState::Read;
    if (read.missing())
        return StoreFileState::Missing;
    return read.failure == FileResult::Failure::TooLarge ? StoreFileState::TooLarge : StoreFileState::Unusable;
}

bool parseKeyFile(GKeyFile* file, const std::string& contents, GKeyFileFlags flags)
{
    return g_key_file_load_from_data(file, contents.data(), contents.size(), flags, nullptr);
}

bool isOurGroup(const char* group)
{
    for (PreferenceType type : kPreferenceTypes)
        if (std::strcmp(group, groupOf(type)) == 0)
            return true;
    return false;
}

enum class Keep { Everything, OnlyOurGroups };

// The text of the key file `contents` with the key set, or false when the
// contents are no key file. Keeping only our groups drops the comments too.
bool withValue(const std::string& contents, Keep keep, const std::string& key, PreferenceType type,
               const std::string& text, std::string& written)
{
    GKeyFile* file = g_key_file_new();
    const bool parsed =
        parseKeyFile(file, contents, keep == Keep::Everything ? G_KEY_FILE_KEEP_COMMENTS : G_KEY_FILE_NONE);
    if (parsed) {
        if (keep == Keep::OnlyOurGroups) {
            gchar** groups = g_key_file_get_groups(file, nullptr);
            for (gchar** group = groups; *group; ++group)
                if (!isOurGroup(*group))
                    g_key_file_remove_group(file, *group, nullptr);
            g_strfreev(groups);
        }
        // A key holds one value: storing it under one type removes the
        // others. Under its own type it is replaced where it stands: taken
        // out and set again, it would go to the end of its group, below the
        // blank line that parts the group from the next, and the file would
        // keep one more blank line with every write.
        for (PreferenceType other : kPreferenceTypes)
            if (other != type)
                g_key_file_remove_key(file, groupOf(other), key.c_str(), nullptr);
        g_key_file_set_value(file, groupOf(type), key.c_str(), text.c_str());
        gsize length = 0;
        gchar* data = g_key_file_to_data(file, &length, nullptr);
        written.assign(data ? data : "", length);
        g_free(data);
    }
    g_key_file_free(file);
    return parsed;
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
    std::string contents;
    GKeyFile* file = g_key_file_new();
    std::optional<std::string> value;
    if (readStoreFile(path, contents) == StoreFileState::Read && parseKeyFile(file, contents, G_KEY_FILE_NONE)) {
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

    std::string contents;
    const StoreFileState state = readStoreFile(path, contents);
    // An unusable file must not be replaced. A missing file starts empty,
    // and so does one too large, whose values no reader gets any more.
    if (state == StoreFileState::Unusable)
        return false;
    std::string written;
    if (!withValue(contents, Keep::Everything, key, type, text, written))
        return false;
    // What is written must be readable: past the limit, the comments and the
    // groups of others go, then our other keys; a value that cannot fit at
    // all is not written.
    if (written.size() > kMaxPreferenceFileBytes)
        withValue(contents, Keep::OnlyOurGroups, key, type, text, written);
    if (written.size() > kMaxPreferenceFileBytes)
        withValue({}, Keep::Everything, key, type, text, written);
    if (written.size() > kMaxPreferenceFileBytes)
        return false;
    return replaceRegularFile(path, written.data(), written.size()).ok();
}

}  // namespace macos
