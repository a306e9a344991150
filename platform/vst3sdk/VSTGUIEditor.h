// A plug-in view that shows a toolkit frame. It keeps the frame (from the
// editor interface), the view rectangle, the edit controller and a toolkit
// timer that starts at construction with 100 ms; its ticks arrive as notify.
// Derived editors build the frame in open and tear it down in close.
//
// attached (a parent of a type this machine has) starts the timer and opens
// the editor; when the frame is made, the view takes the frame's size and
// asks the host's frame to fit its window to it. removed stops the timer and
// closes. Keys go to the frame's focus view, the wheel to the view under the
// pointer.
#pragma once

#include "CFrame.h"
#include "CVSTGUITimer.h"
#include "EditorView.h"

namespace Steinberg::Vst {

class VSTGUIEditor : public EditorView, public VSTGUI::VSTGUIEditorInterface, public VSTGUI::CBaseObject {
public:
    // controller: an EditController or null.
    explicit VSTGUIEditor(void* controller, ViewRect* size = nullptr);
    ~VSTGUIEditor() override;

    // Builds the frame in `parent`; false when no frame could be shown there.
    virtual bool open(void* parent, const VSTGUI::PlatformType& platformType) = 0;
    virtual void close() = 0;

    // VSTGUIEditorInterface: a user's edit of a control, for the controller.
    void beginEdit(int32 index) override;
    void endEdit(int32 index) override;

    // IPlugView
    tresult isPlatformTypeSupported(FIDString type) override;
    tresult attached(void* parent, FIDString type) override;
    tresult removed() override;
    tresult onWheel(float distance) override;
    tresult onKeyDown(char16 key, int16 keyCode, int16 modifiers) override;
    tresult onKeyUp(char16 key, int16 keyCode, int16 modifiers) override;

    // CBaseObject: a tick of the timer redraws what the frame has marked.
    VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;

    VSTGUI::CVSTGUITimer* getTimer() const { return timer; }

    // The toolkit's platform type of a host's type name; false for a name
    // that has none.
    static bool toPlatformType(FIDString type, VSTGUI::PlatformType& platformType);

protected:
    // Asks the host's frame (when one is set) to fit its window to `size`.
    // The host may remove and release the view meanwhile: the view is held
    // until the call returns, and the caller must touch nothing of it after
    // the call when it cannot be sure to hold a reference of its own.
    tresult askHostToResize(const ViewRect& size);

    VSTGUI::CVSTGUITimer* timer;
};

}  // namespace Steinberg::Vst
