// The shared globals live apart from the start-up that sets them, so that
// code which only reads them does not pull the start-up into a program.
#include "KLVGuiGlobals.h"

KLVFont* gFontArial12 = nullptr;
KLVFont* gFontArial11 = nullptr;
KLVFont* gFontArial10 = nullptr;
KLVFont* gFontArial14 = nullptr;

KLVColor gColorIcon;
KLVColor gColorIconPressed;
KLVColor gColorStoreHover;
KLVColor gColorRecallHover;
KLVColor gColorArrowHover;
KLVColor gColorLabelText;
KLVColor gColorLabelHover;
KLVColor gColorLabelPressed;
KLVColor gColorLabelGlow;
KLVColor gColorNameText;
KLVColor gColorNameEdited;
KLVColor gFrameBackgroundColor;

int32_t gKnobMode = 0;
