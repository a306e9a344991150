// The bar and each drop-down panel as the headless window shows them, probed
// pixel by pixel; each picture is also written beside the test program.
#include "BarFixture.h"

#include "KLVPresetBarEditor.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// `top` with its alpha over `beneath`.
VSTGUI::CColor over(const VSTGUI::CColor& top, const VSTGUI::CColor& beneath)
{
    // Each channel is weighted by the alpha and rounded. With the panel's 30 at alpha 200 over a
    // channel of 100: (30 * 200 + 100 * 55) / 255 = 45.1, so 45.
    auto mix = [&](uint8_t a, uint8_t b) { return uint8_t(std::lround((a * top.alpha + b * (255 - top.alpha)) / 255.0)); };
    return {mix(top.red, beneath.red), mix(top.green, beneath.green), mix(top.blue, beneath.blue), 0xff};
}

// A difference of 2 per channel is let through, since the drawn blend may round differently from
// over(). The text names the probed spot in a failure.
void expectColour(const VSTGUI::CColor& seen, const VSTGUI::CColor& expected, const char* what)
{
    EXPECT_NEAR(seen.red, expected.red, 2) << what;
    EXPECT_NEAR(seen.green, expected.green, 2) << what;
    EXPECT_NEAR(seen.blue, expected.blue, 2) << what;
}

class PresetBarRender : public PresetBarTest {
protected:
    void SetUp() override
    {
        // The base class must run first, because openEditor works on what it sets up.
        PresetBarTest::SetUp();
        ASSERT_TRUE(openEditor());
        // The pointer over the bar, so that a shown panel holds.
        screen().setCurrentMouse({380, 8}, 0);
        tick();
    }
    void save(const char* name) const
    {
        screen().writePNG((std::string(KLV_RENDER_FOLDER) + "/" + name).c_str());
    }

    // The panel has the bar's colour at alpha 200 of 255, so about a fifth of what lies beneath
    // still shows through.
    static constexpr VSTGUI::CColor kBar{0x1e, 0x1e, 0x1e, 0xff};
    static constexpr VSTGUI::CColor kPanel{0x1e, 0x1e, 0x1e, 0xc8};
    static constexpr VSTGUI::CColor kNameBox{0xd0, 0xe0, 0xee, 0xff};
};

TEST_F(PresetBarRender, TheBarShowsItsControlsOnItsColour)
{
    save("bar.png");
    // x = 380 falls in the gap between the control that ends at 360 and the "?" that starts at
    // 414.
    expectColour(screen().getPixel(380, 5), kBar, "between A/B and ?");
    expectColour(screen().getPixel(156, 4), kNameBox, "the name box");
    // Labels, the name and the arrows stand out.
    EXPECT_GT(lightest(screen(), {4, 2, 32, 16}), 0x90) << "100%";
    EXPECT_GT(lightest(screen(), {40, 2, 88, 16}), 0x90) << "MANAGE";
    EXPECT_GT(lightest(screen(), {95, 2, 147, 16}), 0x90) << "COMPARE";
    EXPECT_GT(lightest(screen(), {301, 2, 332, 16}), 0x60) << "arrows";
    EXPECT_GT(lightest(screen(), {414, 1, 432, 16}), 0x90) << "?";
    // The bar's own colour is 0x1e, so a limit of 0x30 leaves no room for stray text in the gap.
    EXPECT_LT(lightest(screen(), {365, 2, 410, 16}), 0x30) << "nothing between";
}

TEST_F(PresetBarRender, EachPanelLiesOverTheProductEditorBelowTheBar)
{
    struct PanelCase {
        int tag;
        const char* file;
        PixelArea text;
        PixelArea empty;
    };
    // The areas are in window pixels, 19 below the panel's own: the letter A at (19, 2)-(31, 16)
    // in its panel is probed at (19, 21)-(31, 35).
    const PanelCase cases[] = {
        {kTagZoomButton, "bar-zoom-panel.png", {40, 21, 68, 35}, {100, 21, 430, 37}},
        {kTagManageButton, "bar-manage-panel.png", {272, 21, 364, 35}, {370, 21, 430, 37}},
        {kTagMemoButton, "bar-memo-panel.png", {19, 21, 31, 35}, {100, 21, 430, 37}},
        {kTagHelpButton, "bar-help-panel.png", {81, 21, 155, 35}, {160, 21, 430, 37}},
    };
    // Taken before a panel is open, at the very pixel probed later, as the ground for the expected
    // blend.
    const VSTGUI::CColor beneath = screen().getPixel(420, 30);
    for (const PanelCase& c : cases) {
        // The previous panel is not closed first, so the report must replace it. Two panels on top
        // of each other would darken the pixel beyond a single blend.
        report(c.tag, 1.0);
        tick();
        save(c.file);
        expectColour(screen().getPixel(420, 30), over(kPanel, beneath), c.file);
        EXPECT_GT(lightest(screen(), c.text), 0x90) << c.file;
        // The product editor shines through at 55/255 of its strength, so the limit lies above the
        // blended tone and still below light text.
        EXPECT_LT(lightest(screen(), c.empty), brightness(over(kPanel, beneath)) + 0x30) << c.file;
        // The product editor's knob below the strips is still there.
        EXPECT_EQ(screen().getPixel(70, 120).alpha, 0xff) << c.file;
    }
}

TEST_F(PresetBarRender, AZoomedPanelIsDrawnToTheScale)
{
    menus.answers = {8};  // 200 %
    report(kTagZoomScale, 1.0);
    report(kTagMemoButton, 1.0);
    // The places of the first test doubled: the pointer at (380, 8) goes to (760, 16), and the
    // letter A's area becomes (38, 42)-(62, 70).
    screen().setCurrentMouse({760, 16}, 0);
    tick();
    save("bar-memo-panel-200.png");
    expectColour(screen().getPixel(760, 10), kBar, "the zoomed bar");
    EXPECT_GT(lightest(screen(), {38, 42, 62, 70}), 0x90) << "the letter A, twice the size";
    EXPECT_GT(lightest(screen(), {828, 2, 864, 32}), 0x90) << "?";
}

}  // namespace
