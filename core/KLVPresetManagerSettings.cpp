// What outlives one instance: the host chunk, the memory slots A and B and
// the last paths.
#include "KLVHostChunk.h"
#include "KLVMasterController.h"
#include "KLVPresetManager.h"

#include "CFPreferences.h"

#include <algorithm>
#include <cstring>

namespace {

using Lock = std::lock_guard<KLVPresetManager::BankLock>;

constexpr const char* kMemoAKey = "MemoAPreset";
constexpr const char* kMemoBKey = "MemoBPreset";

}  // namespace

const char* const KLVPresetManager::kPreferencesDomain = "com.klv.tessarune";

int KLVPresetManager::getChunk(void** data)
{
    Lock lock(mutex);
    if (!chunkBuffer || chunkBufferSize < kHostChunkSize)
        return 0;
    std::fill(chunkBuffer.get(), chunkBuffer.get() + chunkBufferSize, 0);
    std::memcpy(chunkBuffer.get(), kHostChunkPrefix, kHostChunkPrefixSize);
    writeBankImage(chunkBuffer.get() + kHostChunkPrefixSize);
    *data = chunkBuffer.get();
    return kHostChunkSize;
}

void KLVPresetManager::setChunk(const uint8_t* data, int size)
{
    // The prefix and the magic are not looked at, but nothing is read beyond
    // the data: a chunk too short for its header, or one whose records would
    // run past its end, changes nothing.
    if (!data || size < kHostChunkMinSize)
        return;
    KLVPresetBlobHeader header;
    std::memcpy(&header, data + kHostChunkPrefixSize, sizeof header);
    const std::size_t available = static_cast<std::size_t>(size - kHostChunkMinSize);
    if (header.payloadSize < 0 || static_cast<std::size_t>(header.payloadSize) > available)
        return;
    parseBankRecords(data + kHostChunkMinSize, static_cast<std::size_t>(header.payloadSize), &header, false);

    if (masterController) {
        int32_t restoredOption17;
        int32_t restoredZoom;
        {
            Lock lock(mutex);
            restoredOption17 = option17;
            restoredZoom = zoomPercent;
        }
        const double zoom = restoredZoom * 0.01 > 0.01 ? restoredZoom * 0.01 : 1.0;
        masterController->setParameter(kParamIdOption17, restoredOption17);
        masterController->setParameter(kParamIdZoom, std::max(zoom, 0.5));
    }
    commitBank();
}

void KLVPresetManager::storeMemo(const char* key)
{
    uint8_t* image = nullptr;
    const int64_t size = createPresetBlob(&image);
    const CFData data(image, image + size);
    delete[] image;
    CFPreferencesSetAppData(key, data, kPreferencesDomain);
    CFPreferencesAppSynchronize(kPreferencesDomain);
}

void KLVPresetManager::recallMemo(const char* key)
{
    const auto data = CFPreferencesCopyAppData(key, kPreferencesDomain);
    if (!data || data->size() < sizeof(KLVPresetBlobHeader))
        return;
    KLVPresetImageView image;
    if (readPresetImage(data->data(), data->size(), kPresetBlobKindPreset, hostIsBigEndian(), image) !=
        KLVImageFrame::Framed)
        return;
    // The recalled values are the current preset's edited state; nothing is committed.
    parsePresetRecords(image.records, image.recordBytes, &image.header, image.swapRecords);
}

void KLVPresetManager::storeMemoA()
{
    storeMemo(kMemoAKey);
}

void KLVPresetManager::storeMemoB()
{
    storeMemo(kMemoBKey);
}

void KLVPresetManager::recallMemoA()
{
    recallMemo(kMemoAKey);
}

void KLVPresetManager::recallMemoB()
{
    recallMemo(kMemoBKey);
}

void KLVPresetManager::saveLastPaths()
{
    std::string paths[3];
    {
        Lock lock(mutex);
        paths[0] = folder;
        paths[1] = bankFileName;
        paths[2] = presetFileName;
    }
    // Stored as the C text they are (the file system's own encoding here).
    CFPreferencesSetAppString("CurrDir", paths[0], kPreferencesDomain);
    CFPreferencesSetAppString("CurrBank", paths[1], kPreferencesDomain);
    CFPreferencesSetAppString("CurrPreset", paths[2], kPreferencesDomain);
    CFPreferencesAppSynchronize(kPreferencesDomain);
}
