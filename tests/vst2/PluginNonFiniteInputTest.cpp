// Hosts and upstream plug-ins hand over a NaN or an infinite sample now and
// then. Through the ABI, in float and double processing: such a sample is a
// moment of silence and the reverb goes on; so is a finite one too large for
// the lines (9e307 and the largest of either type, at the settings where the
// lines ring longest), while a huge sample within the bound (1e30) still
// sounds as the number it is.
#include "KLVParameterTable.h"
#include "PluginFixture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <type_traits>
#include <vector>

namespace {

constexpr float kRate = 48000.0f;
constexpr int kBlock = 512;
constexpr int kBadFrame = 7;

template <typename Sample> struct Stereo {
    std::vector<Sample> left, right;
    explicit Stereo(int frames) : left(frames), right(frames) {}
};

// Blocks of silence holding `first` on both channels at frame 7 and the
// `length` - 1 frames after it, then `seconds` of a 0.5 sine at 440 Hz (or
// more silence) on both.
template <typename Sample> Stereo<Sample> input(double first, double seconds, bool sine, int length = 1)
{
    const int start = (kBadFrame + length + kBlock - 1) / kBlock * kBlock;
    const int frames = start + static_cast<int>(seconds * kRate) / kBlock * kBlock;
    Stereo<Sample> signal(frames);
    for (int i = kBadFrame; i < kBadFrame + length; ++i)
        signal.left[i] = signal.right[i] = static_cast<Sample>(first);
    for (int i = start; sine && i < frames; ++i) {
        const double phase = 2.0 * std::numbers::pi * 440.0 * (i - start) / kRate;
        signal.left[i] = signal.right[i] = static_cast<Sample>(0.5 * std::sin(phase));
    }
    return signal;
}

enum class Settings { Default, LongestRing };

// LongestRing: Decay 1, Damp 0 and the top transpose, where the lines' feedback is largest.
template <typename Sample>
Stereo<Sample> render(PluginInstance& instance, Stereo<Sample> in, Settings settings = Settings::Default)
{
    instance.dispatch(effSetSampleRate, 0, 0, nullptr, kRate);
    instance.dispatch(effSetBlockSize, 0, kBlock);
    instance.dispatch(effMainsChanged, 0, 1);
    if (settings == Settings::LongestRing) {
        instance.setParameter(kParamDecay, 1.0f);
        instance.setParameter(kParamDamp, 0.0f);
        instance.setParameter(kParamTranspose, 1.0f);
    }
    AEffect* effect = instance.aeffect();
    Stereo<Sample> out(static_cast<int>(in.left.size()));
    for (std::size_t at = 0; at < in.left.size(); at += kBlock) {
        Sample* inputs[2] = {in.left.data() + at, in.right.data() + at};
        Sample* outputs[2] = {out.left.data() + at, out.right.data() + at};
        if constexpr (std::is_same_v<Sample, float>)
            effect->processReplacing(effect, inputs, outputs, kBlock);
        else
            effect->processDoubleReplacing(effect, inputs, outputs, kBlock);
    }
    return out;
}

template <typename Sample> long countNonFinite(const Stereo<Sample>& signal)
{
    const auto bad = [](Sample x) { return !std::isfinite(x); };
    return std::count_if(signal.left.begin(), signal.left.end(), bad) +
           std::count_if(signal.right.begin(), signal.right.end(), bad);
}

template <typename Sample> double peak(const std::vector<Sample>& channel, std::size_t from, std::size_t to)
{
    double highest = 0.0;
    for (std::size_t i = from; i < to; ++i)
        highest = std::max(highest, std::fabs(static_cast<double>(channel[i])));
    return highest;
}

template <typename Sample> double rms(const std::vector<Sample>& channel, std::size_t from)
{
    double energy = 0.0;
    for (std::size_t i = from; i < channel.size(); ++i)
        energy += static_cast<double>(channel[i]) * channel[i];
    return std::sqrt(energy / static_cast<double>(channel.size() - from));
}

struct BadSample {
    const char* name;
    double value;
    bool doubles;
    Settings settings = Settings::Default;
    int length = 1;  // frames in a row
};

void PrintTo(const BadSample& sample, std::ostream* out)
{
    *out << sample.name;
}

class PluginNonFiniteInput : public PluginFixture, public testing::WithParamInterface<BadSample> {
protected:
    // The bad run on the fixture's instance, the clean run on a fresh one of
    // the same library. A sample taken as 0 is the silence around it, so the
    // two runs compute the same numbers: the outputs are equal to the last
    // bit, the bad block included, and not merely close.
    template <typename Sample> void expectSilenceInItsPlace()
    {
        const Settings settings = GetParam().settings;
        const Stereo<Sample> got =
            render(*instance, input<Sample>(GetParam().value, 3.0, true, GetParam().length), settings);
        RecordingHost freshHost;
        const std::unique_ptr<PluginInstance> fresh = createInstance(freshHost);
        ASSERT_TRUE(fresh);
        const Stereo<Sample> expected = render(*fresh, input<Sample>(0.0, 3.0, true, GetParam().length), settings);

        EXPECT_EQ(countNonFinite(got), 0);
        EXPECT_EQ(got.left, expected.left);
        EXPECT_EQ(got.right, expected.right);
        // The sine at its usual level in the last second: dry 0.5 times
        // (1 - mix) 0.75 is an RMS of 0.27 before the reverb adds its part.
        const std::size_t lastSecond = got.left.size() - static_cast<std::size_t>(kRate);
        EXPECT_GT(rms(got.left, lastSecond), 0.2);
        EXPECT_GT(rms(got.right, lastSecond), 0.2);
    }
};

TEST_P(PluginNonFiniteInput, IsSilenceAndTheSineComesThrough)
{
    if (GetParam().doubles)
        expectSilenceInItsPlace<double>();
    else
        expectSilenceInItsPlace<float>();
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kLargestDouble = std::numeric_limits<double>::max();
constexpr double kLargestFloat = std::numeric_limits<float>::max();
constexpr Settings kLongest = Settings::LongestRing;

INSTANTIATE_TEST_SUITE_P(Samples, PluginNonFiniteInput,
                         testing::Values(BadSample{"FloatNaN", kNaN, false},
                                         BadSample{"FloatPlusInfinity", kInfinity, false},
                                         BadSample{"FloatMinusInfinity", -kInfinity, false},
                                         BadSample{"DoubleNaN", kNaN, true},
                                         BadSample{"DoublePlusInfinity", kInfinity, true},
                                         BadSample{"DoubleMinusInfinity", -kInfinity, true},
                                         BadSample{"FloatLargestAtLongestRing", kLargestFloat, false, kLongest},
                                         BadSample{"FloatMinusLargestAtLongestRing", -kLargestFloat, false, kLongest},
                                         // Fed to the lines, a second of it would leave the
                                         // float output infinite for some 18 s.
                                         BadSample{"FloatLargestForASecondAtLongestRing", kLargestFloat, false,
                                                   kLongest, static_cast<int>(kRate)},
                                         BadSample{"Double9e307", 9e307, true},
                                         BadSample{"Double9e307AtLongestRing", 9e307, true, kLongest},
                                         BadSample{"DoubleLargestAtLongestRing", kLargestDouble, true, kLongest},
                                         BadSample{"DoubleMinusLargestAtLongestRing", -kLargestDouble, true, kLongest}),
                         [](const testing::TestParamInfo<BadSample>& info) { return info.param.name; });

// 1e30 is a number, if a loud one: it goes into the lines, rings at that
// scale and decays, and stays finite all the way.
template <typename Sample> void expectHugeImpulseRings(PluginInstance& instance)
{
    const Stereo<Sample> out = render(instance, input<Sample>(1e30, 8.0, false));
    EXPECT_EQ(countNonFinite(out), 0);
    const std::size_t second = static_cast<std::size_t>(kRate);
    for (const std::vector<Sample>* channel : {&out.left, &out.right}) {
        // The dry impulse, then the lines' first returns after the shortest delay.
        EXPECT_GT(std::fabs(static_cast<double>((*channel)[kBadFrame])), 1e29);
        const double early = peak(*channel, kBadFrame + 200, second);
        const double late = peak(*channel, channel->size() - second, channel->size());
        EXPECT_GT(early, 1e27);
        EXPECT_GT(late, 0.0);
        EXPECT_LT(late, early * 1e-2);
    }
}

using PluginHugeFiniteInput = PluginFixture;

TEST_F(PluginHugeFiniteInput, FloatImpulseStillRingsAndDecays)
{
    expectHugeImpulseRings<float>(*instance);
}

TEST_F(PluginHugeFiniteInput, DoubleImpulseStillRingsAndDecays)
{
    expectHugeImpulseRings<double>(*instance);
}

}  // namespace
