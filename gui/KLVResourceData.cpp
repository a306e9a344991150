/*
 * Finds an image by walking the embedded table from the start, so the first entry with a matching
 * id wins.
 */
#include "KLVResourceData.h"

#include "KLVEmbeddedImages.h"

const void* getResourceData(int32_t id, int32_t* size)
{
    for (int32_t i = 0; i < kNumEmbeddedImages; ++i) {
        if (kEmbeddedImages[i].id == id) {
            if (size)
                *size = kEmbeddedImages[i].size;
            return kEmbeddedImages[i].data;
        }
    }
    if (size)
        *size = 0;
    return nullptr;
}
