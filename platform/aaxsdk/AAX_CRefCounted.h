// The objects a bundle creates for the host: counted, so that an object that
// another one refers to lives until both are gone.
#pragma once

#include <atomic>
#include <cstdint>

class AAX_IEffectParameters;
class AAX_IEffectDirectData;
class AAX_IEffectGUI;

class AAX_CRefCounted {
public:
    AAX_CRefCounted() = default;
    AAX_CRefCounted(const AAX_CRefCounted&) = delete;
    AAX_CRefCounted& operator=(const AAX_CRefCounted&) = delete;

    // A new object holds one reference, its creator's.
    void AddRef() { references.fetch_add(1, std::memory_order_relaxed); }
    void Release()
    {
        if (references.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

    // What the object is, without run-time type information across the
    // bundle's boundary: each base class answers for itself.
    virtual AAX_IEffectParameters* AsEffectParameters() { return nullptr; }
    virtual AAX_IEffectDirectData* AsEffectDirectData() { return nullptr; }
    virtual AAX_IEffectGUI* AsEffectGUI() { return nullptr; }

protected:
    virtual ~AAX_CRefCounted() = default;

private:
    std::atomic<int32_t> references{1};
};
