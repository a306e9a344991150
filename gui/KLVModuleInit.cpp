#include "KLVModuleInit.h"

#include "KLVEngineModule.h"
#include "KLVGlobalOptions.h"
#include "KLVGuiGlobals.h"
#include "KLVResource.h"

#include <cstdlib>

namespace {

// The module's references, given back when the bundle is unloaded: a host
// that loads and unloads the bundle many times must not lose them each time.
void releaseSharedFonts()
{
    for (KLVFont** font : {&gFontArial12, &gFontArial11, &gFontArial10, &gFontArial14}) {
        if (*font)
            (*font)->forget();
        *font = nullptr;
    }
}

}  // namespace

void moduleInit()
{
    gFontArial12 = createFont("Arial", 0, 12);
    gFontArial11 = createFont("Arial", 0, 11);
    gFontArial10 = createFont("Arial", 0, 10);
    std::atexit(releaseSharedFonts);

    createGlobalMutex();

    gOptionHints = readHintsOption();
    gOptionZoomPercent = readZoomOption();

    gColorIcon = {0x7f, 0x7f, 0x7c, 0xc8};
    gColorIconPressed = {0xc8, 0xc8, 0xc8, 0xc8};
    gColorStoreHover = {0xcd, 0x8a, 0x8a, 0xff};
    gColorRecallHover = {0x7f, 0xc5, 0x79, 0xff};
    gColorArrowHover = {0xbb, 0xbb, 0xb8, 0xff};
    gColorLabelText = {0xb8, 0xb8, 0xb8, 0xff};
    gColorLabelHover = {0xdb, 0xdb, 0xdb, 0xff};
    gColorLabelPressed = {0xfa, 0xfa, 0xfa, 0xff};
    gColorLabelGlow = {0xd0, 0xe0, 0xee, 0x1e};
    gFontArial14 = createFont("Arial", 0, 14);
    gColorNameText = {0x00, 0x00, 0x00, 0xff};
    gColorNameEdited = {0x64, 0x3c, 0x3c, 0xff};

    gFrameBackgroundColor = {0x1e, 0x1e, 0x1e, 0xff};

    moduleInitBuildSteps();
}
