/*
 * Holds a plug-in's parameters and carries changes between the host, the algorithm's packets and
 * the saved chunk. A change requested through SetParameterNormalizedValue goes to the automation
 * delegate if there is one; the value itself is set in UpdateParameterNormalizedValue, which also
 * marks packets dirty and raises the change count. DeliverPendingPackets later sends the marked
 * packets through the controller. GetChunk and SetChunk share one layout of fixed-size entries,
 * and restoring uses the same update path as other changes.
 */
#include "AAX_CEffectParameters.h"

#include "AAX_CString.h"
#include "AAX_IAutomationDelegate.h"
#include "AAX_IController.h"
#include "AAX_SPlugInChunk.h"

#include <cstring>

namespace {

// One entry of the parameter chunk: the identifier in a zero-padded slot,
// then the normalised value as a double in host byte order.
constexpr uint32_t kIdentifierSlot = 32;
// 32 + 8 = 40 bytes with an 8-byte double. Saved chunks depend on this layout, so changing the
// slot size makes existing ones unreadable.
constexpr uint32_t kEntrySize = kIdentifierSlot + sizeof(double);

// Keeps at most 31 characters. strncpy writes no terminator when the text fills its count, hence
// the explicit zero. The text must not be null.
void copyText(char (&destination)[32], const char* text)
{
    std::strncpy(destination, text, sizeof destination - 1);
    destination[sizeof destination - 1] = '\0';
}

}  // namespace

AAX_CEffectParameters::AAX_CEffectParameters() : mPacketDispatcher(mParameterManager) {}

// EffectInit runs after both pointers are stored, so a derived class can use them there, and its
// result becomes the result of the whole call.
AAX_Result AAX_CEffectParameters::Initialize(AAX_IController* hostController, AAX_IAutomationDelegate* hostAutomation)
{
    controller = hostController;
    automation = hostAutomation;
    return EffectInit();
}

AAX_Result AAX_CEffectParameters::GetNumberOfParameters(int32_t* count) const
{
    if (!count)
        return kAAXErrorMissingObject;
    *count = mParameterManager.NumParameters();
    return kAAXSuccess;
}

// An index without a parameter is reported before a null info. Identifier and name are cut to 31
// characters.
AAX_Result AAX_CEffectParameters::GetParameterInfo(int32_t index, AAX_SParameterInfo* info) const
{
    const AAX_IParameter* parameter = mParameterManager.GetParameterByIndex(index);
    if (!parameter)
        return kAAXErrorUnknownParameter;
    if (!info)
        return kAAXErrorMissingObject;
    copyText(info->identifier, parameter->Identifier());
    copyText(info->name, parameter->Name());
    info->type = parameter->GetType();
    info->numberOfSteps = parameter->GetNumberOfSteps();
    info->normalizedDefault = parameter->GetNormalizedDefaultValue();
    info->automatable = parameter->Automatable();
    return kAAXSuccess;
}

AAX_Result AAX_CEffectParameters::GetParameterNormalizedValue(AAX_CParamID identifier, double* value) const
{
    const AAX_IParameter* parameter = mParameterManager.GetParameter(identifier);
    if (!parameter)
        return kAAXErrorUnknownParameter;
    if (!value)
        return kAAXErrorMissingObject;
    *value = parameter->GetNormalizedValue();
    return kAAXSuccess;
}

AAX_Result AAX_CEffectParameters::GetParameterStringFromValue(AAX_CParamID identifier, double value,
                                                              AAX_CString* text, int32_t maxLength) const
{
    const AAX_IParameter* parameter = mParameterManager.GetParameter(identifier);
    if (!parameter)
        return kAAXErrorUnknownParameter;
    return parameter->GetValueString(value, maxLength, text) ? kAAXSuccess : kAAXErrorMissingObject;
}

// The count tells that updates took place, not that values differ: setting a parameter to the
// value it already has raises it too.
AAX_Result AAX_CEffectParameters::GetNumberOfChanges(int32_t* changes) const
{
    if (!changes)
        return kAAXErrorMissingObject;
    *changes = numberOfChanges.load();
    return kAAXSuccess;
}

// Without an automation delegate, touch and release succeed and do nothing, while an unknown
// identifier is still an error.
AAX_Result AAX_CEffectParameters::TouchParameter(AAX_CParamID identifier)
{
    if (!mParameterManager.GetParameter(identifier))
        return kAAXErrorUnknownParameter;
    return automation ? automation->RequestTouch(identifier) : kAAXSuccess;
}

// With a delegate the parameter is unchanged when this returns successfully, unless the delegate
// calls back at once; a caller must not count on reading the new value straight away.
AAX_Result AAX_CEffectParameters::SetParameterNormalizedValue(AAX_CParamID identifier, double value)
{
    if (!mParameterManager.GetParameter(identifier))
        return kAAXErrorUnknownParameter;
    // Without a host to ask, the object takes its own request at once.
    if (!automation)
        return UpdateParameterNormalizedValue(identifier, value, kAAXUpdateFromUser);
    return automation->RequestValue(identifier, value);
}

