// Builds preset and bank images byte by byte, in either byte order, the way
// another writer (or a damaged file) might have laid them out.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Each call appends to `data` and returns the builder, so an image is written as one chain in file
// order. Nothing checks that the header fits the records, which is how damaged images are made.
class ImageBuilder {
public:
    explicit ImageBuilder(bool bigEndian = false) : bigEndian(bigEndian) {}

    ImageBuilder& bytes(std::initializer_list<uint8_t> list)
    {
        for (uint8_t byte : list)
            data.push_back(byte);
        return *this;
    }
    ImageBuilder& word(int32_t value)
    {
        auto u = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i) {
            // 0x02000000 becomes 0, 0, 0, 2 in little-endian order and 2, 0, 0, 0 in big-endian
            // order.
            const int shift = bigEndian ? 24 - 8 * i : 8 * i;
            data.push_back(static_cast<uint8_t>(u >> shift));
        }
        return *this;
    }
    ImageBuilder& real(float value)
    {
        int32_t bits;
        // Copies the bit pattern; a cast would convert the number instead.
        std::memcpy(&bits, &value, sizeof bits);
        return word(bits);
    }
    ImageBuilder& text(const std::string& s, std::size_t width)
    {
        // A shorter text is filled up with zeros. One of `width` or more characters is cut there
        // and gets no terminating zero.
        for (std::size_t i = 0; i < width; ++i)
            data.push_back(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
        return *this;
    }

    // The 41-byte header; the magic in this builder's byte order.
    ImageBuilder& header(uint8_t kind, int32_t numRecords, int32_t presetIndex, int32_t payloadSize,
                         int32_t option17 = 0, int32_t zoom = 100)
    {
        if (bigEndian)
            bytes({'K', 't', 'R', 'n'});
        else
            bytes({'n', 'R', 't', 'K'});
        bytes({kind});
        // Nine words after five bytes make 41. `payloadSize` and `numRecords` are only what the
        // header claims.
        return word(0x02000000).word(8).word(numRecords).word(presetIndex).word(payloadSize).word(13)
            .word(option17).word(zoom).word(0);
    }
    ImageBuilder& nameRecord(int32_t preset, const std::string& name, int32_t size = 156)
    {
        // `size` counts what follows the first three words, so a record takes 12 + 156 = 168
        // bytes.
        word(0).word(size).word(preset).text(name, 24);
        return zeros(size - 24);
    }
    ImageBuilder& parameterRecord(int32_t preset, int32_t parameter, float value, int32_t size = 20)
    {
        // Five words follow the first three, so the default takes 12 + 20 = 32 bytes.
        word(1).word(size).word(preset).word(parameter).word(0).word(0).real(value).word(0);
        return zeros(size - 20);
    }
    // The records of one preset with its name and eight values.
    ImageBuilder& preset(int32_t index, const std::string& name, const float (&values)[8])
    {
        // 168 + 8 * 32 = 424 bytes, the payload size tests give for one preset.
        nameRecord(index, name);
        for (int i = 0; i < 8; ++i)
            parameterRecord(index, i, values[i]);
        return *this;
    }
    ImageBuilder& zeros(int count)
    {
        // A negative count adds nothing, so a record with too small a `size` keeps its fixed
        // fields.
        for (int i = 0; i < count; ++i)
            data.push_back(0);
        return *this;
    }

    std::vector<uint8_t> data;

private:
    bool bigEndian;
};
