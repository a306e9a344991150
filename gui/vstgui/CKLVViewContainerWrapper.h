// The engine's KLVViewContainer: one toolkit container. The first add of a
// control builds the control's twin by its kind (the twin factory), links the
// two both ways and hands the twin to the container; from then on the twin
// owns the control.
//
// Ownership: the parent of a toolkit container owns it while it is attached;
// while it is detached the wrapper keeps it. A twin is owned by the container
// it is in; a twin taken out with removeView waits in the wrapper's own
// hidden container until it is added again, here or elsewhere. Deleting the
// wrapper (after the frame is closed) releases what it still keeps: a
// detached container with its twins and the twins waiting to be added, so
// that nothing outlives the editor and nothing is released twice.
#pragma once

#include "CViewContainer.h"
#include "KLVViewContainer.h"

namespace VSTGUI {
class IControlListener;
}

namespace Veltrane {

class CKLVViewContainerWrapper : public KLVViewContainer, public VSTGUI::IViewListener {
public:
    // Takes over the creation reference of `container` (which may be null:
    // then every operation does nothing). `listener` is the editor's control
    // listener, handed to every twin that reports changes.
    CKLVViewContainerWrapper(VSTGUI::CViewContainer* container, VSTGUI::IControlListener* listener, bool frameLevel);
    ~CKLVViewContainerWrapper() override;
    CKLVViewContainerWrapper(const CKLVViewContainerWrapper&) = delete;
    CKLVViewContainerWrapper& operator=(const CKLVViewContainerWrapper&) = delete;

    void setViewSize(const KLVRect& rect) override;
    void setBackground(int32_t resourceId) override;
    void setBackgroundColor(const KLVColor& color) override;
    void setAlphaValue(float alpha) override;
    void setMouseEnabled(bool enabled) override;
    bool isAttached() override;
    bool addView(KLVBaseControl* control) override;
    bool removeView(KLVBaseControl* control) override;
    int32_t getTagAt(const KLVPoint& point, bool deep) override;

    // The twin factory: builds the twin of a control that has none.
    void createControlWrapper(KLVBaseControl* control);

    bool isFrameLevel() const { return frameLevel; }
    VSTGUI::CViewContainer* getContainer() const { return container; }
    VSTGUI::IControlListener* getListener() const { return listener; }

    // The toolkit container went with its parent (the frame was closed).
    void viewWillDelete(VSTGUI::CView* view) override;

private:
    VSTGUI::CViewContainer* parkingContainer();

    bool frameLevel;
    VSTGUI::CViewContainer* container;
    VSTGUI::IControlListener* listener;
    VSTGUI::CViewContainer* parking = nullptr;
};

// The toolkit view of a control's twin; null without a twin or for a kind
// outside 1 to 13.
VSTGUI::CView* twinViewOf(KLVBaseControl* control);

}  // namespace Veltrane
