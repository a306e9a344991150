// The plug-in side of the VST 2.4 interface: owns the AEffect record that the
// host holds, turns the host's dispatcher opcodes and AEffect callbacks into
// the virtual operations below, and carries the calls back to the host.
//
// Texts: every operation that writes a text gets a zeroed buffer of
// kTextScratchSize bytes; what reaches the host is cut to the ABI's limit for
// that opcode, the terminating zero included.
#pragma once

#include "AEffect.h"
#include "VstStructures.h"

#include <cstddef>
#include <cstdint>

class AEffEditor;

class AudioEffect {
public:
    static constexpr std::size_t kTextScratchSize = 256;

    AudioEffect(audioMasterCallback host, int32_t numPrograms, int32_t numParams);
    virtual ~AudioEffect();  // deletes the editor
    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    AEffect* getAeffect() { return &effect; }

    // Every opcode reaches the plug-in here; unknown ones answer 0.
    virtual intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

    // Lifetime and processing state, on the host's main thread.
    virtual void open() {}
    virtual void close() {}
    virtual void suspend() {}
    virtual void resume() {}
    virtual void setSampleRate(float rate) { sampleRate = rate; }
    virtual void setBlockSize(int32_t size) { blockSize = size; }

    // Audio, on the host's audio thread.
    virtual void processReplacing(float** inputs, float** outputs, int32_t frames) = 0;
    virtual void processDoubleReplacing(double**, double**, int32_t) {}

    // Parameters, from any thread the host chooses.
    virtual void setParameter(int32_t, float) {}
    virtual float getParameter(int32_t) { return 0.0f; }
    // Sets the value as the plug-in's own change and reports it to the host.
    virtual void setParameterAutomated(int32_t index, float value);

    virtual int32_t getProgram() { return currentProgram; }
    virtual void setProgram(int32_t program) { currentProgram = program; }
    virtual void setProgramName(char*) {}
    virtual void getProgramName(char*) {}
    virtual void getParameterLabel(int32_t, char*) {}
    virtual void getParameterDisplay(int32_t, char*) {}
    virtual void getParameterName(int32_t, char*) {}

    // The state the host saves with its project. isPreset tells a program
    // request from a bank request.
    virtual int32_t getChunk(void**, bool) { return 0; }
    virtual int32_t setChunk(void*, int32_t, bool) { return 0; }

    // What the plug-in sets up about itself, usually from its constructor.
    void setUniqueID(int32_t id) { effect.uniqueID = id; }
    void setNumInputs(int32_t inputs) { effect.numInputs = inputs; }
    void setNumOutputs(int32_t outputs) { effect.numOutputs = outputs; }
    void setInitialDelay(int32_t delay) { effect.initialDelay = delay; }
    void canProcessReplacing(bool state) { setFlag(effFlagsCanReplacing, state); }
    void programsAreChunks(bool state) { setFlag(effFlagsProgramChunks, state); }
    // The effect owns its editor: one that is replaced is deleted.
    void setEditor(AEffEditor* newEditor);
    AEffEditor* getEditor() const { return editor; }

    float getSampleRate() const { return sampleRate; }
    int32_t getBlockSize() const { return blockSize; }

protected:
    void setFlag(int32_t flag, bool state);
    // The host's callback for this effect; 0 without a host.
    intptr_t callHost(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f);

private:
    intptr_t dispatchEditor(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

    audioMasterCallback host;
    AEffEditor* editor = nullptr;
    float sampleRate = 44100.0f;
    int32_t blockSize = 1024;
    int32_t currentProgram = 0;
    AEffect effect{};
};
