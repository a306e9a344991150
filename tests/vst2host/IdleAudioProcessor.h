// A processor that leaves the audio alone and answers every question with
// nothing, for tests and benchmarks that watch only what reaches it.
#pragma once

#include "KLVBaseAudioProcessor.h"

class IdleAudioProcessor : public KLVBaseAudioProcessor {
public:
    void processFloat(float**, float**, int) override {}
    void processDouble(double**, double**, int) override {}
    void processBypassedFloat(float**, float**, int) override {}
    void processBypassedDouble(double**, double**, int) override {}
    int getLatency() override { return 0; }
    int getTailSize() override { return 0; }
    bool setSampleRate(double) override { return true; }
    void reset() override {}
    bool canProcessFloat() override { return true; }
    bool canProcessDouble() override { return true; }
    void setParameter(int, double) override {}
    bool getOutputParameter(int, double*) override { return false; }
    double getReservedValue1() override { return 0.0; }
    double getReservedValue2() override { return 0.0; }
};
