/*
 * Checks how adding a control to a container gives it an engine-side view, its twin, and what
 * becomes of the pair afterwards. The tests add controls through a container wrapper, then read
 * the result back through the control's engineView and the engine's own container. The control's
 * kind selects the class of the twin, which stays with its control through removal, a second add
 * and a move to another container. Deletion is followed through the static list
 * ProbeControl::destroyed, which gathers tags and so has to be emptied before a test relies on it.
 */
#include "CKLVBaseControlWrapper.h"
#include "CKLVOptionMenuWrapper.h"
#include "CKLVTextEditWrapper.h"
#include "CKLVTextLabelWrapper.h"
#include "EngineFixture.h"
#include "KLVOptionMenu.h"
#include "KLVTextEdit.h"
#include "KLVTextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using Veltrane::CKLVBaseControlWrapper;
using Veltrane::CKLVViewContainerWrapper;

namespace {

// Gives each test an open editor with one empty panel. The panel pointer is borrowed: no test
// deletes it, and after closeFrame() its container is null.
class TwinFactory : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The list is static and outlives a test, so tags left by an earlier one would spoil the
        // expectations here.
        ProbeControl::destroyed.clear();
        editor.open();
        panel = editor.addPanel({0, 0, 435, 327});
    }

    // Asks the engine's container rather than the wrapper, so it counts what is really in the view
    // tree. The wrapper must still have its container.
    uint32_t viewsIn(CKLVViewContainerWrapper* wrapper) const { return wrapper->getContainer()->getNbViews(); }

    TestEditor editor;
    CKLVViewContainerWrapper* panel = nullptr;
};

TEST_F(TwinFactory, KnobGetsAGenericTwinAtItsRectWithItsTagAndTooltip)
{
    // The arguments are rectangle, tag and kind: tag 2 is read back from the twin below, and kind
    // 5 is one of those that get the generic twin.
    auto* knob = new ProbeControl({38, 69, 108, 139}, 2, 5);
    // No twin exists yet, so the add has to carry this text over.
    knob->setTooltip("Sets the reverberation decay time");
    ASSERT_TRUE(panel->addView(knob));

    auto* twin = dynamic_cast<CKLVBaseControlWrapper*>(knob->engineView);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(static_cast<KLVEngineView*>(twin), knob->engineView);
    EXPECT_EQ(twin->getControl(), knob);
    EXPECT_EQ(twin->getViewSize(), VSTGUI::CRect(38, 69, 108, 139));
    EXPECT_EQ(twin->getTag(), 2);
    EXPECT_EQ(twin->getListener(), &editor);
    EXPECT_TRUE(panel->getContainer()->isChild(twin));
    EXPECT_TRUE(knob->engineView->isAttached());
    // The pen starts at the top left corner of the control's rectangle.
    EXPECT_EQ(twin->getPen().x, 38);
    EXPECT_EQ(twin->getPen().y, 69);

    const char* text = "Sets the reverberation decay time";
    uint32_t size = 0;
    ASSERT_TRUE(twin->getAttributeSize(VSTGUI::kCViewTooltipAttribute, size));
    // The stored size includes the terminating zero: 33 characters give 34 bytes.
    EXPECT_EQ(size, std::strlen(text) + 1);
    char stored[64] = {};
    uint32_t read = 0;
    ASSERT_TRUE(twin->getAttribute(VSTGUI::kCViewTooltipAttribute, sizeof stored, stored, read));
    EXPECT_STREQ(stored, text);
    EXPECT_EQ(stored[size - 1], '\0');
}

