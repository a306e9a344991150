// The preset bar in step with the instance: the name and menu displays, the
// current preset sent to the parameter side, the messages from there, the
// zoom of the bank, and the fade of a shown panel.
#include "KLVPresetBarEditor.h"

#include "KLVGlobalOptions.h"
#include "KLVMasterGraphicalEngine.h"
#include "KLVOptionMenu.h"
#include "KLVParameterTable.h"
#include "KLVPresetManager.h"
#include "KLVTextEdit.h"
#include "KLVViewContainer.h"
#include "PresetBarControls.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

constexpr const char* kEditedMark = "  [EDIT]";
constexpr int32_t kLeftButtonBit = kKLVLeftButton;

// The preset's name as the bank holds it, ended within its 24 bytes.
void copyPresetName(char (&name)[kPresetNameSize], const KLVPreset& preset)
{
    std::memcpy(name, preset.name, sizeof name);
    name[kPresetNameSize - 1] = '\0';
}

}  // namespace

void KLVPresetBarEditor::pushPresetToEngine()
{
    if (!engine)
        return;
    // One snapshot of the preset, then the engine without the lock.
    double values[kNumParameters] = {};
    bool stored[kNumParameters] = {};
    if (presetManager) {
        std::lock_guard lock(presetManager->bankLock());
        for (int i = 0; i < kNumParameters; ++i) {
            stored[i] = (getParameterFlags(i) & kParamStored) != 0;
            values[i] = presetManager->getParameter(i);
        }
    }
    engine->setParameterFromGUI(kParamIdBeginGroup, 1.0);
    for (int i = 0; i < kNumParameters; ++i) {
        if (stored[i])
            engine->setParameterFromGUI(i, values[i]);
    }
    engine->setParameterFromGUI(kParamIdEndGroup, 1.0);
}

void KLVPresetBarEditor::updatePresetNameDisplay()
{
    if (!nameControl)
        return;
    int64_t index = 0;
    char name[kPresetNameSize] = "Current";
    bool edited = false;
    if (presetManager) {
        std::lock_guard lock(presetManager->bankLock());
        index = presetManager->currentPreset;
        copyPresetName(name, presetManager->workingBank[std::size_t(index)]);
        edited = presetManager->editedFlags[index] != 0;
    }
    std::snprintf(nameControl->numberText, sizeof nameControl->numberText, "%02d: ", int(index));
    // A name of 23 bytes and the mark fit the box's 31.
    std::snprintf(nameControl->nameText, sizeof nameControl->nameText, "%s%s", name, edited ? kEditedMark : "");
    nameControl->edited = edited;
    nameControl->setDirty();
    // The editor gets the bare name: a rename without changes must not make
    // the mark part of it.
    if (nameEditor)
        nameEditor->setText(name);
}

void KLVPresetBarEditor::updatePresetMenu()
{
    if (!presetMenu)
        return;
    int64_t current = 0;
    char titles[kNumPresets][kPresetNameSize + 16];
    {
        std::unique_lock<KLVPresetManager::BankLock> lock;
        if (presetManager)
            lock = std::unique_lock(presetManager->bankLock());
        for (int i = 0; i < kNumPresets; ++i) {
            char name[kPresetNameSize] = "Init";
            bool edited = false;
            if (presetManager) {
                copyPresetName(name, presetManager->workingBank[std::size_t(i)]);
                edited = presetManager->editedFlags[i] != 0;
            }
            std::snprintf(titles[i], sizeof titles[i], "%02d:\t%s%s", i, name, edited ? kEditedMark : "");
        }
        if (presetManager)
            current = presetManager->currentPreset;
    }
    for (int i = 0; i < kNumPresets; ++i)
        presetMenu->setEntryTitle(titles[i], i);
    presetMenu->setCurrent(int(current));
}

void KLVPresetBarEditor::parameterChanged(int index, double value)
{
    switch (index) {
    case kParamIdHints:
        if (hintControl) {
            hintControl->setValue(value);
            hintControl->setDirty();
        }
        setHintsEnabled(value > 0.5);
        break;
    case kParamIdZoom:
        updateZoomFromSettings();
        break;
    case kParamIdRefresh:
        showInstanceState();
        break;
    default:
        // The preset manager has already recomputed the edited mark.
        if (index >= 0 && index < kNumParameters)
            updatePresetNameDisplay();
        break;
    }
}

