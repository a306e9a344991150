// The engine's KLVFont: one toolkit font description, or none.
#pragma once

#include "CFontDesc.h"
#include "CKLVCountedWrapper.h"
#include "KLVResource.h"

namespace Veltrane {

class CKLVFontWrapper : public CKLVCountedWrapper<KLVFont, VSTGUI::CFontDesc> {
public:
    explicit CKLVFontWrapper(VSTGUI::CFontDesc* font) : CKLVCountedWrapper(font) {}

    const char* getName() override;
    double getSize() override;

    VSTGUI::CFontDesc* getFontDesc() const { return object; }

protected:
    ~CKLVFontWrapper() override = default;  // the last forget deletes it
};

// The description inside an engine font; every KLVFont is a wrapper.
inline VSTGUI::CFontDesc* toolkitFont(KLVFont* font)
{
    return font ? static_cast<CKLVFontWrapper*>(font)->getFontDesc() : nullptr;
}

}  // namespace Veltrane
