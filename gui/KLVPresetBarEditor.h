// The preset bar: the 19-pixel strip above the product editor with the
// preset's number and name, previous/next, COMPARE, the zoom percentage and
// three menu buttons, each opening a drop-down panel (zoom, preset
// management, memory slots, help) in a second strip below it. One panel at
// most is shown; the idle lets it fade out once the pointer has left the
// strips.
//
// The bar is not used alone: the engine's editor object derives from it and
// implements its engine-side operations. It builds every control itself and
// reaches the toolkit only through the engine interfaces.
//
// Ownership: the containers belong to the engine, every control to its twin
// once it has been added; the bar keeps plain pointers and shows and hides
// the same objects again and again. The engine forgets them when its frame
// closes.
//
// The bank: every direct access to the preset manager's fields takes the
// bank's lock for that access alone. No lock is held across a dialog, a
// pop-up, a zoom or a call into the engine: values are copied under the lock
// and acted on after it.
//
// Main thread only.
#pragma once

#include "KLVGraphicsTypes.h"

#include <cstddef>
#include <cstdint>

class KLVMasterGraphicalEngine;
class KLVOptionMenu;
class KLVPresetManager;
struct KLVFileResult;
class KLVTextEdit;
class KLVTextLabel;
class KLVViewContainer;
class PresetBarDoubleKickLabelButton;
class PresetBarHintControl;
class PresetBarLabelButton;
class PresetBarMenuButton;
class PresetBarNameControl;
class PresetBarNudgeControl;
class PresetBarSaveLoadButton;
class PresetBarScaleMenuButton;
class PresetScaleControl;

// The tags of the bar's controls. Tags between them carry no control.
enum KLVPresetBarTag : int32_t {
    kTagPresetName = 18,      // value 0: the preset menu; 1: rename
    kTagNameEditor = 19,      // the end of a rename
    kTagPresetNudge = 20,     // previous (below 0.5) or next (above)
    kTagLoadBank = 21,
    kTagSaveBank = 22,
    kTagLoadPreset = 23,
    kTagSavePreset = 24,
    kTagPresetMenu = 34,
    kTagStoreMemoA = 37,      // also the label "A"
    kTagStoreMemoB = 38,      // also the label "B"
    kTagRecallMemoA = 39,
    kTagRecallMemoB = 40,
    kTagCompare = 41,
    kTagOpenManual = 43,
    kTagHints = 45,
    kTagFactoryReset = 46,
    kTagZoomButton = 48,      // the zoom panel, or a zoom change
    kTagManageButton = 49,
    kTagMemoButton = 50,
    kTagHelpButton = 51,
    kTagZoomUp = 52,
    kTagZoomScale = 54,       // the GUI size menu, or a zoom change
    kTagZoomMenu = 55,
    kTagZoomDown = 56,
};

// The places of the bar's controls, in the order of the layout rectangles.
enum KLVPresetBarPlace : int32_t {
    kPlaceZoomButton,
    kPlaceMemoButton,
    kPlaceHelpButton,  // keeps its distance from the right edge
    kPlaceZoomUp,
    kPlaceZoomDown,
    kPlaceZoomScale,
    kPlaceZoomMenu,
    kPlacePresetName,  // the name box and the name editor
    kPlacePresetMenu,
    kPlacePresetNudge,
    kPlaceCompare,
    kPlaceLoadBank,
    kPlaceSaveBank,
    kPlaceLoadPreset,
    kPlaceSavePreset,
    kPlaceManageButton,
    kPlaceFactoryReset,
    kPlaceStoreMemoA,
    kPlaceStoreMemoB,
    kPlaceRecallMemoA,
    kPlaceRecallMemoB,
    kPlaceMemoALabel,
    kPlaceMemoBLabel,
    kPlaceOpenManual,
    kPlaceHints,
    kNumPresetBarPlaces,
};

class KLVPresetBarEditor {
public:
    static constexpr int32_t kBarHeight = 19;
    // Idle ticks a shown panel waits once the pointer has left the strips,
    // and the ticks of its fade.
    static constexpr int32_t kHoldTicks = 66;
    static constexpr int32_t kFadeTicks = 11;
    // The bar's path buffers, for the file dialogs.
    static constexpr std::size_t kDialogPathSize = 1024;
    // The GUI size menu: a disabled title, a separator, then the sizes. The
    // separator stays its current entry, so that no size shows a check.
    struct ZoomSize {
        const char* title;
        double factor;
    };
    static constexpr ZoomSize kZoomSizes[] = {{"70%", 0.7},   {"85%", 0.85}, {"100%", 1.0}, {"125%", 1.25},
                                              {"150%", 1.5},  {"175%", 1.75}, {"200%", 2.0}, {"250%", 2.5}};
    static constexpr int kZoomMenuRestingEntry = 1;
    static constexpr int kFirstZoomSizeEntry = 2;

    // The engine side, implemented by the editor object.
    virtual void setHintsEnabled(bool on) = 0;
    // outPath is a kDialogPathSize buffer of the caller, written only when
    // the answer is true.
    virtual bool openFileDialog(const char* title, const char* initialPath, const char* filterName,
                                const char* extension, char* outPath) = 0;
    virtual bool saveFileDialog(const char* title, const char* initialDir, const char* defaultName,
                                const char* filterName, const char* extension, char* outPath) = 0;
    // A modal warning with one "OK" button: a file that was not saved or
    // loaded, and why.
    virtual void showAlert(const char* message, const char* informative) = 0;
    // Scales the editor and writes the factor it applied into `zoom`; without
    // a frame, or for a factor it cannot apply (one whose window size cannot
    // be had among them), nothing changes.
    virtual void setZoom(double factor) = 0;
    // A container of the frame itself, above the product editor's views;
    // null while the editor is not open.
    virtual KLVViewContainer* createViewContainer(const KLVRect& rect) = 0;

