// The root of the toolkit's reference-counted objects: made with a count of
// one that belongs to the creator, deleted by the forget that drops the last
// reference. Main thread only, so the count is a plain integer.
#pragma once

#include <cstdint>

namespace VSTGUI {

using IdStringPtr = const char*;

enum CMessageResult {
    kMessageUnknown = 0,
    kMessageNotified = 1,
};

class CBaseObject {
public:
    CBaseObject() = default;
    CBaseObject(const CBaseObject&) : CBaseObject() {}
    CBaseObject& operator=(const CBaseObject&) { return *this; }
    virtual ~CBaseObject() = default;

    virtual void remember() { ++referenceCount; }
    virtual void forget()
    {
        if (--referenceCount == 0)
            delete this;
    }
    int32_t getNbReference() const { return referenceCount; }

    // Messages are compared by pointer, never by text.
    virtual CMessageResult notify(CBaseObject* /*sender*/, IdStringPtr /*message*/) { return kMessageUnknown; }

private:
    int32_t referenceCount = 1;
};

// Four-character codes with the first character in the most significant byte.
constexpr uint32_t fourCharCode(const char (&code)[5])
{
    return (uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) |
           (uint32_t(uint8_t(code[2])) << 8) | uint32_t(uint8_t(code[3]));
}

}  // namespace VSTGUI
