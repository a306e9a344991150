// The reference counting the engine's resource wrappers share. While the
// wrapped object is set, the wrapper holds as many of the toolkit's
// references to it as it has references of its own; the first is handed over
// by the wrapper's creator.
#pragma once

#include <cstdint>

namespace Veltrane {

template <typename Interface, typename Object>
class CKLVCountedWrapper : public Interface {
public:
    void remember() override
    {
        if (object)
            object->remember();
        ++refCount;
    }

    void forget() override
    {
        if (object)
            object->forget();
        if (refCount == 1) {
            object = nullptr;
            refCount = 0;
            delete this;
            return;
        }
        --refCount;
    }

    int32_t getRefCount() const { return refCount; }

protected:
    explicit CKLVCountedWrapper(Object* object) : object(object) {}
    ~CKLVCountedWrapper() override = default;

    Object* object;
    int32_t refCount = 1;
};

}  // namespace Veltrane
