/*
 * Puts an effect wrapper with a recording processor on a recording host, then links it to a
 * recording view. A test changes values through the instance and calls runBlock or runEditorIdle
 * to collect what reached the processor or the view.
 */
#include "AdapterFixture.h"

namespace {

// The wrapper calls a plain factory function that cannot hand its result to the fixture, so the
// processor is passed through here and picked up right after the host has created the effect.
RecordingProcessor* gMadeProcessor = nullptr;

KLVBaseAudioProcessor* makeRecordingProcessor()
{
    gMadeProcessor = new RecordingProcessor();
    return gMadeProcessor;
}

}  // namespace

AdapterFixture::AdapterFixture()
{
    AEffect* aeffect = host.create([&](audioMasterCallback callback) {
        effect = new KLVVST24EffectWrapper(callback, makeRecordingProcessor);
        return effect->getAeffect();
    });
    processor = gMadeProcessor;
    instance = std::make_unique<PluginInstance>(aeffect);
    editorLink.view = &view;
    effect->setEditorLink(&editorLink);
}

AdapterFixture::~AdapterFixture()
{
    // The instance ends while the view and the link that the effect was given still exist.
    instance.reset();
}

std::vector<IndexedValue> AdapterFixture::runBlock()
{
    float silence[64] = {};
    float left[64];
    float right[64];
    float* in[2] = {silence, silence};
    float* out[2] = {left, right};
    AEffect* aeffect = instance->aeffect();
    aeffect->processReplacing(aeffect, in, out, 64);
    // The last block's values, or an empty list if the processor is not keeping blocks.
    return processor->blocks.empty() ? std::vector<IndexedValue>{} : processor->blocks.back();
}

std::vector<IndexedValue> AdapterFixture::runEditorIdle()
{
    // Emptied first, so that the answer holds only what this one idle delivered.
    view.received.clear();
    effect->pushChangesToEditor();
    return view.received;
}
