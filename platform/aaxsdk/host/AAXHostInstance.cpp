/*
 * Runs one instance of a recorded effect as a host would. Creation lays out the algorithm's
 * context, makes the parameters and optional direct-data objects, has the private fields
 * initialised and then announces the instance to the algorithm. Rendering delivers packets, points
 * the context at the block's buffers, runs the callback and collects the meters. Idle work answers
 * automation requests and wakes the direct-data and GUI objects, while chunks pass through the
 * parameters object. The context holds addresses of this object's own members and field memory, so
 * those must stay in place for as long as the algorithm is added.
 */
#include "AAXHostInstance.h"

#include "AAX_IEffectDirectData.h"
#include "AAX_IEffectParameters.h"

#include <algorithm>
#include <cstring>

namespace {

// The render callback and the timer share the private data: copy whole
// 32-bit words atomically, as the callback reads and writes them.
void copyWords(void* destination, const void* source, uint32_t size)
{
    // Both addresses and the size must be multiples of 4 for the word path; 12 aligned bytes go as
    // three words, while 10 bytes are copied plainly.
    const bool wordWise = size % 4 == 0 && reinterpret_cast<uintptr_t>(destination) % 4 == 0 &&
                          reinterpret_cast<uintptr_t>(source) % 4 == 0;
    if (!wordWise) {
        std::memcpy(destination, source, size);
        return;
    }
    auto* to = static_cast<uint32_t*>(destination);
    // atomic_ref takes a non-const object here, hence the cast, though the source is only loaded.
    // Relaxed order keeps each word whole but does not make several words one consistent snapshot.
    auto* from = static_cast<uint32_t*>(const_cast<void*>(source));
    for (uint32_t i = 0; i < size / 4; ++i)
        std::atomic_ref<uint32_t>(to[i]).store(std::atomic_ref<uint32_t>(from[i]).load(std::memory_order_relaxed),
                                               std::memory_order_relaxed);
}

}  // namespace

std::unique_ptr<AAXHostInstance> AAXHostInstance::create(const AAXRecordedEffect& effect, int configuration,
                                                         std::string& error)
{
    if (configuration < 0 || configuration >= static_cast<int>(effect.components.size())) {
        error = "the effect has no configuration " + std::to_string(configuration);
        return nullptr;
    }
    std::unique_ptr<AAXHostInstance> instance(new AAXHostInstance(effect.components[configuration]));
    // The order matters: the objects need the fields laid out, and the private data is initialised
    // by the parameters object. A failure destroys the half-built instance, whose destructor copes
    // with whatever has not been made yet.
    if (!instance->layOutFields(error) || !instance->createObjects(effect, error) ||
        !instance->resetPrivateData(error))
        return nullptr;
    if (instance->instanceInit)
        instance->instanceInit(instance->context.data(), kAAXInstanceAdded);
    // Set only after the added call, so an instance that failed earlier is never announced as
    // removed.
    instance->algorithmAdded = true;
    return instance;
}

AAXHostInstance::AAXHostInstance(const AAXRecordedComponent& configuration) : configuration(configuration) {}

AAXHostInstance::~AAXHostInstance()
{
    // The GUI goes first because it refers to the parameters object. The algorithm is then told of
    // its removal while its context and field memory still exist, and the parameters object is
    // released last because the direct-data object was given a pointer to it.
    hostGUI.reset();
    if (algorithmAdded && instanceInit)
        instanceInit(context.data(), kAAXInstanceRemoved);
    slots.clear();
    context.clear();
    if (effectDirectData)
        effectDirectData->Release();
    if (effectParameters)
        effectParameters->Release();
}

