// The reverb against a peer plug-in, both loaded from their shared objects
// through the VST 2.4 host code: the same test signal in 512-frame blocks at
// 48 kHz, timed in pairs back to back on one CPU (bench/peer-comparison.sh
// pins it). Prints each pair and the median ratio of ours to the peer's time.
#include "HostedPlugin.h"
#include "TestSignal.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kSampleRate = 48000.0;
constexpr int kBlock = 512;

struct Options {
    std::string ours = KLV_PLUGIN_PATH;
    std::string peer = "/usr/lib/lxvst/DragonflyPlateReverb-vst.so";
    int pairs = 12;
    double seconds = 10.0;  // of audio per timing
};

bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--ours")
            options.ours = argv[i + 1];
        else if (flag == "--peer")
            options.peer = argv[i + 1];
        else if (flag == "--pairs")
            options.pairs = std::max(1, std::atoi(argv[i + 1]));
        else if (flag == "--seconds")
            options.seconds = std::max(0.1, std::atof(argv[i + 1]));
        else
            return false;
    }
    return argc % 2 == 1;
}

// The test signal cut into the blocks a host would hand over.
class BlockFeed {
public:
    explicit BlockFeed(double seconds) : signal(makeTestSignal(kSampleRate, seconds))
    {
        for (auto& channel : out)
            channel.assign(kBlock, 0.0f);
    }

    int numBlocks() const { return signal.numFrames() / kBlock; }

    // Nanoseconds per frame for the whole signal through the plug-in.
    double time(HostedPlugin& plugin)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int block = 0; block < numBlocks(); ++block) {
            float* inputs[2] = {signal.channels[0].data() + block * kBlock, signal.channels[1].data() + block * kBlock};
            float* outputs[2] = {out[0].data(), out[1].data()};
            plugin.process(inputs, outputs, kBlock);
        }
        const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
        return elapsed.count() / (static_cast<double>(numBlocks()) * kBlock);
    }

private:
    AudioBuffer signal;
    std::vector<float> out[2];
};

std::unique_ptr<HostedPlugin> open(const std::string& path)
{
    std::string error;
    std::unique_ptr<HostedPlugin> plugin = HostedPlugin::load(path, error);
    if (!plugin) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return nullptr;
    }
    plugin->start(kSampleRate, kBlock);
    return plugin;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--ours PLUGIN.so] [--peer PLUGIN.so] [--pairs N] [--seconds S]\n", argv[0]);
        return 2;
    }
    std::unique_ptr<HostedPlugin> ours = open(options.ours);
    std::unique_ptr<HostedPlugin> peer = open(options.peer);
    if (!ours || !peer) {
        std::fprintf(stderr, "the peer comes with bench/peer-comparison.sh\n");
        return 1;
    }
    std::printf("%s against %s, %d-frame blocks at %.0f Hz, %.1f s of audio per timing\n",
                ours->effectName().c_str(), peer->effectName().c_str(), kBlock, kSampleRate, options.seconds);

    BlockFeed feed(options.seconds);
    feed.time(*ours);  // warm both up: caches, lazily built tables, the first tail
    feed.time(*peer);
    std::vector<double> ratios;
    for (int pair = 0; pair < options.pairs; ++pair) {
        // Alternate who goes first, so that a drift of the machine favours neither.
        double oursNs, peerNs;
        if (pair % 2 == 0) {
            oursNs = feed.time(*ours);
            peerNs = feed.time(*peer);
        } else {
            peerNs = feed.time(*peer);
            oursNs = feed.time(*ours);
        }
        ratios.push_back(oursNs / peerNs);
        std::printf("pair %2d: ours %7.2f ns/frame, peer %7.2f ns/frame, ratio %.3f\n", pair + 1, oursNs, peerNs,
                    ratios.back());
    }
    std::printf("median ratio over %d pairs: %.3f\n", options.pairs, median(ratios));
    return 0;
}
