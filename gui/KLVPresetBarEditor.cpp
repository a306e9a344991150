// The preset bar's construction and layout: the bar, its four drop-down
// panels and their controls.
#include "KLVPresetBarEditor.h"

#include "KLVEngineView.h"
#include "KLVGuiGlobals.h"
#include "KLVMasterGraphicalEngine.h"
#include "KLVOptionMenu.h"
#include "KLVParameterTable.h"
#include "KLVPreset.h"
#include "KLVTextEdit.h"
#include "KLVTextLabel.h"
#include "KLVViewContainer.h"
#include "PresetBarControls.h"

#include <utility>

namespace {

// Builds the views when a frame opens and keeps the member pointers through which the rest of the
// class reaches them. open creates the containers, has layoutControls fill layoutRects, runs one
// build method per container and ends with showInstanceState, which puts in the instance's real
// values. Only the bar enters the engine at once; a panel is added when its button opens it and
// removed by closePanels. The pop-up menus and the name editor are likewise built inside a
// container and taken out until needed. resize adapts what depends on the width, and forgetViews
// clears the pointers so that open can build again.
constexpr KLVColor kBarColor{0x1e, 0x1e, 0x1e, 0xff};
constexpr KLVColor kPanelColor{0x1e, 0x1e, 0x1e, 0xc8};
constexpr KLVColor kNameEditorFontColor{0x1e, 0x1e, 0x1e, 0xff};
constexpr KLVColor kNameEditorBackColor{0xd0, 0xe0, 0xee, 0xff};
constexpr KLVColor kMemoLabelColor{0xb8, 0xb8, 0xb8, 0xff};

constexpr int kCentred = kKLVAlignCentre;
constexpr int kNoFlags = -1;
constexpr int kEntryDisabled = 1;
constexpr int kEntrySeparator = 2;

// The constant places; the "?" button's follows the width.
constexpr KLVRect kFixedPlaces[kNumPresetBarPlaces] = {
    {4, 2, 32, 16},     // zoom percentage
    {340, 2, 360, 16},  // "A/B"
    {},                 // "?"
    {21, 2, 37, 16},    // "+"
    {4, 2, 20, 16},     // "-"
    {40, 2, 68, 16},    // zoom panel percentage
    {40, 17, 82, 18},   // GUI size menu
    {154, 2, 300, 16},  // name box and name editor
    {154, 16, 300, 17}, // preset menu
    {301, 2, 332, 16},  // previous/next
    {95, 2, 147, 16},   // "COMPARE"
    {68, 2, 122, 16},   // "Load Bank"
    {4, 2, 58, 16},     // "Save Bank"
    {202, 2, 260, 16},  // "Load Preset"
    {132, 2, 190, 16},  // "Save Preset"
    {40, 2, 88, 16},    // "MANAGE"
    {272, 2, 364, 16},  // "Reset All To Factory"
    {6, 2, 18, 16},     // store Memo A
    {55, 2, 67, 16},    // store Memo B
    {32, 2, 44, 16},    // recall Memo A
    {81, 2, 93, 16},    // recall Memo B
    {19, 2, 31, 16},    // label "A"
    {68, 2, 80, 16},    // label "B"
    {3, 2, 71, 16},     // "Open Manual"
    {81, 2, 155, 16},   // "Show Hints"
};

// The "?" button keeps 3 pixels to the right edge.
constexpr double kHelpButtonWidth = 18;
constexpr double kHelpButtonMargin = 3;

// Hands the control back with its own type, so the caller can store it in a typed member in the
// same statement. The container is used without a null test; open calls a build method only for a
// container that exists.
template <class Control>
Control* addWithTooltip(KLVViewContainer* container, Control* control, const char* tooltip)
{
    control->setTooltip(tooltip);
    container->addView(control);
    return control;
}

void setPanelColour(KLVViewContainer* panel)
{
    if (panel)
        panel->setBackgroundColor(kPanelColor);
}

}  // namespace

