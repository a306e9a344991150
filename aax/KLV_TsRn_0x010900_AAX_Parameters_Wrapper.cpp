/*
 * Presents one instance to the host as parameters, algorithm fields and saved state. EffectInit
 * makes the host parameters and then routes their packets to algorithm fields. Later updates pass
 * through the library first, and those made under a touch go on through forwardTouchedChange to
 * the master controller. ResetFieldData gives the private fields their starting contents. The
 * chunk methods add the controller's bank as a second chunk, whose bytes come from hostChunk, and
 * leave other chunk IDs to the library.
 */
#include "KLV_TsRn_0x010900_AAX_Parameters_Wrapper.h"

#include "AAX_CParameter.h"
#include "AAX_CString.h"
#include "AAX_IAutomationDelegate.h"
#include "AAX_SPlugInChunk.h"
#include "KLVAAXParameterTables.h"
#include "KLVBaseParametersController.h"
#include "KLVTessaruneEffect.h"
#include "KLV_AAX_AlgorithmContext.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr int32_t kNoLatency = -1;
constexpr int kMinBankChunkSize = 12;  // the trailer and at least one word of a host chunk

// Null memory counts as a mismatch too, so a field case needs only this one test before it writes.
bool isFieldOfSize(const void* memory, uint32_t size, uint32_t declared)
{
    return memory && size == declared;
}

}  // namespace

AAX_CRefCounted* KLV_TsRn_0x010900_AAX_Parameters_Wrapper::createEffectParameters()
{
    return new KLV_TsRn_0x010900_AAX_Parameters_Wrapper();
}

// Slots without an identifier are skipped, so before the table is filled the answer is -1 for any
// name. Callers take -1 as "not a parameter of this table".
int KLV_TsRn_0x010900_AAX_Parameters_Wrapper::findParameterIndex(AAX_CParamID identifier)
{
    if (!identifier)
        return -1;
    for (int i = 0; i < kNumParameterSlots; ++i)
        if (gParameterIds[i] && std::strcmp(gParameterIds[i], identifier) == 0)
            return i;
    return -1;
}

// The parameters come first: if an identifier is missing, the error is returned before any packet
// is registered.
AAX_Result KLV_TsRn_0x010900_AAX_Parameters_Wrapper::EffectInit()
{
    if (const AAX_Result result = addHostParameters(); result != kAAXSuccess)
        return result;
    mPacketDispatcher.RegisterPacket(kMasterBypassID, kFieldBypass);
    // The field number follows the parameter index, so index 3 is delivered in
    // kFieldFirstParameter + 3. The algorithm's fields must keep the same order as the parameter
    // table.
    for (int i = 0; i < kNumParameters; ++i)
        mPacketDispatcher.RegisterPacket(gParameterIds[i], kFieldFirstParameter + i);
    return kAAXSuccess;
}

AAX_Result KLV_TsRn_0x010900_AAX_Parameters_Wrapper::addHostParameters()
{
    auto bypass = std::make_unique<AAX_CParameter<bool>>(kMasterBypassID, "Master Bypass", false,
                                                         AAX_CBinaryTaperDelegate<bool>(),
                                                         AAX_CBinaryDisplayDelegate<bool>("bypass", "on"), true);
    bypass->SetNumberOfSteps(2);
    bypass->SetType(kAAXParameterDiscrete);
    mParameterManager.AddParameter(std::move(bypass));

    for (int i = 0; i < kNumParameterSlots; ++i) {
        if (!(getParameterFlags(i) & kParamAutomatable))
            continue;
        // The identifiers are made when the bundle is loaded; without them
        // there are no host parameters to make.
        if (!gParameterIds[i])
            return kAAXErrorMissingObject;
        // Step counts are intervals, not positions. When both counts agree and are at least 1 the
        // parameter is discrete, and the host is given one more: 4 steps make 5 positions.
        // Otherwise it is continuous, with 1000 host steps when the fine count is negative.
        const int steps = getParameterNumSteps(i);
        const int fineSteps = getParameterNumFineSteps(i);
        // The linear taper over 0 to 1 keeps the real value equal to the normalized one, so the
        // table's default is passed without conversion. The identifier also serves as the
        // displayed name.
        auto parameter = std::make_unique<AAX_CParameter<float>>(
            gParameterIds[i], gParameterIds[i], static_cast<float>(getParameterDefault(i)),
            AAX_CLinearTaperDelegate<float, 0>(0.0f, 1.0f), AAX_CNumberDisplayDelegate<float, 2u, 0u>(), true);
        if (fineSteps == steps && fineSteps >= 1) {
            parameter->SetType(kAAXParameterDiscrete);
            parameter->SetNumberOfSteps(static_cast<uint32_t>(steps + 1));
        } else {
            // A count of 0 keeps the library's default for a continuous parameter.
            parameter->SetType(kAAXParameterContinuous);
            parameter->SetNumberOfSteps(fineSteps < 0 ? 1000u : static_cast<uint32_t>(fineSteps));
        }
        mParameterManager.AddParameter(std::move(parameter));
    }
    return kAAXSuccess;
}

