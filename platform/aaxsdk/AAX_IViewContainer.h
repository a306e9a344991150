#pragma once

#include "AAX.h"
#include "AAX_GUITypes.h"

class AAX_IHeadlessView;

// The host's window area for one GUI object: the native view the editor is
// embedded in, the host's window size, and the host's own gestures on
// parameters. The host owns it; a GUI object holds it between
// CreateViewContainer and DeleteViewContainer.
class AAX_IViewContainer {
public:
    virtual ~AAX_IViewContainer() = default;

    // One of AAX_EViewContainerType.
    virtual int32_t GetType() = 0;
    virtual void* GetPtr() = 0;
    // Asks the host to give its window area this size.
    virtual AAX_Result SetViewSize(const AAX_Point& size) = 0;
    // A mouse-down on the control of a host parameter, with the modifier
    // bits (AAX_EModifiers), so that the host can offer its own gestures.
    virtual AAX_Result HandleParameterMouseDown(AAX_CParamID identifier, uint32_t modifiers) = 0;
    // Ours, for a headless window area: the editor that shows there, lent
    // once it is open and taken back (null) before it closes.
    virtual AAX_Result SetHeadlessView(AAX_IHeadlessView* view) = 0;
};
