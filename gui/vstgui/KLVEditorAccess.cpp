#include "KLVEditorAccess.h"

#include "CControl.h"
#include "CFrame.h"
#include "KLVMasterGraphicalEngine.h"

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

}  // namespace Veltrane
