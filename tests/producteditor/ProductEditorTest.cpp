// The product editor as the engine shows it: its rows, the value texts that
// follow the parameters, what its controls hand on, and the panels that the
// title bar and the rear panel swap.
#include "ProductEditorFixture.h"

#include "CKLVViewContainerWrapper.h"
#include "KLVAnimKnob.h"
#include "KLVBuildCredit.h"
#include "KLVGuiGlobals.h"
#include "KLVHelpLinks.h"
#include "KLVKickButton.h"
#include "KLVOnOffButton.h"
#include "KLVParameterTable.h"
#include "KLVResource.h"
#include "KLVResourceData.h"
#include "KLVTextLabel.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Inputs outside the normal range for parameterChanged(): an infinity is expected to end up at the
// nearer end of the range, while a NaN is expected to leave the controls as they were.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Click points in editor coordinates, each inside a rectangle of the row table below. This one
// lies in the rear panel button's {0, 0, 435, 42}, so it has to stay above y = 42.
constexpr KLVPoint kOnTitleBar{200, 20};
constexpr KLVPoint kOnLogo{200, 200};
// Clear of the logo {105, 191, 330, 211} and of both rear labels, so the click meets the button
// that covers the whole rear panel.
constexpr KLVPoint kOnRearPanelElsewhere{50, 300};
// The centre of the Decay knob's {38, 69, 108, 139}: (38 + 108) / 2 = 73 and (69 + 139) / 2 = 104.
constexpr KLVPoint kOnDecayKnob{73, 104};
constexpr KLVPoint kOnSwitch{218, 260};

// Reaches the toolkit's own container, whose children can be counted and read in order. The cast
// is unchecked, so the panel must be a CKLVViewContainerWrapper and not null.
VSTGUI::CViewContainer* toolkitContainer(KLVViewContainer* panel)
{
    return static_cast<Veltrane::CKLVViewContainerWrapper*>(panel)->getContainer();
}

// A snapshot for comparing before and after. A missing label still takes its place as "(none)", so
// positions keep matching parameter indexes.
std::vector<std::string> allLabelTexts(const KLVTessaruneEditor& editor)
{
    std::vector<std::string> texts;
    for (const KLVTextLabel* label : editor.valueLabels)
        texts.emplace_back(label ? label->text : "(none)");
    return texts;
}

// The seven knobs in index order and then the switch, eight values in all. A missing control gives
// -1, which cannot be mistaken for a value between 0 and 1.
std::vector<double> allControlValues(const KLVTessaruneEditor& editor)
{
    std::vector<double> values;
    for (const KLVAnimKnob* knob : editor.knobs)
        values.push_back(knob ? knob->value : -1);
    values.push_back(editor.bypassSwitch ? editor.bypassSwitch->value : -1);
    return values;
}

// Uses EXPECT for each edge, so one wrong edge does not hide the others, and adds the row's name
// to each failure.
void expectRect(const KLVRect& actual, const KLVRect& expected, const std::string& row)
{
    EXPECT_EQ(actual.left, expected.left) << row;
    EXPECT_EQ(actual.top, expected.top) << row;
    EXPECT_EQ(actual.right, expected.right) << row;
    EXPECT_EQ(actual.bottom, expected.bottom) << row;
}

TEST_F(ProductEditorTest, IsAsLargeAsTheFrontPanelImage)
{
    // Called directly, without opening the view. The test owns the result and deletes it once its
    // engine and size are checked.
    KLVBaseEditor* made = createEditor(view);
    EXPECT_EQ(made->engine, view);
    expectRect(made->rect, {0, 0, 435, 327}, "createEditor");
    delete made;
    // The view is taller than the product editor by the preset bar's strip, which is why click()
    // and pixel() work in editor coordinates.
    EXPECT_EQ(view->getEditorRect().getHeight(), 327 + Veltrane::KLVVSTGUIEditorWrapperV2::kStripHeight);
}