void KLVPresetBarEditor::showInstanceState()
{
    updatePresetNameDisplay();
    updatePresetMenu();
    if (hintControl) {
        hintControl->setValue(double(gOptionHints));
        hintControl->setDirty();
    }
    updateZoomFromSettings();
}

void KLVPresetBarEditor::updateZoomFromSettings()
{
    if (!presetManager)
        return;
    int32_t percent;
    {
        std::lock_guard lock(presetManager->bankLock());
        percent = presetManager->zoomPercent;
    }
    // 0 and 1 stand for 100 %. A bank or a chunk may carry any percent; the
    // editor takes it within the range its own controls offer.
    double factor = percent / 100.0;
    if (!(factor > 0.01))
        factor = kZoomFactorDefault;
    factor = std::clamp(factor, kZoomFactorMin, kZoomFactorMax);
    // Without a frame the zoom stays as it is, and the next open applies it.
    if (factor != zoom)
        setZoom(factor);
    // The bank keeps the percent that is applied, unless a newer one has
    // arrived meanwhile.
    const int32_t applied = int32_t(factor * 100.0 + 0.5);
    if (applied != percent) {
        std::lock_guard lock(presetManager->bankLock());
        if (presetManager->zoomPercent == percent)
            presetManager->zoomPercent = applied;
    }
    showZoomTexts();
}

void KLVPresetBarEditor::showZoomTexts()
{
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", int(zoom * 100.0 + 0.5));
    for (PresetBarScaleMenuButton* control : {static_cast<PresetBarScaleMenuButton*>(zoomButton),
                                              static_cast<PresetBarScaleMenuButton*>(zoomScaleControl)}) {
        if (control) {
            control->zoomFactor = zoom;
            control->setText(text);
            control->setDirty();
        }
    }
}

void KLVPresetBarEditor::startFade()
{
    fadeStepsLeft = kFadeTicks;
    fadeStep = 1.0 / kFadeTicks;
    fadeAlpha = 1.0;
    setPanelsAlpha(1.0);
}

void KLVPresetBarEditor::setPanelsAlpha(double alpha)
{
    for (KLVViewContainer* panel : {zoomPanel, managePanel, memoPanel, helpPanel}) {
        if (panel)
            panel->setAlphaValue(float(alpha));
    }
}

// The bar and the panel strip below it, in the coordinates of the product
// editor's area (the bar lies above its top).
bool KLVPresetBarEditor::pointerOverStrips() const
{
    const double x = mouseLocation.x;
    const double y = mouseLocation.y;
    return x >= 0 && x < barWidth && y >= -kBarHeight && y < kBarHeight;
}

// One tick of the editor's idle timer. The panel holds while the pointer is
// over the strips; kHoldTicks after it has left them, or at once on a press
// below them, a knob change or a second click on the panel's button, it
// fades over kFadeTicks ticks and is taken out. A press held below the
// strips restarts the fade at every tick, so the panel stays at its first
// fade step until the button is let go; so does the countdown's end.
void KLVPresetBarEditor::idle()
{
    if (!panelActive || !engine)
        return;
    engine->getMouseLocation(mouseLocation);
    const int32_t buttons = engine->getMouseButtons();
    if ((buttons & kLeftButtonBit) && mouseLocation.y > kBarHeight)
        startFade();
    // A knob change does not restart a fade that runs.
    if (fadeRequest) {
        fadeRequest = false;
        if (fadeStepsLeft <= 0)
            startFade();
    }
    if (holdCountdown > 0) {
        if (pointerOverStrips()) {
            holdCountdown = kHoldTicks;
            setPanelsAlpha(1.0);
        }
        if (holdCountdown <= 1)
            startFade();
        --holdCountdown;
    }
    if (fadeStepsLeft > 0) {
        fadeAlpha = std::max(0.0, fadeAlpha - fadeStep);
        setPanelsAlpha(fadeAlpha);
        if (fadeAlpha < 0.5)
            releaseMenuButtons();
        if (fadeStepsLeft < 2 || fadeAlpha <= 0)
            closePanels();
        else
            --fadeStepsLeft;
    }
}
