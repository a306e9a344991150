/*
 * Builds a two-panel editor from probe controls and records the calls that reach it. The
 * constructor takes the size from the front-panel image, open() lays out panels and controls
 * within that size, and valueChanged() shows or hides the rear panel afterwards. The panel
 * pointers are set between open() and close() only.
 */
#include "TestProductEditor.h"

#include "KLVResource.h"
#include "KLVMasterGraphicalEngine.h"
#include "KLVResourceData.h"
#include "KLVViewContainer.h"

KLVBaseEditor* createEditor(KLVMasterGraphicalEngine* engine)
{
    return TestProductEditor::refuse ? nullptr : new TestProductEditor(engine);
}

TestProductEditor::TestProductEditor(KLVMasterGraphicalEngine* engine)
{
    this->engine = engine;
    KLVBitmap* panel = engine->createBitmap(kResourceFrontPanel, 0);
    rect = {0, 0, double(panel->getWidth()), double(panel->getHeight())};
    // The size is already copied into rect, so the bitmap is no longer needed.
    panel->forget();
}

void TestProductEditor::open()
{
    ++opens;
    engine->setBackground(kResourceFrontPanel);
    frontPanel = engine->createViewContainer(rect);
    rearPanel = engine->createViewContainer(rect);
    // With either panel refused, no control is made and controlsMade stays as it was.
    if (!frontPanel || !rearPanel)
        return;
    frontPanel->setBackground(kResourceFrontPanel);
    engine->addView(frontPanel);
    rearPanel->setBackground(kResourceRearPanel);

    knob = new ProbeControl(kKnobRect, 2, kKindAnimKnob);
    knob->setTooltip(kKnobHint);
    frontPanel->addView(knob);
    frontPanel->addView(new ProbeControl(kSwitchRect, 7, kKindOnOffButton));
    auto* backToFront = new ProbeControl(rect, 13, kKindKickButton);
    backToFront->setTooltip("Click to open the Front Panel");
    rearPanel->addView(backToFront);
    controlsMade += kControlsPerOpen;
}

void TestProductEditor::close()
{
    ++closes;
    // Once these are null, a late tag 12 or 13 is recorded but moves no panel.
    frontPanel = rearPanel = nullptr;
    knob = nullptr;
}

void TestProductEditor::parameterChanged(int32_t index, double value)
{
    parameters.emplace_back(index, value);
}

void TestProductEditor::valueChanged(int32_t tag, double value)
{
    values.emplace_back(tag, value);
    if (tag == 12 && rearPanel)
        engine->addView(rearPanel);
    if (tag == 13 && rearPanel)
        engine->removeView(rearPanel);
}

void TestProductEditor::idle()
{
    ++idles;
}