bool AAXHostInstance::layOutFields(std::string& error)
{
    if (configuration.processProcs.empty() || !configuration.processProcs.front().callback) {
        error = "the configuration has no render callback";
        return false;
    }
    callback = configuration.processProcs.front().callback;
    instanceInit = configuration.processProcs.front().instanceInit;

    AAX_CFieldIndex numFields = 0;
    for (const AAXRecordedField& field : configuration.fields) {
        if (field.index < 0) {
            error = "a field has a negative index";
            return false;
        }
        // The table is sized by the highest index, not by the number of fields: indices 0, 2 and 5
        // make six entries, and the gaps stay null.
        numFields = std::max(numFields, field.index + 1);
    }
    context.assign(static_cast<std::size_t>(numFields), nullptr);
    slots.resize(static_cast<std::size_t>(numFields));
    // At least one entry even without channels, so that the field's address is not null; the
    // duplicate check below takes a null context entry to mean undeclared.
    inputPointers.assign(static_cast<std::size_t>(std::max(1, configuration.numInputChannels())), nullptr);
    outputPointers.assign(static_cast<std::size_t>(std::max(1, configuration.numOutputChannels())), nullptr);

    for (const AAXRecordedField& field : configuration.fields) {
        const auto at = static_cast<std::size_t>(field.index);
        if (context[at] || slots[at].memory) {
            error = "field " + std::to_string(field.index) + " is declared twice";
            return false;
        }
        slots[at].kind = field.kind;
        switch (field.kind) {
        case AAXFieldKind::AudioIn:
            context[at] = inputPointers.data();
            // The field gets the address of the pointer array, not of a buffer, so prepare() can
            // switch buffers for each block without touching the context.
            break;
        case AAXFieldKind::AudioOut:
            context[at] = outputPointers.data();
            break;
        case AAXFieldKind::BufferLength:
            context[at] = &bufferLength;
            break;
        case AAXFieldKind::SampleRate:
            context[at] = &hostSampleRate;
            break;
        case AAXFieldKind::Meters:
            meterIds = field.meterIds;
            // The taps get their final size before their address is taken; resizing them later
            // would leave the meter table pointing at freed memory.
            meterTaps.assign(meterIds.size(), 0.0f);
            meterPeaks.assign(meterIds.size(), 0.0f);
            meterLatest = std::make_unique<std::atomic<float>[]>(meterIds.size());
            meterTable[0] = meterTaps.data();
            context[at] = meterTable;
            break;
        case AAXFieldKind::DataInPort:
        case AAXFieldKind::PrivateData:
            // Ports and private data alone own memory here, which is why fieldMemory() returns
            // null for the other kinds.
            slots[at].memory = std::make_unique<AAXFieldMemory>(field.size);
            context[at] = slots[at].memory->get();
            break;
        }
    }
    return true;
}

bool AAXHostInstance::createObjects(const AAXRecordedEffect& effect, std::string& error)
{
    const AAX_CCreateObjectProc makeParameters = effect.findProcedure(kAAXProcEffectParameters);
    AAX_CRefCounted* made = makeParameters ? makeParameters() : nullptr;
    effectParameters = made ? made->AsEffectParameters() : nullptr;
    if (!effectParameters) {
        // An object of the wrong kind still carries a reference, which is given back through the
        // base pointer. On success the instance keeps that reference until its destructor.
        if (made)
            made->Release();
        error = "the effect makes no parameters object";
        return false;
    }
    if (const AAX_Result result = effectParameters->Initialize(&controller, &hostAutomation); result != kAAXSuccess) {
        error = "the parameters object fails to initialise: " + std::to_string(result);
        return false;
    }
    // Direct data is optional: without a procedure the instance works on and wakeDirectData()
    // reports success. A procedure that yields no such object is an error.
    if (const AAX_CCreateObjectProc makeDirectData = effect.findProcedure(kAAXProcEffectDirectData)) {
        AAX_CRefCounted* object = makeDirectData();
        effectDirectData = object ? object->AsEffectDirectData() : nullptr;
        if (!effectDirectData) {
            if (object)
                object->Release();
            error = "the direct-data procedure makes no direct-data object";
            return false;
        }
        effectDirectData->Initialize(&controller, effectParameters);
    }
    // Only the procedure is kept; the object itself waits for the first openEditor().
    makeGUI = effect.findProcedure(kAAXProcEffectGUI);
    return true;
}