TEST_F(TwinFactory, KindPicksTheTwin)
{
    enum class Twin { generic, label, edit, menu, none };
    struct KindCase {
        int32_t kind;
        Twin twin;
    };
    // Kinds outside 1..13 are accepted and never shown.
    const KindCase cases[] = {{1, Twin::generic},  {2, Twin::generic}, {3, Twin::generic}, {4, Twin::generic},
                              {5, Twin::generic},  {6, Twin::generic}, {7, Twin::generic}, {8, Twin::generic},
                              {9, Twin::generic},  {13, Twin::generic}, {10, Twin::label}, {11, Twin::edit},
                              {12, Twin::menu},    {0, Twin::none},     {14, Twin::none},   {-1, Twin::none}};
    for (const KindCase& c : cases) {
        const KLVRect rect{0, 0, 10, 10};
        KLVBaseControl* control = nullptr;
        // Kinds 10, 11 and 12 are built from their own classes; the others use a ProbeControl that
        // is told its kind. Tags are 20 plus the kind, so kind -1 has tag 19.
        switch (c.twin) {
        case Twin::label: control = new KLVTextLabel(rect, 20 + c.kind, nullptr, 1); break;
        case Twin::edit: control = new KLVTextEdit(rect, 20 + c.kind, nullptr, 1); break;
        case Twin::menu: control = new KLVOptionMenu(rect, 20 + c.kind); break;
        default: control = new ProbeControl(rect, 20 + c.kind, c.kind); break;
        }
        // The add succeeds even for a kind that gets no twin, so the return value alone does not
        // tell whether the control is shown.
        EXPECT_TRUE(panel->addView(control)) << "kind " << c.kind;
        KLVEngineView* twin = control->engineView;
        EXPECT_EQ(twin != nullptr, c.twin != Twin::none) << "kind " << c.kind;
        EXPECT_EQ(dynamic_cast<CKLVBaseControlWrapper*>(twin) != nullptr, c.twin == Twin::generic) << "kind " << c.kind;
        EXPECT_EQ(dynamic_cast<Veltrane::CKLVTextLabelWrapper*>(twin) != nullptr, c.twin == Twin::label);
        EXPECT_EQ(dynamic_cast<Veltrane::CKLVTextEditWrapper*>(twin) != nullptr, c.twin == Twin::edit);
        EXPECT_EQ(dynamic_cast<Veltrane::CKLVOptionMenuWrapper*>(twin) != nullptr, c.twin == Twin::menu);
        if (twin)
            EXPECT_TRUE(panel->getContainer()->isChild(Veltrane::twinViewOf(control))) << "kind " << c.kind;
        else
            delete control;  // nothing took it over
    }
    // Ten generic twins, a label, an edit and a menu make 13; the three kinds without a twin add
    // nothing.
    EXPECT_EQ(viewsIn(panel), 13u);
}

TEST_F(TwinFactory, TooltipSetBeforeAndAfterTheAddBothReachTheTwin)
{
    auto* control = new ProbeControl({0, 0, 10, 10}, 30);
    panel->addView(control);
    // The twin exists by now, so the setter itself must pass the text on; no later add would do
    // it.
    control->setTooltip("later text");
    char stored[32] = {};
    uint32_t read = 0;
    ASSERT_TRUE(dynamic_cast<VSTGUI::CView*>(control->engineView)
                    ->getAttribute(VSTGUI::kCViewTooltipAttribute, sizeof stored, stored, read));
    EXPECT_STREQ(stored, "later text");
    // A null text keeps what the view shows (the control's own copy empties).
    control->engineView->setTooltip(nullptr);
    ASSERT_TRUE(dynamic_cast<VSTGUI::CView*>(control->engineView)
                    ->getAttribute(VSTGUI::kCViewTooltipAttribute, sizeof stored, stored, read));
    EXPECT_STREQ(stored, "later text");
}

TEST_F(TwinFactory, RemovedControlComesBackWithTheSameTwin)
{
    auto* control = new ProbeControl({0, 0, 10, 10}, 31);
    panel->addView(control);
    KLVEngineView* twin = control->engineView;

    // Removal detaches the twin but destroys neither it nor the control, which is why both
    // pointers may still be used below.
    EXPECT_TRUE(panel->removeView(control));
    EXPECT_TRUE(ProbeControl::destroyed.empty());
    EXPECT_EQ(control->engineView, twin);
    EXPECT_FALSE(twin->isAttached());
    EXPECT_EQ(viewsIn(panel), 0u);

    EXPECT_TRUE(panel->addView(control));
    EXPECT_EQ(control->engineView, twin);
    EXPECT_TRUE(twin->isAttached());
    EXPECT_EQ(viewsIn(panel), 1u);
}

