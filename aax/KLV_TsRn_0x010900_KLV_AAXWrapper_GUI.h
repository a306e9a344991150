// The instance's user interface as the AAX host drives it on its main
// thread: it owns the instance's editor, opens it in the view container the
// host lends and closes it when the host takes the container back, answers
// the view size, shows the host's parameter changes, and on the host's timer
// hands the editor the master controller's messages and the published
// values.
//
// The view containers of this platform are an X11 window, in which the
// editor's frame becomes a child window, and a headless window area, where
// the frame draws in memory and the editor lends the host its view.
#pragma once

#include "AAX_CEffectGUI.h"
#include "KLVAAXParameterTables.h"
#include "KLV_AAX_HeadlessView.h"

class KLV_AAX_ControllerWrapper;
class KLV_AAX_EditorWrapper;

class KLV_TsRn_0x010900_KLV_AAXWrapper_GUI final : public AAX_CEffectGUI {
public:
    // Creation procedure 1 of the description.
    static AAX_CRefCounted* createEffectGUI();

    KLV_TsRn_0x010900_KLV_AAXWrapper_GUI();

    // The editor's size with the preset bar's strip, zoom included.
    AAX_Result GetViewSize(AAX_Point* size) override;
    // The editor follows a host parameter; others (Master Bypass) change nothing.
    AAX_Result ParameterUpdated(AAX_CParamID identifier) override;
    // The master controller's messages in their order, then the published
    // values; with a windowed editor also the window system's events and
    // the editor's timers.
    AAX_Result TimerWakeup() override;

    KLV_AAX_EditorWrapper* getEditor() const { return editor; }
    // The container the host lends, for the editor's requests; null while none.
    AAX_IViewContainer* viewContainer() const { return ViewContainer(); }

    // The parameters whose values the processor reports back; entry k is
    // read from meter 2 + k. The first -1 ends it (here the first entry).
    int32_t publishedList[kMeterSlotListSize];

private:
    // The editor is unlinked from the instance, closed if open, then released.
    ~KLV_TsRn_0x010900_KLV_AAXWrapper_GUI() override;

    void CreateViewContainer() override;
    void DeleteViewContainer() override;

    // The instance's master controller, or null when the parameters object
    // is not this effect's.
    KLV_AAX_ControllerWrapper* instanceController() const;
    void showInstanceValues(KLV_AAX_ControllerWrapper& master);
    void deliverMessages();
    void deliverPublishedValues();
    void lendHeadlessView(bool lend);

    void* nativeView = nullptr;  // the container's, not owned
    KLV_AAX_EditorWrapper* editor;
    bool windowed = false;  // the editor's frame is a window of the desktop
    KLV_AAX_HeadlessView headlessView;
};
