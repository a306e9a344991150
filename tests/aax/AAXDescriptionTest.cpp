/*
 * Checks what the plug-in library tells a host about itself when it is loaded. recordDescription
 * runs the library's entry procedure against a recording host, and the tests compare the record
 * with the expected package names, components, fields, properties and meters. A second argument
 * makes that host withhold a descriptor or property map, which shows how far the description gets
 * without it. aaxEffect gives the effect that the component and meter tests look at. The last test
 * looks up symbols in the library itself.
 */
#include "AAXLoadedPlugIn.h"
#include "AAXRecordingCollection.h"
#include "KLVTessaruneEffect.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The array reference admits just four characters and the terminating null, so an id of another
// length does not compile. The cast lets the result stand in braces beside other property values
// without narrowing.
constexpr AAX_CPropertyValue code(const char (&text)[5]) { return static_cast<AAX_CPropertyValue>(fourCharCode(text)); }

// Shared by the complete description and the failing ones: the package has to be named even when
// no effect gets described.
void expectPackageIsDescribed(const AAXRecordedDescription& description)
{
    EXPECT_EQ(description.manufacturerName, "Veltrane");
    EXPECT_EQ(description.packageNames,
              (std::vector<std::string>{"KLV Tessarune -  - free resonant reverberator", "KLV Tessarune",
                                        "KLV Tessarune"}));
    EXPECT_EQ(description.packageVersion, 0x10900u);
}

TEST(AAXDescription, NamesTheEffectItsCategoryResourceAndCreationProcedures)
{
    const AAXRecordedDescription description = recordDescription(aaxLibrary().getEffectDescriptions());
    EXPECT_EQ(description.result, kAAXSuccess);
    expectPackageIsDescribed(description);
    // Has to stop the test on a mismatch, because front() of an empty vector is undefined.
    ASSERT_EQ(description.effects.size(), 1u);
    const AAXRecordedEffect& effect = description.effects.front();
    EXPECT_EQ(effect.effectId, "com.klv.tessarune");
    EXPECT_EQ(effect.names, std::vector<std::string>{"KLV Tessarune"});
    EXPECT_EQ(effect.categories, std::vector<uint32_t>{8});
    ASSERT_EQ(effect.resources.size(), 1u);
    EXPECT_EQ(effect.resources[0], (std::pair<int32_t, std::string>{1, "KLVTessarunePageTables.xml"}));

    // Parameters, direct data, then the GUI object.
    ASSERT_EQ(effect.procedures.size(), 3u);
    // Compared in the order of registration, which is not the numerical order.
    const AAX_CSelector selectors[] = {0, 5, 1};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(effect.procedures[i].first, selectors[i]);
        EXPECT_NE(effect.procedures[i].second, nullptr);
    }
}

// The three properties in which the components differ; the others are written out once in the test
// below.
struct ExpectedConfiguration {
    AAX_CPropertyValue inputStem, outputStem, nativeId;
};

