/*
 * Checks the engine-side controls without a toolkit: a recording view stands in for the twin and
 * notes what the control passes on. Tests attach it by setting engineView by hand, then compare
 * the control's own fields with what the view received. Where a view is attached, it lives on the
 * test's stack, so the test sets engineView back to null before it ends.
 */
#include "KLVCustomControl.h"
#include "KLVEngineView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Records what a control hands its twin.
struct RecordingView : KLVEngineView {
    void setDirty() override { ++dirtyCalls; }
    void valueChanged() override {}
    // A null text is noted as a visible word, so that it cannot be mistaken for an empty one.
    void setTooltip(const char* text) override { tooltips.emplace_back(text ? text : "(null)"); }
    void setBackColor(const KLVColor& color) override { backColor = color; }
    void setValue(double v) override { values.push_back(v); }
    void setViewSize(const KLVRect& rect) override { sizes.push_back(rect); }
    bool isAttached() override { return true; }
    KLVOffscreenContext* createOffscreenContext(double, double) override { return nullptr; }

    int dirtyCalls = 0;
    std::vector<std::string> tooltips;
    std::vector<double> values;
    std::vector<KLVRect> sizes;
    KLVColor backColor;
};

// The starting value depends on the tag: 0.5 for tag 0 and 0.25 for tag 2.
TEST(ControlBase, ANewControlStartsFromItsTagsDefault)
{
    KLVBaseControl output(nullptr, {0, 0, 10, 10}, 0, 5);
    EXPECT_EQ(output.value, 0.5);
    EXPECT_EQ(output.backColor.alpha, 0);
    EXPECT_EQ(output.defaultValue, 0.5);
    EXPECT_TRUE(output.hostParameter);
    EXPECT_EQ(output.engineView, nullptr);
    EXPECT_EQ(output.tooltip, nullptr);
    KLVBaseControl decay(nullptr, {0, 0, 10, 10}, 2, 5);
    EXPECT_EQ(decay.getDefaultValue(), 0.25);
    decay.setDefaultValue(0.5);
    EXPECT_EQ(decay.getDefaultValue(), 0.5);

    // A custom control answers with a default of its own. For tag 2 it says 0.5 although the
    // inherited field holds 0.25, and setting it leaves that field alone.
    KLVCustomControl custom({0, 0, 10, 10}, 2);
    EXPECT_EQ(custom.kind, 13);
    EXPECT_EQ(custom.getDefaultValue(), 0.5);
    custom.setDefaultValue(0.8);
    EXPECT_EQ(custom.getDefaultValue(), 0.8);
    EXPECT_EQ(custom.defaultValue, 0.25);
}

TEST(ControlBase, ValuesAreClampedForTheControlButPassedOnAsTheyCame)
{
    RecordingView view;
    KLVBaseControl control(nullptr, {0, 0, 10, 10}, 1, 5);
    control.engineView = &view;
    // A value that is no number ends at the top, never inside the frame arithmetic.
    const double given[] = {1.7, -0.2, 0.3, NAN};
    const double kept[] = {1.0, 0.0, 0.3, 1.0};
    for (int i = 0; i < 4; ++i) {
        control.setValue(given[i]);
        EXPECT_EQ(control.value, kept[i]);
        // NaN is unequal even to itself, so it is checked with isnan and kept out of the equality
        // check below.
        EXPECT_EQ(std::isnan(view.values.back()), std::isnan(given[i]));
        if (!std::isnan(given[i])) {
            EXPECT_EQ(view.values.back(), given[i]);
        }
    }
    control.engineView = nullptr;
}

// The size at construction is 30 by 10, and each factor applies to that. At left 100, factor 2
// puts the right edge at 160 and factor 1 then brings it to 130; a factor applied to the current
// width would leave it at 160.
TEST(ControlBase, SizeFactorsScaleTheConstructionSizeWithoutAccumulating)
{
    RecordingView view;
    KLVBaseControl control(nullptr, {10, 20, 40, 30}, 1, 5);
    control.engineView = &view;
    // Moved after construction to show that scaling starts from the present corner.
    control.rect.left = 100;
    control.rect.top = 200;
    control.setSizeFactor(2.0);
    control.setSizeFactor(1.0);
    EXPECT_EQ(control.rect.left, 100);
    EXPECT_EQ(control.rect.right, 130);
    EXPECT_EQ(control.rect.bottom, 210);
    ASSERT_EQ(view.sizes.size(), 2u);
    EXPECT_EQ(view.sizes[0].right, 160);
    control.engineView = nullptr;
}

TEST(ControlBase, TooltipsAreCutTo511CharactersAndANullTextEmptiesThem)
{
    RecordingView view;
    KLVBaseControl control(nullptr, {0, 0, 10, 10}, 1, 5);
    control.setTooltip(nullptr);  // no buffer yet: nothing happens
    EXPECT_EQ(control.tooltip, nullptr);

    control.engineView = &view;
    const std::string longText(600, 'x');
    control.setTooltip(longText.c_str());
    // The cut text is also what the twin receives, not the full 600 characters.
    EXPECT_EQ(std::string(control.tooltip), std::string(511, 'x'));
    EXPECT_EQ(view.tooltips.back(), std::string(511, 'x'));

    // Now a buffer exists, so null empties it and the twin is told with an empty text.
    control.setTooltip(nullptr);
    EXPECT_STREQ(control.tooltip, "");
    EXPECT_EQ(view.tooltips.back(), "");
    control.engineView = nullptr;
}

// The two classes differ in the move alone: the base answers 1 and a custom control 2. Presses and
// the wheel get the same answer from both.
TEST(ControlBase, BaseHandlersSwallowEventsAndCustomControlsLetMovesPass)
{
    KLVBaseControl base(nullptr, {0, 0, 10, 10}, 1, 1);
    KLVCustomControl custom({0, 0, 10, 10}, 20);
    KLVPoint where{1, 1};
    int32_t buttons = 2;
    float distance = 1;
    EXPECT_EQ(base.onMouseDown(where, buttons), 1);
    EXPECT_EQ(base.onMouseMoved(where, buttons), 1);
    EXPECT_EQ(base.onMouseUp(where, buttons), 1);
    EXPECT_EQ(base.onMouseEntered(where, buttons), 1);
    EXPECT_EQ(base.onMouseExited(where, buttons), 1);
    EXPECT_TRUE(base.onWheel(where, distance, buttons));
    EXPECT_EQ(custom.onMouseMoved(where, buttons), 2);
    EXPECT_EQ(custom.onMouseDown(where, buttons), 1);
    EXPECT_TRUE(custom.onWheel(where, distance, buttons));
}

// Calls made before a twin is attached must neither fail nor be saved up for it.
TEST(ControlBase, WithoutATwinOnlyTheControlsOwnFieldsChange)
{
    KLVBaseControl control(nullptr, {0, 0, 10, 10}, 1, 5);
    control.setDirty();
    control.setBackColor({1, 2, 3, 4});
    control.setControlOption(1);
    EXPECT_EQ(control.backColor.blue, 3);
    RecordingView view;
    control.engineView = &view;
    control.setBackColor({5, 6, 7, 8});
    control.setDirty();
    EXPECT_EQ(view.backColor.red, 5);
    // Only the call after attaching counts: the earlier one was not replayed, and setting the
    // colour did not mark the view by itself.
    EXPECT_EQ(view.dirtyCalls, 1);
    control.engineView = nullptr;
}

}  // namespace
