/*
 * Reaches the engine, frame or zoom behind a control listener through checked casts; a null
 * listener fails them like a foreign one.
 */
#include "KLVEditorAccess.h"

#include "CControl.h"
#include "CFrame.h"
#include "KLVMasterGraphicalEngine.h"

#include <cmath>

namespace Veltrane {

KLVMasterGraphicalEngine* engineOfListener(VSTGUI::IControlListener* listener)
{
    return dynamic_cast<KLVMasterGraphicalEngine*>(listener);
}

VSTGUI::CFrame* frameOfListener(VSTGUI::IControlListener* listener)
{
    auto* editor = dynamic_cast<VSTGUI::VSTGUIEditorInterface*>(listener);
    return editor ? editor->getFrame() : nullptr;
}

double zoomOfListener(VSTGUI::IControlListener* listener)
{
    auto* editor = dynamic_cast<KLVEditorZoom*>(listener);
    const double zoom = editor ? editor->getZoom() : 1.0;
    // A zoom of 0, a negative one, NaN or infinity becomes 1.0, so callers can divide by the
    // result.
    return std::isfinite(zoom) && zoom > 0 ? zoom : 1.0;
}

}  // namespace Veltrane