TEST_F(TwinFactory, AddingTwiceShowsTheControlOnce)
{
    auto* control = new ProbeControl({0, 0, 10, 10}, 32);
    panel->addView(control);
    EXPECT_TRUE(panel->addView(control));
    EXPECT_EQ(viewsIn(panel), 1u);
    auto* view = dynamic_cast<VSTGUI::CView*>(control->engineView);
    // One reference means that the container is the sole holder. Another one taken by the second
    // add would keep the view alive after the container released it.
    EXPECT_EQ(view->getNbReference(), 1);
}

TEST_F(TwinFactory, AddingToAnotherContainerMovesTheTwin)
{
    CKLVViewContainerWrapper* other = editor.addPanel({0, 100, 435, 200});
    auto* control = new ProbeControl({0, 0, 10, 10}, 33);
    panel->addView(control);
    // The control is still in the first panel here; the add itself has to take it out, or the twin
    // would have two parents.
    EXPECT_TRUE(other->addView(control));
    EXPECT_EQ(viewsIn(panel), 0u);
    EXPECT_EQ(viewsIn(other), 1u);
    // Taking it out of the container it left finds it elsewhere: true, and
    // it stays where it is.
    EXPECT_TRUE(panel->removeView(control));
    EXPECT_EQ(viewsIn(other), 1u);
}

TEST_F(TwinFactory, RemovingWhatWasNeverAddedIsRefused)
{
    // A control on the stack is fine only because each call is refused: a container that took it
    // over would delete it a second time.
    ProbeControl loose({0, 0, 10, 10}, 34);
    EXPECT_FALSE(panel->removeView(&loose));
    EXPECT_FALSE(panel->removeView(nullptr));
    EXPECT_FALSE(panel->addView(nullptr));
}

TEST_F(TwinFactory, WrapperWithoutContainerRefusesEverything)
{
    CKLVViewContainerWrapper empty(nullptr, &editor, false);
    ProbeControl control({0, 0, 10, 10}, 35);
    EXPECT_FALSE(empty.addView(&control));
    EXPECT_FALSE(empty.removeView(&control));
    EXPECT_FALSE(empty.isAttached());
    // -1 is the answer for no control at the point.
    EXPECT_EQ(empty.getTagAt({1, 1}, true), -1);
    // A refused add must not leave a twin behind on the control.
    EXPECT_EQ(control.engineView, nullptr);
    empty.setBackground(12100);  // the bitmap is released at once (the sanitizers check)
}

TEST_F(TwinFactory, TagAtAPointLooksIntoNestedContainersOnlyWhenDeep)
{
    CKLVViewContainerWrapper* lower = editor.addPanel({100, 100, 200, 200});
    lower->addView(new ProbeControl({10, 10, 20, 20}, 36));
    // The root's coordinates: the panel's control lies at (110, 110).
    auto* rootWrapper = new CKLVViewContainerWrapper(editor.getRoot(), &editor, false);
    EXPECT_EQ(rootWrapper->getTagAt({115, 115}, true), 36);
    EXPECT_EQ(rootWrapper->getTagAt({115, 115}, false), -1);  // the panel itself is no control
    // This is (5, 5) within the panel: inside the panel but short of the control, which starts at
    // (10, 10).
    EXPECT_EQ(rootWrapper->getTagAt({105, 105}, true), -1);
    delete rootWrapper;  // the root belongs to the frame; the wrapper leaves it
}

