/*
 * Checks the frame of a preset or bank image and hands back its header in host order, with a view
 * of the records that follow. The magic's byte order, set against the host's, decides whether
 * words are swapped. readPresetImage applies this to the header at once and passes it on in
 * swapRecords, because the record bytes themselves stay as they were written.
 */
#include "KLVPresetImage.h"

#include <bit>
#include <cstring>

namespace {

constexpr uint8_t kMagicAsWritten[4] = {'n', 'R', 't', 'K'};  // little-endian order
constexpr uint8_t kMagicSwapped[4] = {'K', 't', 'R', 'n'};

int32_t swapped(int32_t word)
{
    const auto u = static_cast<uint32_t>(word);
    return static_cast<int32_t>((u >> 24) | ((u >> 8) & 0xFF00u) | ((u << 8) & 0xFF0000u) | (u << 24));
}

}  // namespace

int32_t readImageWord(const uint8_t* bytes, bool swap)
{
    int32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return swap ? swapped(word) : word;
}

bool hostIsBigEndian()
{
    return std::endian::native == std::endian::big;
}

void swapHeaderWords(KLVPresetBlobHeader& header)
{
    for (int32_t* word : {&header.formatVersion, &header.numParameters, &header.numRecords, &header.presetIndex,
                          &header.payloadSize, &header.constant13, &header.option17, &header.zoomPercent,
                          &header.reserved}) {
        // The header is packed, so its words sit at odd offsets (formatVersion at 5) and are
        // copied out and back rather than dereferenced.
        int32_t value;
        std::memcpy(&value, word, sizeof value);
        value = swapped(value);
        std::memcpy(word, &value, sizeof value);
    }
}

KLVImageFrame readPresetImage(const uint8_t* data, std::size_t size, uint8_t kind, bool hostBigEndian,
                              KLVPresetImageView& view)
{
    if (!data || size < 5)
        return KLVImageFrame::Foreign;
    const bool littleEndianImage = std::memcmp(data, kMagicAsWritten, 4) == 0;
    if (!littleEndianImage && std::memcmp(data, kMagicSwapped, 4) != 0)
        return KLVImageFrame::Foreign;
    if (data[4] != kind || size < sizeof(KLVPresetBlobHeader))
        return KLVImageFrame::Refused;

    std::memcpy(&view.header, data, sizeof view.header);
    // A little-endian image on a little-endian host compares true with false, so nothing is
    // swapped.
    view.swapRecords = littleEndianImage == hostBigEndian;
    if (view.swapRecords)
        swapHeaderWords(view.header);
    const std::size_t available = size - sizeof(KLVPresetBlobHeader);
    // A payload shorter than the data is accepted; the bytes after it stay outside recordBytes.
    if (view.header.payloadSize < 0 || static_cast<std::size_t>(view.header.payloadSize) > available)
        return KLVImageFrame::Refused;
    // The view points into the caller's data, which must outlive it.
    view.records = data + sizeof(KLVPresetBlobHeader);
    view.recordBytes = static_cast<std::size_t>(view.header.payloadSize);
    return KLVImageFrame::Framed;
}
