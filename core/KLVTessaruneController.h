#pragma once

#include "KLVBaseParametersController.h"

class KLVTessaruneController final : public KLVBaseParametersController {
public:
    explicit KLVTessaruneController(KLVMasterController* master) : master(master) {}

    // Nothing in this product reacts to its parameters here.
    void parameterChanged(int, double) override {}

    int getChunk(void** data) override;

    // Restores the bank, then hands the restored current preset's eight
    // values to the master controller in index order.
    void setChunk(const void* data, int size) override;

    void idle() override {}

    // The largest chunk the preset manager is handed.
    static constexpr int kMaxChunkSize = 44977;

private:
    KLVMasterController* master;
};
