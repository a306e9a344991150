// The DSP as the adapters see it: plain arrays in, plain arrays out.
#pragma once

// Bypass has no flag here: the caller picks the normal or the bypassed call for each block, in the
// sample width it uses, so an implementation must supply all four.
class KLVBaseAudioProcessor {
public:
    virtual ~KLVBaseAudioProcessor() = default;

    // One pointer per channel on each side; numSamples counts the frames of one channel, not the
    // total.
    virtual void processFloat(float** inputs, float** outputs, int numSamples) = 0;
    virtual void processDouble(double** inputs, double** outputs, int numSamples) = 0;
    virtual void processBypassedFloat(float** inputs, float** outputs, int numSamples) = 0;
    virtual void processBypassedDouble(double** inputs, double** outputs, int numSamples) = 0;

    virtual int getLatency() = 0;
    virtual int getTailSize() = 0;
    virtual bool setSampleRate(double rate) = 0;
    virtual void reset() = 0;
    virtual bool canProcessFloat() = 0;
    virtual bool canProcessDouble() = 0;

    virtual void setParameter(int index, double value) = 0;
    virtual bool getOutputParameter(int index, double* value) = 0;

    virtual double getReservedValue1() = 0;
    virtual double getReservedValue2() = 0;
};