bool AAXHostInstance::resetPrivateData(std::string& error)
{
    for (const AAXRecordedField& field : configuration.fields) {
        if (field.kind != AAXFieldKind::PrivateData)
            continue;
        AAXFieldMemory& memory = *slots[static_cast<std::size_t>(field.index)].memory;
        const AAX_Result result =
            effectParameters->ResetFieldData(field.index, memory.get(), static_cast<uint32_t>(memory.size()));
        if (result != kAAXSuccess) {
            error = "field " + std::to_string(field.index) + " refused its initialisation: " + std::to_string(result);
            return false;
        }
    }
    return true;
}

bool AAXHostInstance::render(const Block& block)
{
    // A single instance is a group of one, so both paths share the same steps.
    AAXHostInstance* self = this;
    return renderTogether({&self, 1}, {&block, 1});
}

bool AAXHostInstance::renderTogether(std::span<AAXHostInstance* const> instances, std::span<const Block> blocks)
{
    if (instances.empty() || instances.size() != blocks.size())
        return false;
    const AAX_CProcessProc callback = instances.front()->callback;
    std::vector<void*> contexts;
    for (std::size_t i = 0; i < instances.size(); ++i) {
        // One callback call serves the whole group, so every instance must use the same one.
        if (instances[i]->callback != callback)
            return false;
        // Packets go out before the callback, so values the parameters object sends through
        // DeliverPacket are in the ports for this block.
        instances[i]->effectParameters->DeliverPendingPackets();
        instances[i]->prepare(blocks[i]);
        contexts.push_back(instances[i]->context.data());
    }
    // The callback receives a begin and end pointer over the contexts, in the order of the
    // instances.
    callback(contexts.data(), contexts.data() + contexts.size());
    for (AAXHostInstance* instance : instances)
        instance->readMeters();
    return true;
}

void AAXHostInstance::prepare(const Block& block)
{
    // The loop runs over at least one entry, so a block must supply a readable first pointer for
    // inputs and outputs even when the configuration has no such channels.
    for (std::size_t c = 0; c < inputPointers.size(); ++c)
        inputPointers[c] = const_cast<float*>(block.inputs[c]);
    for (std::size_t c = 0; c < outputPointers.size(); ++c)
        outputPointers[c] = block.outputs[c];
    // The context already holds this member's address, so assigning it is enough for the algorithm
    // to see the new length.
    bufferLength = block.numSamples;
}

void AAXHostInstance::readMeters()
{
    for (std::size_t m = 0; m < meterTaps.size(); ++m) {
        // The latest value is atomic because the controller's GetCurrentMeterValue may read it
        // while rendering goes on. Taps of 0.5 and then 0.3 leave a latest value of 0.3 and a peak
        // of 0.5.
        meterLatest[m].store(meterTaps[m]);
        meterPeaks[m] = std::max(meterPeaks[m], meterTaps[m]);
        // Cleared so that a block in which the algorithm writes no meter reads as 0 instead of
        // repeating the last value.
        meterTaps[m] = 0.0f;
    }
}

float AAXHostInstance::meterPeak(int meter) const
{
    return meter >= 0 && meter < numMeters() ? meterPeaks[static_cast<std::size_t>(meter)] : 0.0f;
}

void AAXHostInstance::clearMeterPeaks() { std::fill(meterPeaks.begin(), meterPeaks.end(), 0.0f); }

void AAXHostInstance::setMeterTap(int meter, float value)
{
    if (meter >= 0 && meter < numMeters())
        meterTaps[static_cast<std::size_t>(meter)] = value;
}

void AAXHostInstance::idle()
{
    // Requests are answered first, so the direct-data and GUI objects woken next already see the
    // new values, and the GUI is told of them in the same pass.
    processAutomationRequests();
    wakeDirectData();
    wakeGUI();
}

AAX_Result AAXHostInstance::wakeDirectData()
{
    return effectDirectData ? effectDirectData->TimerWakeup(&privateDataAccess) : kAAXSuccess;
}

AAX_Result AAXHostInstance::openEditor(const AAXEditorParent& parent)
{
    if (!hostGUI) {
        // If creation fails, hostGUI stays empty and the next call tries again.
        if (const AAX_Result result = AAXHostGUI::create(makeGUI, controller, *effectParameters, hostGUI);
            result != kAAXSuccess)
            return result;
        // Changes noted before the object existed are dropped, so its first wake reports only
        // those made since.
        parameterChanges.clear();
    }
    return hostGUI->open(parent);
}

