/*
 * Checks text labels, text edits and option menus through their twins, the toolkit views that a
 * control reaches by its engineView. A test makes a control, adds it to a panel of a headless
 * editor, and then reads the twin's properties, the pixels of the headless screen or the notes the
 * editor keeps of begin, change and end. The twin is there only once addView has run, so
 * engineView is fetched after that call. Tests that read pixels redraw first, because a setter
 * alone does not paint.
 */
#include "CKLVFontWrapper.h"
#include "CKLVOptionMenuWrapper.h"
#include "CKLVTextEditWrapper.h"
#include "CKLVTextLabelWrapper.h"
#include "KLVEngineModule.h"
#include "KLVOptionMenu.h"
#include "KLVTextEdit.h"
#include "KLVTextLabel.h"
#include "TextFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using Veltrane::CKLVOptionMenuWrapper;
using Veltrane::CKLVTextEditWrapper;
using Veltrane::CKLVTextLabelWrapper;

namespace {

constexpr KLVColor kWhite{255, 255, 255, 255};
constexpr KLVColor kRed{255, 0, 0, 255};

// Tells the test of its deletion through a bool that the test owns. That bool must outlive the
// label, so a test using it has to close the editor itself: TearDown runs when the locals of the
// test body are already gone.
class NotedLabel : public KLVTextLabel {
public:
    NotedLabel(const KLVRect& rect, bool& gone) : KLVTextLabel(rect, 61, nullptr, 1), gone(gone) {}
    ~NotedLabel() override { gone = true; }

private:
    bool& gone;
};

class TextViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        editor.open();
        // The panel covers the whole 300 by 100 editor from its origin, so a control's coordinates
        // are also screen pixels.
        panel = editor.addPanel({0, 0, 300, 100});
        // Opaque black, the colour the pixel tests expect wherever nothing has been drawn.
        panel->setBackgroundColor({0, 0, 0, 255});
        big = createFont("Arial", 0, 24);
    }
    void TearDown() override
    {
        // Closing deletes the controls, some of which were given this font, so it comes before the
        // test lets go of the font.
        editor.close();
        big->forget();
    }

    VSTGUI::HeadlessPlatformFrame& screen() { return editor.screen(); }
    // A text edit at the panel's top-left corner, with its twin.
    KLVTextEdit* addEdit()
    {
        auto* edit = new KLVTextEdit({0, 0, 100, 20}, 19, nullptr, 1);
        // From here the panel has charge of the edit: it goes when the editor closes, and no test
        // deletes it.
        panel->addView(edit);
        return edit;
    }
    // Bright pixels (text in white) inside the rectangle.
    int brightPixels(int left, int top, int right, int bottom)
    {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += screen().getPixel(x, y).green > 180;
        return count;
    }
    std::string tooltipOf(KLVBaseControl* control)
    {
        auto* view = dynamic_cast<VSTGUI::CView*>(control->engineView);
        char text[600] = {};
        uint32_t size = 0;
        if (!view->getAttribute(VSTGUI::kCViewTooltipAttribute, sizeof text, text, size))
            return "(none)";
        // Built with the stored size, so a terminating zero that belongs to the attribute stays in
        // the string: "Output level" has 12 letters and comes back as 13 bytes.
        return std::string(text, size);
    }

    // Declared before the editor, so that the default font is made before it and destroyed after
    // it.
    SharedTextFont sharedFont;
    ZoomingEditor editor{{0, 0, 300, 100}};
    Veltrane::CKLVViewContainerWrapper* panel = nullptr;
    KLVFont* big = nullptr;
};

TEST_F(TextViews, TheTwinTakesTheSettingsTheControlHadBeforeItWasAdded)
{
    auto* label = new KLVTextLabel({10, 10, 110, 30}, 60, nullptr, 0);
    label->setText("-12.0 dB");
    label->setFontColor({0x10, 0x20, 0x30, 0xff});
    label->setFont(big);
    label->setBackColor({1, 2, 3, 4});
    label->setTooltip("Output level");
    panel->addView(label);
    auto* twin = dynamic_cast<CKLVTextLabelWrapper*>(label->engineView);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->getControl(), label);
    EXPECT_STREQ(twin->getText(), "-12.0 dB");
    EXPECT_EQ(twin->getFontColor(), VSTGUI::CColor(0x10, 0x20, 0x30, 0xff));
    EXPECT_EQ(twin->getFont(), Veltrane::toolkitFont(big));
    EXPECT_EQ(twin->getBackColor(), VSTGUI::CColor(1, 2, 3, 4));
    EXPECT_EQ(twin->getHoriAlign(), VSTGUI::kLeftText);
    EXPECT_EQ(twin->getViewSize(), VSTGUI::CRect(10, 10, 110, 30));
    EXPECT_EQ(tooltipOf(label), std::string("Output level", 13));
    EXPECT_EQ(twin->getListener(), nullptr);  // a label reports nothing

    // From now on each setter reaches the twin at once.
    label->setText("0.0 dB");
    EXPECT_STREQ(twin->getText(), "0.0 dB");
    label->setTooltip("");
    EXPECT_EQ(tooltipOf(label), std::string(1, '\0'));
}

