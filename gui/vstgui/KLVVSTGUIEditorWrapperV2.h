// The middle layer of the editor object. It adds the 19-pixel strip at the
// top of the frame, which belongs to the preset bar (the product editor's
// views sit below it); the editor's clock, the toolkit timer at 30 ms, each
// tick running the editor's idle and then the frame's redraw; and the plug-in
// view interfaces with one fixed size and counted references. The first
// editor of the loaded bundle makes the idle-update handler.
#pragma once

#include "IParameterFinder.h"
#include "KLVVSTGUIEditorWrapperV1.h"

namespace Veltrane {

class KLVVSTGUIEditorWrapperV2 : public KLVVSTGUIEditorWrapperV1, public Steinberg::Vst::IParameterFinder {
public:
    // Above the product editor's views, in unzoomed pixels.
    static constexpr int32_t kStripHeight = 19;
    static constexpr uint32_t kIdleMilliseconds = 30;

    // Made with one reference; the release of the last deletes it.
    KLVVSTGUIEditorWrapperV2(void* controller, Steinberg::ViewRect* size);

    // The frame of the product editor's size plus the strip.
    bool open(void* parent, const VSTGUI::PlatformType& type) override;

    // FUnknown, the same for the object's three entry points (FObject,
    // IPlugView, IParameterFinder).
    Steinberg::uint32 addRef() override;
    Steinberg::uint32 release() override;
    Steinberg::tresult queryInterface(const Steinberg::TUID iid, void** obj) override;

    // Edits reach the host through setParameterFromGUI alone.
    void beginEdit(Steinberg::int32 index) override;
    void endEdit(Steinberg::int32 index) override;
    // The timer's tick: the editor's idle, then the frame's.
    VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;

    // IPlugView: the host's window size, taken by the frame.
    Steinberg::tresult onSize(Steinberg::ViewRect* newSize) override;
    Steinberg::tresult canResize() override;
    // Any proposed size becomes one within the limits, keeping its origin.
    Steinberg::tresult checkSizeConstraint(Steinberg::ViewRect* rect) override;
    // IParameterFinder: no parameter is found under a point.
    Steinberg::tresult findParameter(Steinberg::int32 xPos, Steinberg::int32 yPos,
                                     Steinberg::Vst::ParamID& resultTag) override;

    // IControlListener: the edit gestures, for an edit controller if any.
    void controlBeginEdit(VSTGUI::CControl* control) override;
    void controlEndEdit(VSTGUI::CControl* control) override;
    void controlTagWillChange(VSTGUI::CControl* control) override;
    void controlTagDidChange(VSTGUI::CControl* control) override;

    // New limits for checkSizeConstraint (false, nothing changed, when the
    // largest is below the smallest); an open frame outside them has the host
    // fit its window to the nearest size within. The host may close the view
    // while it answers.
    bool setEditorSizeConstraints(const VSTGUI::CPoint& newMinSize, const VSTGUI::CPoint& newMaxSize);

    const VSTGUI::CPoint& getMinSize() const { return minSize; }
    const VSTGUI::CPoint& getMaxSize() const { return maxSize; }

protected:
    ~KLVVSTGUIEditorWrapperV2() override = default;

    // The limits of checkSizeConstraint, as width and height.
    VSTGUI::CPoint minSize;
    VSTGUI::CPoint maxSize;
};

}  // namespace Veltrane
