// A display that shows a text of its own instead of its value.
#pragma once

#include "CParamDisplay.h"

#include <string>

namespace VSTGUI {

class CTextLabel : public CParamDisplay {
public:
    CTextLabel(const CRect& size, const char* text = nullptr, CBitmap* background = nullptr, int32_t style = 0);

    // A null text is empty; the label may be given its own text. Redraws on
    // a change.
    virtual void setText(const char* text);
    const char* getText() const { return text.c_str(); }
    // The text shortened to fit the view. This toolkit does not shorten
    // texts, so it stays empty and the views draw the whole text.
    const char* getTruncatedText() const { return truncatedText.c_str(); }

    void draw(CDrawContext* context) override;

protected:
    CTextLabel(const CRect& size, IControlListener* listener, int32_t tag, const char* text, CBitmap* background,
               int32_t style);

private:
    std::string text;
    std::string truncatedText;
};

// A label with a listener and a tag. Its text is edited elsewhere (the
// editor's popup field); the view itself offers no in-place editing.
class CTextEdit : public CTextLabel {
public:
    CTextEdit(const CRect& size, IControlListener* listener, int32_t tag, const char* text = nullptr,
              CBitmap* background = nullptr, int32_t style = 0);
};

}  // namespace VSTGUI
