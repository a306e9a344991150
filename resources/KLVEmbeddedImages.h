// The PNG images built into the plug-in, made at build time from the files in
// images/ (the ids are the first part of their names).
#pragma once

#include <cstdint>

struct KLVEmbeddedImage {
    int32_t id;
    const unsigned char* data;
    int32_t size;
};

extern const KLVEmbeddedImage kEmbeddedImages[];
extern const int32_t kNumEmbeddedImages;
