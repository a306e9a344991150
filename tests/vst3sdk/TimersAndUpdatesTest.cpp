/*
 * Tests the SDK's timers and its update handler. Timers run on VSTGUI::TimerClock, which the tests
 * move by hand with advance, so tick times are exact and nothing waits. The update tests work on
 * an UpdateHandler that outlives each of them, so their fixture has to take its objects out again.
 */
#include "NotingObject.h"
#include "Singleton.h"
#include "Timer.h"
#include "TimerClock.h"
#include "UpdateHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace Steinberg;

namespace {

class CountingCallback : public ITimerCallback {
public:
    // The time is noted first because then may release the timer, after which the pointer must not
    // be used.
    void onTimer(Timer* timer) override
    {
        ticks.push_back(VSTGUI::TimerClock::now());
        if (then)
            then(timer);
    }

    std::vector<uint64_t> ticks;
    std::function<void(Timer*)> then;
};

TEST(SdkTimers, ATimerTicksOnTheToolkitClockUntilItStops)
{
    CountingCallback callback;
    Timer* timer = Timer::create(&callback, 33);
    ASSERT_NE(timer, nullptr);
    const uint64_t start = VSTGUI::TimerClock::now();
    VSTGUI::TimerClock::advance(100);
    // Ticks fall at 33, 66 and 99 after the start; the next, at 132, lies beyond the 100 moved.
    EXPECT_EQ(callback.ticks, (std::vector<uint64_t>{start + 33, start + 66, start + 99}));

    timer->stop();
    VSTGUI::TimerClock::advance(100);
    EXPECT_EQ(callback.ticks.size(), 3u);
    timer->release();
}

TEST(SdkTimers, TheLastReleaseStopsATimerAlsoFromItsOwnTick)
{
    CountingCallback callback;
    // Gives up the only reference inside the tick, so the test holds no pointer and releases
    // nothing afterwards. The 50 moved below would have room for five ticks, and one is heard.
    callback.then = [](Timer* timer) { timer->release(); };
    Timer::create(&callback, 10);
    VSTGUI::TimerClock::advance(50);
    EXPECT_EQ(callback.ticks.size(), 1u);
}

TEST(SdkTimers, ATimerNeedsACallbackAndAnInterval)
{
    CountingCallback callback;
    EXPECT_EQ(Timer::create(nullptr, 33), nullptr);
    EXPECT_EQ(Timer::create(&callback, 0), nullptr);
}

// A dependent that writes down what it hears.
class Listener : public FObject {
public:
    void update(FUnknown* changed, int32 message) override { heard.emplace_back(changed, message); }
    std::vector<std::pair<FUnknown*, int32>> heard;
};

class DeferredUpdates : public ::testing::Test {
protected:
    void SetUp() override
    {
        handler = UpdateHandler::instance();
        ASSERT_NE(handler, nullptr);
    }
    // The handler outlives first, second and listener, so it must not keep pointers to them. The
    // dependents go first, so emptying the queue reaches no listener; emptying it also gives back
    // the references held on queued objects. Removing a pair that is not registered only answers
    // kResultFalse.
    void TearDown() override
    {
        handler->removeDependent(&first, &listener);
        handler->removeDependent(&second, &listener);
        handler->triggerDeferedUpdates();
    }

    UpdateHandler* handler = nullptr;
    FObject first;
    FObject second;
    Listener listener;
};

TEST_F(DeferredUpdates, DeferredChangesWaitForTheDeliveryAndComeOnceInTheirOrder)
{
    handler->addDependent(&first, &listener);
    handler->addDependent(&second, &listener);
    handler->deferUpdates(&first, IDependent::kChanged);
    handler->deferUpdates(&second, IDependent::kWillChange);
    // Same object and message as the first entry, so it adds nothing: three deferrals give two
    // deliveries, first before second.
    handler->deferUpdates(&first, IDependent::kChanged);
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_EQ(first.getRefCount(), 2);  // kept until delivered

    handler->triggerDeferedUpdates();
    using Heard = std::vector<std::pair<FUnknown*, int32>>;
    EXPECT_EQ(listener.heard, (Heard{{&first, IDependent::kChanged}, {&second, IDependent::kWillChange}}));
    EXPECT_EQ(first.getRefCount(), 1);
}

TEST_F(DeferredUpdates, ADeliveryForOneObjectLeavesTheOthersQueued)
{
    handler->addDependent(&first, &listener);
    handler->addDependent(&second, &listener);
    handler->deferUpdates(&first, IDependent::kChanged);
    handler->deferUpdates(&second, IDependent::kChanged);
    // Delivers the entries of second alone, although first was queued earlier.
    handler->triggerDeferedUpdates(&second);
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].first, &second);
    handler->triggerDeferedUpdates();
    EXPECT_EQ(listener.heard.size(), 2u);
}

TEST_F(DeferredUpdates, ARemovedDependentHearsNothingMore)
{
    handler->addDependent(&first, &listener);
    handler->triggerUpdates(&first, IDependent::kChanged);
    EXPECT_EQ(handler->removeDependent(&first, &listener), kResultTrue);
    EXPECT_EQ(handler->removeDependent(&first, &listener), kResultFalse);
    handler->triggerUpdates(&first, IDependent::kChanged);
    handler->deferUpdates(&first, IDependent::kChanged);
    handler->triggerDeferedUpdates();
    // The one entry comes from the trigger before the removal; neither the direct nor the deferred
    // change after it arrives.
    EXPECT_EQ(listener.heard.size(), 1u);
}

// Lives outside the test because the singleton list is given its address, and the teardown sets it
// to null through that address.
FObject* gModuleObject = nullptr;

// The teardown ends the module's singletons for good, so it runs in a child
// process of its own.
TEST(SingletonsDeathTest, TeardownReleasesTheInstancesAndMakesNoNewOnes)
{
    // The child reports through its exit code: 0 if the object was deleted, its pointer cleared,
    // the end marked, and the handler, which existed before, is not made again. The empty pattern
    // puts no condition on standard error.
    EXPECT_EXIT(
        {
            bool deleted = false;
            UpdateHandler::instance();
            gModuleObject = new NotingObject(deleted);
            Singleton::registerInstance(&gModuleObject);
            Singleton::terminate();
            const bool ended = deleted && !gModuleObject && Singleton::isTerminated();
            const bool noNewHandler = UpdateHandler::instance() == nullptr;
            std::exit(ended && noNewHandler ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
