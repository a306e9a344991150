// A small effect on the kit that remembers what reached its operations and
// answers with texts far longer than any host buffer.
#pragma once

#include "AEffEditor.h"
#include "AudioEffectX.h"

#include <cstring>
#include <string>
#include <vector>

// With the terminating zero each copy takes 201 bytes, so whoever calls the text operations below
// must pass at least that much room.
inline const std::string kLongText(200, 'x');

class ProbeEffect : public AudioEffectX {
public:
    std::vector<std::string>* journal;  // outlives the effect, which effClose deletes

    // The base is told of one program and two parameters.
    ProbeEffect(audioMasterCallback host, std::vector<std::string>* journal)
        : AudioEffectX(host, 1, 2), journal(journal)
    {
    }
    // A line apart from the one close writes, so a test can see both that the effect was closed
    // and that it was deleted.
    ~ProbeEffect() override { note("destroyed"); }

    void note(const std::string& line) { journal->push_back(line); }

    void open() override { note("open"); }
    void close() override { note("close"); }
    void suspend() override { note("suspend"); }
    void resume() override { note("resume"); }
    // Only the frame count is noted. No sample is read or written, so the output buffers keep what
    // they held.
    void processReplacing(float**, float**, int32_t frames) override { note("float " + std::to_string(frames)); }
    void processDoubleReplacing(double**, double**, int32_t frames) override
    {
        note("double " + std::to_string(frames));
    }
    void setParameter(int32_t index, float value) override
    {
        // std::to_string prints a float with six decimals, so 0.5 is noted as 0.500000.
        note("setParameter " + std::to_string(index) + " " + std::to_string(value));
    }
    // Depends on the index alone, index 2 giving 0.5, and is not changed by setParameter.
    float getParameter(int32_t index) override { return 0.25f * static_cast<float>(index); }
    void setProgramName(char* name) override { note("setProgramName " + std::string(name)); }
    void getProgramName(char* text) override { std::strcpy(text, kLongText.c_str()); }
    void getParameterLabel(int32_t, char* text) override { std::strcpy(text, kLongText.c_str()); }
    void getParameterDisplay(int32_t, char* text) override { std::strcpy(text, kLongText.c_str()); }
    void getParameterName(int32_t, char* text) override { std::strcpy(text, kLongText.c_str()); }
    // Accepts any category and index, so a caller that walks the programs has to bring its own
    // limit.
    bool getProgramNameIndexed(int32_t category, int32_t index, char* text) override
    {
        note("programNameIndexed " + std::to_string(category) + " " + std::to_string(index));
        std::strcpy(text, kLongText.c_str());
        return true;
    }
    bool getEffectName(char* text) override { return std::strcpy(text, kLongText.c_str()), true; }
    bool getVendorString(char* text) override { return std::strcpy(text, kLongText.c_str()), true; }
    bool getProductString(char* text) override { return std::strcpy(text, kLongText.c_str()), true; }
    int32_t setChunk(void*, int32_t size, bool isPreset) override
    {
        note("setChunk " + std::to_string(size) + (isPreset ? " program" : " bank"));
        return 0;
    }
    // The question must not be null, since a std::string is built from it.
    int32_t canDo(const char* question) override
    {
        note("canDo " + std::string(question));
        return 0;
    }

    using AudioEffect::callHost;
};