AAX_Result AAX_CEffectParameters::ReleaseParameter(AAX_CParamID identifier)
{
    if (!mParameterManager.GetParameter(identifier))
        return kAAXErrorUnknownParameter;
    return automation ? automation->RequestRelease(identifier) : kAAXSuccess;
}

AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedValue(AAX_CParamID identifier, double value,
                                                                 AAX_EUpdateSource)
{
    AAX_IParameter* parameter = mParameterManager.GetParameter(identifier);
    if (!parameter)
        return kAAXErrorUnknownParameter;
    // The value is set before its packets are marked and the count is raised last, so whoever acts
    // on the mark or the count finds the new value. The source makes no difference here; it is
    // there for overriding classes.
    parameter->SetNormalizedValue(value);
    mPacketDispatcher.SetDirty(identifier);
    numberOfChanges.fetch_add(1);
    return kAAXSuccess;
}

AAX_Result AAX_CEffectParameters::DeliverPendingPackets()
{
    // The controller is null until Initialize, and marked packets have nowhere to go before that.
    return controller ? mPacketDispatcher.Dispatch(*controller) : kAAXErrorMissingObject;
}

AAX_Result AAX_CEffectParameters::ResetFieldData(AAX_CFieldIndex, void* memory, uint32_t size)
{
    if (memory)
        std::memset(memory, 0, size);
    return kAAXSuccess;
}

AAX_Result AAX_CEffectParameters::GetNumberOfChunks(int32_t* count)
{
    if (!count)
        return kAAXErrorMissingObject;
    *count = 1;
    return kAAXSuccess;
}

// A bad index still writes to chunkId: it gets 0 along with the error.
AAX_Result AAX_CEffectParameters::GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkId)
{
    if (!chunkId)
        return kAAXErrorMissingObject;
    *chunkId = index == 0 ? kParameterChunkID : 0;
    return index == 0 ? kAAXSuccess : kAAXErrorBadChunk;
}

// Ten parameters take 10 * 40 = 400 bytes.
AAX_Result AAX_CEffectParameters::GetChunkSize(AAX_CTypeID chunkId, uint32_t* size)
{
    if (chunkId != kParameterChunkID)
        return kAAXErrorBadChunk;
    if (!size)
        return kAAXErrorMissingObject;
    *size = static_cast<uint32_t>(mParameterManager.NumParameters()) * kEntrySize;
    return kAAXSuccess;
}

AAX_Result AAX_CEffectParameters::GetChunk(AAX_CTypeID chunkId, AAX_SPlugInChunk* chunk)
{
    if (chunkId != kParameterChunkID)
        return kAAXErrorBadChunk;
    if (!chunk)
        return kAAXErrorMissingObject;
    uint32_t size = 0;
    GetChunkSize(chunkId, &size);
    // Tested before anything is written, so a chunk that is too small keeps its contents.
    if (!chunkHasRoomFor(*chunk, size))
        return kAAXErrorChunkSize;
    std::byte* out = chunk->Data();
    for (int32_t i = 0; i < mParameterManager.NumParameters(); ++i, out += kEntrySize) {
        const AAX_IParameter* parameter = mParameterManager.GetParameterByIndex(i);
        // Zeroed first, so the unused bytes of a slot are the same in each save. An identifier
        // needs to fit in 31 characters to be found again by SetChunk.
        char slot[kIdentifierSlot] = {};
        std::strncpy(slot, parameter->Identifier(), kIdentifierSlot - 1);
        const double value = parameter->GetNormalizedValue();
        // Copied as bytes, because the position in the chunk need not be aligned for a double.
        std::memcpy(out, slot, kIdentifierSlot);
        std::memcpy(out + kIdentifierSlot, &value, sizeof value);
    }
    chunk->fSize = static_cast<int32_t>(size);
    return kAAXSuccess;
}

AAX_Result AAX_CEffectParameters::SetChunk(AAX_CTypeID chunkId, const AAX_SPlugInChunk* chunk)
{
    if (chunkId != kParameterChunkID)
        return kAAXErrorBadChunk;
    if (!chunk)
        return kAAXErrorMissingObject;
    // The size is checked before the first update, so a refused chunk changes no parameter. 80
    // bytes are two entries; 90 bytes are refused.
    if (!chunkDataIsWhole(*chunk) || chunk->fSize % kEntrySize != 0)
        return kAAXErrorChunkSize;
    // Entries of parameters this object does not have are passed over.
    const std::byte* in = chunk->Data();
    // Parameters without an entry keep their values, and if an identifier occurs twice the later
    // entry wins.
    for (int32_t at = 0; at < chunk->fSize; at += kEntrySize, in += kEntrySize) {
        char slot[kIdentifierSlot];
        std::memcpy(slot, in, kIdentifierSlot);
        // The chunk may hold a slot without a terminator; this zero keeps the lookup from reading
        // past its end.
        slot[kIdentifierSlot - 1] = '\0';
        double value;
        std::memcpy(&value, in + kIdentifierSlot, sizeof value);
        if (mParameterManager.GetParameter(slot))
            UpdateParameterNormalizedValue(slot, value, kAAXUpdateFromChunk);
    }
    return kAAXSuccess;
}
