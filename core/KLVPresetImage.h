// The byte images of one preset and of the whole bank: a 41-byte header and
// records back to back, every word in the byte order of the machine that
// wrote it. They are the .klv and .klb files, the memory slots and the body
// of the host chunk.
#pragma once

#include "KLVPreset.h"

#include <cstddef>
#include <cstdint>

inline constexpr uint32_t kPresetBlobMagic = 0x4B74526E;  // 'KtRn': the bytes "nRtK" when little-endian
inline constexpr uint8_t kPresetBlobKindPreset = 0x22;    // '"'
inline constexpr uint8_t kPresetBlobKindBank = 0x38;      // '8'
inline constexpr int32_t kPresetBlobFormatVersion = 0x02000000;
inline constexpr int32_t kPresetBlobConstant13 = 13;

enum KLVBlobRecordType : int32_t {
    kNameRecord = 0,
    kParameterRecord = 1,
};

#pragma pack(push, 1)

struct KLVPresetBlobHeader {
    uint8_t magic[4];
    uint8_t kind;
    int32_t formatVersion;
    int32_t numParameters;
    int32_t numRecords;
    int32_t presetIndex;
    int32_t payloadSize;  // bytes after the header
    int32_t constant13;
    int32_t option17;
    int32_t zoomPercent;
    int32_t reserved;
};

struct KLVBlobRecordHead {
    int32_t recordType;
    int32_t recordSize;  // bytes after the head
    int32_t presetIndex;
};

struct KLVNameRecord {
    KLVBlobRecordHead head;
    char name[kPresetNameSize];
    uint8_t zero[132];
};

struct KLVParameterRecord {
    KLVBlobRecordHead head;
    int32_t parameterIndex;
    int32_t zero1;
    int32_t zero2;
    float value;
    int32_t zero3;
};

#pragma pack(pop)

static_assert(sizeof(KLVPresetBlobHeader) == 41);
static_assert(sizeof(KLVBlobRecordHead) == 12);
static_assert(sizeof(KLVNameRecord) == 168);
static_assert(sizeof(KLVParameterRecord) == 32);

// What a record needs after its head before its fields can be read.
inline constexpr int32_t kNameRecordMinBody = kPresetNameSize;
inline constexpr int32_t kParameterRecordMinBody = offsetof(KLVParameterRecord, value) + sizeof(float) -
                                                   sizeof(KLVBlobRecordHead);

inline constexpr int kRecordsPerPreset = 1 + kNumParameters;
inline constexpr int kPresetPayloadSize = sizeof(KLVNameRecord) + kNumParameters * sizeof(KLVParameterRecord);
inline constexpr int kPresetImageSize = sizeof(KLVPresetBlobHeader) + kPresetPayloadSize;
inline constexpr int kBankImageSize = sizeof(KLVPresetBlobHeader) + kNumPresets * kPresetPayloadSize;
static_assert(kPresetPayloadSize == 424 && kPresetImageSize == 465 && kBankImageSize == 7249);

// An image that passed its framing checks: the header in host byte order and
// the record bytes it announces.
struct KLVPresetImageView {
    KLVPresetBlobHeader header;
    const uint8_t* records;
    std::size_t recordBytes;
    bool swapRecords;
};

enum class KLVImageFrame {
    Foreign,  // too short for a magic and kind, or a magic in neither byte order
    Refused,  // ours, but the wrong kind, a short header or a payloadSize the data does not hold
    Framed,   // the view is filled in
};

// The framing checks of a preset or bank image of the given kind. The image
// was written in the other byte order when its magic reads "KtRn" here.
KLVImageFrame readPresetImage(const uint8_t* data, std::size_t size, uint8_t kind, bool hostBigEndian,
                              KLVPresetImageView& view);

// A 32-bit word of an image, byte-swapped when `swap` is set.
int32_t readImageWord(const uint8_t* bytes, bool swap);

// The header fields from formatVersion on, byte-swapped in place.
void swapHeaderWords(KLVPresetBlobHeader& header);

// True on a big-endian machine.
bool hostIsBigEndian();
