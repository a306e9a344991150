// The product editor of the wrapper's tests, made by createEditor as the
// product's is: sized by the front-panel image, with a front panel holding a
// knob that has a hint and a switch that has none, and a rear panel with a
// kick button that stays hidden until tag 12 shows it (13 hides it again).
// It writes down what reaches it.
#pragma once

#include "EngineFixture.h"
#include "KLVBaseEditor.h"

#include <utility>
#include <vector>

class TestProductEditor : public KLVBaseEditor {
public:
    static constexpr KLVRect kKnobRect{38, 69, 108, 139};
    static constexpr KLVRect kSwitchRect{186, 202, 250, 318};
    static constexpr const char* kKnobHint = "Sets the reverberation decay time";
    static constexpr int kControlsPerOpen = 3;

    explicit TestProductEditor(KLVMasterGraphicalEngine* engine);

    void open() override;
    void close() override;
    void parameterChanged(int32_t index, double value) override;
    void valueChanged(int32_t tag, double value) override;
    void idle() override;

    KLVViewContainer* frontPanel = nullptr;
    KLVViewContainer* rearPanel = nullptr;
    ProbeControl* knob = nullptr;
    int opens = 0;
    int closes = 0;
    std::vector<std::pair<int32_t, double>> parameters;
    std::vector<std::pair<int32_t, double>> values;

    // Over every editor of the test program.
    static inline int controlsMade = 0;
    static inline int idles = 0;
    // While set, createEditor makes nothing.
    static inline bool refuse = false;
};
