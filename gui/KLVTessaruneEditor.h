// The product's own editor. The front panel holds the seven filmstrip knobs
// with their value labels and the Bypass switch; the rear panel the version,
// the interface credit and the logo that opens the maker's web site. A click
// on the front panel's title bar shows the rear panel over it, a click
// anywhere else on the rear panel hides it again.
//
// It talks only to its engine. The controls belong to their twins once added
// and the panels to the engine, so the pointers below are plain and none of
// them is deleted here; close forgets them all.
#pragma once

#include "KLVBaseEditor.h"

class KLVAnimKnob;
class KLVFont;
class KLVKickButton;
class KLVOnOffButton;
class KLVTextLabel;
class KLVViewContainer;

// The product editor's own control tags, beside the parameters' 0..7.
enum KLVTessaruneEditorTag : int32_t {
    kTagShowRearPanel = 12,
    kTagShowFrontPanel = 13,  // also the tag of the rear panel's texts
    kTagOpenWebSite = 14,
};

class KLVTessaruneEditor : public KLVBaseEditor {
public:
    static constexpr int kNumKnobs = 7;  // the parameters 0..6

    // Sized by the front-panel image; builds nothing yet.
    explicit KLVTessaruneEditor(KLVMasterGraphicalEngine* engine);

    // Both panels, the front one shown. An image the engine cannot give
    // leaves out the controls that show it, a missing container its panel.
    void open() override;
    void close() override;
    // A knob with its value text, or the switch. A value that is not a
    // number is ignored; others are taken within 0..1.
    void parameterChanged(int32_t index, double value) override;
    void valueChanged(int32_t tag, double value) override;
    void idle() override;

    KLVViewContainer* frontPanel = nullptr;
    KLVViewContainer* rearPanel = nullptr;
    KLVOnOffButton* bypassSwitch = nullptr;
    KLVAnimKnob* knobs[kNumKnobs] = {};
    KLVTextLabel* valueLabels[kNumKnobs] = {};
    KLVKickButton* rearPanelButton = nullptr;
    KLVKickButton* frontPanelButton = nullptr;
    KLVTextLabel* versionLabel = nullptr;
    KLVTextLabel* creditLabel = nullptr;
    KLVKickButton* logoButton = nullptr;

private:
    void buildRearPanel(KLVFont* versionFont, KLVFont* creditFont);
    void buildFrontPanel();
    void showKnobValue(int32_t index, double value);
};
