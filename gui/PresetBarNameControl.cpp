#include "PresetBarNameControl.h"

#include "KLVDrawContext.h"
#include "KLVEngineView.h"
#include "KLVGuiGlobals.h"

namespace {

constexpr KLVColor kNameBoxFill{0xd0, 0xe0, 0xee, 0xff};
// The drawing context's own starting frame colour, set here so that the
// outline does not depend on what the control drawn before it left behind.
constexpr KLVColor kNameBoxOutline{0x00, 0x00, 0x00, 0xff};

// The presses that ask for renaming rather than for the preset menu.
constexpr int32_t kRenameButtons = kKLVDoubleClick | kKLVOption | kKLVCommand | kKLVRightButton | kKLVControl;

}  // namespace

PresetBarNameControl::PresetBarNameControl(const KLVRect& rect, int32_t tag)
    : KLVCustomControl(rect, tag),
      numberRect{rect.left + 2, rect.top, rect.right - 2, rect.bottom},
      nameRect{rect.left + 16, rect.top, rect.right - 16, rect.bottom}
{
}

void PresetBarNameControl::draw(KLVDrawContext* context)
{
    if (!context)
        return;
    context->setFillColor(kNameBoxFill);
    context->setFrameColor(kNameBoxOutline);
    context->drawRect(rect, kKLVDrawFilledAndStroked);
    context->setFontColor(edited ? gColorNameEdited : gColorNameText);
    context->setFont(gFontArial10);
    context->drawString(numberText, numberRect, kKLVAlignLeft);
    context->drawString(nameText, nameRect, kKLVAlignCentre);
}

int32_t PresetBarNameControl::onMouseDown(KLVPoint&, int32_t& buttons)
{
    if (buttons & kRenameButtons)
        value = 1.0;
    else if (buttons & kKLVLeftButton)
        value = 0.0;
    else
        return kKLVMouseHandled;
    if (engineView)
        engineView->valueChanged();
    return kKLVMouseHandled;
}
