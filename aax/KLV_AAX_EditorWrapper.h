// The instance's editor as the master controller reaches it: the one
// operation the controller calls. The editor with its frame and preset bar
// joins the AAX build together with the GUI object, which links it here.
#pragma once

class KLV_AAX_EditorWrapper {
public:
    virtual ~KLV_AAX_EditorWrapper() = default;
    virtual void parameterChanged(int index, double value) = 0;
};
