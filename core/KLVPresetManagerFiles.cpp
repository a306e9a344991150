// The preset (.klv) and bank (.klb) files.
#include "KLVFileIO.h"
#include "KLVPresetManager.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using Lock = std::lock_guard<KLVPresetManager::BankLock>;

// Far more than any image of ours; a larger file is not read beyond it.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// Takes the folder (up to and including the last "/") and the file name of
// `path` into the manager's buffers. A path without "/" leaves both as they
// are; a part longer than a buffer holds is refused and changes nothing.
bool takePath(const char* path, char* folder, char* fileName)
{
    const char* slash = std::strrchr(path, '/');
    if (!slash)
        return true;
    const std::size_t folderLength = static_cast<std::size_t>(slash - path) + 1;
    const std::size_t nameLength = std::strlen(slash + 1);
    if (folderLength >= kPathBufferSize || nameLength >= kPathBufferSize)
        return false;
    std::memcpy(folder, path, folderLength);
    folder[folderLength] = '\0';
    std::memcpy(fileName, slash + 1, nameLength + 1);
    return true;
}

}  // namespace

bool KLVPresetManager::saveImageFile(const char* path, bool bank, char* fileName)
{
    if (!path)
        return false;
    std::string target;
    {
        Lock lock(mutex);
        if (!takePath(path, folder, fileName))
            return false;
        target = std::string(folder) + fileName;
    }
    uint8_t* image = nullptr;
    const int64_t size = bank ? createBankBlob(&image) : createPresetBlob(&image);
    const bool written = writeFileAtomically(target, image, static_cast<std::size_t>(size));
    delete[] image;
    return written;
}

bool KLVPresetManager::loadImageFile(const char* path, bool hostBigEndian, uint8_t kind, char* fileName)
{
    if (!path)
        return false;
    std::string source;
    {
        Lock lock(mutex);
        if (!takePath(path, folder, fileName))
            return false;
        source = std::string(folder) + fileName;
    }
    std::vector<uint8_t> bytes;
    if (!readFileBytes(source, kMaxFileBytes, bytes))
        return false;
    KLVPresetImageView image;
    const KLVImageFrame frame = readPresetImage(bytes.data(), bytes.size(), kind, hostBigEndian, image);
    if (frame == KLVImageFrame::Foreign)
        return false;

    // Whatever the image holds, the edited state is committed afterwards: a
    // refused image commits what was there before the load.
    Lock lock(mutex);
    bool taken = false;
    if (frame == KLVImageFrame::Framed) {
        taken = kind == kPresetBlobKindBank
                    ? parseBankRecords(image.records, image.recordBytes, &image.header, image.swapRecords)
                    : parsePresetRecords(image.records, image.recordBytes, &image.header, image.swapRecords);
    }
    if (kind == kPresetBlobKindBank)
        commitBank();
    else
        commitPreset(static_cast<int>(currentPreset));
    return taken;
}

bool KLVPresetManager::savePresetFile(const char* path)
{
    return saveImageFile(path, false, presetFileName);
}

bool KLVPresetManager::saveBankFile(const char* path)
{
    return saveImageFile(path, true, bankFileName);
}

bool KLVPresetManager::loadPresetFile(const char* path, bool hostBigEndian)
{
    return loadImageFile(path, hostBigEndian, kPresetBlobKindPreset, presetFileName);
}

bool KLVPresetManager::loadBankFile(const char* path, bool hostBigEndian)
{
    return loadImageFile(path, hostBigEndian, kPresetBlobKindBank, bankFileName);
}
