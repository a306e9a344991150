// A shown panel's life on the editor's clock: it holds while the pointer is
// over the bar or the panel, waits once the pointer has gone, fades and is
// taken out; a press below the strips, a knob change and a second click on
// its button make it fade at once, and a press held below the strips keeps
// starting the fade again.
#include "BarFixture.h"

#include "KLVPresetBarEditor.h"
#include "PresetBarControls.h"

#include <cstdlib>
#include <string>

namespace {

class PresetBarFade : public PresetBarTest {
protected:
    void SetUp() override
    {
        PresetBarTest::SetUp();
        ASSERT_TRUE(openEditor());
    }
    // Shows the manage panel with the pointer where the test says.
    void showPanelWithPointerAt(const VSTGUI::CPoint& where, int32_t buttons = 0)
    {
        screen().setCurrentMouse(where, buttons);
        report(kTagManageButton, 1.0);
    }
    float alpha() const { return toolkitContainer(bar().managePanel)->getAlphaValue(); }
    bool shown() const { return inFrame(bar().managePanel); }

    // Pixels of the frame.
    static constexpr VSTGUI::CPoint kOnKnobs{200, 200};
    static constexpr VSTGUI::CPoint kOnBar{100, 10};
    static constexpr VSTGUI::CPoint kOnPanel{400, 30};
};

TEST_F(PresetBarFade, ThePanelWaitsThenFadesOverElevenTicks)
{
    showPanelWithPointerAt(kOnKnobs);
    tick(65);
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_EQ(bar().manageButton->value, 1.0);
    tick();  // 66: the fade starts and takes its first step
    EXPECT_FLOAT_EQ(alpha(), 10.0f / 11);
    tick(4);  // 70
    EXPECT_FLOAT_EQ(alpha(), 6.0f / 11);
    EXPECT_EQ(bar().manageButton->value, 1.0);
    tick();  // 71: below half, the button goes dark
    EXPECT_FLOAT_EQ(alpha(), 5.0f / 11);
    EXPECT_EQ(bar().manageButton->value, 0.0);
    tick(4);  // 75
    EXPECT_TRUE(shown());
    tick();  // 76
    EXPECT_FALSE(shown());
    EXPECT_FALSE(bar().panelActive);
    EXPECT_FALSE(bar().managePanelOpen);
}

TEST_F(PresetBarFade, ThePointerOverTheStripsHoldsThePanel)
{
    for (const VSTGUI::CPoint& where : {kOnBar, kOnPanel}) {
        showPanelWithPointerAt(where);
        tick(200);
        EXPECT_TRUE(shown());
        EXPECT_EQ(alpha(), 1.0f);
        // Once the pointer has gone the countdown runs down from the hold
        // (the tick that saw the pointer last has counted once).
        screen().setCurrentMouse(kOnKnobs, 0);
        tick(64);
        EXPECT_EQ(alpha(), 1.0f);
        tick();
        EXPECT_FLOAT_EQ(alpha(), 10.0f / 11);
        tick(10);
        EXPECT_FALSE(shown());
    }
}

TEST_F(PresetBarFade, OnlyTheStripsHoldThePanelNotTheirHeightBesideTheWindow)
{
    // Beside the window at the bar's height, and above the window.
    for (const VSTGUI::CPoint& where : {VSTGUI::CPoint(-60, 10), VSTGUI::CPoint(500, 30), VSTGUI::CPoint(100, -40)}) {
        showPanelWithPointerAt(where);
        tick(66);
        EXPECT_FLOAT_EQ(alpha(), 10.0f / 11) << where.x << ", " << where.y;
        tick(10);
        EXPECT_FALSE(shown());
    }
}

TEST_F(PresetBarFade, APressHeldBelowTheStripsHoldsTheFirstFadeStepUntilItIsLetGo)
{
    showPanelWithPointerAt(kOnBar);
    tick(5);
    // A press on a knob that is held: every tick starts the fade again.
    screen().mouseDown(kOnKnobs, VSTGUI::kLButton);
    tick();
    EXPECT_FLOAT_EQ(alpha(), 10.0f / 11);
    tick(30);
    EXPECT_FLOAT_EQ(alpha(), 10.0f / 11);
    EXPECT_EQ(bar().manageButton->value, 1.0);
    screen().mouseUp(kOnKnobs, 0);
    tick(4);
    EXPECT_FLOAT_EQ(alpha(), 6.0f / 11);
    tick(5);
    EXPECT_TRUE(shown());
    tick();
    EXPECT_FALSE(shown());
}

TEST_F(PresetBarFade, TheCountdownsEndStartsARunningFadeAgain)
{
    showPanelWithPointerAt(kOnKnobs);
    tick(60);
    report(2, 0.3);  // a knob: the fade starts at the next tick
    tick(5);         // 65
    EXPECT_FLOAT_EQ(alpha(), 6.0f / 11);
    tick();  // 66: the countdown's last tick starts the fade again
    EXPECT_FLOAT_EQ(alpha(), 10.0f / 11);
    tick(9);  // 75
    EXPECT_TRUE(shown());
    tick();
    EXPECT_FALSE(shown());
}

TEST_F(PresetBarFade, AKnobChangeFadesThePanelAtTheNextTickUnlessAFadeRuns)
{
    showPanelWithPointerAt(kOnBar);
    tick(3);
    report(2, 0.3);
    tick();
    EXPECT_FLOAT_EQ(alpha(), 10.0f / 11);
    tick(3);
    report(2, 0.4);
    tick();
    EXPECT_FLOAT_EQ(alpha(), 6.0f / 11);
    tick(6);
    EXPECT_FALSE(shown());
}

TEST_F(PresetBarFade, ASecondClickOnTheButtonFadesThePanel)
{
    showPanelWithPointerAt(kOnBar);
    report(kTagManageButton, 0.0);
    EXPECT_EQ(alpha(), 1.0f);
    tick(11);
    EXPECT_FALSE(shown());
}

TEST_F(PresetBarFade, ANewPanelForgetsAFadeAskedForTheOneBefore)
{
    showPanelWithPointerAt(kOnBar);
    report(2, 0.3);  // a knob: the manage panel should fade
    report(kTagMemoButton, 1.0);
    tick();
    EXPECT_TRUE(inFrame(bar().memoPanel));
    EXPECT_EQ(toolkitContainer(bar().memoPanel)->getAlphaValue(), 1.0f);
    EXPECT_EQ(bar().fadeStepsLeft, 0);
}

TEST_F(PresetBarFade, TheFadeDrawsThePanelFainter)
{
    screen().setCurrentMouse(kOnKnobs, 0);
    tick();
    const VSTGUI::CColor beneath = screen().getPixel(400, 30);
    const PixelArea resetButton{272, 21, 364, 35};
    ASSERT_LT(lightest(screen(), resetButton), 0x50) << "dark beneath the button";
    showPanelWithPointerAt(kOnKnobs);
    tick();
    const VSTGUI::CColor opaque = screen().getPixel(400, 30);
    const int opaqueText = lightest(screen(), resetButton);
    tick(70);
    const VSTGUI::CColor faint = screen().getPixel(400, 30);
    // The panel's alpha reaches its buttons' texts too.
    EXPECT_LT(lightest(screen(), resetButton), opaqueText - 0x30);
    tick(5);
    const VSTGUI::CColor gone = screen().getPixel(400, 30);
    auto distance = [&](const VSTGUI::CColor& c) {
        return std::abs(c.red - beneath.red) + std::abs(c.green - beneath.green) + std::abs(c.blue - beneath.blue);
    };
    EXPECT_GT(distance(opaque), 30);
    EXPECT_LT(distance(faint), distance(opaque));
    EXPECT_GT(distance(faint), 0);
    EXPECT_EQ(distance(gone), 0);
}

}  // namespace
