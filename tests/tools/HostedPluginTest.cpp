// The command-line host's view of the built plug-in.
#include "HostedPlugin.h"
#include "ScopedConfigHome.h"
#include "TestSignal.h"

#include <gtest/gtest.h>

namespace {

// Loads a new instance for each test and leaves it stopped, so that a test picks its own block
// size. The configuration home is declared before the plug-in, so it is in place before the load
// and outlives the instance.
class HostedPluginTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        plugin = HostedPlugin::load(KLV_PLUGIN_PATH, error);
        ASSERT_TRUE(plugin) << error;
    }

    // Another instance, already processing.
    static std::unique_ptr<HostedPlugin> startedPlugin(int blockSize)
    {
        // Answers null when the load fails, so each caller has to assert the pointer before using
        // it.
        std::string error;
        std::unique_ptr<HostedPlugin> other = HostedPlugin::load(KLV_PLUGIN_PATH, error);
        if (other)
            other->start(48000.0, blockSize);
        return other;
    }

    ScopedConfigHome configHome;
    std::unique_ptr<HostedPlugin> plugin;
};

// A name matches in any case but only as a whole, so "Dec" and "Transpo" find nothing. Digits
// count as an index from 0 to 7; a number too large for an integer is refused like any other
// unknown one.
TEST_F(HostedPluginTest, FindsParametersByTheirWholeNamesOrNumbers)
{
    EXPECT_EQ(plugin->findParameter("Decay"), 2);
    EXPECT_EQ(plugin->findParameter("decay"), 2);
    EXPECT_EQ(plugin->findParameter("Transpose"), 4);
    EXPECT_EQ(plugin->findParameter("7"), 7);
    EXPECT_FALSE(plugin->findParameter("Dec"));
    EXPECT_FALSE(plugin->findParameter("Transpo"));
    EXPECT_FALSE(plugin->findParameter("8"));
    EXPECT_FALSE(plugin->findParameter("99999999999999999999"));
    EXPECT_FALSE(plugin->findParameter(""));
}

TEST_F(HostedPluginTest, ListsTheBanksProgramNames)
{
    const std::vector<std::string> names = plugin->programNames();
    // Asserted, since the next line indexes into the list.
    ASSERT_EQ(names.size(), 17u);
    EXPECT_EQ(names[5], "Detuned");
}

// Renders the same input through two separate instances, one per precision, so that no tail or
// other state left by the first render can colour the second.
TEST_F(HostedPluginTest, FloatAndDoubleRendersAgreeToFloatPrecision)
{
    const AudioBuffer input = makeTestSignal(48000.0, 1.0);
    plugin->start(48000.0, 256);
    plugin->setParameter(2, 0.7f);
    const AudioBuffer viaFloat = plugin->render(input, false, [](double) {});
    plugin->stop();

    std::unique_ptr<HostedPlugin> second = startedPlugin(256);
    ASSERT_TRUE(second);
    second->setParameter(2, 0.7f);
    double lastShare = 0.0;
    const AudioBuffer viaDouble = second->render(input, true, [&](double share) { lastShare = share; });
    // The progress callback receives the share done, and its last call must report exactly 1.
    EXPECT_EQ(lastShare, 1.0);
    // The loops below index both renders by the input's length, so a shorter one has to stop the
    // test here.
    ASSERT_EQ(viaDouble.numFrames(), input.numFrames());
    double largest = 0.0;
    double difference = 0.0;
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < input.numFrames(); ++i) {
            largest = std::max(largest, std::abs(static_cast<double>(viaFloat.channels[c][i])));
            difference = std::max(difference, std::abs(double(viaFloat.channels[c][i]) - viaDouble.channels[c][i]));
        }
    }
    // Two silent renders would agree perfectly; this makes sure there was a signal to compare.
    EXPECT_GT(largest, 0.1);
    EXPECT_LT(difference, 1e-4);
}

TEST_F(HostedPluginTest, MonoInputFeedsBothInputs)
{
    AudioBuffer stereo = makeTestSignal(48000.0, 0.5);
    // Both channels are made equal, so the stereo render is what a mono input copied to both sides
    // should give.
    stereo.channels[1] = stereo.channels[0];
    AudioBuffer mono = stereo;
    mono.channels.pop_back();
    plugin->start(48000.0, 512);
    const AudioBuffer fromStereo = plugin->render(stereo, false, [](double) {});
    plugin->stop();
    std::unique_ptr<HostedPlugin> second = startedPlugin(512);
    ASSERT_TRUE(second);
    // Compared for exact equality: with the same samples, block size and precision there is no
    // rounding to allow for.
    EXPECT_EQ(second->render(mono, false, [](double) {}).channels, fromStereo.channels);
}

}  // namespace
