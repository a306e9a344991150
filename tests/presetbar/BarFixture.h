// The preset bar as a user meets it: the editor object's top layer on a test
// leaf that plays the adapter (it records what the bar sends to the
// parameter side and stores the values into the bank as a master controller
// does), opened in a headless window on a bank of its own, with the pop-up
// menus, the file dialog and the preferences scripted or kept in a
// temporary folder, and its alerts recorded.
#pragma once

#include "CNewFileSelector.h"
#include "HeadlessPlatformFrame.h"
#include "KLVPresetManager.h"
#include "KLVVSTGUIEditorWrapperV4_PresetBar.h"
#include "NSAlert.h"
#include "PlatformOptionMenu.h"
#include "ScopedConfigHome.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TestBarEditor : public Veltrane::KLVVSTGUIEditorWrapperV4_PresetBar {
public:
    TestBarEditor();

    void setParameterFromGUI(int32_t index, double value) override;
    void resizeEditor(int32_t width, int32_t height) override;

    KLVPresetBarEditor& bar() { return *this; }
    VSTGUI::HeadlessPlatformFrame& screen() const;
    VSTGUI::CFrame* getFrameObject() const { return frame; }
    int32_t hints() const { return hintsEnabled; }

    std::vector<std::pair<int32_t, double>> sent;
    std::vector<std::pair<int32_t, int32_t>> windowSizes;
    // As an adapter whose host's window keeps its size: a zoom's window
    // size is asked for and refused.
    bool windowKeepsItsSize = false;

protected:
    ~TestBarEditor() override = default;
};

// The user's answers to the next pop-up menus (dismissed when none is left),
// and what each menu showed.
class ScriptedMenus {
public:
    ScriptedMenus();
    ~ScriptedMenus();
    ScriptedMenus(const ScriptedMenus&) = delete;
    ScriptedMenus& operator=(const ScriptedMenus&) = delete;

    std::deque<int32_t> answers;
    std::vector<VSTGUI::PlatformMenuRequest> requests;
};

// The user's answers to the next file dialogs (cancelled when none is left),
// and what each dialog was asked to show.
class ScriptedFileDialogs {
public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs();
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

    std::deque<std::optional<std::string>> answers;
    std::vector<VSTGUI::FileSelectorRequest> requests;
};

// The alerts shown, each dismissed at once, in place of the platform's.
class RecordedAlerts {
public:
    RecordedAlerts();
    ~RecordedAlerts();
    RecordedAlerts(const RecordedAlerts&) = delete;
    RecordedAlerts& operator=(const RecordedAlerts&) = delete;

    std::vector<NSAlert> shown;
};

// The module's fonts and palette, made once per test program without the
// user's own options.
void initialiseModuleOnce();

// An area of the window, in its pixels.
struct PixelArea {
    int left, top, right, bottom;
};
int brightness(const VSTGUI::CColor& colour);
// The lightest pixel of the area: text shows as light pixels on the bar's
// dark colour.
int lightest(const VSTGUI::HeadlessPlatformFrame& screen, const PixelArea& area);

// The toolkit view of an engine container.
VSTGUI::CViewContainer* toolkitContainer(KLVViewContainer* container);
// The tags of the controls in a container, in their order.
std::vector<int32_t> tagsIn(KLVViewContainer* container);

class PresetBarTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { initialiseModuleOnce(); }
    void SetUp() override;
    void TearDown() override;

    bool openEditor();
    KLVPresetBarEditor& bar() const { return view->bar(); }
    VSTGUI::HeadlessPlatformFrame& screen() const { return view->screen(); }
    // One tick of the editor's 30 ms timer.
    static void tick(int count = 1);
    // A report of the bar's control with this tag.
    void report(int tag, double value) { bar().valueChanged(tag, value); }
    // Whether the frame holds the container.
    bool inFrame(KLVViewContainer* container) const;
    KLVPreset& current();
    // What was sent since the last call, cleared.
    std::vector<std::pair<int32_t, double>> takeSent();
    // 58, the current preset's eight values, 59.
    std::vector<std::pair<int32_t, double>> recallOf(const KLVPreset& preset) const;

    ScopedConfigHome config;
    ScriptedMenus menus;
    ScriptedFileDialogs dialogs;
    RecordedAlerts alerts;
    std::unique_ptr<KLVPresetManager> manager;
    TestBarEditor* view = nullptr;
    int parent = 0;  // stands for the host's window
};
