// The base of the SDK's objects: an atomic reference count that starts at 1
// for the creator, the interfaces FUnknown and IDependent, and class names
// that can be asked without the language's type information.
#pragma once

#include "FUnknown.h"

#include <atomic>

namespace Steinberg {

using FClassID = FIDString;

// Told of changes of an object it depends on (see UpdateHandler).
class IDependent : public FUnknown {
public:
    enum ChangeMessage : int32 {
        kWillChange,
        kChanged,
        kDestroyed,
        kWillDestroy,
        kStdChangeMessageLast = kWillDestroy,
    };

    virtual void update(FUnknown* changedUnknown, int32 message) = 0;

    static constexpr FUID iid{0xF52B7AAE, 0xDE72416D, 0x8AF18ACE, 0x9DD7BD5E};

protected:
    ~IDependent() = default;
};

class FObject : public IDependent {
public:
    FObject() = default;
    FObject(const FObject&) : FObject() {}
    FObject& operator=(const FObject&) { return *this; }
    virtual ~FObject() = default;

    // FUnknown: the object answers for FUnknown, IDependent and FObject.
    tresult queryInterface(const TUID iid, void** obj) override;
    uint32 addRef() override;
    // The release that drops the last reference parks the count at a value
    // far below zero and deletes the object.
    uint32 release() override;

    // IDependent: an FObject ignores the changes it hears of.
    void update(FUnknown* /*changedUnknown*/, int32 /*message*/) override {}

    // The class name, and whether the object is of the named class (or, when
    // askBaseClass, of one of its bases). Names are compared byte by byte.
    virtual FClassID isA() const { return getFClassID(); }
    virtual bool isA(FClassID s) const { return isTypeOf(s, false); }
    virtual bool isTypeOf(FClassID s, bool askBaseClass = true) const;
    static FClassID getFClassID() { return "FObject"; }
    static bool classIDsEqual(FClassID a, FClassID b);

    int32 getRefCount() const { return refCount.load(); }

    static constexpr FUID iid{0x5A2DF6F1, 0x3C6B4E0D, 0x9D5A21C4, 0x6E8B70F2};

protected:
    // *obj = part (the object seen as the asked-for interface), with one
    // reference taken for the caller; for the classes that answer interfaces
    // of their own before they ask their base.
    tresult answerInterface(void* part, void** obj);

private:
    std::atomic<int32> refCount{1};
};

}  // namespace Steinberg