// Every row in its panel, in the order it was added (later rows lie above
// earlier ones), with its rectangle, image, tag and tooltip.
TEST_F(ProductEditorTest, EveryRowStandsInItsPanelWithItsRectangleImageTagAndTooltip)
{
    ASSERT_TRUE(open());
    const KLVTessaruneEditor& e = editor();
    struct Row {
        const char* name;
        KLVBaseControl* control;
        KLVViewContainer* panel;
        int32_t kind, tag;
        KLVRect rect;
        int32_t imageWidth, imageHeight;  // 0: no image
        const char* tooltip;              // null: none
    };
    // Must outlive the table below, because row R3 keeps only the pointer from c_str().
    const std::string logoTip = std::string("Click to visit the KLV web site: ") + kWebSiteAddress;
    // The order within each panel is part of what is checked. R1 covers the whole rear panel, so
    // the logo has to come after it to receive its own clicks. The knob images are strips of 301
    // frames, one below the other: 301 * 70 = 21070 for the big knob and 301 * 55 = 16555 for the
    // small one. The switch's image holds two states of 116 each, 232 in all.
    const Row rows[] = {
        {"R1", e.frontPanelButton, e.rearPanel, kKindKickButton, 13, {0, 0, 435, 327}, 0, 0,
         "Click to open the Front Panel"},
        {"R2", e.versionLabel, e.rearPanel, kKindTextLabel, 13, {325, 110, 450, 126}, 0, 0, nullptr},
        {"R3", e.logoButton, e.rearPanel, kKindKickButton, 14, {105, 191, 330, 211}, 225, 60, logoTip.c_str()},
        {"R4", e.creditLabel, e.rearPanel, kKindTextLabel, 13, {106, 292, 331, 308}, 0, 0, nullptr},
        {"F1", e.bypassSwitch, e.frontPanel, kKindOnOffButton, 7, {186, 202, 250, 318}, 64, 232,
         "Turns the reverberator into bypass mode"},
        {"F2", e.knobs[5], e.frontPanel, kKindAnimKnob, 5, {118, 151, 173, 206}, 55, 16555,
         "Tunes a string system by -100 to +100 cents"},
        {"F3", e.valueLabels[5], e.frontPanel, kKindTextLabel, 5, {115, 204, 178, 218}, 0, 0,
         "The tune of a string system"},
        {"F4", e.knobs[6], e.frontPanel, kKindAnimKnob, 6, {261, 151, 316, 206}, 55, 16555, "Detunes a string system"},
        {"F5", e.valueLabels[6], e.frontPanel, kKindTextLabel, 6, {258, 204, 321, 218}, 0, 0,
         "The Detun of a string system"},
        {"F6", e.knobs[2], e.frontPanel, kKindAnimKnob, 2, {38, 69, 108, 139}, 70, 21070,
         "Sets the reverberation decay time"},
        {"F7", e.valueLabels[2], e.frontPanel, kKindTextLabel, 2, {45, 139, 108, 153}, 0, 0,
         "The reverberation decay time"},
        {"F8", e.knobs[3], e.frontPanel, kKindAnimKnob, 3, {323, 69, 393, 139}, 70, 21070,
         "Sets the damping factor for high frequencies"},
        {"F9", e.valueLabels[3], e.frontPanel, kKindTextLabel, 3, {329, 139, 392, 153}, 0, 0,
         "The damping factor for high frequencies"},
        {"F10", e.knobs[0], e.frontPanel, kKindAnimKnob, 0, {323, 217, 393, 287}, 70, 21070,
         "Sets output level in the range of \u2013oo to +12 dB"},
        {"F11", e.valueLabels[0], e.frontPanel, kKindTextLabel, 0, {329, 287, 392, 301}, 0, 0, "The output level"},
        {"F12", e.knobs[1], e.frontPanel, kKindAnimKnob, 1, {38, 217, 108, 287}, 70, 21070,
         "Sets the ratio between a dry and effected signal"},
        {"F13", e.valueLabels[1], e.frontPanel, kKindTextLabel, 1, {46, 287, 109, 301}, 0, 0,
         "The ratio between a dry and effected signal"},
        {"F14", e.knobs[4], e.frontPanel, kKindAnimKnob, 4, {181, 69, 251, 139}, 70, 21070,
         "Sets the transposition for a string system"},
        {"F15", e.valueLabels[4], e.frontPanel, kKindTextLabel, 4, {186, 139, 249, 153}, 0, 0,
         "The transposition for a string system"},
        {"F16", e.rearPanelButton, e.frontPanel, kKindKickButton, 12, {0, 0, 435, 42}, 0, 0,
         "Click on the label to open the Rear Panel"},
    };
    // Counts the rows met so far in each panel: element 0 for the rear panel, element 1 for the
    // front panel.
    uint32_t positionInPanel[2] = {};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Stops the test here on a missing control, since the checks that follow dereference it.
        ASSERT_NE(row.control, nullptr);
        EXPECT_EQ(row.control->kind, row.kind);
        EXPECT_EQ(row.control->tag, row.tag);
        expectRect(row.control->rect, row.rect, row.name);
        if (row.imageWidth) {
            ASSERT_NE(row.control->bitmap, nullptr);
            EXPECT_EQ(row.control->bitmap->getWidth(), row.imageWidth);
            EXPECT_EQ(row.control->bitmap->getHeight(), row.imageHeight);
        } else {
            EXPECT_EQ(row.control->bitmap, nullptr);
        }
        // EXPECT_STREQ takes two null pointers as equal, so a null in the table demands that the
        // control has no tooltip.
        EXPECT_STREQ(row.control->tooltip, row.tooltip);
        // The comparison serves as the index. After R1 to R4 the rear count is 4, while F1 still
        // starts at position 0 of the front panel.
        uint32_t& position = positionInPanel[row.panel == e.frontPanel];
        EXPECT_EQ(toolkitContainer(row.panel)->getView(position++), Veltrane::twinViewOf(row.control));
    }
}

