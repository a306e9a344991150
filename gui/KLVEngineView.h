// A control's twin on the engine side: the one object that shows the control
// and reports its changes. The twin owns the control; its destructor clears
// the control's engineView and deletes the control.
#pragma once

#include "KLVGraphicsTypes.h"

class KLVFont;
class KLVOffscreenContext;

class KLVEngineView {
public:
    virtual ~KLVEngineView() = default;
    virtual void setDirty() = 0;      // redraw at the next update of the frame
    virtual void valueChanged() = 0;  // the editor hears of the control's new value
    virtual void setTooltip(const char* text) = 0;  // null is ignored
    virtual void setBackColor(const KLVColor& color) = 0;
    virtual void setValue(double value) = 0;         // kept within 0..1 by the view
    virtual void setViewSize(const KLVRect& rect) = 0;  // the mouse area follows
    virtual bool isAttached() = 0;
    // Count 1, owned by the caller; null for twins that do not draw.
    virtual KLVOffscreenContext* createOffscreenContext(double width, double height) = 0;
};

class KLVEngineTextEdit : public KLVEngineView {
public:
    virtual void setText(const char* text) = 0;
    virtual void setFont(KLVFont* font) = 0;
    virtual void setFontColor(const KLVColor& color) = 0;
    virtual void startEditing() = 0;
    virtual void endEditing() = 0;
    virtual bool isEditing() = 0;
    virtual void setEditFontColor(const KLVColor& color) = 0;
    virtual void setSelectionTextColor(const KLVColor& color) = 0;
    virtual void setSelectionBackColor(const KLVColor& color) = 0;
    virtual void setCaretColor(const KLVColor& color) = 0;
    virtual void setFontWeight(float weight) = 0;
    virtual void setEditOffset(double x, double y) = 0;
    virtual void setSteps(int64_t steps) = 0;  // below 2 counts as 2
};

class KLVEngineOptionMenu : public KLVEngineView {
public:
    // A negative index appends; flags 1 disabled, 2 separator; "-" is a separator.
    virtual void addEntry(const char* title, int32_t index, int32_t flags) = 0;
    virtual void setEntryTitle(const char* title, int32_t index) = 0;
    virtual void setCurrent(int32_t index) = 0;
    virtual int32_t getCurrent() = 0;
    // Returns after the choice or the dismissal; a choice has reached the
    // editor as a change of the menu's tag by then.
    virtual void popup() = 0;
    virtual void endPopup() = 0;
};
