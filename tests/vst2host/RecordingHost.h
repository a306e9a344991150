// A VST 2.4 host for tests: it answers the plug-in's callback, records every
// call, and drives an effect only through its AEffect record.
#pragma once

#include "AEffect.h"
#include "VstHostEditor.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct HostCall {
    int32_t opcode;
    int32_t index;
    intptr_t value;
    float opt;
    std::string text = {};  // the question of audioMasterCanDo
    bool operator==(const HostCall&) const = default;
};
// "sizeWindow 870 692", for test messages.
std::ostream& operator<<(std::ostream& out, const HostCall& call);

// What a host hears of edits the plug-in makes itself: for each (index,
// value), a begin, the automated value and an end.
std::vector<HostCall> editGestures(const std::vector<std::pair<int32_t, float>>& changes);

class RecordingHost {
public:
    // What the host answers to audioMasterVersion; 0 makes plug-ins refuse.
    intptr_t versionAnswer = kVstVersion;
    // Whether the host resizes the editor's window when asked
    // (audioMasterSizeWindow), as it says to canDo "sizeWindow".
    bool resizesWindow = true;
    // What it answers to canDo "sizeWindow" instead (a host that says yes
    // and then refuses, or one that does not say).
    std::optional<intptr_t> sizeWindowCanDo;
    // Runs inside each call of the plug-in once it is recorded, before the
    // answer: a host that acts on a call (closes the editor while it sizes
    // its window, say). Set it while the plug-in makes no calls.
    std::function<void(const HostCall&)> duringCall;

    // Runs an entry point with this host's callback and adopts the effect.
    AEffect* create(const std::function<AEffect*(audioMasterCallback)>& entry);

    std::vector<HostCall> calls() const;
    // The calls with one of the given opcodes, in order.
    std::vector<HostCall> callsOf(std::initializer_list<int32_t> opcodes) const;
    void clearCalls();

    static intptr_t callback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

private:
    intptr_t answer(HostCall call);

    mutable std::mutex mutex;  // plug-ins may call back from several threads
    std::vector<HostCall> recorded;
};

// A text a plug-in wrote into a buffer of exactly its ABI size, with guard
// bytes behind it that must come back untouched.
struct GuardedText {
    std::string text;
    intptr_t answer = 0;
    bool terminated = false;    // a zero within the buffer
    bool guardIntact = false;  // nothing written behind the buffer
};

// One effect as the host holds it.
class PluginInstance {
public:
    explicit PluginInstance(AEffect* effect) : effect(effect) {}
    ~PluginInstance() { close(); }
    PluginInstance(const PluginInstance&) = delete;
    PluginInstance& operator=(const PluginInstance&) = delete;

    AEffect* aeffect() const { return effect; }
    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f);
    GuardedText readText(int32_t opcode, int32_t index, std::size_t size, intptr_t value = 0);
    VstHostEditor editor() const { return VstHostEditor(effect); }
    void setParameter(int32_t index, float value) { effect->setParameter(effect, index, value); }
    float getParameter(int32_t index) { return effect->getParameter(effect, index); }
    // effClose; the effect is gone afterwards.
    void close();

private:
    AEffect* effect;
};