TEST_F(ProductEditorTest, KnobsResetToTheirOwnDefaultsAndStepByTheWheel)
{
    ASSERT_TRUE(open());
    // Decay and Damp reset to the middle, not to their parameter defaults.
    const double defaults[KLVTessaruneEditor::kNumKnobs] = {0.5, 0.25, 0.5, 0.5, 0.5, 0.5, 0.0};
    for (int index = 0; index < KLVTessaruneEditor::kNumKnobs; ++index) {
        SCOPED_TRACE(index);
        KLVAnimKnob* knob = editor().knobs[index];
        EXPECT_EQ(knob->getDefaultValue(), defaults[index]);
        // One wheel step moves a knob by a twentieth of its range; the test of what goes to the
        // parameter side relies on this step.
        EXPECT_EQ(knob->wheelStep, 0.05);
        EXPECT_EQ(knob->frameCount, 301);
        // Tune and Detune, indexes 5 and 6, use the small image with frames 55 high; the five
        // knobs before them use the big one with frames 70 high.
        EXPECT_EQ(knob->frameHeight, index >= kParamTune ? 55 : 70);
    }
}

TEST_F(ProductEditorTest, LabelsShowTheirTextsInTheirFontsAndColours)
{
    ASSERT_TRUE(open());
    struct LabelRow {
        const char* name;
        const KLVTextLabel* label;
        int32_t align;
        std::string text;
        KLVColor color;
        std::string font;
        double size;
    };
    const KLVColor black{0, 0, 0, 0xff};
    const KLVColor light{0xf0, 0xf0, 0xf0, 0xff};
    std::vector<LabelRow> rows = {
        {"version", editor().versionLabel, 0, "v. 1.9.0", light, "Helvetica", 10},
        {"credit", editor().creditLabel, 1, buildCreditText(), light, "Helvetica", 13},
    };
    // A newly opened editor shows this placeholder in its value labels until parameterChanged()
    // gives a label its first real text.
    for (int index = 0; index < KLVTessaruneEditor::kNumKnobs; ++index)
        rows.push_back({"value", editor().valueLabels[index], 1, "BETATEXT", black, "Arial", 11});
    for (const LabelRow& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.label, nullptr);
        EXPECT_EQ(row.label->align, row.align);
        EXPECT_EQ(row.label->text, row.text);
        // Red tells the two expected colours apart: 0 for black and 0xf0 for the light grey.
        EXPECT_EQ(row.label->fontColor.red, row.color.red);
        EXPECT_EQ(row.label->fontColor.alpha, row.color.alpha);
        EXPECT_EQ(row.label->font->getName(), row.font);
        EXPECT_EQ(row.label->font->getSize(), row.size);
    }
    // Compares pointers, not font properties: the label must use the very object that gFontArial11
    // points to, not an equal copy.
    EXPECT_EQ(editor().valueLabels[0]->font, gFontArial11) << "the module's shared font";
}

