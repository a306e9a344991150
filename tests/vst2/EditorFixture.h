// An instance with its own editor, on a recording host, in process: where a
// Linux host hands the editor's open the id of its X11 window, the platform
// makes a headless frame instead (a null id makes none), so that the test
// sees and clicks what the user would, with no X server.
#pragma once

#include "HeadlessPlatformFrame.h"
#include "KLVTessaruneEditor.h"
#include "KLVVST24EditorWrapper.h"
#include "KLVVST24EffectWrapper.h"
#include "KLVViewWrapper.h"
#include "RecordingHost.h"
#include "ScopedConfigHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class InProcessEditor : public testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The host's window, as its id travels in the open's pointer.
    void* hostWindow() { return &windowId; }
    VstHostEditor editor() const { return instance->editor(); }
    KLVVST24EditorWrapper* editorWrapper() const { return static_cast<KLVVST24EditorWrapper*>(effect->getEditor()); }
    // The open view, null when none.
    KLVViewWrapper* view() const { return static_cast<KLVViewWrapper*>(editorWrapper()->getView()); }
    KLVTessaruneEditor& productEditor() const { return *static_cast<KLVTessaruneEditor*>(view()->getProductEditor()); }
    VSTGUI::HeadlessPlatformFrame& screen() const;
    // A left click, or a drag by (dx, dy), from the middle of a rectangle of
    // the product editor (below the preset bar's strip), or of the strip.
    void click(const KLVRect& rect, bool inStrip = false);
    void drag(const KLVRect& rect, double dx, double dy);

    std::vector<HostCall> sizeRequests() const { return host.callsOf({audioMasterSizeWindow}); }
    std::vector<HostCall> gestures() const
    {
        return host.callsOf({audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit});
    }
    void setZoomPercent(int32_t percent);
    int32_t zoomPercent() const;
    // Whether the host's windows of the next opens keep their size when the
    // editor resizes them (the headless frame stands in for them).
    static void setHostWindowsKeepTheirSize(bool keep);

    ScopedConfigHome configHome;
    RecordingHost host;
    KLVVST24EffectWrapper* effect = nullptr;  // the kit deletes it on effClose
    std::unique_ptr<PluginInstance> instance;
    int windowId = 0x2a00003;
};
