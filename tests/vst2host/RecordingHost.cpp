/*
 * Plays the host's side of the plug-in interface for tests. A callback from the plug-in is matched
 * to its RecordingHost, recorded and answered under the mutex, and then handed to duringCall with
 * the mutex free, so that hook may read the record or provoke further callbacks. PluginInstance
 * carries calls the other way, through the effect's dispatcher, until close gives the effect up.
 */
#include "RecordingHost.h"

#include <algorithm>
#include <cstring>
#include <ostream>

namespace {

// The host that is creating an effect: calls made before the effect carries
// the host's pointer (the version question among them) go to it.
thread_local RecordingHost* creatingHost = nullptr;

constexpr unsigned char kGuardByte = 0xA5;
constexpr std::size_t kMaxQuestionSize = 256;
constexpr std::size_t kGuardSize = 32;

}  // namespace

std::ostream& operator<<(std::ostream& out, const HostCall& call)
{
    out << "opcode " << call.opcode << " index " << call.index << " value " << call.value << " opt " << call.opt;
    if (!call.text.empty())
        out << " \"" << call.text << '"';
    return out;
}

std::vector<HostCall> editGestures(const std::vector<std::pair<int32_t, float>>& changes)
{
    std::vector<HostCall> calls;
    for (const auto& [index, value] : changes) {
        calls.push_back({audioMasterBeginEdit, index, 0, 0.0f});
        calls.push_back({audioMasterAutomate, index, 0, value});
        calls.push_back({audioMasterEndEdit, index, 0, 0.0f});
    }
    return calls;
}

AEffect* RecordingHost::create(const std::function<AEffect*(audioMasterCallback)>& entry)
{
    // Being thread-local, this serves only callbacks made on the creating thread while the entry
    // point runs; afterwards effect->user takes over.
    creatingHost = this;
    AEffect* effect = entry(&RecordingHost::callback);
    creatingHost = nullptr;
    if (effect)
        effect->user = this;
    return effect;
}

intptr_t RecordingHost::callback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    // A call with neither a marked effect nor a creation under way on this thread is answered 0
    // and leaves no record.
    RecordingHost* host = effect && effect->user ? static_cast<RecordingHost*>(effect->user) : creatingHost;
    if (!host)
        return 0;
    HostCall call{opcode, index, value, opt};
    // ptr is read as text for this opcode alone, and at most 256 bytes of it, so an unterminated
    // question cannot run on.
    if (opcode == audioMasterCanDo && ptr)
        call.text.assign(static_cast<const char*>(ptr), strnlen(static_cast<const char*>(ptr), kMaxQuestionSize));
    const intptr_t answer = host->answer(call);
    // The answer is already settled, so a hook that changes resizesWindow affects the next call,
    // not this one.
    if (host->duringCall)
        host->duringCall(call);
    return answer;
}

intptr_t RecordingHost::answer(HostCall call)
{
    std::lock_guard lock(mutex);
    recorded.push_back(call);
    switch (call.opcode) {
    case audioMasterVersion:
        return versionAnswer;
    case audioMasterBeginEdit:
    case audioMasterEndEdit:
        return 1;
    case audioMasterSizeWindow:
        return resizesWindow ? 1 : 0;
    case audioMasterCanDo:
        // Without an override, a host that does not resize says -1 here but 0 to
        // audioMasterSizeWindow itself.
        if (call.text == "sizeWindow")
            return sizeWindowCanDo.value_or(resizesWindow ? 1 : -1);
        return 0;
    default:
        return 0;
    }
}

std::vector<HostCall> RecordingHost::calls() const
{
    std::lock_guard lock(mutex);
    return recorded;
}

std::vector<HostCall> RecordingHost::callsOf(std::initializer_list<int32_t> opcodes) const
{
    std::vector<HostCall> chosen;
    // calls() takes the lock and returns a copy. Locking here as well would deadlock, since the
    // mutex is not recursive.
    for (const HostCall& call : calls()) {
        if (std::find(opcodes.begin(), opcodes.end(), call.opcode) != opcodes.end())
            chosen.push_back(call);
    }
    return chosen;
}

void RecordingHost::clearCalls()
{
    std::lock_guard lock(mutex);
    recorded.clear();
}

intptr_t PluginInstance::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

GuardedText PluginInstance::readText(int32_t opcode, int32_t index, std::size_t size, intptr_t value)
{
    // The fill is nonzero, so a zero found in the first size bytes was written by the plug-in. A
    // size of 24 makes a buffer of 56 bytes.
    std::vector<unsigned char> buffer(size + kGuardSize, kGuardByte);
    GuardedText result;
    result.answer = dispatch(opcode, index, value, buffer.data());
    const unsigned char* begin = buffer.data();
    const unsigned char* end = begin + size;
    // Without a zero the search stops at end, and the text is then all size bytes, never the
    // guard.
    const unsigned char* zero = std::find(begin, end, 0);
    result.terminated = zero != end;
    result.text.assign(reinterpret_cast<const char*>(begin), zero - begin);
    result.guardIntact = std::all_of(end, end + kGuardSize, [](unsigned char c) { return c == kGuardByte; });
    return result;
}

void PluginInstance::close()
{
    if (effect)
        dispatch(effClose);
    // Clearing the pointer lets the destructor call close again without a second effClose. Nothing
    // else may be sent through the instance after this.
    effect = nullptr;
}