void KLVPresetBarEditor::open(int width, int /*height*/)
{
    // The bar of an open frame is built once: a second build would put a
    // second bar into the frame and a second set of entries into the menus.
    if (!engine || barContainer)
        return;
    barWidth = width;
    const double w = width;
    barContainer = createViewContainer({0, 0, w, double(kBarHeight)});
    if (barContainer) {
        barContainer->setBackgroundColor(kBarColor);
        engine->addView(barContainer);
    }
    // The four panels share this strip right below the bar, from kBarHeight to twice kBarHeight,
    // so showing one means closing the others. They are not added to the engine here; togglePanel
    // does that.
    const KLVRect panelRect{0, double(kBarHeight), w, double(2 * kBarHeight)};
    zoomPanel = createViewContainer(panelRect);
    setPanelColour(zoomPanel);
    zoomPanelOpen = false;
    managePanel = createViewContainer(panelRect);
    setPanelColour(managePanel);
    managePanelOpen = false;
    memoPanel = createViewContainer(panelRect);
    setPanelColour(memoPanel);
    memoPanelOpen = false;
    helpPanel = createViewContainer(panelRect);
    setPanelColour(helpPanel);
    helpPanelOpen = false;

    // Must run before the build methods, which take their rectangles from layoutRects.
    layoutControls(width);
    if (barContainer)
        buildBar();
    if (zoomPanel)
        buildZoomPanel();
    if (managePanel)
        buildManagePanel();
    if (memoPanel)
        buildMemoPanel();
    if (helpPanel)
        buildHelpPanel();

    // resize does nothing until this is set. The texts given during the build, such as "100%" and
    // the factory names in the preset menu, last until showInstanceState writes those of the
    // instance.
    isOpen = true;
    showInstanceState();
}

void KLVPresetBarEditor::buildBar()
{
    const KLVRect* at = layoutRects;
    // A plain click on the percentage opens the zoom panel, while a wheel turn or a reset comes
    // with zoomRequest set, and togglePanel then applies the button's zoomFactor and opens
    // nothing.
    zoomButton = addWithTooltip(barContainer,
                                new PresetBarScaleMenuButton(at[kPlaceZoomButton], kTagZoomButton, "100%", gFontArial10),
                                "Scroll this percentage up or down to change the GUIs zoom factor. Double click to "
                                "reset its state to the default size (100%)");
    manageButton = addWithTooltip(barContainer,
                                  new PresetBarMenuButton(at[kPlaceManageButton], kTagManageButton, "MANAGE", gFontArial10),
                                  "Click to open this menu which contains common preset management options");
    compareButton = addWithTooltip(barContainer,
                                   new PresetBarLabelButton(at[kPlaceCompare], kTagCompare, "COMPARE", gFontArial10),
                                   "Click to switch between the current parameter setup and the initial preset setting");
    nameControl = addWithTooltip(barContainer, new PresetBarNameControl(at[kPlacePresetName], kTagPresetName),
                                 "Click to see the pop-up menu of all the presets in the currently loaded bank / "
                                 "Right-Click to edit the current preset name");

    // The name editor takes the name box's place only while a rename runs.
    nameEditor = new KLVTextEdit(at[kPlacePresetName], kTagNameEditor, nullptr, kCentred);
    nameEditor->setFontColor(kNameEditorFontColor);
    nameEditor->setFont(gFontArial10);
    nameEditor->setBackColor(kNameEditorBackColor);
    barContainer->addView(nameEditor);
    nameEditor->setTooltip("Click to edit the current preset name");
    barContainer->removeView(nameEditor);

    // The menu keeps its entries in its twin, which the first add makes; it
    // is in the bar only while it pops up.
    presetMenu = addWithTooltip(barContainer, new KLVOptionMenu(at[kPlacePresetMenu], kTagPresetMenu),
                                "Click to see the pop-up menu of all the presets in the currently loaded bank");
    fillPresetMenu();
    barContainer->removeView(presetMenu);

    nudgeControl = addWithTooltip(barContainer, new PresetBarNudgeControl(at[kPlacePresetNudge], kTagPresetNudge),
                                  "Click the left/right arrow to switch the prev/next preset from the list");
    memoButton = addWithTooltip(barContainer,
                                new PresetBarMenuButton(at[kPlaceMemoButton], kTagMemoButton, "A/B", gFontArial10),
                                "Click to open a menu with MEMO A and MEMO B actions");
    helpButton = addWithTooltip(barContainer,
                                new PresetBarMenuButton(at[kPlaceHelpButton], kTagHelpButton, "?", gFontArial11),
                                "Click to open a menu with basic help options");
}

void KLVPresetBarEditor::buildZoomPanel()
{
    const KLVRect* at = layoutRects;
    zoomDownButton = addWithTooltip(zoomPanel, new PresetBarLabelButton(at[kPlaceZoomDown], kTagZoomDown, "-", gFontArial14),
                                    "Click to decrease size");
    zoomUpButton = addWithTooltip(zoomPanel, new PresetBarLabelButton(at[kPlaceZoomUp], kTagZoomUp, "+", gFontArial14),
                                  "Click to increase size");
    zoomScaleControl = addWithTooltip(zoomPanel,
                                      new PresetScaleControl(at[kPlaceZoomScale], kTagZoomScale, "100%", gFontArial10),
                                      "Click to see a popup menu with a few predefined zoom factors");
    // Built inside the zoom panel, but popupZoomMenu later adds it to the bar, so from then on its
    // place counts from the bar's corner.
    zoomMenu = addWithTooltip(zoomPanel, new KLVOptionMenu(at[kPlaceZoomMenu], kTagZoomMenu),
                              "Click to see a popup menu with a few predefined zoom factors");
    zoomMenu->addEntry("GUI size", 0, kEntryDisabled);
    zoomMenu->addEntry("___________", kZoomMenuRestingEntry, kEntrySeparator);
    // chooseZoomSize turns these numbers back into rows of kZoomSizes by subtracting
    // kFirstZoomSizeEntry, so the entries must follow the table's order without gaps.
    int index = kFirstZoomSizeEntry;
    for (const ZoomSize& size : kZoomSizes)
        zoomMenu->addEntry(size.title, index++, kNoFlags);
    // Resting on the separator leaves no size marked as the current one. chooseZoomSize returns to
    // it after each choice.
    zoomMenu->setCurrent(kZoomMenuRestingEntry);
    zoomPanel->removeView(zoomMenu);
}