TEST_F(ProductEditorTest, TheFrontPanelIsShownAndTheRearPanelWaitsHidden)
{
    ASSERT_TRUE(open());
    EXPECT_TRUE(editor().frontPanel->isAttached());
    // Hidden means not attached to the frame. The rear panel is nevertheless built in full, as its
    // count of four views below shows.
    EXPECT_FALSE(editor().rearPanel->isAttached());
    // These totals match rows F1 to F16 and R1 to R4 of the row table.
    EXPECT_EQ(toolkitContainer(editor().frontPanel)->getNbViews(), 16u);
    EXPECT_EQ(toolkitContainer(editor().rearPanel)->getNbViews(), 4u);
}

// An image the engine cannot give leaves out the rows that show it; a value
// label goes with its knob, whose image places it.
TEST_F(ProductEditorTest, AMissingImageLeavesOutItsRows)
{
    struct Case {
        int32_t image;
        bool empty;  // given as a bitmap without an image rather than none
        uint32_t frontViews, rearViews;
        std::vector<int> knobsLeftOut;
    };
    // The counts start from 16 front and 4 rear views. The switch takes one away, giving 15. The
    // small image takes two knobs and their two labels, giving 12. The big image takes five knobs
    // and five labels, giving 6. The logo takes one from the rear panel, giving 3.
    const Case cases[] = {
        {kResourceBypassSwitch, false, 15, 4, {}},
        {kResourceSmallKnob, true, 12, 4, {kParamTune, kParamDetune}},
        {kResourceBigKnob, false, 6, 4, {kParamOutput, kParamMix, kParamDecay, kParamDamp, kParamTranspose}},
        {kResourceLogoButton, true, 16, 3, {}},
    };
    // The same view is opened once per case. The image is put on its list before open(), because
    // the controls ask for their images while the editor is being built.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        (c.empty ? view->emptyImages : view->withheldImages) = {c.image};
        ASSERT_TRUE(open());
        EXPECT_EQ(toolkitContainer(editor().frontPanel)->getNbViews(), c.frontViews);
        EXPECT_EQ(toolkitContainer(editor().rearPanel)->getNbViews(), c.rearViews);
        // Comparing two conditions checks both directions: the switch is missing in its own case
        // and present in the others.
        EXPECT_EQ(editor().bypassSwitch == nullptr, c.image == kResourceBypassSwitch);
        EXPECT_EQ(editor().logoButton == nullptr, c.image == kResourceLogoButton);
        for (int index : c.knobsLeftOut) {
            EXPECT_EQ(editor().knobs[index], nullptr);
            EXPECT_EQ(editor().valueLabels[index], nullptr);
        }
        // Values for what is not there change nothing.
        for (int index = 0; index < kNumParameters; ++index)
            editor().parameterChanged(index, 1.0);
        view->close();
        // Both sets are emptied because the next case assigns only one of them; an entry left in
        // the other would take away further rows.
        view->withheldImages.clear();
        view->emptyImages.clear();
    }
}

