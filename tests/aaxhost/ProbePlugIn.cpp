/*
 * A small plug-in with two parameters whose objects write a line to a shared journal when the host
 * calls or destroys them, so tests can compare the order of events as text. The describe functions
 * register the factories at the end, in three variants that differ in the GUI procedure. The
 * journal has no lock, so the objects must be used from one thread at a time.
 */
#include "ProbePlugIn.h"

#include "AAX_CEffectParameters.h"
#include "AAX_CParameter.h"
#include "AAX_IComponentDescriptor.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_IPropertyMap.h"

#include <cstdio>
#include <memory>

// Made on first use and returned by reference, so tests can clear it or swap its contents out.
std::vector<std::string>& probeJournal()
{
    static std::vector<std::string> journal;
    return journal;
}

namespace {

void note(const std::string& line) { probeJournal().push_back(line); }

// Builds lines such as "ParameterUpdated gain 0.70". The value stays at -1.00 when there is no
// parameters object to ask.
std::string withValue(const char* what, AAX_CParamID identifier, AAX_IEffectParameters* parameters)
{
    double value = -1.0;
    if (parameters)
        parameters->GetParameterNormalizedValue(identifier, &value);
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", value);
    return std::string(what) + " " + identifier + " " + text;
}

class ProbeParameters final : public AAX_CEffectParameters {
public:
    AAX_Result EffectInit() override
    {
        // The range from 0 to 1 is linear, so the normalised value equals the real one and the
        // default appears in the journal as 0.50.
        mParameterManager.AddParameter(std::make_unique<AAX_CParameter<float>>(
            kGainId, "Gain", 0.5f, AAX_CLinearTaperDelegate<float, 0>(0.0f, 1.0f),
            AAX_CNumberDisplayDelegate<float, 2u, 0u>(), true));
        mParameterManager.AddParameter(std::make_unique<AAX_CParameter<bool>>(
            kModeId, "Mode", false, AAX_CBinaryTaperDelegate<bool>(), AAX_CBinaryDisplayDelegate<bool>("off", "on"),
            true));
        return kAAXSuccess;
    }

private:
    // Private, so outside code cannot delete the object directly. It ends through its reference
    // count, and the line therefore marks the last release.
    ~ProbeParameters() override { note("parameters destroyed"); }
};

void renderNothing(void* const[], const void*) {}

enum class GUIProcedure { Probe, None, Wrong };

AAX_Result describe(AAX_ICollection* collection, GUIProcedure gui)
{
    AAX_IEffectDescriptor* effect = collection->NewDescriptor();
    AAX_IComponentDescriptor* component = effect->NewComponentDescriptor();
    // The field numbers are positions in the array of pointers that the render callback receives.
    component->AddAudioIn(0);
    component->AddAudioOut(1);
    component->AddAudioBufferLength(2);
    AAX_IPropertyMap* properties = component->NewPropertyMap();
    properties->AddProperty(kAAXPropertyInputStemFormat, kAAXStemMono);
    properties->AddProperty(kAAXPropertyOutputStemFormat, kAAXStemMono);
    component->AddProcessProc_Native(renderNothing, properties, nullptr, nullptr, nullptr);
    effect->AddComponent(component);
    effect->AddProcPtr(createProbeParameters, kAAXProcEffectParameters);
    if (gui == GUIProcedure::Probe)
        effect->AddProcPtr(createProbeGUI, kAAXProcEffectGUI);
    // Registers a factory for the wrong kind of object under the GUI's identifier: creation works,
    // but the result has no GUI interface.
    if (gui == GUIProcedure::Wrong)
        effect->AddProcPtr(createProbeDirectData, kAAXProcEffectGUI);
    return collection->AddEffect("probe", effect);
}

}  // namespace

AAX_Result ProbeGUI::GetViewSize(AAX_Point* size)
{
    note("GetViewSize");
    *size = viewSize;
    // The size is written even when a test has set this to an error, so the caller must go by the
    // result.
    return viewSizeResult;
}

AAX_Result ProbeGUI::ParameterUpdated(AAX_CParamID identifier)
{
    // The value is read at the time of the call, so several changes before one wake show up as the
    // latest.
    note(withValue("ParameterUpdated", identifier, EffectParameters()));
    return kAAXSuccess;
}

AAX_Result ProbeGUI::TimerWakeup()
{
    note(ViewContainer() ? "TimerWakeup open" : "TimerWakeup closed");
    return kAAXSuccess;
}

ProbeGUI::~ProbeGUI()
{
    // The parameters object is still there: this object holds a reference.
    note(withValue("gui destroyed", kGainId, EffectParameters()));
}

void ProbeGUI::CreateViewContents() { note("CreateViewContents"); }

void ProbeGUI::CreateViewContainer()
{
    // Needs a container to be set already, since its type is read without a check.
    note("CreateViewContainer type " + std::to_string(ViewContainer()->GetType()));
}

void ProbeGUI::DeleteViewContainer()
{
    note(std::string("DeleteViewContainer ") + (ViewContainer() ? "held" : "gone"));
}

AAX_Result describeProbe(AAX_ICollection* collection) { return describe(collection, GUIProcedure::Probe); }
AAX_Result describeProbeWithoutGUI(AAX_ICollection* collection) { return describe(collection, GUIProcedure::None); }
AAX_Result describeProbeWithAWrongGUI(AAX_ICollection* collection) { return describe(collection, GUIProcedure::Wrong); }

// Each factory returns a new object whose first reference belongs to the caller, who ends it with
// Release().
AAX_CRefCounted* createProbeParameters() { return new ProbeParameters; }
AAX_CRefCounted* createProbeGUI() { return new ProbeGUI; }
AAX_CRefCounted* createProbeDirectData() { return new ProbeDirectData; }
