// A group of control views: one panel of the editor. The caller keeps the
// pointer; the engine attaches and detaches it.
#pragma once

#include "KLVGraphicsTypes.h"

class KLVBaseControl;

class KLVViewContainer {
public:
    virtual ~KLVViewContainer() = default;
    virtual void setViewSize(const KLVRect& rect) = 0;
    virtual void setBackground(int32_t resourceId) = 0;
    virtual void setBackgroundColor(const KLVColor& color) = 0;
    virtual void setAlphaValue(float alpha) = 0;
    virtual void setMouseEnabled(bool enabled) = 0;
    virtual bool isAttached() = 0;
    // The first add makes the control's twin, which owns the control from
    // then on; later adds show the same twin again.
    virtual bool addView(KLVBaseControl* control) = 0;
    // The control and its twin stay alive for a later add.
    virtual bool removeView(KLVBaseControl* control) = 0;
    // -1 when no control lies at point.
    virtual int32_t getTagAt(const KLVPoint& point, bool deep) = 0;
};