    // Construction and layout. open builds the bar, the four panels and
    // every control (height is not used); an open while the bar is built
    // does nothing.
    void open(int width, int height);
    void layoutControls(int width);
    void fillPresetMenu();
    // Closes the panels and fits the strips and the "?" button to a new
    // width; nothing before open.
    void resize(int width);
    void closePanels();

    // The controls' reports, by tag.
    void valueChanged(int tag, double value);
    void commitPresetNameEdit();
    void saveBankAs();
    void savePresetAs();

    // Display and synchronisation.
    void pushPresetToEngine();
    void updatePresetNameDisplay();
    void updatePresetMenu();
    void parameterChanged(int index, double value);
    void updateZoomFromSettings();
    void idle();
    void startFade();

    KLVPresetManager* presetManager = nullptr;
    KLVMasterGraphicalEngine* engine;

    KLVViewContainer* barContainer = nullptr;
    KLVViewContainer* zoomPanel = nullptr;
    KLVViewContainer* memoPanel = nullptr;
    KLVViewContainer* helpPanel = nullptr;
    KLVViewContainer* managePanel = nullptr;
    PresetBarScaleMenuButton* zoomButton = nullptr;
    PresetBarLabelButton* zoomDownButton = nullptr;
    PresetBarLabelButton* zoomUpButton = nullptr;
    PresetScaleControl* zoomScaleControl = nullptr;
    KLVOptionMenu* zoomMenu = nullptr;
    PresetBarMenuButton* manageButton = nullptr;
    PresetBarLabelButton* savePresetButton = nullptr;
    PresetBarLabelButton* loadPresetButton = nullptr;
    PresetBarLabelButton* saveBankButton = nullptr;
    PresetBarLabelButton* loadBankButton = nullptr;
    PresetBarDoubleKickLabelButton* factoryResetButton = nullptr;
    PresetBarLabelButton* compareButton = nullptr;
    PresetBarNameControl* nameControl = nullptr;
    KLVTextEdit* nameEditor = nullptr;
    KLVOptionMenu* presetMenu = nullptr;
    PresetBarNudgeControl* nudgeControl = nullptr;
    PresetBarMenuButton* memoButton = nullptr;
    KLVTextLabel* memoALabel = nullptr;
    KLVTextLabel* memoBLabel = nullptr;
    PresetBarSaveLoadButton* storeMemoAButton = nullptr;
    PresetBarSaveLoadButton* recallMemoAButton = nullptr;
    PresetBarSaveLoadButton* storeMemoBButton = nullptr;
    PresetBarSaveLoadButton* recallMemoBButton = nullptr;
    PresetBarMenuButton* helpButton = nullptr;
    PresetBarLabelButton* manualButton = nullptr;
    PresetBarHintControl* hintControl = nullptr;
    KLVRect layoutRects[kNumPresetBarPlaces] = {};
    bool isOpen = false;
    bool helpPanelOpen = false;
    bool memoPanelOpen = false;
    bool zoomPanelOpen = false;
    bool managePanelOpen = false;
    bool panelActive = false;  // a panel is shown and the idle watches it
    bool fadeRequest = false;  // fade the shown panel at the next idle
    int32_t holdCountdown = 0;
    int32_t fadeStepsLeft = 0;
    double fadeStep = 0.0;
    double fadeAlpha = 1.0;
    double zoom = 1.0;        // the factor last applied
    double actualZoom = 1.0;  // the factor the engine achieved; the engine's own
    KLVPoint mouseLocation;
    // The width the strips were last laid out for: the pointer holds a panel
    // only over the strips.
    int32_t barWidth = 0;
    // A rename has been started and its end not yet reported.
    bool nameEditing = false;

protected:
    explicit KLVPresetBarEditor(KLVMasterGraphicalEngine* engine) : engine(engine) {}
    KLVPresetBarEditor(const KLVPresetBarEditor&) = delete;
    KLVPresetBarEditor& operator=(const KLVPresetBarEditor&) = delete;
    // The engine's editor class derives from the bar and is destroyed as a
    // whole.
    ~KLVPresetBarEditor() = default;

    // Drops every container and control pointer and the panel, fade and
    // rename state: the frame that held them has gone.
    void forgetViews();

private:
    void buildBar();
    void buildZoomPanel();
    void buildManagePanel();
    void buildMemoPanel();
    void buildHelpPanel();

    // Actions.
    void beginRename();
    void popupPresetMenu();
    void popupZoomMenu();
    void popupFromBar(KLVOptionMenu* const& menu);
    int takeChoice(KLVOptionMenu* menu);
    void choosePreset();
    void chooseZoomSize();
    void nudgePreset(double value);
    void loadFile(bool bank);
    void saveFileAs(bool bank);
    void reportFileFailure(const char* what, const char* path, const KLVFileResult& result);
    void togglePanel(int tag);
    void applyZoom(double factor);
    void refresh();

    // Display. The name, the menu titles, the hints switch and the zoom, as
    // the instance has them.
    void showInstanceState();
    void showZoomTexts();
    void setPanelsAlpha(double alpha);
    void releaseMenuButtons();
    bool pointerOverStrips() const;
};
