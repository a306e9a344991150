#include "KLV_AAX_EditorWrapper.h"

#include "AAX_IViewContainer.h"
#include "CButtonState.h"
#include "KLVAAXParameterTables.h"
#include "KLVTypeConversion.h"
#include "KLV_AAX_ControllerWrapper.h"
#include "KLV_TsRn_0x010900_KLV_AAXWrapper_GUI.h"

namespace {

// The toolkit's bits name the keys of the Mac keyboard the editor was drawn
// for: kControl is its Command key (Control on this machine), kApple its
// Control key. The Shift key and the left button are not passed on.
struct ModifierBit {
    int32_t toolkit;
    uint32_t host;
};
constexpr ModifierBit kModifierBits[] = {
    {VSTGUI::kControl, kAAXModifierCommand},
    {VSTGUI::kApple, kAAXModifierControl},
    {VSTGUI::kAlt, kAAXModifierOption},
    {VSTGUI::kRButton, kAAXModifierSecondaryButton},
};

}  // namespace

KLV_AAX_EditorWrapper::KLV_AAX_EditorWrapper() : KLVVSTGUIEditorWrapperV4_PresetBar(nullptr, nullptr) {}

void KLV_AAX_EditorWrapper::setParameterFromGUI(int32_t index, double value)
{
    if (masterController)
        masterController->setParameterFromGUI(index, value);
}

void KLV_AAX_EditorWrapper::resizeEditor(int32_t width, int32_t height)
{
    KLVVSTGUIEditorWrapperV4_PresetBar::resizeEditor(width, height);
    hostRect = Veltrane::toKLVRect(editorRect);
    if (AAX_IViewContainer* container = aaxGUI ? aaxGUI->viewContainer() : nullptr) {
        AAX_Point size;
        size.horz = float(hostRect.right - hostRect.left);
        size.vert = float(hostRect.bottom - hostRect.top);
        container->SetViewSize(size);
    }
}

uint32_t KLV_AAX_EditorWrapper::hostModifiers(int32_t buttons)
{
    uint32_t modifiers = 0;
    for (const ModifierBit& bit : kModifierBits)
        if (buttons & bit.toolkit)
            modifiers |= bit.host;
    return modifiers;
}

void KLV_AAX_EditorWrapper::reportParameterMouseDown(int32_t tag, const int32_t& buttons)
{
    if (tag < 0 || tag >= kNumParameterSlots || !(getParameterFlags(tag) & kParamAutomatable))
        return;
    AAX_IViewContainer* container = aaxGUI ? aaxGUI->viewContainer() : nullptr;
    if (!container || !gParameterIds[tag])
        return;
    // The control takes the press whatever the host makes of it.
    container->HandleParameterMouseDown(gParameterIds[tag], hostModifiers(buttons));
}