TEST_F(TextViews, AlignmentsOutsideTheThreeKeepTheDefaultCentre)
{
    struct AlignCase {
        int32_t align;
        VSTGUI::CHoriTxtAlign shown;
    };
    const AlignCase cases[] = {{0, VSTGUI::kLeftText},   {1, VSTGUI::kCenterText}, {2, VSTGUI::kRightText},
                               {3, VSTGUI::kCenterText}, {-1, VSTGUI::kCenterText}};
    for (const AlignCase& c : cases) {
        auto* label = new KLVTextLabel({0, 0, 10, 10}, 60, nullptr, c.align);
        panel->addView(label);
        EXPECT_EQ(dynamic_cast<CKLVTextLabelWrapper*>(label->engineView)->getHoriAlign(), c.shown) << c.align;
    }
}

TEST_F(TextViews, AnOptionMenuTwinIsAPopupOf32EntriesAColumnThatDrawsNothing)
{
    auto* menu = new KLVOptionMenu({0, 0, 10, 10}, 34);
    panel->addView(menu);
    auto* twin = dynamic_cast<CKLVOptionMenuWrapper*>(menu->engineView);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->getNbItemsPerColumn(), 32);
    EXPECT_EQ(twin->getStyle(), 0x1e00);
    // Unlike a label's twin, which has no listener, this one reports to the editor, under the
    // control's own tag.
    EXPECT_EQ(twin->getListener(), &editor);
    EXPECT_EQ(twin->getTag(), 34);
    EXPECT_EQ(menu->engineView->createOffscreenContext(10, 10), nullptr);
}

// The label is 300 pixels wide and the text fits in half of it, so bright pixels on one side of x
// = 150 and none on the other prove the alignment. Changing the alignment on the twin must swap
// the two halves at the next redraw.
TEST_F(TextViews, ALabelShowsItsTextInItsAlignmentAndNeverItsBackColour)
{
    auto* label = new KLVTextLabel({0, 20, 300, 60}, 60, nullptr, 0);
    label->setFont(big);
    label->setFontColor(kWhite);
    label->setText("HHHH");
    label->setBackColor(kRed);
    panel->addView(label);
    editor.redraw();
    EXPECT_GT(brightPixels(0, 20, 150, 60), 100);
    EXPECT_EQ(brightPixels(150, 20, 300, 60), 0);
    // The bright count cannot see red, so a point inside the label but away from its text is read
    // by itself.
    EXPECT_EQ(screen().getPixel(290, 25), VSTGUI::CColor(0, 0, 0, 255));  // no red anywhere

    label->engineView->setBackColor(kRed);
    dynamic_cast<CKLVTextLabelWrapper*>(label->engineView)->setHoriAlign(VSTGUI::kRightText);
    editor.redraw();
    EXPECT_EQ(brightPixels(0, 20, 150, 60), 0);
    EXPECT_GT(brightPixels(150, 20, 300, 60), 100);
    // Centred vertically: nothing in the top and bottom rows of the label.
    EXPECT_EQ(brightPixels(150, 20, 300, 26), 0);
    EXPECT_EQ(brightPixels(150, 54, 300, 60), 0);
}

TEST_F(TextViews, ATextEditFillsItsBackFromItsFirstBackColourOn)
{
    auto* edit = new KLVTextEdit({0, 20, 300, 60}, 19, nullptr, 1);
    edit->setFont(big);
    edit->setText("HHHH");
    panel->addView(edit);
    editor.redraw();
    // The creation passes the control's back colour, which is transparent.
    EXPECT_EQ(screen().getPixel(5, 25), VSTGUI::CColor(0, 0, 0, 255));
    // No font colour was set, so this also shows that an edit's text is bright by default.
    EXPECT_GT(brightPixels(0, 20, 300, 60), 100);
    edit->setBackColor(kRed);
    editor.redraw();
    EXPECT_EQ(screen().getPixel(5, 25), VSTGUI::CColor(255, 0, 0, 255));
    // The edit ends at row 60; row 65 shows that the fill stays within its bounds.
    EXPECT_EQ(screen().getPixel(5, 65), VSTGUI::CColor(0, 0, 0, 255));
}

TEST_F(TextViews, ATextEditShowsItsValueAsText)
{
    KLVTextEdit* edit = addEdit();
    auto* twin = dynamic_cast<CKLVTextEditWrapper*>(edit->engineView);
    struct ValueCase {
        double value;
        float kept;
        const char* text;
    };
    // Values are clamped to 0..1 before they are kept and shown: 1.7 becomes 1 and -3 becomes 0.
    // 0.125 is exact in binary, midway between 0.12 and 0.13, and the tie goes to the even digit;
    // only the text is rounded, the value stays 0.125.
    const ValueCase cases[] = {{0.5, 0.5f, "0.50"}, {1.7, 1.0f, "1.00"}, {-3, 0.0f, "0.00"}, {0.125, 0.125f, "0.12"}};
    for (const ValueCase& c : cases) {
        edit->engineView->setValue(c.value);
        EXPECT_EQ(twin->getValue(), c.kept) << c.value;
        EXPECT_STREQ(twin->getText(), c.text) << c.value;
    }
}