TEST(AAXDescription, ThreeConfigurationsDeclareTheSameFieldsOnce)
{
    // Rows follow the order of the components. The third takes its input stem from the first and
    // its output stem from the second.
    const ExpectedConfiguration expected[] = {
        {1, 1, code("TRnm")}, {0x10002, 0x10002, code("TRns")}, {1, 0x10002, code("TRnx")}};
    const AAXRecordedEffect& effect = aaxEffect();
    ASSERT_EQ(effect.components.size(), 3u);

    // A set drops duplicates, so it reaches 3 only if each configuration has a callback of its
    // own.
    std::set<AAX_CProcessProc> callbacks;
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        const AAXRecordedComponent& component = effect.components[c];

        // Fields 0..17, each once, in the order they are declared.
        std::vector<std::pair<AAXFieldKind, AAX_CFieldIndex>> order;
        for (const AAXRecordedField& field : component.fields)
            order.emplace_back(field.kind, field.index);
        // The order is part of the check: 9 to 13 come first, then the ports 0 to 8, then private
        // data. That makes 5 + 9 + 4 = 18 fields.
        std::vector<std::pair<AAXFieldKind, AAX_CFieldIndex>> declared = {
            {AAXFieldKind::AudioIn, 9}, {AAXFieldKind::AudioOut, 10}, {AAXFieldKind::BufferLength, 11},
            {AAXFieldKind::SampleRate, 12}, {AAXFieldKind::Meters, 13}};
        for (int port = 0; port <= 8; ++port)
            declared.emplace_back(AAXFieldKind::DataInPort, port);
        // 16 is declared before 15, so sorting this list would break the comparison.
        for (int field : {14, 16, 15, 17})
            declared.emplace_back(AAXFieldKind::PrivateData, field);
        EXPECT_EQ(order, declared);

        for (int port = 0; port <= 8; ++port) {
            EXPECT_EQ(component.findField(port)->size, 4u);
            EXPECT_EQ(component.findField(port)->option, 1);
        }
        // These sizes must agree with what ResetFieldData accepts: 68 bytes are 17 floats, field
        // 15 is one int32_t and field 16 one float. Field 17 has room for a whole processor, which
        // is built in place there.
        EXPECT_EQ(component.findField(14)->size, 68u);
        EXPECT_EQ(component.findField(15)->size, 4u);
        EXPECT_EQ(component.findField(16)->size, 4u);
        EXPECT_EQ(component.findField(17)->size, sizeof(KLVTessaruneEffect));
        for (int field = 14; field <= 17; ++field)
            EXPECT_EQ(component.findField(field)->option, 0);
        EXPECT_EQ(component.findField(13)->meterIds.size(), 66u);

        ASSERT_EQ(component.processProcs.size(), 1u);
        const AAXRecordedProcessProc& proc = component.processProcs.front();
        // The ids 11, 12, 60 and 14 carry the same values in all three components; 51, 52 and 13
        // come from the row.
        EXPECT_EQ(proc.properties, (AAXRecordedProperties{{11, code("KLVq")},
                                                           {12, code("KtRn")},
                                                           {60, 1},
                                                           {51, expected[c].inputStem},
                                                           {52, expected[c].outputStem},
                                                           {13, expected[c].nativeId},
                                                           {14, code("TRna")}}));
        EXPECT_NE(proc.callback, nullptr);
        callbacks.insert(proc.callback);
        EXPECT_NE(proc.instanceInit, nullptr);  // it lets the processor go with its instance
        EXPECT_EQ(proc.background, nullptr);
        EXPECT_FALSE(proc.asksForSelector);
    }
    EXPECT_EQ(callbacks.size(), 3u);
}