void AAXHostInstance::closeEditor()
{
    if (hostGUI)
        hostGUI->close();
}

void AAXHostInstance::wakeGUI()
{
    // take() is reached only when an object exists; until then the notes stay, and openEditor()
    // discards them.
    if (hostGUI)
        hostGUI->wake(parameterChanges.take());
}

AAX_Result AAXHostInstance::userEdit(const char* parameterId, double value)
{
    return hostAutomation.userEdit(*effectParameters, parameterId, value);
}

AAX_Result AAXHostInstance::automate(const char* parameterId, double value)
{
    // Unlike userEdit(), this sets the value without a touch and marks it as coming from
    // automation.
    const AAX_Result result =
        effectParameters->UpdateParameterNormalizedValue(parameterId, value, kAAXUpdateFromAutomation);
    if (result == kAAXSuccess)
        parameterChanges.note(parameterId);
    return result;
}

void AAXHostInstance::noteEveryParameter()
{
    int32_t count = 0;
    effectParameters->GetNumberOfParameters(&count);
    for (int32_t i = 0; i < count; ++i) {
        AAX_SParameterInfo info{};
        if (effectParameters->GetParameterInfo(i, &info) == kAAXSuccess)
            parameterChanges.note(info.identifier);
    }
}

AAX_Result AAXHostInstance::getChunk(AAX_CTypeID chunkId, std::vector<std::byte>& data)
{
    uint32_t size = 0;
    if (const AAX_Result result = effectParameters->GetChunkSize(chunkId, &size); result != kAAXSuccess)
        return result;
    // The room is exactly what the plug-in announced, so a GetChunk that writes more runs into the
    // guard bytes.
    AAXChunkRecord record(chunkId, size);
    if (const AAX_Result result = effectParameters->GetChunk(chunkId, record.get()); result != kAAXSuccess)
        return result;
    // The length follows the size written in the header, cut to the room. Until this point the
    // caller's data is unchanged, so a failure leaves it as it was.
    data = record.data();
    return kAAXSuccess;
}

AAX_Result AAXHostInstance::setChunk(AAX_CTypeID chunkId, std::span<const std::byte> data)
{
    // The plug-in gets a record of its own, so the caller's bytes stay untouched whatever SetChunk
    // does with it.
    AAXChunkRecord record(chunkId, data);
    const AAX_Result result = effectParameters->SetChunk(chunkId, record.get());
    // A chunk may change any parameter, so all of them are noted for the GUI; a refused chunk
    // notes none.
    if (result == kAAXSuccess)
        noteEveryParameter();
    return result;
}

AAX_Result AAXHostInstance::saveChunks(std::vector<SavedChunk>& chunks)
{
    // Emptied first, so after a failure the list holds just the chunks saved before it.
    chunks.clear();
    int32_t count = 0;
    if (const AAX_Result result = effectParameters->GetNumberOfChunks(&count); result != kAAXSuccess)
        return result;
    for (int32_t i = 0; i < count; ++i) {
        SavedChunk chunk{};
        if (const AAX_Result result = effectParameters->GetChunkIDFromIndex(i, &chunk.id); result != kAAXSuccess)
            return result;
        if (const AAX_Result result = getChunk(chunk.id, chunk.data); result != kAAXSuccess)
            return result;
        chunks.push_back(std::move(chunk));
    }
    return kAAXSuccess;
}

AAX_Result AAXHostInstance::restoreChunks(const std::vector<SavedChunk>& chunks)
{
    // Applied in saved order, stopping at the first refusal; chunks restored before that stay in
    // effect.
    for (const SavedChunk& chunk : chunks)
        if (const AAX_Result result = setChunk(chunk.id, chunk.data); result != kAAXSuccess)
            return result;
    return kAAXSuccess;
}

