// The editor wrapper as the adapters use it, opened in a headless window
// whose tooltips and detachment are counted, and ticked by the toolkit's
// clock as a host's idle would tick it.
#pragma once

#include "HeadlessPlatformFrame.h"
#include "KLVVSTGUIEditorWrapperV2.h"
#include "TestProductEditor.h"

#include <gtest/gtest.h>

// What the headless windows of the test saw, over all of them.
struct ScreenTally {
    int shows = 0;
    int hides = 0;
    int detached = 0;
};
extern ScreenTally gScreenTally;

// The leaf that the adapters derive: the middle layer, with the preset bar's
// answer to the hints message (it switches the editor's hints).
class TestEditorView : public Veltrane::KLVVSTGUIEditorWrapperV2 {
public:
    explicit TestEditorView(bool* destroyed = nullptr);
    void parameterChanged(int32_t index, double value) override;

    TestProductEditor& product() const { return *static_cast<TestProductEditor*>(productEditor); }
    VSTGUI::HeadlessPlatformFrame& screen() const;

protected:
    ~TestEditorView() override;

private:
    bool* destroyed;
};

class WrapperTest : public ::testing::Test {
protected:
    // Pixels of the frame: the front panel lies below the 19-pixel strip.
    static constexpr VSTGUI::CPoint kOnKnob{70, 100};
    static constexpr VSTGUI::CPoint kOnSwitch{200, 250};
    static constexpr VSTGUI::CPoint kOffControls{420, 40};
    static constexpr VSTGUI::CPoint kOnStrip{100, 10};

    void SetUp() override;
    void TearDown() override;

    bool openEditor();
    // One tick of the editor's 30 ms timer.
    static void tick(int count = 1);
    VSTGUI::HeadlessPlatformFrame& screen() const { return view->screen(); }
    TestProductEditor& product() const { return view->product(); }
    // The pointer comes to `where` with an event, and the tick that sees it
    // arrive passes.
    void arrive(const VSTGUI::CPoint& where);
    // Resting ticks until the tip shows; 0 when it has not within `most`.
    int restingTicksUntilTip(int most = 40);

    TestEditorView* view = nullptr;
    bool destroyed = false;
    int parent = 0;  // stands for the host's window
};
