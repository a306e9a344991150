// Lets a host ask a plug-in view which parameter lies under a point.
#pragma once

#include "FUnknown.h"

namespace Steinberg::Vst {

using ParamID = uint32;

class IParameterFinder : public FUnknown {
public:
    // (x, y) in the view's pixels; kResultTrue with the parameter's id in
    // resultTag, or kResultFalse when there is none.
    virtual tresult findParameter(int32 xPos, int32 yPos, ParamID& resultTag) = 0;

    static constexpr FUID iid{0x0F618302, 0x215D4587, 0xA512073C, 0x77B9D383};

protected:
    ~IParameterFinder() = default;
};

}  // namespace Steinberg::Vst
