// The preset bar's answers to its controls.
#include "KLVPresetBarEditor.h"

#include "KLVEngineView.h"
#include "KLVGlobalOptions.h"
#include "KLVHelpLinks.h"
#include "KLVMasterGraphicalEngine.h"
#include "KLVOptionMenu.h"
#include "KLVPresetManager.h"
#include "KLVSaveFileName.h"
#include "KLVTextEdit.h"
#include "KLVViewContainer.h"
#include "PresetBarControls.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string>

namespace {

// Turns each control's report into work on the preset manager, the engine or the panels.
// valueChanged picks the handler by tag, and handlers that select or load a preset end in refresh,
// which rewrites the name box and then sends the values to the engine. Fields of the preset
// manager are read and changed here under bankLock, and the lock is released before a dialog opens
// or refresh runs, since the display methods take it themselves. The views or the manager may go
// away while a dialog or pop-up is open, so those pointers are tested again afterwards.
constexpr int32_t kLastPreset = kNumPresets - 1;
constexpr double kZoomStep = 0.01;

struct SaveKind {
    const char* extensionText;
    const char* title;
    const char* filterName;
    const char* extension;
    const char* failure;
};
constexpr SaveKind kBankFiles{".klb", "Save bank", "KLV Bank", "klb", "save bank"};
constexpr SaveKind kPresetFiles{".klv", "Save preset", "KLV Preset", "klv", "save preset"};

}  // namespace

void KLVPresetBarEditor::valueChanged(int tag, double value)
{
    // The product editor's controls: a shown panel makes way.
    if (tag <= 8) {
        // Only a flag is set here, because idle runs the fade and picks the request up on its next
        // tick. With no panel shown idle returns early, so the flag would just stay set.
        if (panelActive)
            fadeRequest = true;
        return;
    }
    switch (tag) {
    case kTagPresetName:
        if (value > 0.5)
            beginRename();
        else
            popupPresetMenu();
        break;
    case kTagNameEditor:
        // Only the end of a rename that the bar started.
        if (nameEditing) {
            // Cleared before the commit, so that a further end report arriving while the editor is
            // being closed finds no rename running and is dropped instead of committing twice.
            nameEditing = false;
            commitPresetNameEdit();
            updatePresetNameDisplay();
        }
        break;
    case kTagPresetNudge:
        nudgePreset(value);
        break;
    case kTagLoadBank:
        loadFile(true);
        break;
    case kTagSaveBank:
        saveBankAs();
        break;
    case kTagLoadPreset:
        loadFile(false);
        break;
    case kTagSavePreset:
        savePresetAs();
        break;
    case kTagPresetMenu:
        choosePreset();
        break;
    case kTagStoreMemoA:
    case kTagStoreMemoB:
        if (presetManager)
            tag == kTagStoreMemoA ? presetManager->storeMemoA() : presetManager->storeMemoB();
        break;
    case kTagRecallMemoA:
    case kTagRecallMemoB:
        if (presetManager)
            tag == kTagRecallMemoA ? presetManager->recallMemoA() : presetManager->recallMemoB();
        refresh();
        break;
    case kTagCompare:
        if (presetManager) {
            presetManager->compareWithStored();
            pushPresetToEngine();
            updatePresetNameDisplay();
        }
        break;
    case kTagOpenManual:
        if (presetManager)
            openOperationManual();
        break;
    case kTagHints: {
        // The switch reports 0 or 1.
        const int32_t hints = value >= 0.5 ? 1 : 0;
        if (presetManager)
            gOptionHints = hints;
        setHintsEnabled(hints != 0);
        break;
    }
    case kTagFactoryReset:
        if (presetManager) {
            presetManager->loadFactoryBank();
            refresh();
        }
        break;
    case kTagZoomButton:
    case kTagManageButton:
    case kTagMemoButton:
    case kTagHelpButton:
        togglePanel(tag);
        break;
    case kTagZoomUp:
        applyZoom(std::min(zoom + kZoomStep, kZoomFactorMax));
        break;
    case kTagZoomScale:
        if (!zoomScaleControl)
            break;
        if (zoomScaleControl->zoomRequest)
            applyZoom(zoomScaleControl->zoomFactor);
        else
            popupZoomMenu();
        break;
    case kTagZoomMenu:
        chooseZoomSize();
        break;
    case kTagZoomDown:
        applyZoom(std::max(zoom - kZoomStep, kZoomFactorMin));
        break;
    default:
        break;
    }
}

void KLVPresetBarEditor::refresh()
{
    updatePresetNameDisplay();
    pushPresetToEngine();
}

