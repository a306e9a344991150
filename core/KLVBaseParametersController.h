// The product's parameter controller as the adapters see it.
#pragma once

class KLVMasterController;

class KLVBaseParametersController {
public:
    virtual ~KLVBaseParametersController() = default;

    virtual void parameterChanged(int index, double value) = 0;

    // The host chunk: `*data` points at memory the preset manager keeps until
    // its next getChunk; the answer is the size in bytes (0 without a bank).
    virtual int getChunk(void** data) = 0;
    virtual void setChunk(const void* data, int size) = 0;

    virtual void idle() = 0;
};

// A new controller of this product for `master` (not owned); the caller
// deletes it.
KLVBaseParametersController* createParametersController(KLVMasterController* master);
