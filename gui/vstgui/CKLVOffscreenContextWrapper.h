// The engine's KLVOffscreenContext: a counted drawing surface that a control
// can draw into at any time and copy into its own drawing while it is
// redrawn. Every coordinate is shifted by the origin. Without a surface
// (made with no frame, or smaller than one pixel) nothing is drawn, while
// the pen and the counts still work.
#pragma once

#include "CKLVCountedWrapper.h"
#include "COffscreenContext.h"
#include "KLVDrawContext.h"
#include "KLVDrawForwarding.h"

namespace Veltrane {

class CKLVOffscreenContextWrapper
    : public CKLVCountedWrapper<KLVForwardedDrawing<KLVOffscreenContext, CKLVOffscreenContextWrapper>,
                                VSTGUI::COffscreenContext> {
public:
    // Takes over the creation reference of `offscreen` (which may be null).
    explicit CKLVOffscreenContextWrapper(VSTGUI::COffscreenContext* offscreen) : CKLVCountedWrapper(offscreen) {}

    void setOrigin(double x, double y) override;
    void copyTo(KLVDrawContext* target, const KLVRect& dest) override;
    KLVBitmap* getBitmap() override;

    VSTGUI::COffscreenContext* getOffscreen() const { return object; }
    VSTGUI::CDrawContext* drawTarget() const { return object; }
    KLVPoint drawOrigin() const { return origin; }

protected:
    ~CKLVOffscreenContextWrapper() override = default;  // the last forget deletes it

private:
    KLVPoint origin;
};

}  // namespace Veltrane
