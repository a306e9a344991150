// The shortcuts of the processor that the literal steps do not take: read
// positions that are only recomputed when a glide can have moved a delay to
// the next whole sample, and lines taken four at a time where the processor
// has the registers for it. Neither may change a single bit.
#include "KLVTessaruneEffect.h"
#include "LiteralTessarune.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

struct Output {
    std::vector<double> left, right;
};

// Blocks of random sizes from the same noise, with `move` called before each.
template <typename Processor, typename Move>
Output render(Processor& processor, const std::vector<double>& input, unsigned seed, Move move)
{
    const int total = static_cast<int>(input.size());
    Output out{std::vector<double>(total), std::vector<double>(total)};
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> blockSize(1, 1500);
    for (int at = 0, block = 0; at < total; ++block) {
        const int n = std::min(blockSize(random), total - at);
        move(processor, block);
        double* inputs[2] = {const_cast<double*>(input.data()) + at, nullptr};
        double* outputs[2] = {out.left.data() + at, out.right.data() + at};
        if constexpr (std::is_same_v<Processor, LiteralTessarune>)
            processor.process(inputs, outputs, n);
        else
            processor.processDouble(inputs, outputs, n);
        at += n;
    }
    return out;
}

std::vector<double> noise(int frames, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> sample(-1.0, 1.0);
    std::vector<double> signal(frames);
    for (auto& x : signal)
        x = sample(random);
    return signal;
}

// Tune and detune glide against each other, so that some delays grow while
// others shrink and a few turn round; their targets change while they move.
TEST(TessaruneShortcuts, OpposingGlidesKeepEverySampleAtEveryRate)
{
    const std::vector<double> input = noise(90000, 11);
    const double targets[][2] = {{1.0, 1.0}, {0.0, 0.6}, {0.7, 0.0}, {0.2, 1.0}, {0.5, 0.3}};
    for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
        const auto move = [&](auto& processor, int block) {
            if (block % 23 == 0) {
                const auto& target = targets[(block / 23) % std::size(targets)];
                processor.setParameter(kParamTune, target[0]);
                processor.setParameter(kParamDetune, target[1]);
            }
        };
        KLVTessaruneEffect effect;
        LiteralTessarune literal;
        effect.setSampleRate(rate);
        literal.setSampleRate(rate);
        const Output a = render(effect, input, 5, move);
        const Output b = render(literal, input, 5, move);
        ASSERT_EQ(a.left, b.left) << rate;
        ASSERT_EQ(a.right, b.right) << rate;
    }
}

// The pairs that every machine has against the widest lanes of this one,
// through hostile values too.
TEST(TessaruneShortcuts, PairsAndWidestLanesGiveTheSameSamples)
{
    const std::vector<double> input = noise(60000, 12);
    std::mt19937 random(13);
    std::vector<std::pair<int, double>> moves(200);
    std::uniform_real_distribution<double> value(-0.5, 1.5);
    for (auto& m : moves)
        m = {static_cast<int>(random() % kNumParameters), value(random)};
    const auto move = [&](auto& processor, int block) {
        const auto& m = moves[block % moves.size()];
        processor.setParameter(m.first, m.first == kParamDecay || m.first == kParamDamp ? 0.5 : m.second);
    };
    KLVTessaruneEffect widest(KLVTessaruneEffect::Lanes::Widest);
    KLVTessaruneEffect pairs(KLVTessaruneEffect::Lanes::Pairs);
    const Output a = render(widest, input, 7, move);
    const Output b = render(pairs, input, 7, move);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
}

}  // namespace
