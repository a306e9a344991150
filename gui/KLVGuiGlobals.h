// What every editor of a loaded bundle shares: the fonts, the preset bar's
// palette, the frame colour and the knob mode, all set by moduleInit. The
// hints and zoom options are in KLVGlobalOptions.h.
#pragma once

#include "KLVGraphicsTypes.h"

class KLVFont;

// The module holds one reference to each until the bundle is unloaded.
extern KLVFont* gFontArial12;  // default of every text label and text edit
extern KLVFont* gFontArial11;  // the product editor's value labels
extern KLVFont* gFontArial10;  // the preset-bar controls and the name box
extern KLVFont* gFontArial14;  // the zoom panel's "-" and "+"

extern KLVColor gColorIcon;
extern KLVColor gColorIconPressed;
extern KLVColor gColorStoreHover;
extern KLVColor gColorRecallHover;
extern KLVColor gColorArrowHover;
extern KLVColor gColorLabelText;
extern KLVColor gColorLabelHover;
extern KLVColor gColorLabelPressed;
extern KLVColor gColorLabelGlow;
extern KLVColor gColorNameText;
extern KLVColor gColorNameEdited;
extern KLVColor gFrameBackgroundColor;

// 0 drags knobs linearly, any other value by angle.
extern int32_t gKnobMode;
