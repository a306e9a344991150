// The instance's editor in the AAX build: the preset-bar editor with the AAX
// connections. Its edits go to the master controller, a press on the control
// of a host parameter is told to the host with the modifier keys, and the
// host's window area follows the editor's size when the zoom changes.
//
// The GUI object makes it, links it to the instance when the host lends a
// view container, and keeps it through any number of opens and closes. Main
// thread only.
#pragma once

#include "KLVGraphicsTypes.h"
#include "KLVVSTGUIEditorWrapperV4_PresetBar.h"

class KLV_AAX_ControllerWrapper;
class KLV_TsRn_0x010900_KLV_AAXWrapper_GUI;

class KLV_AAX_EditorWrapper final : public Veltrane::KLVVSTGUIEditorWrapperV4_PresetBar {
public:
    // One reference, held by the GUI object.
    KLV_AAX_EditorWrapper();

    // To the master controller, when linked.
    void setParameterFromGUI(int32_t index, double value) override;
    // The zoom's window size for the frame, then for the host's window area.
    void resizeEditor(int32_t width, int32_t height) override;
    // The host hears of a press on an automatable parameter's control.
    void reportParameterMouseDown(int32_t tag, const int32_t& buttons) override;

    // The host's modifier bits (AAX_EModifiers) of a toolkit button word.
    static uint32_t hostModifiers(int32_t buttons);

    KLV_AAX_ControllerWrapper* masterController = nullptr;
    KLV_TsRn_0x010900_KLV_AAXWrapper_GUI* aaxGUI = nullptr;
    // The size the host was last given, or asked for by GetViewSize.
    KLVRect hostRect{-1, -1, -1, -1};

private:
    ~KLV_AAX_EditorWrapper() override = default;
};
