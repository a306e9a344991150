/*
 * The constructor's addRef is paired with the destructor's release, and both are skipped for a
 * null controller.
 */
#include "EditorView.h"

namespace Steinberg::Vst {

EditorView::EditorView(EditController* controller, ViewRect* size) : CPluginView(size), controller(controller)
{
    if (controller)
        controller->addRef();
}

EditorView::~EditorView()
{
    if (controller)
        controller->release();
}

}  // namespace Steinberg::Vst
