// The preset and bank images: writers and record parsers.
#include "KLVPresetManager.h"

#include "KLVGlobalOptions.h"

#include <cstring>

namespace {

using Lock = std::lock_guard<KLVPresetManager::BankLock>;

void writeHeader(uint8_t* image, uint8_t kind, int32_t numRecords, int32_t presetIndex, int32_t option17,
                 int32_t zoomPercent)
{
    KLVPresetBlobHeader header = {};
    std::memcpy(header.magic, &kPresetBlobMagic, sizeof header.magic);  // the machine's own byte order
    header.kind = kind;
    header.formatVersion = kPresetBlobFormatVersion;
    header.numParameters = kNumParameters;
    header.numRecords = numRecords;
    header.presetIndex = presetIndex;
    header.payloadSize = numRecords / kRecordsPerPreset * kPresetPayloadSize;
    header.constant13 = kPresetBlobConstant13;
    header.option17 = option17;
    header.zoomPercent = zoomPercent;
    std::memcpy(image, &header, sizeof header);
}

// One preset's name record and its parameter records (every parameter of
// this product is kept in the preset); answers the end of what it wrote.
uint8_t* writePresetRecords(uint8_t* out, const KLVPreset& preset, int32_t presetIndex)
{
    KLVNameRecord name = {};
    name.head = {kNameRecord, sizeof(KLVNameRecord) - sizeof(KLVBlobRecordHead), presetIndex};
    std::memcpy(name.name, preset.name, sizeof name.name);
    std::memcpy(out, &name, sizeof name);
    out += sizeof name;
    for (int i = 0; i < kNumParameters; ++i) {
        KLVParameterRecord parameter = {};
        parameter.head = {kParameterRecord, sizeof(KLVParameterRecord) - sizeof(KLVBlobRecordHead), presetIndex};
        parameter.parameterIndex = i;
        parameter.value = preset.values[i];
        std::memcpy(out, &parameter, sizeof parameter);
        out += sizeof parameter;
    }
    return out;
}

void writeBankImageOf(uint8_t* image, const KLVPresetBank& bank, int32_t currentPreset, int32_t option17,
                      int32_t zoomPercent)
{
    writeHeader(image, kPresetBlobKindBank, kNumPresets * kRecordsPerPreset, currentPreset, option17, zoomPercent);
    uint8_t* out = image + sizeof(KLVPresetBlobHeader);
    for (int p = 0; p < kNumPresets; ++p)
        out = writePresetRecords(out, bank[p], p);
}

// The records of an image, one after the other, each checked to fit before
// it is read. `onName` gets the preset index and the 24 name bytes, `onValue`
// the preset index, the parameter index and the value, and answers false to
// refuse the image. Answers false when a record runs past the end or is too
// small for its fields.
template <typename OnName, typename OnValue>
bool readRecords(const uint8_t* records, std::size_t recordBytes, int32_t numRecords, bool swap, OnName onName,
                 OnValue onValue)
{
    std::size_t offset = 0;
    for (int32_t r = 0; r < numRecords; ++r) {
        if (recordBytes - offset < sizeof(KLVBlobRecordHead))
            return false;
        const uint8_t* head = records + offset;
        const int32_t type = readImageWord(head, swap);
        const int32_t size = readImageWord(head + 4, swap);
        const int32_t presetIndex = readImageWord(head + 8, swap);
        if (size < 0 || static_cast<std::size_t>(size) > recordBytes - offset - sizeof(KLVBlobRecordHead))
            return false;
        const uint8_t* body = head + sizeof(KLVBlobRecordHead);
        if (type == kNameRecord) {
            if (size < kNameRecordMinBody)
                return false;
            onName(presetIndex, reinterpret_cast<const char*>(body));
        } else if (type == kParameterRecord) {
            if (size < kParameterRecordMinBody)
                return false;
            const int32_t parameterIndex = readImageWord(body, swap);
            const int32_t valueBits = readImageWord(body + 12, swap);
            float value;
            std::memcpy(&value, &valueBits, sizeof value);
            if (!onValue(presetIndex, parameterIndex, value))
                return false;
        }
        offset += sizeof(KLVBlobRecordHead) + static_cast<std::size_t>(size);
    }
    return true;
}

bool isNormalised(float value)
{
    return value >= 0.0f && value <= 1.0f;  // false for NaN too
}

void takeName(KLVPreset& preset, const char* nameBytes)
{
    std::memcpy(preset.name, nameBytes, sizeof preset.name);
    preset.name[sizeof preset.name - 1] = '\0';
}

}  // namespace