AAX_Result KLV_TsRn_0x010900_AAX_Parameters_Wrapper::GetParameterStringFromValue(AAX_CParamID identifier,
                                                                                 double value, AAX_CString* text,
                                                                                 int32_t maxLength) const
{
    const int index = findParameterIndex(identifier);
    if (index < 0)
        return kAAXErrorUnknownParameter;
    if (!text)
        return kAAXErrorMissingObject;
    char display[kParameterIdSize] = {};
    char unit[kParameterIdSize] = {};
    getParameterDisplay(index, display, value);
    getParameterUnit(index, unit);
    char full[kParameterIdSize];
    std::snprintf(full, sizeof full, "%s%s", display, unit);
    // Cutting happens only when the text is longer than maxLength, which keeps the index inside
    // the buffer: "10.0 ms" with a limit of 4 becomes "10.0". A negative limit gives an empty
    // text.
    if (maxLength >= 0 && std::strlen(full) > static_cast<std::size_t>(maxLength))
        full[maxLength] = '\0';
    else if (maxLength < 0)
        full[0] = '\0';
    text->Set(full);
    return kAAXSuccess;
}

AAX_Result KLV_TsRn_0x010900_AAX_Parameters_Wrapper::UpdateParameterNormalizedValue(AAX_CParamID identifier,
                                                                                    double value,
                                                                                    AAX_EUpdateSource source)
{
    // The library's update runs for every source, and its result is what the host gets back,
    // whether or not the change is forwarded below.
    const AAX_Result result = AAX_CEffectParameters::UpdateParameterNormalizedValue(identifier, value, source);

    // Only a user's touch reaches the model: automation playback, chunk
    // restores and the host's own changes stay with the host and the processor.
    const int index = findParameterIndex(identifier);
    // Indices from kNumParameters up are reserved slots and are not forwarded from here.
    if (index < 0 || index >= kNumParameters || source == kAAXUpdateFromChunk ||
        source == kAAXUpdateFromAutomation || source == kAAXUpdateFromHost || !AutomationDelegate())
        return result;
    bool touched = false;
    // A failed query counts as no touch, so the model is left alone when the touch state is
    // unknown.
    if (AutomationDelegate()->GetTouchState(identifier, &touched) != kAAXSuccess || !touched)
        return result;
    forwardTouchedChange(index, value);
    return result;
}

// The host's echoes of a recalled group reach the model bracketed by 58 and
// 59: 58 before the first, 59 after the one that completes the count.
void KLV_TsRn_0x010900_AAX_Parameters_Wrapper::forwardTouchedChange(int index, double value)
{
    KLV_AAX_ControllerWrapper& master = masterController;
    // With no echoes expected this is an ordinary edit, passed on without group markers.
    if (master.expectedEchoes <= 0) {
        master.setParameter(index, value);
    } else if (master.echoesSeen == 0) {
        master.setParameter(kParamIdBeginGroup, 1.0);
        master.setParameter(index, value);
        ++master.echoesSeen;
    } else {
        const int32_t seenBefore = master.echoesSeen;
        master.setParameter(index, value);
        if (seenBefore >= master.expectedEchoes) {
            master.setParameter(kParamIdEndGroup, 1.0);
            // Clearing the count sends later changes through the first branch again, as single
            // edits.
            master.expectedEchoes = 0;
            master.recallInFlight = false;
        } else {
            ++master.echoesSeen;
        }
    }
}

// The memory arrives as raw bytes, so plain values are copied in with memcpy and the processor is
// constructed in place. A null pointer or wrong size returns an error with the memory untouched.
AAX_Result KLV_TsRn_0x010900_AAX_Parameters_Wrapper::ResetFieldData(AAX_CFieldIndex field, void* memory,
                                                                    uint32_t size)
{
    switch (field) {
    case kFieldPendingValues: {
        if (!isFieldOfSize(memory, size, sizeof(KLV_AAX_PendingValues)))
            return kAAXErrorFieldMismatch;
        KLV_AAX_PendingValues initial;
        // Every entry starts as kNoValue, so no parameter appears to have a change waiting.
        std::fill(std::begin(initial.values), std::end(initial.values), KLV_AAX_PendingValues::kNoValue);
        std::memcpy(memory, &initial, sizeof initial);
        return kAAXSuccess;
    }
    case kFieldLatency:
        if (!isFieldOfSize(memory, size, sizeof(int32_t)))
            return kAAXErrorFieldMismatch;
        std::memcpy(memory, &kNoLatency, sizeof kNoLatency);
        return kAAXSuccess;
    case kFieldLastSampleRate:
        if (!isFieldOfSize(memory, size, sizeof(float)))
            return kAAXErrorFieldMismatch;
        std::memcpy(memory, &KLV_AAX_PendingValues::kNoValue, sizeof(float));
        return kAAXSuccess;
    case kFieldProcessor:
        // Memory the processor cannot live in is refused rather than written.
        if (!isFieldOfSize(memory, size, sizeof(KLVTessaruneEffect)) ||
            reinterpret_cast<uintptr_t>(memory) % alignof(KLVTessaruneEffect) != 0)
            return kAAXErrorFieldMismatch;
        // The processor lives inside the field itself, so nothing in this class keeps a pointer to
        // it or deletes it.
        new (memory) KLVTessaruneEffect();
        return kAAXSuccess;
    default:
        return AAX_CEffectParameters::ResetFieldData(field, memory, size);
    }
}

