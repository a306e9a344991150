// A toolkit bitmap of one of the embedded images, chosen by its id. An id
// without an image gives a blank, transparent 400 x 350 image; PNG data that
// does not decode gives a bitmap without an image (0 x 0, draws nothing).
#pragma once

#include "CBitmap.h"

class CKLVBitmap : public VSTGUI::CBitmap {
public:
    explicit CKLVBitmap(int32_t resourceId);
};
