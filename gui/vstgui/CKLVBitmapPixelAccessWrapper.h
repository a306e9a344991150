// The engine's KLVBitmapPixelAcces: one toolkit pixel access, or none (then
// every query answers 0 or false and colours are left alone).
#pragma once

#include "CBitmap.h"
#include "CKLVCountedWrapper.h"
#include "KLVResource.h"

namespace Veltrane {

class CKLVBitmapPixelAccessWrapper : public CKLVCountedWrapper<KLVBitmapPixelAcces, VSTGUI::CBitmapPixelAccess> {
public:
    explicit CKLVBitmapPixelAccessWrapper(VSTGUI::CBitmapPixelAccess* access) : CKLVCountedWrapper(access) {}

    bool setPosition(uint32_t x, uint32_t y) override;
    bool next() override;
    bool previous() override;
    uint32_t getPosX() override;
    uint32_t getPosY() override;
    void getColor(KLVColor& out) override;
    void setColor(const KLVColor& color) override;

protected:
    ~CKLVBitmapPixelAccessWrapper() override = default;  // the last forget deletes it
};

}  // namespace Veltrane
