// The preset (.klv) and bank (.klb) files.
#include "KLVPresetManager.h"

#include "RegularFile.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using Lock = std::lock_guard<KLVPresetManager::BankLock>;

// Far more than any image of ours; a larger file is not one of them.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// The folder (up to and including the last "/") and the name of a file.
struct FilePlace {
    char folder[kPathBufferSize] = {};
    char name[kPathBufferSize] = {};

    std::string path() const { return std::string(folder) + name; }
};

KLVFileResult refused(std::string reason)
{
    return {false, std::move(reason)};
}

const char* const kNameTooLong = "The name of the file or of its folder is longer than 256 characters";

// Where `path` leads. A path without "/" names the last file again (the
// manager's folder and `lastName`); a part longer than a buffer holds is
// refused.
bool findPlace(KLVPresetManager& manager, const char* lastName, const char* path, FilePlace& place)
{
    {
        Lock lock(manager.bankLock());
        std::memcpy(place.folder, manager.folder, sizeof place.folder);
        std::memcpy(place.name, lastName, sizeof place.name);
    }
    const char* slash = std::strrchr(path, '/');
    if (!slash)
        return true;
    const std::size_t folderLength = static_cast<std::size_t>(slash - path) + 1;
    const std::size_t nameLength = std::strlen(slash + 1);
    if (folderLength >= kPathBufferSize || nameLength >= kPathBufferSize)
        return false;
    std::memcpy(place.folder, path, folderLength);
    place.folder[folderLength] = '\0';
    std::memcpy(place.name, slash + 1, nameLength + 1);
    return true;
}

// The folder and the name the next dialogs start from. Called with the lock held.
void rememberPlace(KLVPresetManager& manager, char* fileName, const FilePlace& place)
{
    std::memcpy(manager.folder, place.folder, sizeof place.folder);
    std::memcpy(fileName, place.name, sizeof place.name);
}

}  // namespace

KLVFileResult KLVPresetManager::saveImageFile(const char* path, bool bank, char* fileName)
{
    if (!path)
        return refused("No file was chosen");
    FilePlace place;
    if (!findPlace(*this, fileName, path, place))
        return refused(kNameTooLong);
    uint8_t* image = nullptr;
    const int64_t size = bank ? createBankBlob(&image) : createPresetBlob(&image);
    const FileResult written = replaceRegularFile(place.path(), image, static_cast<std::size_t>(size));
    delete[] image;
    if (!written.ok())
        return refused(written.reason());
    // Only a file that was written becomes the last one: the next dialog
    // must not start in a folder that is not there.
    Lock lock(mutex);
    rememberPlace(*this, fileName, place);
    return {true, {}};
}

KLVFileResult KLVPresetManager::loadImageFile(const char* path, bool hostBigEndian, uint8_t kind, char* fileName)
{
    const bool bank = kind == kPresetBlobKindBank;
    if (!path)
        return refused("No file was chosen");
    FilePlace place;
    if (!findPlace(*this, fileName, path, place))
        return refused(kNameTooLong);
    std::vector<uint8_t> bytes;
    const FileResult read = readRegularFile(place.path(), kMaxFileBytes, bytes);
    if (!read.ok())
        return refused(read.reason());
    KLVPresetImageView image;
    const KLVImageFrame frame = readPresetImage(bytes.data(), bytes.size(), kind, hostBigEndian, image);
    if (frame == KLVImageFrame::Foreign)
        return refused(bank ? "Not a KLV bank file" : "Not a KLV preset file");

    bool taken = false;
    {
        // Whatever the image holds, the edited state is committed afterwards:
        // a refused image commits what was there before the load.
        Lock lock(mutex);
        if (frame == KLVImageFrame::Framed) {
            taken = bank ? parseBankRecords(image.records, image.recordBytes, &image.header, image.swapRecords)
                         : parsePresetRecords(image.records, image.recordBytes, &image.header, image.swapRecords);
        }
        if (bank)
            commitBank();
        else
            commitPreset(static_cast<int>(currentPreset));
        if (taken)
            rememberPlace(*this, fileName, place);
    }
    if (!taken)
        return refused(bank ? "Not a valid KLV bank file" : "Not a valid KLV preset file");
    return {true, {}};
}

KLVFileResult KLVPresetManager::savePresetFile(const char* path)
{
    return saveImageFile(path, false, presetFileName);
}

KLVFileResult KLVPresetManager::saveBankFile(const char* path)
{
    return saveImageFile(path, true, bankFileName);
}

KLVFileResult KLVPresetManager::loadPresetFile(const char* path, bool hostBigEndian)
{
    return loadImageFile(path, hostBigEndian, kPresetBlobKindPreset, presetFileName);
}

KLVFileResult KLVPresetManager::loadBankFile(const char* path, bool hostBigEndian)
{
    return loadImageFile(path, hostBigEndian, kPresetBlobKindBank, bankFileName);
}
