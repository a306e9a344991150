// A plug-in view that belongs to an edit controller, which it keeps counted
// for its own life. The controller may be null.
#pragma once

#include "CPluginView.h"
#include "EditController.h"

namespace Steinberg::Vst {

class EditorView : public CPluginView {
public:
    explicit EditorView(EditController* controller, ViewRect* size = nullptr);
    ~EditorView() override;
    EditorView(const EditorView&) = delete;
    EditorView& operator=(const EditorView&) = delete;

    EditController* getController() const { return controller; }

protected:
    EditController* controller;
};

}  // namespace Steinberg::Vst
