// One VST 2.4 plug-in as this host holds it: its shared object, one effect
// created through the entry point, and the calls a host makes around audio.
#pragma once

#include "AEffect.h"
#include "AudioBuffer.h"
#include "VstHostEditor.h"
#include "VstPluginLibrary.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class HostedPlugin {
public:
    // The loaded plug-in with its effect open, or null with the reason.
    static std::unique_ptr<HostedPlugin> load(const std::string& path, std::string& error);
    ~HostedPlugin();  // closes the effect, then the library
    HostedPlugin(const HostedPlugin&) = delete;
    HostedPlugin& operator=(const HostedPlugin&) = delete;

    std::string effectName();
    std::string vendorString();
    std::string productString();
    int32_t vendorVersion();
    bool canProcessDouble() const;

    int numParameters() const { return effect->numParams; }
    std::string parameterName(int index);
    std::string parameterDisplay(int index);
    std::string parameterLabel(int index);
    float parameter(int index) { return effect->getParameter(effect, index); }
    void setParameter(int index, float value) { effect->setParameter(effect, index, value); }
    // By the name the plug-in gives (in any case), or by number.
    std::optional<int> findParameter(const std::string& name);

    std::vector<std::string> programNames();

    // Sample rate and block size, then processing on.
    void start(double sampleRate, int blockSize);
    // Renders `input` (one or two channels) into two channels, a block at a
    // time, telling `progress` the share done after each block.
    AudioBuffer render(const AudioBuffer& input, bool doublePrecision, const std::function<void(double)>& progress);
    // One block straight through the plug-in, in the host's own buffers.
    void process(float** inputs, float** outputs, int frames)
    {
        effect->processReplacing(effect, inputs, outputs, frames);
    }
    void stop();

    // The plug-in's editor, driven through the ABI.
    VstHostEditor editor() const { return VstHostEditor(effect); }
    // How the host gives the editor's window a new size when the plug-in
    // asks (true when it did); while none is set, the host says it cannot.
    std::function<bool(int width, int height)> sizeWindow;

private:
    HostedPlugin(std::unique_ptr<VstPluginLibrary> library, AEffect* effect);
    static intptr_t callback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f);
    std::string text(int32_t opcode, int32_t index, std::size_t size);

    std::unique_ptr<VstPluginLibrary> library;
    AEffect* effect;
    double sampleRate = 44100.0;
    int blockSize = 512;
    bool running = false;
};
