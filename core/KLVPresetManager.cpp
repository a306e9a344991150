#include "KLVPresetManager.h"

#include "KLVGlobalOptions.h"
#include "KLVHostChunk.h"
#include "KLVTextCut.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

// At most the first 23 bytes of `text`, whole characters only, with the rest
// of the 24 bytes zero.
void setPresetName(KLVPreset& preset, const char* text)
{
    std::memset(preset.name, 0, sizeof preset.name);
    std::memcpy(preset.name, text, textCutLength(text, sizeof preset.name - 1));
}

bool sameValues(const KLVPreset& a, const KLVPreset& b)
{
    return std::memcmp(a.values, b.values, sizeof a.values) == 0;
}

}  // namespace

KLVPresetManager::KLVPresetManager(KLVMasterController* owner)
    : chunkBuffer(new uint8_t[kHostChunkBufferSize]()),
      chunkBufferSize(kHostChunkBufferSize),
      zoomPercent(gOptionZoomPercent),
      masterController(owner)
{
    loadFactoryBank();
    templatePreset = workingBank[0];
}

void KLVPresetManager::BankLock::lock()
{
    mutex.lock();
    enter();
}

bool KLVPresetManager::BankLock::try_lock()
{
    if (!mutex.try_lock())
        return false;
    enter();
    return true;
}

// Only the outermost lock folds: an operation that takes the lock again
// inside itself sees no value arrive half-way through.
void KLVPresetManager::BankLock::enter()
{
    if (depth++ > 0)
        return;
    holder.store(std::this_thread::get_id(), std::memory_order_relaxed);
    manager.foldWaitingValues();
}

void KLVPresetManager::BankLock::unlock()
{
    if (--depth == 0)
        holder.store(std::thread::id(), std::memory_order_relaxed);
    mutex.unlock();
}

KLVPresetManager::~KLVPresetManager()
{
    saveLastPaths();
    writeHintsOption(gOptionHints);
    writeZoomOption(gOptionZoomPercent);
}

void KLVPresetManager::loadFactoryBank()
{
    std::lock_guard lock(mutex);
    for (int p = 0; p < kNumPresets; ++p) {
        char name[64] = "Init";
        double values[kNumParameters] = {};
        getFactoryPreset(0, p, values, name);
        setPresetName(storedBank[p], name);
        for (int i = 0; i < kNumParameters; ++i)
            storedBank[p].values[i] = static_cast<float>(values[i]);
    }
    workingBank = storedBank;
    compareBuffer = storedBank[currentPreset];
    std::fill(std::begin(editedFlags), std::end(editedFlags), 0);
}

void KLVPresetManager::storeParameter(int index, double value)
{
    // A value that is not finite never enters the bank.
    if (index < 0 || index > numParameters || index > kNumParameters || !std::isfinite(value))
        return;
    const float v = static_cast<float>(std::clamp(value, 0.0, 1.0));
    waitingValues[index].store(kValueWaits | std::bit_cast<uint32_t>(v), std::memory_order_release);
    // Inside its own lock a thread sees what it stores.
    if (mutex.heldByThisThread())
        foldWaitingValues();
}

// Under the lock. The slots are taken in index order: values of different
// indices land in different places, so any order gives the same bank, the
// edited mark included, since it is recomputed from the whole preset.
void KLVPresetManager::foldWaitingValues()
{
    for (int index = 0; index <= kNumParameters; ++index) {
        WaitingSlot& slot = waitingValues[index];
        if (!(slot.load(std::memory_order_relaxed) & kValueWaits))
            continue;
        const uint64_t word = slot.exchange(0, std::memory_order_acquire);
        if (word & kValueWaits)
            applyParameter(index, std::bit_cast<float>(static_cast<uint32_t>(word)));
    }
}

void KLVPresetManager::applyParameter(int index, float v)
{
    if (index < kNumParameters) {
        workingBank[currentPreset].values[index] = v;
        if (getParameterFlags(index) & kParamGlobal) {
            for (int p = 0; p < kNumPresets; ++p) {
                workingBank[p].values[index] = v;
                storedBank[p].values[index] = v;
            }
            templatePreset.values[index] = v;
            // The compare copy too: bringing it back must not bring back an
            // old value of a parameter that every preset shares.
            compareBuffer.values[index] = v;
        }
    }
    updateEditedFlag(static_cast<int>(currentPreset));
}

void KLVPresetManager::updateEditedFlag(int preset)
{
    editedFlags[preset] = !sameValues(workingBank[preset], storedBank[preset]);
}

double KLVPresetManager::getParameter(int index) const
{
    if (index < 0 || index >= kNumParameters || index > numParameters)
        return 0.0;
    std::lock_guard lock(mutex);
    return std::clamp(static_cast<double>(workingBank[currentPreset].values[index]), 0.0, 1.0);
}

void KLVPresetManager::commitPreset(int preset)
{
    if (preset < 0 || preset >= kNumPresets)
        return;
    std::lock_guard lock(mutex);
    storedBank[preset] = workingBank[preset];
    compareBuffer = workingBank[preset];
    editedFlags[preset] = 0;
}

void KLVPresetManager::commitBank()
{
    std::lock_guard lock(mutex);
    for (int p = 0; p < kNumPresets; ++p)
        commitPreset(p);
    // Once more, so that the compare copy ends as the current preset.
    commitPreset(static_cast<int>(currentPreset));
}

void KLVPresetManager::selectPreset(int64_t preset)
{
    if (preset < 0 || preset >= kNumPresets)
        return;
    std::lock_guard lock(mutex);
    currentPreset = preset;
    compareBuffer = storedBank[preset];
}

void KLVPresetManager::compareWithStored()
{
    std::lock_guard lock(mutex);
    KLVPreset& working = workingBank[currentPreset];
    const KLVPreset& stored = storedBank[currentPreset];
    if (sameValues(working, stored) && sameValues(compareBuffer, stored)) {
        editedFlags[currentPreset] = 0;
    } else if (!editedFlags[currentPreset]) {
        working = compareBuffer;
        editedFlags[currentPreset] = 1;
    } else {
        compareBuffer = working;
        working = stored;
        editedFlags[currentPreset] = 0;
    }
}

void KLVPresetManager::renameCurrentPreset(const char* name)
{
    if (!name)
        return;
    std::lock_guard lock(mutex);
    setPresetName(workingBank[currentPreset], name);
    commitPreset(static_cast<int>(currentPreset));
}
