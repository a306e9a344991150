// The twin of a text edit (kind 11): the text that the user edits in the
// popup text window (CKLVTextEdit). A confirmed text is stored into the
// control as KLVTextEdit::setText stores it, a cancel only marks the control
// (editCancelled), and either way the editor's listener then hears of the
// end. The twin owns its control.
#pragma once

#include "CKLVTextEdit.h"
#include "KLVTwinViews.h"

class KLVTextEdit;

namespace Veltrane {

class CKLVTextEdit2 : public CKLVTextEdit {
public:
    using CKLVTextEdit::CKLVTextEdit;
};

// The toolkit's valueChanged and the engine's share a name but not a
// meaning: the first is the commit of an edited text, the second only
// reports. Each gets its own overrider here.
class CKLVTextEditCommitting : public CKLVTextEdit2 {
public:
    using CKLVTextEdit2::CKLVTextEdit2;
    void valueChanged() override { commitEditedText(); }

protected:
    virtual void commitEditedText() = 0;
};

class KLVEngineTextEditReporting : public KLVEngineTextEdit {
public:
    void valueChanged() override { reportChange(); }

protected:
    virtual void reportChange() = 0;
};

class CKLVTextEditWrapper : public KLVTextTwinView<CKLVTextEditCommitting, KLVEngineTextEditReporting> {
public:
    CKLVTextEditWrapper(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag);
    // Clears the control's engineView and deletes the control; an open
    // popup ends without a commit.
    ~CKLVTextEditWrapper() override;

    void takeControl(KLVTextEdit* newControl) { control = newControl; }
    KLVTextEdit* getControl() const { return control; }

    void draw(VSTGUI::CDrawContext* context) override;

    // KLVEngineTextEdit: editing opens the popup as a left click would.
    void startEditing() override;
    void endEditing() override {}
    bool isEditing() override { return CKLVTextEdit::isEditing(); }
    using CKLVTextEdit::setCaretColor;
    using CKLVTextEdit::setEditFontColor;
    using CKLVTextEdit::setSelectionBackColor;
    using CKLVTextEdit::setSelectionTextColor;
    void setEditFontColor(const KLVColor& color) override;
    void setSelectionTextColor(const KLVColor& color) override;
    void setSelectionBackColor(const KLVColor& color) override;
    void setCaretColor(const KLVColor& color) override;
    void setFontWeight(float weight) override { CKLVTextEdit::setFontWeight(weight); }
    void setEditOffset(double x, double y) override { CKLVTextEdit::setEditOffset(x, y); }
    void setSteps(int64_t count) override { CKLVTextEdit::setSteps(count); }

private:
    void commitEditedText() override;
    void reportChange() override;

    KLVTextEdit* control = nullptr;
};

}  // namespace Veltrane
