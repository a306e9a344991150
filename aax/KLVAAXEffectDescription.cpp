// The description the host reads when it registers the bundle: the effect
// with its names and category, three configurations (mono, stereo, mono in
// to stereo out) with their render callbacks and context layout, the
// creation procedures, the page-table resource and the 66 meters.
#include "AAX_ICollection.h"
#include "AAX_IComponentDescriptor.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_IPropertyMap.h"
#include "KLVAAXIdentifiers.h"
#include "KLVAAXRenderCallbacks.h"
#include "KLVTessaruneEffect.h"
#include "KLV_AAX_AlgorithmContext.h"
#include "KLV_AAX_DirectData.h"
#include "KLV_TsRn_0x010900_AAX_Parameters_Wrapper.h"
#include "KLV_TsRn_0x010900_KLV_AAXWrapper_GUI.h"

namespace {

// One row of the configuration table. The stem formats and the callback have to agree, because the
// callback's template arguments fix how many channel pointers it reads and the host learns the
// stems from here alone.
struct Configuration {
    AAX_CPropertyValue inputStem;
    AAX_CPropertyValue outputStem;
    AAX_CTypeID nativeID;
    AAX_CProcessProc render;
};

// The third row pairs a mono input with a stereo output and so takes the callback built as
// render<1, 2>, which reads one input pointer and two output pointers.
constexpr Configuration kConfigurations[] = {
    {kAAXStemMono, kAAXStemMono, kNativeMonoID, processNativeMono},
    {kAAXStemStereo, kAAXStemStereo, kNativeStereoID, processNativeStereo},
    {kAAXStemMono, kAAXStemStereo, kNativeMonoToStereoID, processNativeMonoToStereo},
};

// One byte per part of the version below the top byte: 0x01, 0x09 and 0x00 give 1, 9 and 0.
constexpr uint32_t kPackageVersion = 0x10900;  // 1.9.0

AAX_CPropertyValue asProperty(AAX_CTypeID code) { return static_cast<AAX_CPropertyValue>(code); }

// Each index used here is also the position of a pointer in KLV_AAX_AlgorithmContext, which the
// render callbacks lay over the context they get. A field that is moved or added must change in
// the enum, the struct and this function together, or the callbacks read the wrong pointer.
void declareFields(AAX_IComponentDescriptor& component)
{
    component.AddAudioIn(kFieldAudioIn);
    component.AddAudioOut(kFieldAudioOut);
    component.AddAudioBufferLength(kFieldBufferLength);
    component.AddSampleRate(kFieldSampleRate);
    // The order of kMeterIds settles which tap belongs to which meter: tap n of field 13 is the
    // meter kMeterIds[n], here and in the render callbacks.
    component.AddMeters(kFieldMeters, kMeterIds.data(), kNumMeters);
    // Ports 0 to 8, one below kFieldAudioIn. Field 0 is read as an int32_t and the others as
    // float, so the one packet size of four bytes fits both.
    for (AAX_CFieldIndex port = kFieldBypass; port < kFieldAudioIn; ++port)  // Master Bypass, then parameters 0..7
        component.AddDataInPort(port, sizeof(float), kAAXPortBuffered);
    // The private blocks are where the render callbacks keep state between calls. Fields 14 and 15
    // are also reached by the direct-data object, which passes the same sizes to its port reads
    // and writes.
    component.AddPrivateData(kFieldPendingValues, sizeof(KLV_AAX_PendingValues), 0);
    component.AddPrivateData(kFieldLastSampleRate, sizeof(float), 0);
    component.AddPrivateData(kFieldLatency, sizeof(int32_t), 0);
    // The block is sized for the concrete class, while the context reads its address as a
    // KLVBaseAudioProcessor pointer. That holds only while this base sits at the very start of
    // KLVTessaruneEffect.
    component.AddPrivateData(kFieldProcessor, sizeof(KLVTessaruneEffect), 0);
}

// One descriptor serves the three configurations: it is cleared before each,
// so that every configuration carries its own fields once.
void describeConfiguration(AAX_IEffectDescriptor& effect, AAX_IComponentDescriptor& component,
                           const Configuration& configuration)
{
    component.Clear();
    declareFields(component);
    if (AAX_IPropertyMap* properties = component.NewPropertyMap()) {
        properties->AddProperty(kAAXPropertyManufacturerID, asProperty(kManufacturerID));
        properties->AddProperty(kAAXPropertyProductID, asProperty(kProductID));
        properties->AddProperty(kAAXPropertyOption60, 1);
        properties->AddProperty(kAAXPropertyInputStemFormat, configuration.inputStem);
        properties->AddProperty(kAAXPropertyOutputStemFormat, configuration.outputStem);
        // The native identifier differs from row to row, whereas the AudioSuite identifier below
        // is the same for the three.
        properties->AddProperty(kAAXPropertyNativePlugInID, asProperty(configuration.nativeID));
        properties->AddProperty(kAAXPropertyAudioSuitePlugInID, asProperty(kAudioSuiteID));
        // The instance procedure lets the processor in private data go with its instance.
        component.AddProcessProc_Native(configuration.render, properties, instanceInitProc, nullptr, nullptr);
    }
    effect.AddComponent(&component);
}

// Gives each meter a property map of its own. False means the host supplied no map, and
// describeEffect then gives up before the effect is added.
bool describeMeter(AAX_IEffectDescriptor& effect, int meter)
{
    AAX_IPropertyMap* properties = effect.NewPropertyMap();
    if (!properties)
        return false;
    if (meter == kInputMeter || meter == kOutputMeter) {
        properties->AddProperty(kAAXPropertyMeterType, meter == kInputMeter ? kAAXMeterInput : kAAXMeterOutput);
        properties->AddProperty(kAAXPropertyMeterOrientation, 0);
        effect.AddMeterDescription(kMeterIds[meter], meter == kInputMeter ? "Input" : "Output", properties);
    } else {
        // Meters 2 to 65 carry values the processor reports for its parameters, not signal levels,
        // so they are typed apart from the input and output meters.
        properties->AddProperty(kAAXPropertyMeterType, kAAXMeterOther);
        properties->AddProperty(kAAXPropertyMeterOrientation, 0);
        properties->AddProperty(kAAXPropertyMeterBallistics, 1);
        effect.AddMeterDescription(kMeterIds[meter], "Custom", properties);
    }
    return true;
}

// Fills the descriptor completely and adds it to the collection last, so an early return on a
// missing object leaves the collection without a half-described effect.
AAX_Result describeEffect(AAX_ICollection& collection)
{
    AAX_IEffectDescriptor* effect = collection.NewDescriptor();
    if (!effect)
        return kAAXErrorMissingObject;
    AAX_IComponentDescriptor* component = effect->NewComponentDescriptor();
    if (!component)
        return kAAXErrorMissingObject;

    effect->AddName("KLV Tessarune");
    effect->AddCategory(kAAXCategoryReverb);
    for (const Configuration& configuration : kConfigurations)
        describeConfiguration(*effect, *component, configuration);

    // The three creation procedures make separate objects for one instance. The direct-data object
    // later looks up the parameters object made here and casts it to this very class to reach its
    // master controller.
    effect->AddProcPtr(KLV_TsRn_0x010900_AAX_Parameters_Wrapper::createEffectParameters, kAAXProcEffectParameters);
    effect->AddResourceInfo(kAAXResourcePageTable, "KLVTessarunePageTables.xml");
    effect->AddProcPtr(KLV_AAX_DirectData::createEffectDirectData, kAAXProcEffectDirectData);
    effect->AddProcPtr(KLV_TsRn_0x010900_KLV_AAXWrapper_GUI::createEffectGUI, kAAXProcEffectGUI);

    for (int meter = 0; meter < kNumMeters; ++meter)
        if (!describeMeter(*effect, meter))
            return kAAXErrorMissingObject;

    return collection.AddEffect(kEffectIdentifier, effect);
}

}  // namespace

// C linkage keeps the exported name unmangled, so that the host can find the entry point by name.
extern "C" AAX_Result GetEffectDescriptions(AAX_ICollection* collection)
{
    if (!collection)
        return kAAXErrorMissingObject;
    // The result is kept rather than returned at once: the manufacturer, package names and version
    // are set even when describing the effect failed, and the host still receives the error.
    const AAX_Result result = describeEffect(*collection);
    collection->SetManufacturerName("Veltrane");
    collection->AddPackageName("KLV Tessarune -  - free resonant reverberator");
    collection->AddPackageName("KLV Tessarune");
    collection->AddPackageName("KLV Tessarune");
    collection->SetPackageVersion(kPackageVersion);
    return result;
}
