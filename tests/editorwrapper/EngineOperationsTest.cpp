/*
 * Drives the view's container, bitmap and value operations with the fixture's product editor on
 * the receiving end. Without an open frame the view refuses containers but still answers bitmap
 * requests; once open, the product editor's panels live in its root container. Control changes and
 * host values reach the product editor by separate ways.
 */
#include "CBitmap.h"
#include "CKLVViewContainerWrapper.h"
#include "KLVGuiGlobals.h"
#include "KLVResource.h"
#include "KLVResourceData.h"
#include "KLVViewContainer.h"
#include "WrapperFixture.h"

#include <utility>
#include <vector>

namespace {

TEST_F(WrapperTest, AClosedEditorMakesBitmapsButNoContainers)
{
    EXPECT_EQ(view->createViewContainer({0, 0, 10, 10}), nullptr);
    view->addView(nullptr);
    view->setBackground(kResourceFrontPanel);

    // An index of -1 gives an empty bitmap, not null, and the caller must still release it with
    // forget().
    KLVBitmap* none = view->createBitmap(-1, 0);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getWidth(), 0);
    none->forget();
    EXPECT_EQ(view->createBitmap(kResourceFrontPanel, 1), nullptr);
}

TEST_F(WrapperTest, TheProductEditorsPanelsGoIntoTheRootContainer)
{
    gFrameBackgroundColor = {0x1e, 0x1e, 0x1e, 0xff};
    ASSERT_TRUE(openEditor());
    VSTGUI::CViewContainer* root = view->getRootContainer();
    EXPECT_EQ(view->getFrame()->getBackgroundColor(), VSTGUI::CColor(0x1e, 0x1e, 0x1e, 0xff));
    ASSERT_NE(root->getBackground(), nullptr);
    EXPECT_EQ(root->getBackground()->getWidth(), 435);
    EXPECT_EQ(root->getNbViews(), 1u);  // the front panel; the rear one waits

    auto* rear = static_cast<Veltrane::CKLVViewContainerWrapper*>(product().rearPanel);
    // Value 12 brings the rear panel into the root container and 13 takes it out again.
    product().valueChanged(12, 1.0);
    EXPECT_TRUE(root->isChild(rear->getContainer()));
    product().valueChanged(13, 1.0);
    EXPECT_FALSE(rear->isAttached());
    EXPECT_TRUE(ProbeControl::destroyed.empty());  // hidden, not released
}

TEST_F(WrapperTest, ControlChangesAndHostValuesReachTheProductEditor)
{
    ASSERT_TRUE(openEditor());
    auto* twin = static_cast<VSTGUI::CControl*>(Veltrane::twinViewOf(product().knob));
    twin->setValue(0.75f);
    view->valueChanged(twin);
    view->valueChanged(nullptr);
    view->parameterChanged(3, 0.25);
    using Pairs = std::vector<std::pair<int32_t, double>>;
    // A single pair shows that the null control passed nothing on.
    EXPECT_EQ(product().values, (Pairs{{2, 0.75}}));
    EXPECT_EQ(product().parameters, (Pairs{{3, 0.25}}));

    view->setKnobMode(2);
    EXPECT_EQ(gKnobMode, 2);
    // The knob mode is a global, so it is put back for the tests that follow.
    gKnobMode = 0;
}

}  // namespace
