// A control that shows its value as a line of text: back colour, font, font
// colour and horizontal alignment, and a value-to-text rule (a function, or
// the value printed with `precision` decimals).
#pragma once

#include "CColor.h"
#include "CControl.h"
#include "CDrawContext.h"
#include "CFontDesc.h"

#include <functional>

namespace VSTGUI {

// Style bits of the text controls and the option menu.
enum CParamDisplayStyle : int32_t {
    kPopupStyle = 1 << 9,    // an option menu pops up over its view rather than dropping down
    kCheckStyle = 1 << 10,   // an option menu marks its current entry
    kNoTextStyle = 1 << 11,  // no text is drawn
    kNoDrawStyle = 1 << 12,  // nothing is drawn
};

class CParamDisplay : public CControl {
public:
    // Writes the text for `value` into the 256 bytes of `utf8String`; false
    // leaves the choice to the precision.
    using ValueToStringFunction = std::function<bool(float value, char utf8String[256], CParamDisplay* display)>;

    CParamDisplay(const CRect& size, CBitmap* background = nullptr, int32_t style = 0);
    ~CParamDisplay() override;

    // Redraws only on a change.
    virtual void setBackColor(const CColor& color);
    const CColor& getBackColor() const { return backColor; }
    virtual void setFontColor(const CColor& color);
    const CColor& getFontColor() const { return fontColor; }
    // Remembers the new font before it forgets the old one; null is ignored.
    virtual void setFont(CFontDesc* font);
    CFontDesc* getFont() const { return font; }
    virtual void setHoriAlign(CHoriTxtAlign align);
    CHoriTxtAlign getHoriAlign() const { return horiTxtAlign; }
    virtual void setStyle(int32_t newStyle);
    int32_t getStyle() const { return style; }
    void setPrecision(uint8_t digits);
    void setValueToStringFunction(ValueToStringFunction function) { valueToString = std::move(function); }

    // The value's text, at most 255 bytes.
    void valueToText(float value, char utf8String[256]);

    void draw(CDrawContext* context) override;

protected:
    // Redraws only when the setting changes.
    template <typename Setting>
    void changeSetting(Setting& setting, const Setting& newValue)
    {
        if (setting == newValue)
            return;
        setting = newValue;
        setDirty(true);
    }

    // For the subclasses that report to a listener.
    CParamDisplay(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background, int32_t style);

    // The image `newBack` or else the background, or, without an image, the
    // back colour unless it is fully transparent.
    virtual void drawBack(CDrawContext* context, CBitmap* newBack = nullptr);
    // One line in the font, colour and alignment of the display, centred
    // vertically in `size`.
    virtual void drawPlatformText(CDrawContext* context, const char* string, const CRect& size);

    ValueToStringFunction valueToString;
    CHoriTxtAlign horiTxtAlign = kCenterText;
    int32_t style;
    CColor fontColor = kWhiteCColor;
    CColor backColor = kBlackCColor;
    CFontDesc* font;
    uint8_t precision = 2;
};

}  // namespace VSTGUI
