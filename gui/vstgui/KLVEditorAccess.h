// The engine's views know the editor only as their control listener. Where
// they need more of it they convert the listener, and the conversion is
// checked: a listener that is not the editor gives null, and the caller falls
// back (no report, no offscreen surface).
#pragma once

class KLVMasterGraphicalEngine;

namespace VSTGUI {
class CFrame;
class IControlListener;
}  // namespace VSTGUI

namespace Veltrane {

// What the popup text editor asks of the editor beyond the listener: the
// zoom its frame is drawn at. The editor wrapper implements it; the views
// reach it without knowing the wrapper's class, which would bring the whole
// editor into every program that uses them.
class KLVEditorZoom {
public:
    virtual ~KLVEditorZoom() = default;
    virtual double getZoom() = 0;
};

KLVMasterGraphicalEngine* engineOfListener(VSTGUI::IControlListener* listener);
// The editor's open frame, or null.
VSTGUI::CFrame* frameOfListener(VSTGUI::IControlListener* listener);
// The editor's zoom; 1.0 when the listener is no editor or its zoom is not
// a finite number above 0.
double zoomOfListener(VSTGUI::IControlListener* listener);

}  // namespace Veltrane
