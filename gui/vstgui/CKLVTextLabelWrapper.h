// The twin of a text label (kind 10): a toolkit label that the control sets
// and the user cannot edit. Only its text is drawn: no back colour, image or
// frame. The twin owns its control.
#pragma once

#include "CTextLabel.h"
#include "KLVTwinViews.h"

class KLVTextLabel;

namespace Veltrane {

class CKLVTextLabel : public VSTGUI::CTextLabel {
public:
    using VSTGUI::CTextLabel::CTextLabel;
};

class CKLVTextLabelWrapper : public KLVTextTwinView<CKLVTextLabel> {
public:
    explicit CKLVTextLabelWrapper(const VSTGUI::CRect& size);
    // Clears the control's engineView and deletes the control.
    ~CKLVTextLabelWrapper() override;

    void takeControl(KLVTextLabel* newControl) { control = newControl; }
    KLVTextLabel* getControl() const { return control; }

    void draw(VSTGUI::CDrawContext* context) override;

    void valueChanged() override {}  // a label does not change by itself
    // A label is not edited.
    void startEditing() override {}
    void endEditing() override {}
    bool isEditing() override { return false; }
    void setEditFontColor(const KLVColor&) override {}
    void setSelectionTextColor(const KLVColor&) override {}
    void setSelectionBackColor(const KLVColor&) override {}
    void setCaretColor(const KLVColor&) override {}
    void setFontWeight(float) override {}
    void setEditOffset(double, double) override {}
    void setSteps(int64_t) override {}

private:
    KLVTextLabel* control = nullptr;
};

}  // namespace Veltrane
