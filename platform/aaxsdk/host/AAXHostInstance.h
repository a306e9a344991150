// One plug-in instance as the in-process AAX host runs it: the objects made
// through the bundle's creation procedures, one algorithm instance with the
// fields of the chosen configuration, the host's controller and automation,
// render calls on real buffers, the main-thread timers, the editor and the
// chunks.
#pragma once

#include "AAXChunkRecord.h"
#include "AAXFieldMemory.h"
#include "AAXHostAutomation.h"
#include "AAXHostGUI.h"
#include "AAXParameterUpdates.h"
#include "AAXRecordedDescription.h"
#include "AAX_IController.h"
#include "AAX_IPrivateDataAccess.h"

#include <atomic>
#include <memory>
#include <span>
#include <string>
#include <vector>

class AAX_IEffectDirectData;
class AAX_IEffectParameters;

class AAXHostInstance {
public:
    // Null with a message in `error` when the configuration cannot be run.
    static std::unique_ptr<AAXHostInstance> create(const AAXRecordedEffect& effect, int configuration,
                                                   std::string& error);
    // The host's order: the editor is closed and the GUI object released,
    // the algorithm instance is removed and its fields discarded, then the
    // direct-data and the parameters object are released.
    ~AAXHostInstance();
    AAXHostInstance(const AAXHostInstance&) = delete;
    AAXHostInstance& operator=(const AAXHostInstance&) = delete;

    AAX_IEffectParameters& parameters() const { return *effectParameters; }
    AAX_IEffectDirectData* directData() const { return effectDirectData; }
    AAXHostAutomation& automation() { return hostAutomation; }
    const AAXRecordedComponent& component() const { return configuration; }
    int numInputs() const { return static_cast<int>(inputPointers.size()); }
    int numOutputs() const { return static_cast<int>(outputPointers.size()); }

    void setSampleRate(float rate) { hostSampleRate = rate; }
    float sampleRate() const { return hostSampleRate; }

    struct Block {
        const float* const* inputs;  // numInputs() channels
        float* const* outputs;       // numOutputs() channels
        int numSamples;
    };
    // Collects the changed packets, then runs the configuration's callback.
    bool render(const Block& block);
    // Several instances of one configuration in one callback call.
    static bool renderTogether(std::span<AAXHostInstance* const> instances, std::span<const Block> blocks);

    // The host's main thread between blocks: the plug-in's automation
    // requests are answered, then the direct-data object is woken, then the
    // GUI object (wakeGUI).
    void idle();
    int processAutomationRequests() { return hostAutomation.processRequests(*effectParameters); }
    AAX_Result wakeDirectData();

    // The editor, on the main thread (see AAXHostGUI). The first open makes
    // the GUI object; kAAXErrorMissingObject when the effect has no GUI
    // procedure or it makes no GUI object.
    AAX_Result openEditor(const AAXEditorParent& parent = {});
    void closeEditor();
    // Closes the editor and releases the GUI object; a later open makes a
    // new one. WhileShown: the object is released with the editor still
    // open in its container (AAXHostGUI::releaseWhileShown).
    enum class GUIEnd { ClosedFirst, WhileShown };
    void destroyGUI(GUIEnd end = GUIEnd::ClosedFirst)
    {
        if (hostGUI && end == GUIEnd::WhileShown)
            hostGUI->releaseWhileShown();
        hostGUI.reset();
    }
    // Null until the first open.
    AAXHostGUI* gui() const { return hostGUI.get(); }
    // ParameterUpdated for every parameter the host changed since the last
    // wake (its echoes of the plug-in's requests, the user's edits,
    // automation, restored chunks), then the GUI timer. Changes made before
    // the GUI object existed are not reported: it reads the values as they
    // are when it opens.
    void wakeGUI();

    // The host's own control of a parameter, and automation playback;
    // both are reported to the GUI object at its next wake.
    AAX_Result userEdit(const char* parameterId, double value);
    AAX_Result automate(const char* parameterId, double value);

