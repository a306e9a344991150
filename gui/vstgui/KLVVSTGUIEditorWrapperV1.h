// The base layer of the object that the plug-in adapters hold as their
// editor. It is at once the graphics engine of the product editor and of the
// preset bar, a plug-in view showing a toolkit frame, and the control
// listener of every view the engine makes. It owns the product editor (made
// by createEditor), builds and tears down the frame with its root container,
// keeps a snapshot of the pointer at every idle tick and shows the hover
// hints: the hovered control's tooltip after the pointer has rested on it for
// 16 ticks.
//
// Ownership: the frame is the editor's from open to close; the container
// wrappers the editor hands out are the editor's too, and are deleted at
// close once the frame (and with it every attached view) is gone. Main
// thread only.
#pragma once

#include "CControl.h"
#include "KLVEditorAccess.h"
#include "KLVMasterGraphicalEngine.h"
#include "VSTGUIEditor.h"

#include <memory>
#include <vector>

class KLVBaseEditor;
class KLVPresetManager;

namespace Veltrane {

class CKLVViewContainerWrapper;
class KLVFrame;

class KLVVSTGUIEditorWrapperV1 : public KLVMasterGraphicalEngine,
                                 public Steinberg::Vst::VSTGUIEditor,
                                 public VSTGUI::IControlListener,
                                 public KLVEditorZoom {
public:
    // Both arguments are null in the plug-in's builds.
    KLVVSTGUIEditorWrapperV1(void* controller, Steinberg::ViewRect* size);
    // Closes a frame that is still open, then deletes the product editor.
    ~KLVVSTGUIEditorWrapperV1() override;
    KLVVSTGUIEditorWrapperV1(const KLVVSTGUIEditorWrapperV1&) = delete;
    KLVVSTGUIEditorWrapperV1& operator=(const KLVVSTGUIEditorWrapperV1&) = delete;

    // KLVMasterGraphicalEngine
    void setBackground(int32_t resourceId) override;
    void addView(KLVViewContainer* container) override;
    void removeView(KLVViewContainer* container) override;
    KLVViewContainer* createViewContainer(const KLVRect& rect) override;
    KLVBitmap* createBitmap(int32_t resourceId, int32_t kind) override;
    void getMouseLocation(KLVPoint& out) override;
    int32_t getMouseButtons() override;
    void setKnobMode(int32_t mode) override;
    // The adapters' editor classes implement these three.
    void setParameterFromGUI(int32_t index, double value) override;
    void resizeEditor(int32_t width, int32_t height) override;
    void reportParameterMouseDown(int32_t tag, const int32_t& buttons) override;

    // The frame of the product editor's size in `parent`; an open editor is
    // closed first. False, with nothing left behind, without a product editor
    // or when the toolkit makes no platform frame of `type` there.
    bool open(void* parent, const VSTGUI::PlatformType& type) override;
    // The product editor forgets its controls, the tooltip is hidden, the
    // frame goes with its views and the container wrappers after it.
    void close() override;
    // IControlListener: a control's change, for the product editor.
    void valueChanged(VSTGUI::CControl* control) override;
    // One tick of pointer tracking and hover hints.
    virtual void idle();
    // Host or model to GUI.
    virtual void parameterChanged(int32_t index, double value);
    virtual void setPresetManager(KLVPresetManager* manager);
    // The factor the frame is zoomed by; the popup text window scales by it.
    double getZoom() override;

    KLVBaseEditor* getProductEditor() const { return productEditor; }
    const VSTGUI::CRect& getEditorRect() const { return editorRect; }
    VSTGUI::CViewContainer* getRootContainer() const { return rootContainer; }
    bool isTooltipShown() const { return tooltipShown; }

protected:
    // The frame is the product editor's rectangle with `stripHeight` pixels
    // more at the top, which stay outside the root container.
    bool openFrame(void* parent, const VSTGUI::PlatformType& type, double stripHeight);
    // A container wrapper that this editor deletes at close; null without a
    // frame. frameLevel: for the frame itself rather than the root container.
    KLVViewContainer* makeViewContainer(const KLVRect& rect, bool frameLevel);
    KLVFrame* editorFrame() const;

    bool mouseInside = false;
    KLVBaseEditor* productEditor = nullptr;
    // In the frame view's own (zoomed) pixels, origin at its top left.
    VSTGUI::CPoint mousePoint{-1, -1};
    VSTGUI::CPoint lastMousePoint{-1, -1};
    int32_t mouseButtons = 0;
    // From frame view pixels to unzoomed editor coordinates.
    double mouseScale = 1.0;
    // The hint of the current rest has been dealt with (shown, or empty).
    bool tooltipShown = false;
    int32_t hintTicks = 0;
    int32_t hintDelayTicks = 16;
    VSTGUI::CView* hintView = nullptr;  // compared only
    int32_t hintsEnabled = 1;           // the editor's copy of the hints option
    VSTGUI::CRect editorRect;
    VSTGUI::CViewContainer* rootContainer = nullptr;

private:
    bool pointerMoving() const;
    void trackHint();
    void showHint(VSTGUI::CView* view);
    void hideTooltip();

    std::vector<std::unique_ptr<CKLVViewContainerWrapper>> containerWrappers;
};

}  // namespace Veltrane