void KLVPresetBarEditor::beginRename()
{
    if (!barContainer || !nameEditor || !nameControl || nameEditing)
        return;
    // The editor goes into the bar before its twin is asked for, and the name box leaves first
    // because both share one rectangle. Without a twin no edit could start or end, so the swap is
    // undone and nameEditing stays false.
    barContainer->removeView(nameControl);
    barContainer->addView(nameEditor);
    auto* twin = nameEditor->textTwin();
    if (!twin) {
        barContainer->removeView(nameEditor);
        barContainer->addView(nameControl);
        return;
    }
    // Set first: when no popup can open, the end is reported from inside
    // startEditing.
    nameEditing = true;
    twin->startEditing();
}

void KLVPresetBarEditor::commitPresetNameEdit()
{
    if (!barContainer || !nameEditor || !nameControl)
        return;
    if (auto* twin = nameEditor->textTwin())
        twin->endEditing();
    barContainer->removeView(nameEditor);
    barContainer->addView(nameControl);
    // A cancelled edit leaves the name as it was.
    if (presetManager && !nameEditor->editCancelled)
        presetManager->renameCurrentPreset(nameEditor->text);
}

void KLVPresetBarEditor::popupPresetMenu()
{
    if (!barContainer || !presetMenu || !nameControl)
        return;
    updatePresetMenu();
    popupFromBar(presetMenu);
}

// The menu is in the bar only while its pop-up is shown. The choice reaches
// the bar as the menu's tag while the pop-up is still open; a dismissal
// sends nothing. The editor may have closed meanwhile, so the bar is looked
// at afresh.
void KLVPresetBarEditor::popupFromBar(KLVOptionMenu* const& menu)
{
    barContainer->addView(menu);
    if (KLVEngineOptionMenu* twin = menu->menuTwin())
        twin->popup();
    // menu refers to the editor's own pointer, so if forgetViews ran while the pop-up was open,
    // this test sees null; a pointer passed by value would still hold the old address. After a
    // dismissal this is the only removal, as takeChoice runs just for a choice.
    if (barContainer && menu)
        barContainer->removeView(menu);
}

// The entry chosen in a menu that has popped up from the bar, which it
// leaves.
int KLVPresetBarEditor::takeChoice(KLVOptionMenu* menu)
{
    const int index = menu->getCurrent();
    if (KLVEngineOptionMenu* twin = menu->menuTwin())
        twin->endPopup();
    if (barContainer)
        barContainer->removeView(menu);
    return index;
}

void KLVPresetBarEditor::choosePreset()
{
    if (barContainer && presetMenu && nameControl) {
        const int index = takeChoice(presetMenu);
        if (presetManager)
            presetManager->selectPreset(index);
    }
    refresh();
}

void KLVPresetBarEditor::popupZoomMenu()
{
    if (barContainer && zoomMenu)
        popupFromBar(zoomMenu);
}

void KLVPresetBarEditor::chooseZoomSize()
{
    if (!zoomMenu)
        return;
    // The choice is read before the menu is set back to its resting entry. takeChoice then reports
    // that entry, so its result is not used.
    const int index = zoomMenu->getCurrent();
    zoomMenu->setCurrent(kZoomMenuRestingEntry);
    takeChoice(zoomMenu);
    // With the first size entry chosen, index equals kFirstZoomSizeEntry and size is 0, the first
    // row of kZoomSizes. An entry above it gives a negative size; that, or a size past the table,
    // selects the default zoom.
    const int size = index - kFirstZoomSizeEntry;
    applyZoom(size >= 0 && size < int(std::size(kZoomSizes)) ? kZoomSizes[size].factor : kZoomFactorDefault);
}

void KLVPresetBarEditor::nudgePreset(double value)
{
    // Exactly 0.5 is the neutral value and does nothing, not even a refresh.
    const float v = float(value);
    if (v == 0.5f)
        return;
    if (presetManager) {
        // The lock covers both reading the current index and selecting its neighbour, so no other
        // holder of the lock can change it in between. The ends do not wrap: at 0 a step back
        // selects 0 again.
        std::lock_guard lock(presetManager->bankLock());
        const int64_t current = presetManager->currentPreset;
        presetManager->selectPreset(v > 0.5f ? std::min<int64_t>(current + 1, kLastPreset)
                                             : std::max<int64_t>(current - 1, 0));
    }
    refresh();
}

