// The VST build's editor view as far as the parameter side needs it: the
// GUI road by which an edit in the editor reaches the host and the effect.
// The view itself (the editor wrapper family on the toolkit) joins as this
// class's base when the product has its editor.
#pragma once

class KLVVST24MasterController;

class KLVViewWrapper {
public:
    explicit KLVViewWrapper(KLVVST24MasterController* master) : master(master) {}
    virtual ~KLVViewWrapper() = default;
    KLVViewWrapper(const KLVViewWrapper&) = delete;
    KLVViewWrapper& operator=(const KLVViewWrapper&) = delete;

    // The product editor's parameters 0..7 and the preset bar's group
    // messages 58 and 59, on the main thread.
    virtual void setParameterFromGUI(int index, double value);

private:
    KLVVST24MasterController* master;  // not owned
};
