// The built plug-in's editor as a Linux host shows it: the shared object
// opened as a host opens it, one instance on a recording host, and a window
// of the host's on the test's own X server (Xvfb), in which the editor opens
// as a child window. The user's hand is the X server's XTEST extension; the
// host's idle is the only thing that runs the editor.
#pragma once

#include "CGeometry.h"
#include "EditorPreview.h"
#include "KLVGraphicsTypes.h"
#include "RecordingHost.h"
#include "ScopedConfigHome.h"
#include "VstPluginLibrary.h"
#include "X11HostWindow.h"
#include "X11TestSupport.h"

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The preset's name box in the bar's strip.
constexpr KLVRect kPresetNameBox{154, 2, 300, 16};

// A copy of the instance's chunk, empty when it hands none.
std::vector<uint8_t> chunkOf(PluginInstance& instance);

class EditorInWindow : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    // Skips without Xvfb.
    void SetUp() override;
    void TearDown() override;

    // The plug-in loaded and one instance made on the recording host, as
    // SetUp does; again after both are reset, as the host's next session.
    void loadPlugin();
    // In the host's window, sized as the editor asks before it opens.
    bool openEditor();
    VstHostEditor editor() const { return instance->editor(); }
    // The host's idle some 30 times a second: for a while, or until `done`.
    void idleFor(int milliseconds);
    bool idleUntil(const std::function<bool()>& done, int milliseconds = 3000);
    // The editor's window in the host's, 0 when there is none.
    xcb_window_t editorWindow();
    // Where the middle of a rectangle of the product editor (below the
    // preset bar's strip), or of the strip, lies on the screen.
    VSTGUI::CPoint onScreen(const KLVRect& rect, bool inStrip = false) const;
    void clickOn(const KLVRect& rect, bool inStrip = false);
    // The product editor's knob pressed, dragged up in steps of 20 pixels,
    // and let go.
    void dragKnobUp(int knob, int pixels);
    // What the host saves: the instance's chunk.
    std::vector<uint8_t> chunk() { return chunkOf(*instance); }

    // A hand of its own types the keysyms into the menu that opens next.
    pid_t startMenuHand(const std::vector<uint32_t>& keysyms);
    // True when it typed them.
    bool menuHandTyped(pid_t hand);

    std::vector<HostCall> gestures() const
    {
        return host.callsOf({audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit});
    }

    // The editor of a fresh instance drawn in memory, for where its controls
    // lie and how it looks.
    static EditorPreview* preview;

    ScopedConfigHome configHome;
    std::unique_ptr<VstPluginLibrary> library;
    RecordingHost host;
    std::unique_ptr<PluginInstance> instance;
    std::unique_ptr<TestHost> hand;
    X11HostWindow window;
};

// How many probes, one every `step` pixels of `area`, differ by more than a
// shade between the screen and the editor drawn in memory; `probes` counts
// them all.
int differingProbes(const X11HostWindow::Pixels& shot, const EditorPreview& drawn, const VSTGUI::CRect& area,
                    int step, int& probes);