    struct SavedChunk {
        AAX_CTypeID id;
        std::vector<std::byte> data;
    };
    AAX_Result saveChunks(std::vector<SavedChunk>& chunks);
    // In the order they were saved.
    AAX_Result restoreChunks(const std::vector<SavedChunk>& chunks);
    AAX_Result getChunk(AAX_CTypeID chunkId, std::vector<std::byte>& data);
    // A chunk that loads may have changed any parameter: every one is
    // reported to the GUI object.
    AAX_Result setChunk(AAX_CTypeID chunkId, std::span<const std::byte> data);

    // Meter taps are read after every block and lowered to 0, as a host
    // does; a peak is the highest reading since the last clear.
    int numMeters() const { return static_cast<int>(meterTaps.size()); }
    float meterPeak(int meter) const;
    void clearMeterPeaks();
    void setMeterTap(int meter, float value);

    int32_t signalLatency() const { return controller.latency.load(); }
    int numLatencyReports() const { return controller.reports.load(); }

    // The memory of a context field (a data port or private data), for inspection.
    void* fieldMemory(AAX_CFieldIndex field) const;
    std::size_t fieldSize(AAX_CFieldIndex field) const;

private:
    class Controller final : public AAX_IController {
    public:
        explicit Controller(AAXHostInstance& host) : host(host) {}
        AAX_Result GetSignalLatency(int32_t* samples) const override;
        AAX_Result SetSignalLatency(int32_t samples) override;
        AAX_Result GetCurrentMeterValue(AAX_CTypeID meterId, float* value) const override;
        AAX_Result DeliverPacket(AAX_CFieldIndex field, const void* data, uint32_t size) override;

        std::atomic<int32_t> latency{0};
        std::atomic<int> reports{0};

    private:
        AAXHostInstance& host;
    };

    class PrivateDataAccess final : public AAX_IPrivateDataAccess {
    public:
        explicit PrivateDataAccess(AAXHostInstance& host) : host(host) {}
        AAX_Result ReadPortDirect(AAX_CFieldIndex field, uint32_t offset, uint32_t size, void* destination) override;
        AAX_Result WritePortDirect(AAX_CFieldIndex field, uint32_t offset, uint32_t size,
                                   const void* source) override;

    private:
        AAXHostInstance& host;
    };

    struct FieldSlot {
        AAXFieldKind kind;
        std::unique_ptr<AAXFieldMemory> memory;  // data ports and private data
    };

    explicit AAXHostInstance(const AAXRecordedComponent& configuration);
    bool layOutFields(std::string& error);
    bool createObjects(const AAXRecordedEffect& effect, std::string& error);
    bool resetPrivateData(std::string& error);
    void prepare(const Block& block);
    void readMeters();
    AAXFieldMemory* privateField(AAX_CFieldIndex field, uint32_t offset, uint32_t size) const;
    void noteEveryParameter();

    AAXRecordedComponent configuration;
    AAX_CProcessProc callback = nullptr;
    AAX_CInstanceInitProc instanceInit = nullptr;
    Controller controller{*this};
    AAXParameterUpdates parameterChanges;
    AAXHostAutomation hostAutomation{parameterChanges};
    PrivateDataAccess privateDataAccess{*this};
    AAX_IEffectParameters* effectParameters = nullptr;
    AAX_IEffectDirectData* effectDirectData = nullptr;
    AAX_CCreateObjectProc makeGUI = nullptr;
    std::unique_ptr<AAXHostGUI> hostGUI;
    bool algorithmAdded = false;

    std::vector<void*> context;
    std::vector<FieldSlot> slots;  // by field index
    std::vector<float*> inputPointers, outputPointers;
    int32_t bufferLength = 0;
    float hostSampleRate = 44100.0f;
    std::vector<float> meterTaps;
    float* meterTable[1] = {nullptr};
    std::vector<AAX_CTypeID> meterIds;
    std::unique_ptr<std::atomic<float>[]> meterLatest;
    std::vector<float> meterPeaks;
};