TEST_F(ProductEditorTest, WithoutASecondContainerTheFrontPanelStandsAlone)
{
    // Allows one container, which goes to the front panel; the request for the rear panel's
    // container then gets nothing, and the rear rows are not built either.
    view->containersLeft = 1;
    ASSERT_TRUE(open());
    EXPECT_EQ(editor().rearPanel, nullptr);
    EXPECT_EQ(editor().versionLabel, nullptr);
    EXPECT_EQ(toolkitContainer(editor().frontPanel)->getNbViews(), 16u);
    // With a rear panel, the first click would show it and the second would hide it again. Without
    // one, both must leave the front panel in place.
    click(kOnTitleBar);
    click(kOnTitleBar);
    EXPECT_TRUE(editor().frontPanel->isAttached());
}

TEST_F(ProductEditorTest, ValueLabelsFollowTheParameters)
{
    struct Case {
        int index;
        double value;
        const char* text;
        double knobValue;
    };
    // The output texts fit 40 * log10(2 * value): 1.0 gives 12.04, shown as 12.0, and 0.25 gives
    // -12.04. Percentages are rounded, so 0.005 becomes 1 % and 0.004 becomes 0 %. Transpose spans
    // 48 semitones around 0.5: 0.53 gives 0.03 * 48 = 1.44, shown as "1 #", where # is up and b is
    // down. Tune spans 200 cents: 0.75 gives 0.25 * 200 = 50. The last column is the value the
    // knob must hold, already limited to 0 to 1.
    const Case cases[] = {
        {kParamOutput, 0.5, "0.0 dB", 0.5},
        {kParamOutput, 1.0, "12.0 dB", 1.0},
        {kParamOutput, 0.25, "-12.0 dB", 0.25},
        {kParamOutput, 0.0, "-oo dB", 0.0},
        {kParamMix, 0.25, "25 %", 0.25},
        {kParamDecay, 0.005, "1 %", 0.005},
        {kParamDecay, 0.004, "0 %", 0.004},
        {kParamDamp, 1.0, "100 %", 1.0},
        {kParamDetune, 0.5, "50 %", 0.5},
        {kParamTranspose, 0.0, "24 b", 0.0},
        {kParamTranspose, 1.0, "24 #", 1.0},
        {kParamTranspose, 0.53, "1 #", 0.53},
        {kParamTranspose, 0.5, "0", 0.5},
        {kParamTune, 1.0, "100 c", 1.0},
        {kParamTune, 0.0, "-100 c", 0.0},
        {kParamTune, 0.75, "50 c", 0.75},
        // Beyond the ends, infinities among them, the ends are shown.
        {kParamOutput, kInfinity, "12.0 dB", 1.0},
        {kParamOutput, -kInfinity, "-oo dB", 0.0},
        {kParamTranspose, kInfinity, "24 #", 1.0},
        {kParamTranspose, -kInfinity, "24 b", 0.0},
        {kParamMix, 1e300, "100 %", 1.0},
        {kParamTune, -7.0, "-100 c", 0.0},
    };
    ASSERT_TRUE(open());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " at " << c.value);
        editor().parameterChanged(c.index, c.value);
        EXPECT_EQ(labelText(c.index), c.text);
        EXPECT_EQ(editor().knobs[c.index]->value, c.knobValue);
    }
}

TEST_F(ProductEditorTest, TheBypassSwitchTakesTheNearerOfItsTwoStates)
{
    // The exact middle, 0.5, counts as on. Infinities and huge values go to the state at their
    // end.
    const std::pair<double, double> cases[] = {{0.4, 0.0}, {0.5, 1.0}, {0.6, 1.0}, {0.0, 0.0},
                                               {kInfinity, 1.0}, {-kInfinity, 0.0}, {1e300, 1.0}};
    ASSERT_TRUE(open());
    for (const auto& [value, shown] : cases) {
        editor().parameterChanged(kParamBypass, value);
        EXPECT_EQ(editor().bypassSwitch->value, shown) << value;
    }
}

