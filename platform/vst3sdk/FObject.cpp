#include "FObject.h"

namespace Steinberg {

namespace {

// What the count holds once the object is being deleted: far enough below
// zero that a stray addRef or release during destruction cannot reach 0.
constexpr int32 kDestroyedCount = -1000;

}  // namespace

tresult FObject::answerInterface(void* part, void** obj)
{
    addRef();
    *obj = part;
    return kResultOk;
}

tresult FObject::queryInterface(const TUID iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    if (FUnknown::iid == iid)
        return answerInterface(static_cast<FUnknown*>(this), obj);
    if (IDependent::iid == iid)
        return answerInterface(static_cast<IDependent*>(this), obj);
    if (FObject::iid == iid)
        return answerInterface(this, obj);
    *obj = nullptr;
    return kNoInterface;
}

uint32 FObject::addRef()
{
    return uint32(refCount.fetch_add(1, std::memory_order_seq_cst) + 1);
}

uint32 FObject::release()
{
    const int32 count = refCount.fetch_sub(1, std::memory_order_seq_cst) - 1;
    if (count == 0) {
        refCount.store(kDestroyedCount);
        delete this;
        return 0;
    }
    return uint32(count);
}

bool FObject::classIDsEqual(FClassID a, FClassID b)
{
    if (!a || !b)
        return false;
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

bool FObject::isTypeOf(FClassID s, bool /*askBaseClass*/) const
{
    return classIDsEqual(s, getFClassID());
}

}  // namespace Steinberg
