// The editor's images, built into the plug-in: PNG data by id.
#pragma once

#include <cstdint>

enum KLVResourceId : int32_t {
    kResourceFrontPanel = 12100,  // 435 x 327
    kResourceBypassSwitch = 12132,  // 64 x 232: process, bypassed
    kResourceBigKnob = 12171,     // 70 x 21070: 301 frames
    kResourceSmallKnob = 12177,   // 55 x 16555: 301 frames
    kResourceRearPanel = 12200,   // 435 x 327
    kResourceLogoButton = 19003,  // 225 x 60: normal, hover, pressed
};

// The constant PNG bytes of image `id` and their count in *size; null and 0
// for an id without an image. Any thread may ask.
const void* getResourceData(int32_t id, int32_t* size);
