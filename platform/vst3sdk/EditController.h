// The part of a VST 3 edit controller that an editor talks to: the start and
// the end of a user's edit of a parameter. Nothing in the plug-in's own builds
// has one; an editor made without it leaves these calls out.
#pragma once

#include "FObject.h"
#include "IParameterFinder.h"

namespace Steinberg::Vst {

class EditController : public FObject {
public:
    // Without a host's component handler there is nobody to tell.
    virtual tresult beginEdit(ParamID /*tag*/) { return kResultFalse; }
    virtual tresult endEdit(ParamID /*tag*/) { return kResultFalse; }
};

}  // namespace Steinberg::Vst
