/*
 * Loads copies of a test module as shared libraries and checks the global variables that its
 * start-up set, looked up by symbol name. Each case runs in a fixed order: open a configuration
 * scope, store or leave out an option, load a copy, read its globals. An option stored after the
 * load could not reach that copy's start-up, so a new value needs a new copy.
 */
#include "KLVGlobalOptions.h"
#include "KLVGraphicsTypes.h"
#include "KLVParameterTable.h"
#include "KLVResource.h"
#include "NSUserDefaults.h"
#include "ScopedConfigHome.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <filesystem>
#include <optional>

namespace {

// Loads a fresh copy of the test module, as a host loads a bundle: its
// start-up runs at load with the user defaults of that moment. The copies
// stay loaded, like bundles a host keeps.
class ModuleStartup : public ::testing::Test {
protected:
    void* loadModule()
    {
        // Shared by all tests in the process, so each copy gets a file of its own, such as
        // module-1.so and then module-2.so. Opening a file that is already loaded would return the
        // old handle without running the start-up again.
        static int copies = 0;
        const auto copy = std::filesystem::path(home.path()) / ("module-" + std::to_string(++copies) + ".so");
        std::filesystem::copy_file(KLV_TEST_MODULE_PATH, copy);
        void* module = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(module, nullptr) << dlerror();
        return module;
    }

    template <typename T>
    T& global(void* module, const char* name)
    {
        // The cast from void* checks nothing, so T has to be the exact type the module declares;
        // for a font global it is KLVFont*, a pointer held in the variable.
        void* symbol = dlsym(module, name);
        EXPECT_NE(symbol, nullptr) << name;
        return *static_cast<T*>(symbol);
    }

    void store(int option, std::optional<double> value)
    {
        // An empty optional writes no key, which is how a case tests the missing option.
        if (value)
            NSUserDefaults::standardUserDefaults()->setDouble(*value, optionKey(option));
    }

    ScopedConfigHome home;
};

TEST_F(ModuleStartup, HintsOptionFromTheUserDefaults)
{
    struct HintsCase {
        std::optional<double> stored;
        int32_t hints;
    };
    const HintsCase cases[] = {{std::nullopt, 1}, {1.0, 1}, {-1.0, 0}, {0.5, 0}, {7.0, 1}, {NAN, 1}};
    for (const HintsCase& c : cases) {
        ScopedConfigHome defaults;
        store(kParamIdHints, c.stored);
        void* module = loadModule();
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(global<int32_t>(module, "gOptionHints"), c.hints) << (c.stored ? *c.stored : -999);
    }
}

TEST_F(ModuleStartup, ZoomOptionFromTheUserDefaults)
{
    struct ZoomCase {
        const char* what;
        std::optional<double> stored;
        int32_t percent;
    };
    // The stored value is a fraction, so 5.0 means 500 %. A value out of range falls back to 100
    // and is not limited to the nearest bound: 0.05 gives 100, not 70.
    const ZoomCase cases[] = {
        {"missing", std::nullopt, 100}, {"far above 400 %", 5.0, 100}, {"below 70 %", 0.05, 100},
        {"negative", -1.0, 100},        {"not a number", NAN, 100},     {"infinite", INFINITY, 100},
    };
    for (const ZoomCase& c : cases) {
        ScopedConfigHome defaults;
        store(kParamIdZoom, c.stored);
        void* module = loadModule();
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(global<int32_t>(module, "gOptionZoomPercent"), c.percent) << c.what;
    }
    ScopedConfigHome defaults;
    // 150 differs from the fallback of 100, so this shows that a stored zoom is really read at
    // load.
    writeZoomOption(150);
    void* module = loadModule();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(global<int32_t>(module, "gOptionZoomPercent"), 150);
}

TEST_F(ModuleStartup, FontsPaletteFrameColourLockAndTheBuildStep)
{
    ScopedConfigHome defaults;
    void* module = loadModule();
    ASSERT_NE(module, nullptr);
    struct FontCase {
        const char* global;
        double size;
    };
    for (const FontCase& font : {FontCase{"gFontArial12", 12}, FontCase{"gFontArial11", 11},
                                 FontCase{"gFontArial10", 10}, FontCase{"gFontArial14", 14}}) {
        KLVFont* made = global<KLVFont*>(module, font.global);
        ASSERT_NE(made, nullptr) << font.global;
        EXPECT_STREQ(made->getName(), "Arial");
        EXPECT_EQ(made->getSize(), font.size);
    }
    const KLVColor frame = global<KLVColor>(module, "gFrameBackgroundColor");
    EXPECT_EQ(frame.red, 0x1e);
    EXPECT_EQ(frame.alpha, 0xff);
    const KLVColor glow = global<KLVColor>(module, "gColorLabelGlow");
    EXPECT_EQ(glow.blue, 0xee);
    EXPECT_EQ(glow.alpha, 0x1e);
    EXPECT_EQ(global<KLVColor>(module, "gColorNameEdited").red, 0x64);
    EXPECT_EQ(global<int32_t>(module, "gKnobMode"), 0);
    EXPECT_NE(global<void*>(module, "gGlobalLock"), nullptr);
    EXPECT_NE(global<void*>(module, "gGlobalLockTimer"), nullptr);
    EXPECT_FALSE(global<bool>(module, "gGlobalLockHeld"));
    // Each copy has its own counter, so loads by earlier tests do not add to it.
    EXPECT_EQ(global<int>(module, "gTestModuleBuildSteps"), 1);
    EXPECT_EQ(dlsym(module, "gParameterIds"), nullptr);  // the AAX build's tables are not in this one
}

}  // namespace
