// The root of every interface of the plug-in view: reference counting and the
// lookup of further interfaces of the same object by a 16-byte identifier.
#pragma once

#include "FTypes.h"

#include <cstring>

namespace Steinberg {

// What a caller passes to queryInterface: the 16 bytes of an identifier.
using TUID = char8[16];

// An interface identifier, written as four 32-bit words; each word is laid
// out most significant byte first.
class FUID {
public:
    constexpr FUID(uint32 l1, uint32 l2, uint32 l3, uint32 l4) : data{}
    {
        const uint32 words[4] = {l1, l2, l3, l4};
        for (int word = 0; word < 4; ++word)
            for (int byte = 0; byte < 4; ++byte)
                data[word * 4 + byte] = char8((words[word] >> (24 - 8 * byte)) & 0xff);
    }

    operator const char8*() const { return data; }
    bool operator==(const char8* other) const { return other && std::memcmp(data, other, sizeof data) == 0; }

private:
    char8 data[16];
};

class FUnknown {
public:
    // With kResultOk the object has taken a reference for the caller and *obj
    // is the asked-for interface; otherwise kNoInterface and *obj is null.
    virtual tresult queryInterface(const TUID iid, void** obj) = 0;
    // Both answer the count after the change.
    virtual uint32 addRef() = 0;
    virtual uint32 release() = 0;

    static constexpr FUID iid{0x00000000, 0x00000000, 0xC0000000, 0x00000046};

protected:
    // Objects end through release, never through a pointer to an interface.
    ~FUnknown() = default;
};

}  // namespace Steinberg