void KLVPresetBarEditor::buildManagePanel()
{
    const KLVRect* at = layoutRects;
    saveBankButton = addWithTooltip(managePanel,
                                    new PresetBarLabelButton(at[kPlaceSaveBank], kTagSaveBank, "Save Bank", gFontArial10),
                                    "Click to store all presets as a single *.klb bank file");
    loadBankButton = addWithTooltip(managePanel,
                                    new PresetBarLabelButton(at[kPlaceLoadBank], kTagLoadBank, "Load Bank", gFontArial10),
                                    "Click to load a *.klb bank file into all available preset slots");
    savePresetButton = addWithTooltip(
        managePanel, new PresetBarLabelButton(at[kPlaceSavePreset], kTagSavePreset, "Save Preset", gFontArial10),
        "Click to store the currently chosen preset as a standard *.klv file");
    loadPresetButton = addWithTooltip(
        managePanel, new PresetBarLabelButton(at[kPlaceLoadPreset], kTagLoadPreset, "Load Preset", gFontArial10),
        "Click to load a preset from *.klv file into the currently chosen preset slot");
    // valueChanged loads the factory bank on every report of this tag, with no question asked. The
    // double click that the tooltip promises therefore has to be enforced by the control itself,
    // and a plain label button here would reset all presets on a single click.
    factoryResetButton = addWithTooltip(managePanel,
                                        new PresetBarDoubleKickLabelButton(at[kPlaceFactoryReset], kTagFactoryReset,
                                                                           "Reset All To Factory", gFontArial10),
                                        "Double click to reset all presets to their initial factory state");
}

void KLVPresetBarEditor::buildMemoPanel()
{
    const KLVRect* at = layoutRects;
    // Each label carries the tag of the store button beside it, so a value reported by a label
    // would be handled as a store into that memo. Unlike the buttons, the labels get no tooltip.
    auto makeLabel = [&](KLVPresetBarPlace place, int32_t tag, const char* letter) {
        auto* label = new KLVTextLabel(at[place], tag, nullptr, kCentred);
        label->setFontColor(kMemoLabelColor);
        label->setFont(gFontArial10);
        label->setText(letter);
        memoPanel->addView(label);
        return label;
    };
    storeMemoAButton = addWithTooltip(memoPanel, new PresetBarSaveLoadButton(at[kPlaceStoreMemoA], kTagStoreMemoA, true),
                                      "Click to save the current preset in the A slot (saved on disk)");
    memoALabel = makeLabel(kPlaceMemoALabel, kTagStoreMemoA, "A");
    recallMemoAButton =
        addWithTooltip(memoPanel, new PresetBarSaveLoadButton(at[kPlaceRecallMemoA], kTagRecallMemoA, false),
                       "Click to recall the current preset from the A slot (saved on disk)");
    storeMemoBButton = addWithTooltip(memoPanel, new PresetBarSaveLoadButton(at[kPlaceStoreMemoB], kTagStoreMemoB, true),
                                      "Click to save the current preset in the B slot (saved on disk)");
    memoBLabel = makeLabel(kPlaceMemoBLabel, kTagStoreMemoB, "B");
    recallMemoBButton =
        addWithTooltip(memoPanel, new PresetBarSaveLoadButton(at[kPlaceRecallMemoB], kTagRecallMemoB, false),
                       "Click to recall the current preset from the B slot (saved on disk)");
}

void KLVPresetBarEditor::buildHelpPanel()
{
    const KLVRect* at = layoutRects;
    manualButton = addWithTooltip(helpPanel,
                                  new PresetBarLabelButton(at[kPlaceOpenManual], kTagOpenManual, "Open Manual", gFontArial10),
                                  "Click to open the KLV Tessarune Operation Manual");
    hintControl = addWithTooltip(helpPanel,
                                 new PresetBarHintControl(at[kPlaceHints], kTagHints, "Show Hints: On", gFontArial10),
                                 "Enable/disable onscreen hints");
}