TEST(AAXDescription, DescribesSixtySixMetersInTableOrder)
{
    const AAXRecordedEffect& effect = aaxEffect();
    ASSERT_EQ(effect.meters.size(), 66u);
    // The three sets differ in property 200, and just the custom one has 202. The table below
    // holds references to them, so they must outlive it.
    const AAXRecordedProperties input = {{200, 0}, {201, 0}};
    const AAXRecordedProperties output = {{200, 1}, {201, 0}};
    const AAXRecordedProperties custom = {{200, 5}, {201, 0}, {202, 1}};
    // Samples the first and last meter of each run of ids. The letters do not follow the index
    // throughout: mtcR to mtcW fill 18 to 22, and mtcQ comes after them at 23.
    const struct {
        int index;
        AAX_CPropertyValue id;
        const char* name;
        const AAXRecordedProperties& properties;
    } cases[] = {
        {0, code("mtrI"), "Input", input},   {1, code("mtrO"), "Output", output},
        {2, code("mtcA"), "Custom", custom}, {17, code("mtcP"), "Custom", custom},
        {18, code("mtcR"), "Custom", custom}, {22, code("mtcW"), "Custom", custom},
        {23, code("mtcQ"), "Custom", custom}, {27, code("mtcV"), "Custom", custom},
        {28, code("mrcA"), "Custom", custom}, {33, code("mrcF"), "Custom", custom},
        {34, code("mttA"), "Custom", custom}, {59, code("mttV"), "Custom", custom},
        {60, code("mrtA"), "Custom", custom}, {65, code("mrtF"), "Custom", custom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const AAXRecordedMeter& meter = effect.meters[static_cast<std::size_t>(c.index)];
        EXPECT_EQ(static_cast<AAX_CPropertyValue>(meter.id), c.id);
        EXPECT_EQ(meter.name, c.name);
        EXPECT_EQ(meter.properties, c.properties);
    }
    // The set finds an id used twice, while the vector keeps the order of description.
    std::set<AAX_CTypeID> distinct;
    std::vector<AAX_CTypeID> described;
    for (const AAXRecordedMeter& meter : effect.meters) {
        distinct.insert(meter.id);
        described.push_back(meter.id);
    }
    EXPECT_EQ(distinct.size(), 66u);
    // The meter field must list the same ids in the same order, so a meter added or moved in one
    // place has to follow in the other.
    EXPECT_EQ(effect.components.front().findField(13)->meterIds, described);
}

// One object the host refuses, with the result and the number of effects that must remain; `what`
// also becomes the test's name.
struct WithheldCase {
    const char* what;
    AAXWithheld withheld;
    AAX_Result result;
    std::size_t effects;
};

class AAXDescriptionFailure : public testing::TestWithParam<WithheldCase> {};

TEST_P(AAXDescriptionFailure, StillNamesThePackage)
{
    const AAXRecordedDescription description =
        recordDescription(aaxLibrary().getEffectDescriptions(), GetParam().withheld);
    EXPECT_EQ(description.result, GetParam().result);
    EXPECT_EQ(description.effects.size(), GetParam().effects);
    expectPackageIsDescribed(description);
}

// Without a descriptor or a meter's property map the description ends in -20004 and offers no
// effect. Missing component property maps are tolerated: the result is 0 and the effect stays. The
// third case grants ten maps before it refuses, so that failure comes part-way. Members not named
// in the braces keep their defaults.
INSTANTIATE_TEST_SUITE_P(
    Withheld, AAXDescriptionFailure,
    testing::Values(WithheldCase{"effect descriptor", {.effectDescriptor = true}, -20004, 0},
                    WithheldCase{"component descriptor", {.componentDescriptor = true}, -20004, 0},
                    WithheldCase{"meter property map", {.effectPropertyMapsGranted = 10}, -20004, 0},
                    WithheldCase{"component property maps", {.componentPropertyMaps = true}, 0, 1}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in a test name: "meter property map" becomes
        // "meterpropertymap". The names must still differ after that.
        std::string name = info.param.what;
        std::erase(name, ' ');
        return name;
    });

// The callback is registered together with its properties, so a component without a map keeps its
// 18 fields but has nothing to process with.
TEST(AAXDescription, ConfigurationWithoutPropertyMapHasNoCallback)
{
    const AAXRecordedDescription description =
        recordDescription(aaxLibrary().getEffectDescriptions(), {.componentPropertyMaps = true});
    ASSERT_EQ(description.effects.size(), 1u);
    ASSERT_EQ(description.effects[0].components.size(), 3u);
    for (const AAXRecordedComponent& component : description.effects[0].components) {
        EXPECT_TRUE(component.processProcs.empty());
        EXPECT_EQ(component.fields.size(), 18u);
    }
}

TEST(AAXDescription, TheBuildExportsOnlyItsEntryPoint)
{
    // The symbol table holds C++ functions under their mangled names. The strings must follow a
    // rename or a changed signature, since a name that no longer exists is not found either.
    for (const char* hidden : {"_Z22fillAAXParameterTablesv", "gParameterIds", "_Z17processNativeMonoPKPvPKv"})
        EXPECT_EQ(aaxLibrary().findSymbol(hidden), nullptr) << hidden;
    // Shows that the lookup works at all, without which the null results above would mean nothing.
    EXPECT_NE(aaxLibrary().findSymbol("GetEffectDescriptions"), nullptr);
}

}  // namespace
