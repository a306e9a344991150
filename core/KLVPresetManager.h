// One plug-in instance's bank of 17 presets: the presets as edited (what the
// parameters show), as last committed, a compare copy, the edited marks, the
// last file names, and the zoom and option17 that travel with the bank.
//
// The preset bar and the adapters read and write the fields directly. The
// manager is reached from the host's main thread and from whatever thread the
// host delivers parameters and chunks on, so every operation but
// storeParameter holds bankLock(), and direct field accesses take it too.
// The lock is never held across file input and output, preference writes or
// a call into the master controller, and nothing is allocated while it is
// held.
//
// storeParameter never takes the lock, because hosts automate from their
// audio thread: the value waits in a slot of its index (the last one set
// wins) until the lock is next taken. Taking the lock folds every waiting
// value into the bank before the holder sees anything, exactly as if each
// had been stored when it was set: into the preset that was current then, a
// global parameter into all 17 presets and the template, with the current
// preset's edited mark brought up to date. A value that the holder's own
// thread stores goes in at once.
//
// So whoever reaches the fields takes the lock through bankLock(), with any
// standard guard, for the whole access:
//
//     std::lock_guard lock(manager->bankLock());
//     manager->currentPreset = next;  // the automation so far is in the bank
//
// Holding the lock never keeps the audio thread waiting, but values set
// meanwhile reach the bank only at the next taking of the lock.
#pragma once

#include "KLVPreset.h"
#include "KLVPresetImage.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class KLVMasterController;

inline constexpr int kPathBufferSize = 257;  // 256 characters and the terminating zero

// How a file operation of the manager came out: done, or why not, in words
// for the user ("No such file or directory", "Not a KLV bank file").
struct KLVFileResult {
    bool done = false;
    std::string reason;  // empty when done

    explicit operator bool() const { return done; }
};

class KLVPresetManager {
public:
    // `owner` is told of option17 and the zoom after a host-chunk load; the
    // AAX master controller passes itself, the VST one null.
    explicit KLVPresetManager(KLVMasterController* owner);
    // Writes the last paths to the plug-in's preferences and the hints and
    // zoom options to the user defaults.
    ~KLVPresetManager();
    KLVPresetManager(const KLVPresetManager&) = delete;
    KLVPresetManager& operator=(const KLVPresetManager&) = delete;

    // The bank's lock: recursive, and every outermost lock() folds in the
    // waiting values first. Meets the standard Lockable requirements.
    class BankLock {
    public:
        explicit BankLock(KLVPresetManager& manager) : manager(manager) {}
        void lock();
        bool try_lock();
        void unlock();

    private:
        friend class KLVPresetManager;
        void enter();
        bool heldByThisThread() const
        {
            return holder.load(std::memory_order_relaxed) == std::this_thread::get_id();
        }

        KLVPresetManager& manager;
        std::recursive_mutex mutex;
        int depth = 0;                           // under the mutex
        std::atomic<std::thread::id> holder{};  // the thread inside, if any
    };
    BankLock& bankLock() const { return mutex; }

    // The bank.
    void loadFactoryBank();
    // Wait-free, allocates nothing: safe on the audio thread (see above).
    void storeParameter(int index, double value);
    double getParameter(int index) const;
    void commitPreset(int preset);
    void commitBank();
    void renameCurrentPreset(const char* name);
    // The preset bar's choice of a preset (0..16; any other does nothing):
    // it becomes current, with its stored version as the compare copy; the
    // working preset keeps its edits.
    void selectPreset(int64_t preset);
    // The preset bar's COMPARE: an edited preset switches between its stored
    // setting (mark off) and the edit, which the compare copy keeps meanwhile
    // (mark on).
    void compareWithStored();

