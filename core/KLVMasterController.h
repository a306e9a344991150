// The adapter's controller as the core sees it: one per plug-in instance,
// owning the instance's preset manager and bringing host, processor and
// editor in line with values set on the model side.
#pragma once

class KLVPresetManager;

class KLVMasterController {
public:
    virtual ~KLVMasterController() = default;

    // A parameter value (0..7) or a message (17, 47) set on the model side.
    virtual void setParameter(int index, double value) = 0;

    // A value in 0..1 shared by every instance of the bundle, kept in the
    // user defaults under "KLV Tessarune: %d" with the key number.
    virtual void setGlobalValue(int key, double value) = 0;
    virtual bool getGlobalValue(int key, double* value) = 0;

    virtual KLVPresetManager* getPresetManager() = 0;
};