void KLVPresetBarEditor::layoutControls(int width)
{
    for (int place = 0; place < kNumPresetBarPlaces; ++place)
        layoutRects[place] = kFixedPlaces[place];
    // For a width of 400, fromRight is 382 and the button runs from 379 to 397, which leaves the
    // margin of 3. A width below 21 would put its left edge at a negative position.
    const double fromRight = double(width - int(kHelpButtonWidth));
    layoutRects[kPlaceHelpButton] = {fromRight - kHelpButtonMargin, 1, kHelpButtonWidth + fromRight - kHelpButtonMargin,
                                     16};
}

void KLVPresetBarEditor::fillPresetMenu()
{
    if (!presetMenu)
        return;
    // One entry is made for each preset slot, because updatePresetMenu later only retitles entries
    // by index and adds none. The menu must already have been added to a container, since the
    // entries live in its twin.
    for (int index = 0; index < kNumPresets; ++index) {
        char name[64] = "Init";
        getFactoryPreset(0, index, nullptr, name);
        presetMenu->addEntry(name, index, kNoFlags);
    }
}

void KLVPresetBarEditor::resize(int width)
{
    if (!isOpen || !engine || !barContainer)
        return;
    // A shown panel is taken out first, so the panels further down need only their new size, while
    // the bar has to be removed, sized and added again.
    closePanels();
    barWidth = width;
    const double w = width;
    engine->removeView(barContainer);
    barContainer->setViewSize({0, 0, w, double(kBarHeight)});
    engine->addView(barContainer);
    for (KLVViewContainer* panel : {zoomPanel, managePanel, memoPanel, helpPanel}) {
        if (panel)
            panel->setViewSize({0, double(kBarHeight), w, double(2 * kBarHeight)});
    }
    layoutControls(width);
    if (helpButton) {
        // Of the controls, only the help button moves with the width. Its rect and the size of its
        // view are held separately, so both are set; while no view exists, rect alone is updated.
        helpButton->rect = layoutRects[kPlaceHelpButton];
        if (helpButton->engineView)
            helpButton->engineView->setViewSize(helpButton->rect);
    }
}

void KLVPresetBarEditor::closePanels()
{
    const std::pair<KLVViewContainer*, bool*> panels[] = {
        {zoomPanel, &zoomPanelOpen}, {managePanel, &managePanelOpen}, {memoPanel, &memoPanelOpen}, {helpPanel, &helpPanelOpen}};
    for (const auto& [panel, shown] : panels) {
        if (*shown && panel && engine)
            engine->removeView(panel);
        *shown = false;
    }
    releaseMenuButtons();
    // Clearing the counts keeps a leftover hold or fade from acting on the next panel that opens.
    // fadeRequest is left as it is here; togglePanel clears it when it shows a panel.
    holdCountdown = 0;
    fadeStepsLeft = 0;
    panelActive = false;
}

void KLVPresetBarEditor::releaseMenuButtons()
{
    // The casts give the four pointers one type, which the braced list needs because zoomButton's
    // class differs from the others. idle also calls this on each tick once a fade has fallen
    // below half, so the buttons are released before the panel is gone.
    for (KLVBaseControl* button : {static_cast<KLVBaseControl*>(zoomButton), static_cast<KLVBaseControl*>(manageButton),
                                   static_cast<KLVBaseControl*>(memoButton), static_cast<KLVBaseControl*>(helpButton)}) {
        if (button) {
            button->setValue(0.0);
            button->setDirty();
        }
    }
}

// Drops the view pointers without removing or deleting any view. Null is what the other methods
// test for: popupFromBar notices a menu lost during its pop-up, resize returns early although
// isOpen is not touched here, and open builds anew because barContainer is null.
void KLVPresetBarEditor::forgetViews()
{
    barContainer = zoomPanel = memoPanel = helpPanel = managePanel = nullptr;
    zoomButton = nullptr;
    zoomDownButton = zoomUpButton = nullptr;
    zoomScaleControl = nullptr;
    zoomMenu = presetMenu = nullptr;
    manageButton = memoButton = helpButton = nullptr;
    savePresetButton = loadPresetButton = saveBankButton = loadBankButton = compareButton = manualButton = nullptr;
    factoryResetButton = nullptr;
    nameControl = nullptr;
    nameEditor = nullptr;
    nudgeControl = nullptr;
    memoALabel = memoBLabel = nullptr;
    storeMemoAButton = recallMemoAButton = storeMemoBButton = recallMemoBButton = nullptr;
    hintControl = nullptr;
    helpPanelOpen = memoPanelOpen = zoomPanelOpen = managePanelOpen = false;
    panelActive = false;
    fadeRequest = false;
    holdCountdown = 0;
    fadeStepsLeft = 0;
    // A rename cut short must not leave this set, or beginRename would refuse to start in the next
    // frame and a stray report from the new name editor would be committed.
    nameEditing = false;
}