    // Images: new arrays owned by the caller (array delete).
    int64_t createPresetBlob(uint8_t** out) const;
    int64_t createBankBlob(uint8_t** out) const;
    // The bank image of the host chunk (kBankImageSize bytes) with the values
    // that the host's parameters carry written as 0: the current preset's,
    // and the global parameters' in every preset. Two of them differ where
    // the chunk changed otherwise than through the parameters (a name, the
    // zoom, the current preset, another preset's values), so automation
    // folded in meanwhile leaves them alike.
    void writeBankImageBesideParameters(uint8_t* image) const;
    // The records of an image whose header is already in host order, read
    // within `recordBytes`. A refused image leaves the presets as they were,
    // and a refused bank its zoom and option17 too; the answer tells whether
    // the image was taken.
    bool parsePresetRecords(const void* records, std::size_t recordBytes, const KLVPresetBlobHeader* header,
                            bool swapRecords);
    bool parseBankRecords(const void* records, std::size_t recordBytes, const KLVPresetBlobHeader* header,
                          bool swapRecords);

    // Files: ".klv" holds the current preset, ".klb" the bank. Saving writes
    // a temporary file beside the target and renames it over it. Loading
    // commits the edited state afterwards, also when the image is refused.
    // Only regular files are read or replaced, and nothing waits for what
    // lies at the path. The answers tell whether the file was written or its
    // image taken, and why not; only then do the file's folder and name
    // become the last ones.
    KLVFileResult savePresetFile(const char* path);
    KLVFileResult loadPresetFile(const char* path, bool hostBigEndian);
    KLVFileResult saveBankFile(const char* path);
    KLVFileResult loadBankFile(const char* path, bool hostBigEndian);

    // The host chunk (prefix and bank image) in `chunkBuffer`.
    int getChunk(void** data);
    void setChunk(const uint8_t* data, int size);

    // The two memory slots shared by every instance of the user.
    void storeMemoA();
    void storeMemoB();
    void recallMemoA();
    void recallMemoB();

    void saveLastPaths();

    // Where the slots and the last paths are kept.
    static const char* const kPreferencesDomain;

    // The fields.
    char folder[kPathBufferSize] = {};          // of the last preset or bank file, ending with "/"
    char bankFileName[kPathBufferSize] = {};    // without folder
    char presetFileName[kPathBufferSize] = {};  // without folder
    std::unique_ptr<uint8_t[]> chunkBuffer;
    int64_t chunkBufferSize = 0;
    KLVPresetBank workingBank = {};  // the presets as edited
    int64_t currentPreset = 0;       // 0..16
    KLVPreset templatePreset = {};   // "Default" with the global parameters' current values
    KLVPresetBank storedBank = {};   // the presets as last committed
    KLVPreset compareBuffer = {};
    uint8_t editedFlags[kNumPresets] = {};
    int64_t numParameters = kNumParameters;
    int32_t zoomPercent = 0;
    int32_t option17 = 0;
    KLVMasterController* masterController = nullptr;

private:
    // One word per index 0..8 (index 8 stores nothing but recomputes the
    // edited mark): the float's bits and a mark that it waits, taken
    // together by one exchange, so that each value is folded in exactly once.
    static constexpr uint64_t kValueWaits = uint64_t{1} << 32;
    using WaitingSlot = std::atomic<uint64_t>;
    static_assert(WaitingSlot::is_always_lock_free && std::atomic<std::thread::id>::is_always_lock_free);

    void foldWaitingValues();
    void applyParameter(int index, float value);
    void writePresetImage(uint8_t* image) const;
    void writeBankImage(uint8_t* image) const;
    void updateEditedFlag(int preset);
    KLVFileResult loadImageFile(const char* path, bool hostBigEndian, uint8_t kind, char* fileName);
    KLVFileResult saveImageFile(const char* path, bool bank, char* fileName);
    void storeMemo(const char* key);
    void recallMemo(const char* key);

    WaitingSlot waitingValues[kNumParameters + 1] = {};
    mutable BankLock mutex{*this};
};