AAX_Result KLV_TsRn_0x010900_AAX_Parameters_Wrapper::GetNumberOfChunks(int32_t* count)
{
    if (!count)
        return kAAXErrorMissingObject;
    *count = 2;
    return kAAXSuccess;
}

AAX_Result KLV_TsRn_0x010900_AAX_Parameters_Wrapper::GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkId)
{
    // Index 1 is the bank chunk, placed after the library's own at index 0; other indices, valid
    // or not, are answered by the library.
    if (index == 1) {
        if (!chunkId)
            return kAAXErrorMissingObject;
        *chunkId = kBankChunkID;
        return kAAXSuccess;
    }
    return AAX_CEffectParameters::GetChunkIDFromIndex(index, chunkId);
}

// Returns 0 for a missing controller, an empty chunk or a null pointer, so a positive result means
// there are bytes to read. The bytes stay the controller's: callers copy them and do not free
// them.
int KLV_TsRn_0x010900_AAX_Parameters_Wrapper::hostChunk(void** data)
{
    KLVBaseParametersController* controller = masterController.controller;
    const int size = controller ? controller->getChunk(data) : 0;
    return size > 0 && *data ? size : 0;
}

AAX_Result KLV_TsRn_0x010900_AAX_Parameters_Wrapper::GetChunkSize(AAX_CTypeID chunkId, uint32_t* size)
{
    if (chunkId != kBankChunkID)
        return AAX_CEffectParameters::GetChunkSize(chunkId, size);
    if (!size)
        return kAAXErrorMissingObject;
    // The trailer is always counted: a host chunk of 100 bytes gives 108, and none at all gives 8.
    void* data = nullptr;
    *size = static_cast<uint32_t>(hostChunk(&data) + kChunkTrailerSize);
    return kAAXSuccess;
}

AAX_Result KLV_TsRn_0x010900_AAX_Parameters_Wrapper::GetChunk(AAX_CTypeID chunkId, AAX_SPlugInChunk* chunk)
{
    if (chunkId != kBankChunkID)
        return AAX_CEffectParameters::GetChunk(chunkId, chunk);
    if (!chunk)
        return kAAXErrorMissingObject;
    uint32_t size = 0;
    GetChunkSize(chunkId, &size);
    void* data = nullptr;
    // GetChunkSize hands out no pointer, so the controller is asked a second time here. Its answer
    // may differ from the first, which is why the room is checked for both sizes before anything
    // is copied.
    const int hostSize = hostChunk(&data);
    const uint32_t written = static_cast<uint32_t>(hostSize + kChunkTrailerSize);
    // The record was made for the size asked before; a chunk that would not
    // fit in it is not written at all.
    if (!chunkHasRoomFor(*chunk, size) || !chunkHasRoomFor(*chunk, written))
        return kAAXErrorChunkSize;
    if (hostSize > 0)
        std::memcpy(chunk->Data(), data, static_cast<std::size_t>(hostSize));
    // The trailer directly follows the host bytes, at offset 0 when there are none.
    std::memcpy(chunk->Data() + hostSize, kChunkTrailer, kChunkTrailerSize);
    chunk->fSize = static_cast<int32_t>(written);
    return kAAXSuccess;
}

AAX_Result KLV_TsRn_0x010900_AAX_Parameters_Wrapper::SetChunk(AAX_CTypeID chunkId, const AAX_SPlugInChunk* chunk)
{
    if (chunkId != kBankChunkID)
        return AAX_CEffectParameters::SetChunk(chunkId, chunk);
    if (!chunk)
        return kAAXErrorMissingObject;
    // Only the data the record holds is read: a header that claims more is refused.
    if (chunk->fSize < kMinBankChunkSize || !chunkDataIsWhole(*chunk))
        return kAAXErrorChunkSize;
    // The controller gets its own bytes without the trailer: an fSize of 100 hands over 92. With
    // no controller the chunk is accepted but nothing is restored.
    if (KLVBaseParametersController* controller = masterController.controller)
        controller->setChunk(chunk->Data(), chunk->fSize - kChunkTrailerSize);
    return kAAXSuccess;
}