void* AAXHostInstance::fieldMemory(AAX_CFieldIndex field) const
{
    if (field < 0 || field >= static_cast<AAX_CFieldIndex>(slots.size()))
        return nullptr;
    const auto& memory = slots[static_cast<std::size_t>(field)].memory;
    return memory ? memory->get() : nullptr;
}

std::size_t AAXHostInstance::fieldSize(AAX_CFieldIndex field) const
{
    if (field < 0 || field >= static_cast<AAX_CFieldIndex>(slots.size()))
        return 0;
    const auto& memory = slots[static_cast<std::size_t>(field)].memory;
    return memory ? memory->size() : 0;
}

AAXFieldMemory* AAXHostInstance::privateField(AAX_CFieldIndex field, uint32_t offset, uint32_t size) const
{
    if (field < 0 || field >= static_cast<AAX_CFieldIndex>(slots.size()))
        return nullptr;
    const FieldSlot& slot = slots[static_cast<std::size_t>(field)];
    if (slot.kind != AAXFieldKind::PrivateData || !slot.memory)
        return nullptr;
    // Subtracting avoids 32-bit wrap-around: offset 8 plus size 0xFFFFFFFC would add up to 4 and
    // seem to fit a 16-byte field, whereas 16 - 8 leaves 8 and refuses it.
    if (offset > slot.memory->size() || size > slot.memory->size() - offset)
        return nullptr;
    return slot.memory.get();
}

AAX_Result AAXHostInstance::Controller::GetSignalLatency(int32_t* samples) const
{
    if (!samples)
        return kAAXErrorMissingObject;
    *samples = latency.load();
    return kAAXSuccess;
}

AAX_Result AAXHostInstance::Controller::SetSignalLatency(int32_t samples)
{
    latency.store(samples);
    // Counts each report, including one that repeats the current latency.
    reports.fetch_add(1);
    return kAAXSuccess;
}

AAX_Result AAXHostInstance::Controller::GetCurrentMeterValue(AAX_CTypeID meterId, float* value) const
{
    if (!value)
        return kAAXErrorMissingObject;
    for (std::size_t m = 0; m < host.meterIds.size(); ++m) {
        if (host.meterIds[m] == meterId) {
            *value = host.meterLatest[m].load();
            return kAAXSuccess;
        }
    }
    return kAAXErrorMissingObject;
}

AAX_Result AAXHostInstance::Controller::DeliverPacket(AAX_CFieldIndex field, const void* data, uint32_t size)
{
    if (field < 0 || field >= static_cast<AAX_CFieldIndex>(host.slots.size()) || !data)
        return kAAXErrorFieldMismatch;
    const FieldSlot& slot = host.slots[static_cast<std::size_t>(field)];
    // A packet may be shorter than its port: 4 bytes sent to an 8-byte port replace the first four
    // and leave the rest.
    if (slot.kind != AAXFieldKind::DataInPort || !slot.memory || size > slot.memory->size())
        return kAAXErrorFieldMismatch;
    std::memcpy(slot.memory->get(), data, size);
    return kAAXSuccess;
}

AAX_Result AAXHostInstance::PrivateDataAccess::ReadPortDirect(AAX_CFieldIndex field, uint32_t offset,
                                                             uint32_t size, void* destination)
{
    // privateField() checks kind and range, so the offset can be added below without leaving the
    // field.
    AAXFieldMemory* memory = host.privateField(field, offset, size);
    if (!memory || !destination)
        return kAAXErrorFieldMismatch;
    copyWords(destination, static_cast<std::byte*>(memory->get()) + offset, size);
    return kAAXSuccess;
}

AAX_Result AAXHostInstance::PrivateDataAccess::WritePortDirect(AAX_CFieldIndex field, uint32_t offset,
                                                              uint32_t size, const void* source)
{
    AAXFieldMemory* memory = host.privateField(field, offset, size);
    if (!memory || !source)
        return kAAXErrorFieldMismatch;
    // The same word-wise copy as for reading, so an aligned 32-bit value is never seen half
    // written by a callback that loads it atomically.
    copyWords(static_cast<std::byte*>(memory->get()) + offset, source, size);
    return kAAXSuccess;
}
