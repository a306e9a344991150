// The box with the preset number and name. The bar writes the texts and the
// edited mark; a press asks the bar for the preset menu (0: a plain left
// click) or for renaming (1: a right click, a double click, or a click with
// the primary modifier, Option or Control).
#pragma once

#include "KLVCustomControl.h"

inline constexpr int32_t kNameNumberTextSize = 8;
inline constexpr int32_t kNameTextSize = 32;

class PresetBarNameControl : public KLVCustomControl {
public:
    PresetBarNameControl(const KLVRect& rect, int32_t tag);

    // Drawn at each redraw of the bar, without asking for the next.
    void draw(KLVDrawContext* context) override;
    int32_t onMouseDown(KLVPoint& where, int32_t& buttons) override;

    char numberText[kNameNumberTextSize] = {};
    char nameText[kNameTextSize] = "Default";
    bool edited = false;  // the text is drawn in the edited colour
    KLVRect numberRect;   // the number, aligned left
    KLVRect nameRect;     // the name, centred
};