void KLVPresetManager::writePresetImage(uint8_t* image) const
{
    Lock lock(mutex);
    writeHeader(image, kPresetBlobKindPreset, kRecordsPerPreset, 0, option17, zoomPercent);
    writePresetRecords(image + sizeof(KLVPresetBlobHeader), workingBank[currentPreset], 0);
}

void KLVPresetManager::writeBankImage(uint8_t* image) const
{
    Lock lock(mutex);
    writeBankImageOf(image, workingBank, static_cast<int32_t>(currentPreset), option17, zoomPercent);
}

void KLVPresetManager::writeBankImageBesideParameters(uint8_t* image) const
{
    Lock lock(mutex);
    KLVPresetBank bank = workingBank;
    for (int p = 0; p < kNumPresets; ++p) {
        for (int i = 0; i < kNumParameters; ++i) {
            if (p == currentPreset || (getParameterFlags(i) & kParamGlobal))
                bank[p].values[i] = 0.0f;
        }
    }
    writeBankImageOf(image, bank, static_cast<int32_t>(currentPreset), option17, zoomPercent);
}

int64_t KLVPresetManager::createPresetBlob(uint8_t** out) const
{
    *out = new uint8_t[kPresetImageSize];
    writePresetImage(*out);
    return kPresetImageSize;
}

int64_t KLVPresetManager::createBankBlob(uint8_t** out) const
{
    *out = new uint8_t[kBankImageSize];
    writeBankImage(*out);
    return kBankImageSize;
}

bool KLVPresetManager::parsePresetRecords(const void* records, std::size_t recordBytes,
                                          const KLVPresetBlobHeader* header, bool swapRecords)
{
    Lock lock(mutex);
    KLVPreset& preset = workingBank[currentPreset];
    const KLVPreset before = preset;
    // The image lands on the template: a parameter it lacks takes the default
    // (or the global parameter's current value).
    preset = templatePreset;
    const bool taken =
        header->numRecords >= 0 &&
        readRecords(static_cast<const uint8_t*>(records), recordBytes, header->numRecords, swapRecords,
                    [&](int32_t, const char* name) { takeName(preset, name); },
                    [&](int32_t, int32_t parameter, float value) {
                        if (parameter < 0 || parameter >= kNumParameters)
                            return true;
                        preset.values[parameter] = value;
                        return isNormalised(value);
                    });
    if (!taken) {
        preset = before;
        return false;
    }
    compareBuffer = storedBank[currentPreset];
    return true;
}

bool KLVPresetManager::parseBankRecords(const void* records, std::size_t recordBytes,
                                        const KLVPresetBlobHeader* header, bool swapRecords)
{
    Lock lock(mutex);
    if (header->numRecords < 0)
        return false;
    const KLVPresetBank before = workingBank;
    auto inBank = [](int32_t preset) { return preset >= 0 && preset < kNumPresets; };
    const bool taken = readRecords(
        static_cast<const uint8_t*>(records), recordBytes, header->numRecords, swapRecords,
        [&](int32_t preset, const char* name) {
            if (!inBank(preset))
                return;
            workingBank[preset] = templatePreset;
            takeName(workingBank[preset], name);
        },
        [&](int32_t preset, int32_t parameter, float value) {
            if (!inBank(preset) || parameter < 0 || parameter >= kNumParameters)
                return true;
            workingBank[preset].values[parameter] = value;
            return isNormalised(value);
        });
    if (!taken) {
        workingBank = before;
        return false;
    }
    // These two travel with the bank, so only a bank that is taken brings
    // them: a refused one leaves the session as it was.
    option17 = header->option17;
    if (header->zoomPercent > 0 && header->zoomPercent <= kMaxZoomPercent)
        zoomPercent = header->zoomPercent;
    currentPreset = inBank(header->presetIndex) ? header->presetIndex : 0;
    compareBuffer = storedBank[currentPreset];
    return true;
}
