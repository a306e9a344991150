// The GUI and the direct-data objects keep the instance's parameters object
// alive by their counted references, whoever lets go first.
#include "AAX_IEffectDirectData.h"
#include "AAX_IEffectGUI.h"
#include "AAX_IEffectParameters.h"
#include "ProbePlugIn.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Holder {
    const char* name;
    AAX_CRefCounted* (*create)();
    AAX_Result (*initialize)(AAX_CRefCounted* holder, AAX_IEffectParameters* parameters);
};

const Holder kHolders[] = {
    {"GUI", createProbeGUI,
     [](AAX_CRefCounted* holder, AAX_IEffectParameters* parameters) {
         return holder->AsEffectGUI()->Initialize(nullptr, parameters);
     }},
    {"direct data", createProbeDirectData,
     [](AAX_CRefCounted* holder, AAX_IEffectParameters* parameters) {
         return holder->AsEffectDirectData()->Initialize(nullptr, parameters);
     }},
};

int parametersDestroyed()
{
    const auto& journal = probeJournal();
    return static_cast<int>(std::count(journal.begin(), journal.end(), "parameters destroyed"));
}

TEST(CountedParametersReference, TheParametersObjectLivesUntilItsLastHolderLetsGo)
{
    for (const Holder& holder : kHolders) {
        SCOPED_TRACE(holder.name);
        probeJournal().clear();
        AAX_IEffectParameters* first = createProbeParameters()->AsEffectParameters();
        AAX_IEffectParameters* second = createProbeParameters()->AsEffectParameters();
        AAX_CRefCounted* object = holder.create();
        ASSERT_EQ(holder.initialize(object, first), kAAXSuccess);

        first->Release();  // the host lets go first
        EXPECT_EQ(parametersDestroyed(), 0);
        // Initialised again: the new object is held and the old one let go.
        ASSERT_EQ(holder.initialize(object, second), kAAXSuccess);
        EXPECT_EQ(parametersDestroyed(), 1);
        second->Release();
        EXPECT_EQ(parametersDestroyed(), 1);
        object->Release();
        EXPECT_EQ(parametersDestroyed(), 2);
        EXPECT_EQ(probeJournal().back(), "parameters destroyed");
    }
    probeJournal().clear();
}

}  // namespace
