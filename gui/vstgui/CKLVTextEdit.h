// The engine's text-edit view. It shows its text like a label, but edits it
// in a window of its own: a click opens the popup text window
// (KLVSystemBoxWindow.h), a borderless window over the whole screen that
// holds one field exactly over the view, scaled by the editor's zoom. When
// the popup ends, the view reports the end to its listener: with the typed
// text after a confirm, with its text unchanged after a cancel (and
// wasEditCancelled() true), so that its owner always learns that editing is
// over and can tell a cancel from a commit. The mouse wheel steps the value.
// Main thread only.
#pragma once

#include "CTextLabel.h"

class KLV_TsRn_0x010900_SystemBoxWindow;

class CKLVTextEdit : public VSTGUI::CTextEdit {
public:
    CKLVTextEdit(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag, const char* text,
                 VSTGUI::CBitmap* background, int32_t style, bool useSystemFont);
    // An open popup ends without a commit and without a report.
    ~CKLVTextEdit() override;

    void draw(VSTGUI::CDrawContext* context) override;
    // Any button opens the popup.
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    bool onWheel(const VSTGUI::CPoint& where, const float& distance, const VSTGUI::CButtonState& buttons) override;
    bool onWheel(const VSTGUI::CPoint& where, const VSTGUI::CMouseWheelAxis& axis, const float& distance,
                 const VSTGUI::CButtonState& buttons) override;
    // The toolkit's own editing never opens.
    void looseFocus() override {}
    void takeFocus() override {}
    // Keeps the value within range and shows it as the text.
    void setValue(float value) override;
    // From the first back colour on, the view fills its back.
    void setBackColor(const VSTGUI::CColor& color) override;

    virtual bool isEditing();
    // The popup's colours and weight, taken when it next opens.
    virtual void setEditFontColor(const VSTGUI::CColor& color);
    virtual void setSelectionTextColor(const VSTGUI::CColor& color);
    virtual void setSelectionBackColor(const VSTGUI::CColor& color);
    virtual void setCaretColor(const VSTGUI::CColor& color);
    virtual void setFontWeight(float weight);
    virtual void setEditOffset(double x, double y);
    // Wheel steps over the range; below 2 counts as 2.
    virtual void setSteps(int64_t count);

    // Opens the popup over the view; nothing while one is open. Without a
    // screen, a platform frame or a desktop window the edit ends at once as
    // cancelled.
    void openSystemBox();
    // How the last edit ended: true after a cancel.
    bool wasEditCancelled() const { return editCancelled; }
    double getPopupFontSize() const { return popupFontSize; }
    int64_t getSteps() const { return steps; }

private:
    friend class KLV_TsRn_0x010900_SystemBoxWindow;

    // The end of an edit, told to the listener: the committed text, or null
    // for a cancel. The view stays alive until the report has returned, even
    // if the listener releases it.
    void finishEditing(const char* committedText);

    bool noBackground = true;
    bool useSystemFont;
    bool hasEditFontColor = false;
    VSTGUI::CColor editFontColor;
    bool hasSelectionTextColor = false;
    VSTGUI::CColor selectionTextColor;
    bool hasSelectionBackColor = false;
    VSTGUI::CColor selectionBackColor;
    bool hasCaretColor = false;
    VSTGUI::CColor caretColor;
    float fontWeight = 5.0f;
    VSTGUI::CPoint editOffset;
    int64_t steps = 2;
    bool editing = false;
    double popupFontSize = 0;
    bool editCancelled = false;
    KLV_TsRn_0x010900_SystemBoxWindow* systemBox = nullptr;
};
