// A small effect for the AAX host model: a parameters object with two host
// parameters, a GUI object and a direct-data object that write down what
// reaches them, and a configuration whose render callback does nothing.
#pragma once

#include "AAX_CEffectDirectData.h"
#include "AAX_CEffectGUI.h"
#include "AAX_ICollection.h"
#include "AAX_IViewContainer.h"

#include <string>
#include <vector>

inline constexpr const char* kGainId = "gain";  // continuous, default 0.5
inline constexpr const char* kModeId = "mode";  // a switch, off

// Every line the probe objects wrote, in order; tests clear it.
std::vector<std::string>& probeJournal();

class ProbeGUI final : public AAX_CEffectGUI {
public:
    ProbeGUI() { probeJournal().push_back("gui made"); }

    AAX_Point viewSize{346.0f, 435.0f};
    AAX_Result viewSizeResult = kAAXSuccess;

    AAX_Result GetViewSize(AAX_Point* size) override;
    AAX_Result ParameterUpdated(AAX_CParamID identifier) override;
    AAX_Result TimerWakeup() override;

    // What an editor does through the container the host lent.
    AAX_IViewContainer* container() const { return ViewContainer(); }
    AAX_IEffectParameters* parameters() const { return EffectParameters(); }

private:
    ~ProbeGUI() override;
    void CreateViewContents() override;
    void CreateViewContainer() override;
    void DeleteViewContainer() override;
};

class ProbeDirectData final : public AAX_CEffectDirectData {
public:
    AAX_IEffectParameters* parameters() const { return EffectParameters(); }

private:
    ~ProbeDirectData() override { probeJournal().push_back("direct data destroyed"); }
};

// The effect's description, with or without the GUI procedure.
AAX_Result describeProbe(AAX_ICollection* collection);
AAX_Result describeProbeWithoutGUI(AAX_ICollection* collection);
// A GUI procedure that makes a direct-data object instead.
AAX_Result describeProbeWithAWrongGUI(AAX_ICollection* collection);

AAX_CRefCounted* createProbeParameters();
AAX_CRefCounted* createProbeGUI();
AAX_CRefCounted* createProbeDirectData();
