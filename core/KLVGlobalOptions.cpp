/*
 * Keeps the shared hints, zoom and global values in the host's user defaults and turns them back
 * into usable settings. All writing goes through writeOption, and both directions build the key
 * with optionKey, so a reading finds what was written. The readers return their result and leave
 * gOptionHints and gOptionZoomPercent untouched.
 */
#include "KLVGlobalOptions.h"

#include "KLVParameterTable.h"

#include "NSUserDefaults.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

int32_t gOptionHints = 1;
int32_t gOptionZoomPercent = kDefaultZoomPercent;

namespace {

constexpr double kZoomScale = 0.001;  // the percent in thousandths, inside 0..1

void writeOption(int option, double value)
{
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    defaults->setDouble(value, optionKey(option));
    defaults->synchronize();
}

}  // namespace

std::string optionKey(int option)
{
    char key[32];
    std::snprintf(key, sizeof key, "KLV Tessarune: %d", option);
    return key;
}

void writeHintsOption(int32_t hints)
{
    writeOption(kParamIdHints, hints >= 1 ? 1.0 : -1.0);
}

void writeZoomOption(int32_t percent)
{
    writeOption(kParamIdZoom, percent * kZoomScale);
}

int32_t readHintsOption()
{
    // A missing key reads as 0.0, which means on.
    const double v = NSUserDefaults::standardUserDefaults()->doubleForKey(optionKey(kParamIdHints)).value_or(0.0);
    // A NaN would fail both range tests below and reach the integer cast, which is undefined for
    // it.
    if (!std::isfinite(v))
        return 1;
    if (v == -1.0)
        return 0;
    if (v <= 0.0 || v > 1.0)
        return 1;
    // Only values above 0 and up to 1 arrive here: 1.0 gives 1, a fraction such as 0.5 gives 0.
    return static_cast<int32_t>(v);
}

int32_t readZoomOption()
{
    const auto v = NSUserDefaults::standardUserDefaults()->doubleForKey(optionKey(kParamIdZoom));
    if (!v || !std::isfinite(*v))
        return kDefaultZoomPercent;
    // Rounding undoes the inexact decimal scaling: 125 is stored as about 0.125 and must come back
    // as 125, where truncation could give 124.
    const double percent = std::round(*v / kZoomScale);
    if (percent < kMinZoomPercent || percent > kMaxZoomPercent)
        return kDefaultZoomPercent;
    return static_cast<int32_t>(percent);
}

void writeGlobalValue(int key, double value)
{
    const double clamped = std::clamp(value, 0.0, 1.0);
    writeOption(key, clamped == 0.0 ? -1.0 : clamped);
}

bool readGlobalValue(int key, double* value)
{
    const double stored = NSUserDefaults::standardUserDefaults()->doubleForKey(optionKey(key)).value_or(0.0);
    if (stored == -1.0) {
        if (value)
            *value = 0.0;
        return false;
    }
    if (stored > 0.0 && stored <= 1.0) {
        if (value)
            *value = stored;
        return true;
    }
    return false;
}
