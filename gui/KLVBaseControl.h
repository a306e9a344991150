// The root of the editor's engine-neutral controls. A control knows its
// rectangle, value, tag, kind, default, image and tooltip; whatever it shows
// or reports goes through its engine twin (engineView), which the engine
// makes by the control's kind when the control is first added to a
// container. From then on the twin owns the control.
#pragma once

#include "KLVGraphicsTypes.h"

class KLVBitmap;
class KLVDrawContext;
class KLVEngineView;

// Picks the twin: 10 text label, 11 text edit, 12 option menu, every other
// kind from 1 to 13 the generic control view.
enum KLVControlKind : int32_t {
    kKindOnOffButton = 2,
    kKindAnimKnob = 5,
    kKindKickButton = 8,
    kKindTextLabel = 10,
    kKindTextEdit = 11,
    kKindOptionMenu = 12,
    kKindCustomControl = 13,
};

inline constexpr int32_t kTooltipBufferSize = 512;

class KLVBaseControl {
public:
    // Takes a reference to the bitmap, which may be null.
    KLVBaseControl(KLVBitmap* bitmap, const KLVRect& rect, int32_t tag, int32_t kind);
    virtual ~KLVBaseControl();
    KLVBaseControl(const KLVBaseControl&) = delete;
    KLVBaseControl& operator=(const KLVBaseControl&) = delete;

    virtual void setDefaultValue(double v);
    virtual double getDefaultValue();
    // Scales the construction size around the current top-left corner.
    virtual void setSizeFactor(double factor);
    virtual void draw(KLVDrawContext* context);
    // Points in the container's coordinates; buttons already masked. The
    // answers are mouse results (KLVMouseResult).
    virtual int32_t onMouseDown(KLVPoint& where, int32_t& buttons);
    virtual int32_t onMouseMoved(KLVPoint& where, int32_t& buttons);
    virtual int32_t onMouseUp(KLVPoint& where, int32_t& buttons);
    virtual int32_t onMouseEntered(KLVPoint& where, int32_t& buttons);
    virtual int32_t onMouseExited(KLVPoint& where, int32_t& buttons);
    virtual bool onWheel(KLVPoint& where, float& distance, int32_t& buttons);

    // A value from outside: the twin sees it unchanged, the control keeps it
    // within 0..1.
    void setValue(double v);
    void setDirty();
    // Keeps at most 511 bytes, cut at a character boundary; a null text
    // empties an existing tooltip.
    void setTooltip(const char* text);
    void setBackColor(const KLVColor& color);
    void setControlOption(int32_t option);

    KLVColor backColor;
    KLVBitmap* bitmap;
    KLVRect rect;
    double value;
    int32_t tag;
    int32_t kind;
    double defaultValue;
    bool hostParameter;
    KLVEngineView* engineView;  // written only by the engine
    char* tooltip;
    KLVRect originalRect;
};
