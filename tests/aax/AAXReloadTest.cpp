// The AAX build loaded, shown and unloaded again and again in one process,
// as a host does that rescans its plug-ins or takes one out and back in.
// This program links none of the libraries the editor draws with, so they
// come and go with the bundle unless it keeps them.
#include "AAXEditorUser.h"
#include "AAXLoadedPlugIn.h"
#include "AAXPlugInLibrary.h"
#include "AAXRecordingCollection.h"
#include "ScopedConfigHome.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 5;

struct Drawn {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> rgba;  // row by row
};

// One round: load, open the editor headless, let the host run a few ticks,
// close it, end the instance, unload. What the view showed.
Drawn showOnce()
{
    std::string error;
    std::unique_ptr<AAXPlugInLibrary> library = AAXPlugInLibrary::open(KLV_AAX_PLUGIN_PATH, error);
    EXPECT_TRUE(library) << error;
    if (!library)
        return {};
    Drawn drawn;
    {
        const AAXRecordedDescription description = recordDescription(library->getEffectDescriptions());
        EXPECT_EQ(description.effects.size(), 1u);
        if (description.effects.size() != 1)
            return {};
        const std::unique_ptr<AAXHostInstance> instance =
            AAXHostInstance::create(description.effects.front(), kStereo, error);
        EXPECT_TRUE(instance) << error;
        if (!instance)
            return {};
        AAXEditorUser user(*instance);
        user.open();
        user.runMainThread(5);
        if (AAX_IHeadlessView* view = user.view()) {
            drawn.width = int32_t(view->GetSize().horz);
            drawn.height = int32_t(view->GetSize().vert);
            for (int32_t y = 0; y < drawn.height; ++y)
                for (int32_t x = 0; x < drawn.width; ++x)
                    drawn.rgba.push_back(user.pixel(x, y));
        }
        user.close();
    }
    library.reset();
    EXPECT_EQ(dlopen(KLV_AAX_PLUGIN_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the bundle stayed loaded";
    return drawn;
}

// Light pixels (by their green) in rows top..bottom: in the preset bar's
// strip, its texts.
int lightPixels(const Drawn& drawn, int32_t top, int32_t bottom)
{
    int count = 0;
    for (int32_t y = top; y < bottom && y < drawn.height; ++y)
        for (int32_t x = 0; x < drawn.width; ++x)
            count += ((drawn.rgba[size_t(y) * size_t(drawn.width) + size_t(x)] >> 16) & 0xff) > 0xa0;
    return count;
}

TEST(AAXReload, EveryLoadDrawsTheEditorAsTheFirstDid)
{
    ScopedConfigHome home;
    const Drawn first = showOnce();
    ASSERT_EQ(first.width, 435);
    ASSERT_EQ(first.height, 346);
    ASSERT_GT(lightPixels(first, 0, 19), 200) << "no text in the preset bar's strip";
    for (int round = 2; round <= kRounds; ++round) {
        SCOPED_TRACE(round);
        const Drawn again = showOnce();
        EXPECT_EQ(again.width, first.width);
        EXPECT_EQ(again.height, first.height);
        EXPECT_TRUE(again.rgba == first.rgba) << "the editor draws otherwise than at the first load";
    }
}

}  // namespace
