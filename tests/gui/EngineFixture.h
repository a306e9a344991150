// A small editor for the engine's tests: a headless frame with a root
// container, containers made by the engine's container wrapper, and a record
// of what reaches the editor (value changes, mouse-down reports). Closing it
// closes the frame and then deletes the container wrappers, which is how an
// editor ends the life of its panels.
#pragma once

#include "CControl.h"
#include "CFrame.h"
#include "CKLVViewContainerWrapper.h"
#include "HeadlessPlatformFrame.h"
#include "KLVBaseControl.h"
#include "KLVMasterGraphicalEngine.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TestEditor : public KLVMasterGraphicalEngine,
                   public VSTGUI::VSTGUIEditorInterface,
                   public VSTGUI::IControlListener {
public:
    explicit TestEditor(const KLVRect& size = {0, 0, 435, 327});
    ~TestEditor() override;

    void open();
    // Closes the frame (attached views go with it), then deletes the
    // container wrappers (they release what is still detached).
    void close();
    void closeFrame();
    VSTGUI::CFrame* getFrameObject() const { return frame; }
    VSTGUI::CViewContainer* getRoot() const { return root; }
    VSTGUI::HeadlessPlatformFrame& screen() const;
    // One idle of the frame: whatever is marked is redrawn.
    void redraw();

    // A container at `rect`, attached to the root.
    Veltrane::CKLVViewContainerWrapper* addPanel(const KLVRect& rect);

    // KLVMasterGraphicalEngine
    void setBackground(int32_t resourceId) override;
    void addView(KLVViewContainer* container) override;
    void removeView(KLVViewContainer* container) override;
    KLVViewContainer* createViewContainer(const KLVRect& rect) override;
    KLVBitmap* createBitmap(int32_t resourceId, int32_t kind) override;
    void getMouseLocation(KLVPoint& out) override;
    int32_t getMouseButtons() override;
    void setKnobMode(int32_t) override {}
    void setParameterFromGUI(int32_t, double) override {}
    void resizeEditor(int32_t, int32_t) override {}
    void reportParameterMouseDown(int32_t tag, const int32_t& buttons) override;

    // IControlListener
    void valueChanged(VSTGUI::CControl* control) override;

    std::vector<std::pair<int32_t, double>> changes;
    std::vector<std::pair<int32_t, int32_t>> mouseDownReports;

private:
    KLVRect size;
    VSTGUI::CViewContainer* root = nullptr;
    std::vector<std::unique_ptr<Veltrane::CKLVViewContainerWrapper>> containers;
};

// A control whose answers and drawing a test sets, and which leaves a note
// when it is destroyed.
class ProbeControl : public KLVBaseControl {
public:
    ProbeControl(const KLVRect& rect, int32_t tag, int32_t kind = 13, KLVBitmap* bitmap = nullptr);
    ~ProbeControl() override;

    void draw(KLVDrawContext* context) override;
    int32_t onMouseDown(KLVPoint& where, int32_t& buttons) override;
    int32_t onMouseMoved(KLVPoint& where, int32_t& buttons) override;
    int32_t onMouseUp(KLVPoint& where, int32_t& buttons) override;
    int32_t onMouseEntered(KLVPoint& where, int32_t& buttons) override;
    int32_t onMouseExited(KLVPoint& where, int32_t& buttons) override;
    bool onWheel(KLVPoint& where, float& distance, int32_t& buttons) override;

    int32_t answer = 1;  // of every mouse handler
    bool wheelAnswer = true;
    std::function<void(KLVDrawContext*)> drawing;
    std::vector<std::string> events;  // "down", "moved", "up", "entered", "exited", "wheel"
    int32_t lastButtons = 0;
    KLVPoint lastPoint;
    float lastDistance = 0;

    // Tags of the probes destroyed since the last clear, one entry a deletion.
    static std::vector<int32_t> destroyed;

private:
    int32_t record(const char* event, const KLVPoint& where, int32_t buttons);
};
