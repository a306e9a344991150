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

KLVMasterGraphicalEngine* engineOfListener(VSTGUI::IControlListener* listener);
// The editor's open frame, or null.
VSTGUI::CFrame* frameOfListener(VSTGUI::IControlListener* listener);

}  // namespace Veltrane
