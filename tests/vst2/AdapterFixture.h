// The adapter in process: an effect wrapper on a recording host, with a
// processor that records the values handed to it before each block and an
// editor link whose view records what the editor road delivers.
#pragma once

#include "IdleAudioProcessor.h"
#include "KLVVST24EditorLink.h"
#include "KLVVST24EffectWrapper.h"
#include "RecordingHost.h"
#include "ScopedConfigHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

using IndexedValue = std::pair<int, double>;

// Values arrive on the audio thread; the test reads them after it stopped.
class RecordingProcessor final : public IdleAudioProcessor {
public:
    std::vector<IndexedValue> received;  // since the last block
    std::vector<std::vector<IndexedValue>> blocks;  // what each block was handed, when keepBlocks
    double lastValue[17];
    bool keepBlocks = true;

    RecordingProcessor() { std::fill(std::begin(lastValue), std::end(lastValue), std::nan("")); }

    void processFloat(float**, float**, int) override { endBlock(); }
    void processDouble(double**, double**, int) override { endBlock(); }
    void setParameter(int index, double value) override
    {
        lastValue[index] = value;
        if (keepBlocks)
            received.emplace_back(index, value);
    }

private:
    void endBlock()
    {
        if (keepBlocks)
            blocks.push_back(std::exchange(received, {}));
    }
};

class RecordingView final : public KLVVST24EditorView {
public:
    std::vector<IndexedValue> received;
    double lastValue[17];

    RecordingView() { std::fill(std::begin(lastValue), std::end(lastValue), std::nan("")); }
    void parameterChanged(int index, double value) override
    {
        if (index >= 0 && index < 17)
            lastValue[index] = value;
        if (keepAll)
            received.emplace_back(index, value);
    }
    bool keepAll = true;
};

class RecordingEditorLink final : public KLVVST24EditorLink {
public:
    RecordingView* view = nullptr;
    KLVVST24EditorView* getView() override { return view; }
};

class AdapterFixture : public testing::Test {
protected:
    AdapterFixture();
    ~AdapterFixture() override;

    // One block of silence through processReplacing; answers what the
    // processor was handed before it.
    std::vector<IndexedValue> runBlock();
    // One editor idle; answers what the view received.
    std::vector<IndexedValue> runEditorIdle();

    ScopedConfigHome configHome;
    RecordingHost host;
    KLVVST24EffectWrapper* effect = nullptr;  // the kit deletes it on effClose
    RecordingProcessor* processor = nullptr;  // the effect's
    RecordingView view;
    RecordingEditorLink editorLink;
    std::unique_ptr<PluginInstance> instance;
};
