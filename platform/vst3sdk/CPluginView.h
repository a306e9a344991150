// The plain plug-in view: it keeps its rectangle, the parent window it lives
// in and the host's frame, and answers for IPlugView besides FObject's
// interfaces. Editors derive from it and do the drawing.
#pragma once

#include "FObject.h"
#include "IPlugView.h"

namespace Steinberg {

class CPluginView : public FObject, public IPlugView {
public:
    explicit CPluginView(const ViewRect* rect = nullptr);

    const ViewRect& getRect() const { return rect; }
    bool isAttached() const { return systemWindow != nullptr; }
    IPlugFrame* getPlugFrame() const { return plugFrame; }

    // FUnknown
    tresult queryInterface(const TUID iid, void** obj) override;
    uint32 addRef() override { return FObject::addRef(); }
    uint32 release() override { return FObject::release(); }

    // IPlugView. A size of null is refused (kInvalidArgument).
    tresult isPlatformTypeSupported(FIDString type) override;
    tresult attached(void* parent, FIDString type) override;
    tresult removed() override;
    tresult onWheel(float distance) override;
    tresult onKeyDown(char16 key, int16 keyCode, int16 modifiers) override;
    tresult onKeyUp(char16 key, int16 keyCode, int16 modifiers) override;
    tresult getSize(ViewRect* size) override;
    tresult onSize(ViewRect* newSize) override;
    tresult onFocus(TBool state) override;
    tresult setFrame(IPlugFrame* frame) override;
    tresult canResize() override;
    tresult checkSizeConstraint(ViewRect* rect) override;

protected:
    ViewRect rect;
    void* systemWindow = nullptr;      // the parent window while attached
    IPlugFrame* plugFrame = nullptr;  // the host's, not counted
};

}  // namespace Steinberg