TEST_F(ProductEditorTest, AValueThatIsNotANumberIsIgnored)
{
    ASSERT_TRUE(open());
    // Moves every control away from its initial state first, so that a NaN that resets something
    // would show as a difference.
    for (int index = 0; index < kNumParameters; ++index)
        editor().parameterChanged(index, 1.0);
    const std::vector<std::string> texts = allLabelTexts(editor());
    for (int index = 0; index < kNumParameters; ++index)
        editor().parameterChanged(index, kNaN);
    EXPECT_EQ(allLabelTexts(editor()), texts);
    // Also catches a NaN that was stored, because a NaN never compares equal to 1.0.
    EXPECT_EQ(allControlValues(editor()), std::vector<double>(8, 1.0));
}

TEST_F(ProductEditorTest, MessagesReservedSlotsAndAClosedEditorChangeNothing)
{
    ASSERT_TRUE(open());
    const std::vector<std::string> texts = allLabelTexts(editor());
    const std::vector<double> values = allControlValues(editor());
    // None of these belongs to a knob or the switch: 8 comes right after the switch's index 7, -1
    // lies below the first index, and the named ones are messages or reserved slots.
    const int notControls[] = {8, 16, kParamIdOption17, kParamIdHints, kParamIdZoom, kParamIdRefresh,
                               kParamIdBeginGroup, kParamIdEndGroup, -1};
    for (int index : notControls)
        editor().parameterChanged(index, 1.0);
    EXPECT_EQ(allLabelTexts(editor()), texts);
    EXPECT_EQ(allControlValues(editor()), values);

    view->close();
    // The editor object outlives close() but drops its control pointers, so all eight entries
    // become -1.
    EXPECT_EQ(allControlValues(editor()), std::vector<double>(8, -1)) << "every control forgotten";
    for (int index = 0; index < kNumParameters; ++index)
        editor().parameterChanged(index, 1.0);
    // A click's notification that arrives after closing must neither touch a missing panel nor be
    // remembered: the next open() still has to start with the rear panel hidden.
    editor().valueChanged(kTagShowRearPanel, 1.0);
    ASSERT_TRUE(open());
    // The placeholders are back, so no text from the earlier opening or from the calls in between
    // was kept.
    EXPECT_EQ(allLabelTexts(editor()), texts) << "a fresh set of controls";
    EXPECT_FALSE(editor().rearPanel->isAttached());
}

TEST_F(ProductEditorTest, KnobAndSwitchChangesGoToTheParameterSide)
{
    ASSERT_TRUE(open());
    // Sets the knob's starting point. It must not be echoed to the parameter side, or the count of
    // two below would be exceeded.
    editor().parameterChanged(kParamDecay, 0.25);
    wheel(kOnDecayKnob, 1.0f);
    click(kOnSwitch);  // from 0.5, as made: off
    ASSERT_EQ(view->sentToParameters.size(), 2u);
    EXPECT_EQ(view->sentToParameters[0].first, kParamDecay);
    // One step up from 0.25 is 0.25 + 0.05 = 0.30, compared with a tolerance because the sum is
    // not exact in floating point.
    EXPECT_NEAR(view->sentToParameters[0].second, 0.30, 1e-6);
    EXPECT_EQ(view->sentToParameters[1], std::make_pair(int32_t(kParamBypass), 0.0));
}

TEST_F(ProductEditorTest, TheTitleBarShowsTheRearPanelWhoseLogoOpensTheSiteAndWhoseRestHidesIt)
{
    ASSERT_TRUE(open());
    click(kOnTitleBar);
    EXPECT_TRUE(editor().rearPanel->isAttached()) << "over the front panel";
    // The logo lies over the button that fills the rear panel, so it takes this click and the
    // panel is not closed.
    click(kOnLogo);
    EXPECT_EQ(opened, std::vector<std::string>{kWebSiteAddress});
    EXPECT_TRUE(editor().rearPanel->isAttached()) << "the rear panel stays";
    click(kOnRearPanelElsewhere);
    EXPECT_FALSE(editor().rearPanel->isAttached());
    EXPECT_TRUE(editor().frontPanel->isAttached());
    // The buttons' tags, 12 to 14, are handled inside the editor and must not be passed on as
    // parameter indexes.
    EXPECT_TRUE(view->sentToParameters.empty()) << "panel and logo clicks are the editor's own";
}

}  // namespace
