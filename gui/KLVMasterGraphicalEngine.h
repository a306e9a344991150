// The editor host as the product editor and the preset bar see it.
#pragma once

#include "KLVGraphicsTypes.h"

class KLVBitmap;
class KLVViewContainer;

class KLVMasterGraphicalEngine {
public:
    virtual ~KLVMasterGraphicalEngine() = default;
    virtual void setBackground(int32_t resourceId) = 0;
    virtual void addView(KLVViewContainer* container) = 0;
    virtual void removeView(KLVViewContainer* container) = 0;
    // Null while the editor is not open.
    virtual KLVViewContainer* createViewContainer(const KLVRect& rect) = 0;
    // Count 1, owned by the caller; only kind 0 exists; id -1 gives no image.
    virtual KLVBitmap* createBitmap(int32_t resourceId, int32_t kind) = 0;
    virtual void getMouseLocation(KLVPoint& out) = 0;
    virtual int32_t getMouseButtons() = 0;  // masked with kButtonWordMask; 0 outside
    virtual void setKnobMode(int32_t mode) = 0;
    virtual void setParameterFromGUI(int32_t index, double value) = 0;
    virtual void resizeEditor(int32_t width, int32_t height) = 0;
    virtual void reportParameterMouseDown(int32_t tag, const int32_t& buttons) = 0;
};