TEST_F(TwinFactory, PanelsMoveTakeTheMouseAndAttachThroughTheEngine)
{
    auto* control = new ProbeControl({0, 0, 20, 20}, 37);
    // Unlike addPanel(), this makes a container that is not in the frame yet. The control gets its
    // twin at once, but both stay unattached until addView() below.
    auto* lower = static_cast<CKLVViewContainerWrapper*>(editor.createViewContainer({0, 0, 100, 100}));
    lower->addView(control);
    EXPECT_FALSE(lower->isAttached());
    EXPECT_FALSE(control->engineView->isAttached());
    editor.addView(lower);
    EXPECT_TRUE(lower->isAttached());
    EXPECT_TRUE(control->engineView->isAttached());

    // The mouse area has to follow the move. The click at (210, 210) is then (10, 10) within the
    // panel, the middle of the control.
    lower->setViewSize({200, 200, 300, 300});
    EXPECT_EQ(lower->getContainer()->getMouseableArea(), VSTGUI::CRect(200, 200, 300, 300));
    editor.screen().mouseDown({210, 210}, VSTGUI::kLButton);
    EXPECT_EQ(control->events, std::vector<std::string>{"down"});
    // Ends the press before the mouse is switched off; whatever it logs is cleared below.
    editor.screen().mouseUp({210, 210}, VSTGUI::kLButton);

    lower->setMouseEnabled(false);
    control->events.clear();
    editor.screen().mouseDown({210, 210}, VSTGUI::kLButton);
    EXPECT_TRUE(control->events.empty());

    editor.removeView(lower);
    EXPECT_FALSE(lower->isAttached());
    EXPECT_TRUE(ProbeControl::destroyed.empty());
}

// Covers the places a control can be in at closing time: in a shown panel (40, 41), in a container
// never shown (42), removed and in no container (43), and moved between containers (44).
TEST_F(TwinFactory, ClosingTheEditorDeletesEveryControlOnce)
{
    CKLVViewContainerWrapper* detached = static_cast<CKLVViewContainerWrapper*>(
        editor.createViewContainer({0, 0, 435, 327}));
    panel->addView(new ProbeControl({0, 0, 10, 10}, 40));
    panel->addView(new ProbeControl({0, 0, 10, 10}, 41));
    detached->addView(new ProbeControl({0, 0, 10, 10}, 42));
    auto* parked = new ProbeControl({0, 0, 10, 10}, 43);
    panel->addView(parked);
    panel->removeView(parked);
    auto* moved = new ProbeControl({0, 0, 10, 10}, 44);
    panel->addView(moved);
    detached->addView(moved);

    editor.close();
    std::vector<int32_t> destroyed = ProbeControl::destroyed;
    // The order of destruction is left open, so a sorted copy is compared. A leaked control would
    // be missing from it and one deleted twice would appear twice.
    std::sort(destroyed.begin(), destroyed.end());
    EXPECT_EQ(destroyed, (std::vector<int32_t>{40, 41, 42, 43, 44}));
}

TEST_F(TwinFactory, AttachedControlsGoWithTheFrame)
{
    panel->addView(new ProbeControl({0, 0, 10, 10}, 45));
    editor.closeFrame();  // the panel's wrapper lives on, told that its container went
    EXPECT_EQ(ProbeControl::destroyed, std::vector<int32_t>{45});
    // The wrapper must drop its pointer when the frame deletes the container, or it would be left
    // dangling.
    EXPECT_EQ(panel->getContainer(), nullptr);
    EXPECT_FALSE(panel->isAttached());
}

// Opens and closes the editor itself, so it does without the fixture and empties the list on its
// own.
TEST(TwinOwnership, FiftyOpenAndCloseCyclesLeaveNothingBehind)
{
    ProbeControl::destroyed.clear();
    TestEditor editor;
    for (int cycle = 0; cycle < 50; ++cycle) {
        editor.open();
        CKLVViewContainerWrapper* front = editor.addPanel({0, 0, 435, 327});
        auto* rear = static_cast<CKLVViewContainerWrapper*>(editor.createViewContainer({0, 0, 435, 327}));
        front->setBackground(12100);
        rear->setBackground(12200);
        // Eight controls side by side, each 10 wide: tag 3 covers 30 to 40. The last one is of
        // kind 2, the others of kind 5.
        for (int32_t tag = 0; tag < 8; ++tag)
            front->addView(new ProbeControl({10.0 * tag, 0, 10.0 * tag + 10, 10}, tag, tag == 7 ? 2 : 5));
        rear->addView(new ProbeControl({0, 0, 435, 327}, 13, 8));
        editor.addView(rear);
        // The rear panel has been attached once and is out of the frame again when the editor
        // closes, so both ways of cleaning up run in each cycle.
        editor.removeView(rear);
        editor.redraw();
        editor.close();
    }
    // Eight controls in front and one in the rear go with each cycle, 450 in all.
    EXPECT_EQ(ProbeControl::destroyed.size(), 50u * 9u);
}

}  // namespace