void KLVPresetBarEditor::loadFile(bool bank)
{
    if (!presetManager)
        return;
    char folder[kPathBufferSize];
    {
        std::lock_guard lock(presetManager->bankLock());
        std::memcpy(folder, presetManager->folder, sizeof folder);
    }
    char path[kDialogPathSize] = {};
    const bool chosen = bank ? openFileDialog("Load bank", folder, "KLV Bank", "klb", path)
                             : openFileDialog("Load preset", folder, "KLV Preset", "klv", path);
    KLVFileResult loaded{true, {}};  // a cancel is no failure
    if (chosen && presetManager)
        loaded = bank ? presetManager->loadBankFile(path, false) : presetManager->loadPresetFile(path, false);
    refresh();
    if (!loaded)
        reportFileFailure(bank ? "load bank" : "load preset", path, loaded);
}

void KLVPresetBarEditor::saveBankAs()
{
    saveFileAs(true);
}

void KLVPresetBarEditor::savePresetAs()
{
    saveFileAs(false);
}

void KLVPresetBarEditor::saveFileAs(bool bank)
{
    if (!presetManager)
        return;
    const SaveKind& kind = bank ? kBankFiles : kPresetFiles;
    char folder[kPathBufferSize];
    char name[kPathBufferSize];
    {
        std::lock_guard lock(presetManager->bankLock());
        char* lastName = bank ? presetManager->bankFileName : presetManager->presetFileName;
        // The stored name keeps the proposed form, even if the dialog is
        // cancelled; a name that cannot take the extension is not proposed.
        if (!giveSingleExtension(lastName, kPathBufferSize, kind.extensionText))
            return;
        std::memcpy(folder, presetManager->folder, sizeof folder);
        std::memcpy(name, lastName, sizeof name);
    }
    char path[kDialogPathSize] = {};
    if (!saveFileDialog(kind.title, folder, name, kind.filterName, kind.extension, path))
        return;
    if (!presetManager)
        return;
    // A path that cannot take the extension is refused, not cut.
    KLVFileResult saved{false, "The name is too long"};
    if (giveSingleExtension(path, sizeof path, kind.extensionText))
        saved = bank ? presetManager->saveBankFile(path) : presetManager->savePresetFile(path);
    if (!saved)
        reportFileFailure(kind.failure, path, saved);
}

// Last of its action: the editor may have closed by the time the alert is
// dismissed.
void KLVPresetBarEditor::reportFileFailure(const char* what, const char* path, const KLVFileResult& result)
{
    const std::string message = std::string("Could not ") + what + " file:\n\"" + path + "\"";
    showAlert(message.c_str(), result.reason.c_str());
}

void KLVPresetBarEditor::togglePanel(int tag)
{
    struct Panel {
        PresetBarMenuButton* button;
        KLVViewContainer* container;
        bool* shown;
    };
    const Panel panel = tag == kTagZoomButton     ? Panel{zoomButton, zoomPanel, &zoomPanelOpen}
                        : tag == kTagManageButton ? Panel{manageButton, managePanel, &managePanelOpen}
                        : tag == kTagMemoButton   ? Panel{memoButton, memoPanel, &memoPanelOpen}
                                                  : Panel{helpButton, helpPanel, &helpPanelOpen};
    if (tag == kTagZoomButton) {
        if (!zoomButton)
            return;
        // A wheel turn or a reset on the percentage.
        if (zoomButton->zoomRequest) {
            applyZoom(zoomButton->zoomFactor);
            return;
        }
    }
    // A second click lets the shown panel fade.
    if (*panel.shown) {
        startFade();
        return;
    }
    // This comes first because it also clears the hold count and switches all four menu buttons
    // off; run later, it would undo the lines below.
    closePanels();
    if (panel.button) {
        panel.button->setValue(1.0);
        panel.button->setDirty();
    }
    if (!panel.container || !engine)
        return;
    engine->addView(panel.container);
    *panel.shown = true;
    panelActive = true;
    holdCountdown = kHoldTicks;
    // A knob turned while the last panel was shown must not fade this one.
    fadeRequest = false;
    // closePanels leaves the alpha where the last fade ended, so without this a panel opened after
    // a fade would stay invisible.
    setPanelsAlpha(1.0);
}

void KLVPresetBarEditor::applyZoom(double factor)
{
    setZoom(factor);
    // A zoom the editor could not take leaves the bank and the option as
    // they were, and the controls show the zoom in force again.
    if (zoom != factor) {
        showZoomTexts();
        return;
    }
    if (!presetManager)
        return;
    const int32_t percent = int32_t(std::clamp(zoom * 100.0 + 0.5, double(kMinZoomPercent), double(kMaxZoomPercent)));
    {
        std::lock_guard lock(presetManager->bankLock());
        presetManager->zoomPercent = percent;
    }
    gOptionZoomPercent = percent;
    writeZoomOption(percent);
    showZoomTexts();
}
