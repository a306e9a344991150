/*
 * Forwards host chunks to the preset manager reached through the master controller; without either
 * of them, saving answers 0 and restoring does nothing.
 */
#include "KLVTessaruneController.h"

#include "KLVMasterController.h"
#include "KLVPresetManager.h"

#include <algorithm>

KLVBaseParametersController* createParametersController(KLVMasterController* master)
{
    return new KLVTessaruneController(master);
}

int KLVTessaruneController::getChunk(void** data)
{
    KLVPresetManager* manager = master ? master->getPresetManager() : nullptr;
    return manager ? manager->getChunk(data) : 0;
}

void KLVTessaruneController::setChunk(const void* data, int size)
{
    KLVPresetManager* manager = master ? master->getPresetManager() : nullptr;
    if (!manager)
        return;
    manager->setChunk(static_cast<const uint8_t*>(data), std::min(size, kMaxChunkSize));
    // Also runs after the manager has refused a chunk, and then sends the values it still holds.
    for (int i = 0; i < kNumParameters; ++i)
        master->setParameter(i, manager->getParameter(i));
}