TEST_F(TextViews, TheWheelStepsTheTextEditsValueOneStepANotch)
{
    KLVTextEdit* edit = addEdit();
    auto* twin = dynamic_cast<CKLVTextEditWrapper*>(edit->engineView);
    struct WheelCase {
        int64_t steps;
        float from;
        float distance;
        float to;
    };
    // With n steps the values lie 1/(n - 1) apart: five steps give 0, 0.25, 0.5, 0.75 and 1. One
    // notch up from 0.5 gives 0.75, while a tenth of a notch up from 0.6 lands on 0.5, the nearest
    // step, although the wheel turned upwards. The ends hold: 1.0 stays 1.0 on a further notch.
    const WheelCase cases[] = {
        {2, 0.3f, 1.0f, 1.0f},   {2, 0.3f, -1.0f, 0.0f}, {2, 0.3f, 0.05f, 0.0f},  // a tiny turn still snaps
        {2, 0.3f, 5.0f, 1.0f},   {5, 0.5f, 1.0f, 0.75f}, {5, 1.0f, 1.0f, 1.0f},
        {5, 0.5f, -0.1f, 0.5f},  {5, 0.6f, 0.1f, 0.5f},  {3, 0.0f, -1.0f, 0.0f},
    };
    for (const WheelCase& c : cases) {
        static_cast<KLVEngineTextEdit*>(edit->engineView)->setSteps(c.steps);
        // The toolkit's base setter is named outright to place the starting value; setValue
        // through engineView would also write the value as text.
        twin->VSTGUI::CControl::setValue(c.from);
        edit->setText("Hall");
        // Cleared after the set-up, so that only what the wheel sends is compared.
        editor.notes.clear();
        EXPECT_TRUE(screen().wheel({50, 10}, c.distance));
        EXPECT_FLOAT_EQ(twin->getValue(), c.to) << c.steps << " " << c.from << " " << c.distance;
        // All three notes come even where the value does not change, as from 1.0 upwards.
        EXPECT_EQ(editor.notes, (std::vector<std::string>{"begin 19", "change 19", "end 19"}));
        // The wheel steps the value only: the text stays the name it was.
        EXPECT_STREQ(twin->getText(), "Hall");
    }
}

TEST_F(TextViews, StepsBelowTwoCountAsTwo)
{
    KLVTextEdit* edit = addEdit();
    auto* twin = dynamic_cast<CKLVTextEditWrapper*>(edit->engineView);
    // Two is also the count before any setSteps.
    EXPECT_EQ(twin->getSteps(), 2);
    // Only the first pair spells out its type; the list's element type is deduced from it and the
    // bare braces follow.
    for (const auto& [given, kept] : {std::pair<int64_t, int64_t>{1, 2}, {0, 2}, {-3, 2}, {5, 5}, {2, 2}}) {
        static_cast<KLVEngineTextEdit*>(edit->engineView)->setSteps(given);
        EXPECT_EQ(twin->getSteps(), kept) << given;
    }
}

TEST_F(TextViews, ALabelIsNeverEdited)
{
    auto* label = new KLVTextLabel({0, 0, 100, 20}, 60, nullptr, 1);
    panel->addView(label);
    // A label's twin answers to the same interface as an edit's, so these calls are possible and
    // have to do nothing.
    auto* twin = static_cast<KLVEngineTextEdit*>(label->engineView);
    twin->startEditing();
    EXPECT_FALSE(twin->isEditing());
    twin->valueChanged();
    EXPECT_TRUE(editor.notes.empty());
    EXPECT_EQ(twin->createOffscreenContext(10, 10), nullptr);
}

TEST_F(TextViews, ClosingTheEditorDeletesTheControlWithItsView)
{
    bool gone = false;
    panel->addView(new NotedLabel({0, 0, 100, 20}, gone));
    EXPECT_FALSE(gone);
    // TearDown closes the editor once more, so close() has to bear a second call.
    editor.close();
    EXPECT_TRUE(gone);
}

TEST_F(TextViews, RemovedTextControlsComeBackWithTheirTwin)
{
    KLVTextEdit* edit = addEdit();
    KLVEngineView* twin = edit->engineView;
    // Removing the edit destroys neither it nor its twin: text set while it is away still reaches
    // the twin, and adding it again makes no second one.
    EXPECT_TRUE(panel->removeView(edit));
    edit->setText("while away");
    EXPECT_TRUE(panel->addView(edit));
    EXPECT_EQ(edit->engineView, twin);
    EXPECT_STREQ(dynamic_cast<CKLVTextEditWrapper*>(twin)->getText(), "while away");
}

}  // namespace
