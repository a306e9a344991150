// A view with a value in min..max and a tag, which reports changes and edit
// gestures to its listener.
#pragma once

#include "CView.h"

namespace VSTGUI {

class CControl;

class IControlListener {
public:
    virtual ~IControlListener() = default;
    virtual void valueChanged(CControl* control) = 0;
    virtual void controlBeginEdit(CControl* /*control*/) {}
    virtual void controlEndEdit(CControl* /*control*/) {}
    virtual void controlTagWillChange(CControl* /*control*/) {}
    virtual void controlTagDidChange(CControl* /*control*/) {}
};

class CControl : public CView {
public:
    CControl(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1,
             CBitmap* background = nullptr);

    // Kept within min..max.
    virtual void setValue(float value);
    virtual float getValue() const { return value; }
    virtual void setMin(float minimum) { vmin = minimum; }
    virtual float getMin() const { return vmin; }
    virtual void setMax(float maximum) { vmax = maximum; }
    virtual float getMax() const { return vmax; }
    virtual void setDefaultValue(float newDefault) { defaultValue = newDefault; }
    virtual float getDefaultValue() const { return defaultValue; }
    // Pulls a value that was written directly back into min..max, and does
    // nothing else.
    virtual void bounceValue();

    // Tells the listener.
    virtual void valueChanged();
    virtual void setTag(int32_t newTag);
    int32_t getTag() const { return tag; }
    IControlListener* getListener() const { return listener; }
    void setListener(IControlListener* newListener) { listener = newListener; }

    // The listener and the frame's editor hear of the first begin and the
    // last end of nested edits.
    virtual void beginEdit();
    virtual void endEdit();
    bool isEditing() const { return editing > 0; }

protected:
    float value = 0.0f;  // subclasses may write it directly
    float vmin = 0.0f;
    float vmax = 1.0f;
    float defaultValue = 0.5f;

private:
    float inRange(float v) const;

    IControlListener* listener;
    int32_t tag;
    int32_t editing = 0;
};

}  // namespace VSTGUI
