// The editor that the effect hands to the kit: the host's editor calls
// (rectangle, open in the host's window, close, idle, keys, knob mode) turned
// into the plug-in view calls of the editor object (KLVViewWrapper), and the
// host's side of the view's window (IPlugFrame) played towards the view.
//
// On Linux the parent that the host hands to the open is the id of an X11
// window; the editor is a child window of it, its events and timers run when
// the host lets the editor idle, and a new size goes to the host as a size
// request (audioMasterSizeWindow) when the host says it can take one. A host
// that cannot, or refuses, has its window resized by the editor itself; a
// size that window does not take either is refused, so that the editor is
// never cut and the rectangle always says the size shown. A size the view
// takes while it opens (a zoom the bank keeps) goes to the host's window at
// once and reaches the host through the rectangle it asks for after the
// open, or else through a request at the next idle: the host is asked for
// nothing from inside the open.
//
// A view exists from the first rectangle request or open to the close; each
// open after a close makes a new one, which reads the zoom and the bank
// afresh. Everything here runs on the host's GUI thread.
#pragma once

#include "AEffEditor.h"
#include "IPlugView.h"
#include "KLVVST24EditorLink.h"

class KLVVST24EffectWrapper;
class KLVViewWrapper;

class KLVVST24EditorWrapper final : public AEffEditor, public Steinberg::IPlugFrame, public KLVVST24EditorLink {
public:
    explicit KLVVST24EditorWrapper(KLVVST24EffectWrapper* effect);
    // Takes the view down, a retired one too.
    ~KLVVST24EditorWrapper() override;

    // False, with no rectangle, when no view can be made or it has no size.
    bool getRect(ERect** rect) override;
    // An open editor is closed first. False, and the editor stays closed,
    // when no window could be made in `parent` (no X server, no such window).
    // The view receives the current values in any case.
    bool open(void* parent) override;
    // Harmless when closed.
    void close() override;
    // The changed values to the view, a size the host has not heard of yet,
    // then the window events and timers of the process's editors, after
    // which the hosts hear of the state their actions changed. An idle from
    // inside those events or that report leaves the events for the next one.
    void idle() override;
    bool onKeyDown(VstKeyCode& key) override;
    bool onKeyUp(VstKeyCode& key) override;
    bool onWheel(float distance) override;
    // The knobs keep dragging as they do.
    bool setKnobMode(int32_t mode) override;

    // IPlugFrame: the view asks for a window of a new size. kResultTrue when
    // the host's window has it (the host sized it, or the editor did); a
    // refused size leaves the rectangle as it was.
    Steinberg::tresult resizeView(Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;
    Steinberg::tresult queryInterface(const Steinberg::TUID iid, void** obj) override;
    // The kit owns this object: nothing is counted.
    Steinberg::uint32 addRef() override { return 1; }
    Steinberg::uint32 release() override { return 1; }

    // KLVVST24EditorLink: the view of now, none between a close and the next
    // rectangle request or open.
    KLVVST24EditorView* getView() override;

    // The parent type asked of the view: the X11 window id of a Linux host.
    static constexpr Steinberg::FIDString kParentType = Steinberg::kPlatformTypeX11EmbedWindowID;

private:
    void createView();
    void sendCurrentValues();
    // A window of this size: the host's answer, or else the editor's own
    // resize of the host's window. While the host answers, the rectangle
    // already says the new size.
    bool takeWindowSize(int32_t newWidth, int32_t newHeight);
    // Through the view's frame; false without a view.
    bool resizeParentWindow(int32_t newWidth, int32_t newHeight);

    KLVVST24EffectWrapper* owner;     // the effect that owns this editor
    KLVViewWrapper* view = nullptr;   // one reference, this wrapper's
    void* parent = nullptr;           // the host's window while open
    ERect rect{};                     // what getRect hands to the host
    int32_t width = -1;               // the view's window size, -1 until known
    int32_t height = -1;
    bool opening = false;             // inside the view's attach
    bool sizeUnannounced = false;     // taken while opening, not yet asked for by the host
};
