/*
 * Exercises the view as a host sees it: sizes, limits, interface queries and timer ticks. The size
 * is that of the front-panel image, 435 by 327, with a strip of 19 above it, and the size limits
 * pull proposals from the host to it. The later tests cover the idle handler that the editors
 * share, which delivers deferred updates from its own timer and ends with the module's singletons.
 */
#include "IdleUpdate_KLV_Handler.h"
#include "RecordingPlugFrame.h"
#include "Singleton.h"
#include "TimerClock.h"
#include "UpdateHandler.h"
#include "WrapperFixture.h"

#include <string>

using Steinberg::kResultTrue;
using Steinberg::ViewRect;

namespace {

TEST_F(WrapperTest, TheViewIsTheProductEditorWithTheStripAbove)
{
    EXPECT_EQ(product().rect.right, 435);  // from the front-panel image
    EXPECT_EQ(product().rect.bottom, 327);
    ViewRect size;
    ASSERT_EQ(view->getSize(&size), Steinberg::kResultOk);
    EXPECT_EQ(size, ViewRect(0, 0, 435, 346));
    EXPECT_EQ(view->getMinSize(), VSTGUI::CPoint(435, 346));
    EXPECT_EQ(view->getMaxSize(), VSTGUI::CPoint(435, 346));

    ASSERT_TRUE(openEditor());
    EXPECT_EQ(view->getFrame()->getViewSize(), VSTGUI::CRect(0, 0, 435, 346));
    // The root container starts below the strip, at 19, and reaches down to 19 + 327 = 346.
    EXPECT_EQ(view->getRootContainer()->getViewSize(), VSTGUI::CRect(0, 19, 435, 346));
    EXPECT_EQ(view->getRootContainer()->getMouseableArea(), VSTGUI::CRect(0, 19, 435, 346));
    EXPECT_EQ(view->getEditorRect(), VSTGUI::CRect(0, 0, 435, 346));
}

TEST_F(WrapperTest, AnyProposedSizeBecomesTheFixedOneAtItsOrigin)
{
    struct Case {
        ViewRect proposed;
        ViewRect accepted;
    };
    // The left and top edges stay and the others follow from the fixed size: from 10, 20 the right
    // edge becomes 10 + 435 = 445 and the bottom 20 + 346 = 366.
    const Case cases[] = {
        {{10, 20, 810, 620}, {10, 20, 445, 366}},
        {{0, 0, 435, 346}, {0, 0, 435, 346}},
        {{5, 5, 100, 100}, {5, 5, 440, 351}},
        {{0, 0, 435, 400}, {0, 0, 435, 346}},
    };
    for (const Case& c : cases) {
        ViewRect size = c.proposed;
        EXPECT_EQ(view->checkSizeConstraint(&size), kResultTrue);
        EXPECT_EQ(size, c.accepted) << c.proposed.right << " x " << c.proposed.bottom;
    }
    EXPECT_EQ(view->checkSizeConstraint(nullptr), Steinberg::kInvalidArgument);
    // The view calls itself resizable although its smallest and largest sizes are equal; the
    // constraint check is what holds the size.
    EXPECT_EQ(view->canResize(), kResultTrue);
    // A value that no lookup gave, to show that a failed search leaves the tag alone.
    Steinberg::Vst::ParamID tag = 77;
    EXPECT_EQ(view->findParameter(100, 100, tag), Steinberg::kResultFalse);
    EXPECT_EQ(tag, 77u);
}

TEST_F(WrapperTest, NewSizeLimitsHaveTheHostFitAFrameOutsideThem)
{
    RecordingPlugFrame host;
    view->setFrame(&host);
    // A minimum width of 500 above a maximum of 400 refuses the whole call, and the old limits
    // stay.
    EXPECT_FALSE(view->setEditorSizeConstraints({500, 300}, {400, 400}));
    EXPECT_EQ(view->getMinSize(), VSTGUI::CPoint(435, 346));
    EXPECT_TRUE(view->setEditorSizeConstraints({870, 692}, {870, 692}));  // closed: limits only
    EXPECT_TRUE(host.requests.empty());

    ASSERT_TRUE(openEditor());
    EXPECT_TRUE(view->setEditorSizeConstraints({400, 300}, {500, 400}));  // 435 x 346 fits
    EXPECT_TRUE(host.requests.empty());
    // The open frame is now too small, so the host is asked once for the new size; the same limits
    // on a closed editor asked for nothing.
    EXPECT_TRUE(view->setEditorSizeConstraints({870, 692}, {870, 692}));
    EXPECT_EQ(host.requests, std::vector<ViewRect>{ViewRect(0, 0, 870, 692)});
    ViewRect proposed(0, 0, 435, 346);
    view->checkSizeConstraint(&proposed);
    EXPECT_EQ(proposed, ViewRect(0, 0, 870, 692));
    // The view outlives this local host and must not keep a pointer to it.
    view->setFrame(nullptr);
}

// The view inherits FUnknown along several paths, each with its own address. A host may query
// through any of them and must get the same pointer for the same interface, with FUnknown itself
// serving as the object's identity.
TEST_F(WrapperTest, EveryEntryPointAnswersTheSameInterfacesAndCountsEachAnswer)
{
    Steinberg::FObject* object = view;
    Steinberg::FUnknown* entries[] = {
        static_cast<Steinberg::FUnknown*>(object),
        static_cast<Steinberg::IPlugView*>(view),
        static_cast<Steinberg::Vst::IParameterFinder*>(view),
    };
    struct Case {
        const char* name;
        const char* iid;
        void* expected;
    };
    // Each expected pointer is cast to its interface before it becomes a void pointer, because the
    // bases lie at different offsets and the comparison is by plain address.
    const Case cases[] = {
        {"FUnknown", Steinberg::FUnknown::iid, static_cast<Steinberg::FUnknown*>(object)},
        {"IDependent", Steinberg::IDependent::iid, static_cast<Steinberg::IDependent*>(object)},
        {"FObject", Steinberg::FObject::iid, object},
        {"IPlugView", Steinberg::IPlugView::iid, static_cast<Steinberg::IPlugView*>(view)},
        {"IParameterFinder", Steinberg::Vst::IParameterFinder::iid,
         static_cast<Steinberg::Vst::IParameterFinder*>(view)},
        {"IPlugFrame", Steinberg::IPlugFrame::iid, nullptr},
    };
    for (Steinberg::FUnknown* entry : entries) {
        for (const Case& c : cases) {
            // Starts non-null, so a refused query passes only if it writes null to the answer.
            void* answer = &parent;
            const Steinberg::tresult result = entry->queryInterface(c.iid, &answer);
            EXPECT_EQ(result, c.expected ? Steinberg::kResultOk : Steinberg::kNoInterface) << c.name;
            EXPECT_EQ(answer, c.expected) << c.name;
            // Two is the fixture's reference plus the one the answer carries; releasing through
            // the entry brings it back to one.
            EXPECT_EQ(view->getRefCount(), c.expected ? 2 : 1) << c.name;
            if (c.expected)
                entry->release();
        }
    }
    // All entries share one count: a reference added through one is released through another, and
    // the last release destroys the view.
    EXPECT_EQ(entries[1]->addRef(), 2u);
    EXPECT_EQ(entries[2]->release(), 1u);
    EXPECT_EQ(entries[0]->release(), 0u);
    EXPECT_TRUE(destroyed);
}

TEST_F(WrapperTest, TheHostsWindowSizeReachesTheFrame)
{
    ASSERT_TRUE(openEditor());
    // Larger than the limits allow, yet onSize() takes it as it is; only checkSizeConstraint()
    // applies the limits.
    ViewRect size(0, 0, 500, 400);
    EXPECT_EQ(view->onSize(&size), kResultTrue);
    EXPECT_EQ(view->getFrame()->getViewSize(), VSTGUI::CRect(0, 0, 500, 400));
    EXPECT_EQ(view->onSize(nullptr), Steinberg::kInvalidArgument);
    ViewRect now;
    view->getSize(&now);
    EXPECT_EQ(now, size);
}

TEST_F(WrapperTest, EachTickRunsTheEditorsIdleThenRedrawsTheFrame)
{
    EXPECT_EQ(view->getTimer()->getFireTime(), 30u);
    // The timer runs from construction on, before any editor is open.
    EXPECT_TRUE(view->getTimer()->isRunning());
    ASSERT_TRUE(openEditor());
    const int idles = TestProductEditor::idles;
    const int32_t redraws = screen().getRedrawCount();
    tick();
    EXPECT_EQ(TestProductEditor::idles, idles + 1);
    EXPECT_EQ(screen().getRedrawCount(), redraws + 1);

    // A copy has the same letters at another address. With it and no sender, the view does not
    // take the message for a tick.
    const std::string sameText = VSTGUI::CVSTGUITimer::kMsgTimer;
    EXPECT_EQ(view->notify(nullptr, sameText.c_str()), VSTGUI::kMessageUnknown);
    EXPECT_EQ(TestProductEditor::idles, idles + 1);
}

// Records the messages in order of arrival, so a test can check both their number and their kind.
class Listener : public Steinberg::FObject {
public:
    void update(Steinberg::FUnknown*, Steinberg::int32 message) override { heard.push_back(message); }
    std::vector<Steinberg::int32> heard;
};

TEST(IdleUpdates, EditorsShareOneHandlerThatOutlivesThemAndDeliversDeferredChanges)
{
    auto* first = new TestEditorView;
    auto* handler = Veltrane::IdleUpdate_KLV_Handler::instance(false);
    ASSERT_NE(handler, nullptr);
    auto* second = new TestEditorView;
    // With false, instance() hands back only an existing handler, while true allows making one.
    // The equal pointer shows that the second editor joined the first one's handler.
    EXPECT_EQ(Veltrane::IdleUpdate_KLV_Handler::instance(true), handler);
    first->release();
    second->release();
    ASSERT_EQ(Veltrane::IdleUpdate_KLV_Handler::instance(false), handler);
    EXPECT_TRUE(handler->getTimer()->isRunning());
    EXPECT_EQ(handler->getTimer()->getInterval(), 33u);

    Steinberg::FObject changed;
    Listener listener;
    auto* updates = Steinberg::UpdateHandler::instance(false);
    ASSERT_NE(updates, nullptr);
    updates->addDependent(&changed, &listener);
    // The change is only queued here; the listener hears it when the handler's timer fires, which
    // takes one full interval of 33.
    updates->deferUpdates(&changed, Steinberg::IDependent::kChanged);
    VSTGUI::TimerClock::advance(33);
    EXPECT_EQ(listener.heard, std::vector<Steinberg::int32>{Steinberg::IDependent::kChanged});
    // Both objects are locals, so the link is cut before they go out of scope.
    updates->removeDependent(&changed, &listener);
}

// isA() matches the object's own class alone, whereas isTypeOf() also accepts its base classes
// unless the second argument is false. A null name matches nothing.
TEST(IdleUpdates, TheHandlerNamesItsClass)
{
    auto* view = new TestEditorView;
    const auto* handler = Veltrane::IdleUpdate_KLV_Handler::instance(false);
    ASSERT_NE(handler, nullptr);
    EXPECT_STREQ(handler->isA(), "IdleUpdate_KLV_Handler");
    EXPECT_TRUE(handler->isA("IdleUpdate_KLV_Handler"));
    EXPECT_FALSE(handler->isA("FObject"));
    EXPECT_TRUE(handler->isTypeOf("FObject"));
    EXPECT_FALSE(handler->isTypeOf("FObject", false));
    EXPECT_FALSE(handler->isTypeOf(nullptr));
    view->release();
}

// The teardown ends the module's singletons for good: a child process.
TEST(IdleUpdatesDeathTest, TheHandlerGoesWithTheModulesSingletons)
{
    // The child reports through its exit code: 0 only if the handler existed at first, was gone
    // after terminate() even when asked for with true, and was not brought back by a later editor.
    EXPECT_EXIT(
        {
            (new TestEditorView)->release();
            const bool made = Veltrane::IdleUpdate_KLV_Handler::instance(false) != nullptr;
            Steinberg::Singleton::terminate();
            const bool gone = !Veltrane::IdleUpdate_KLV_Handler::instance(false) &&
                              !Veltrane::IdleUpdate_KLV_Handler::instance(true);
            // An editor made afterwards works without one.
            auto* late = new TestEditorView;
            const bool noneMade = !Veltrane::IdleUpdate_KLV_Handler::instance(false);
            late->release();
            std::exit(made && gone && noneMade ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
