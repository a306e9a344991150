/*
 * Builds font descriptions without looking up whether the family exists.
 */
#include "NSFont.h"

std::optional<NSFont> NSFont::fontWithName(const char* name, double size)
{
    // Written as a negation so that a NaN size is refused too.
    if (!name || !*name || !(size > 0))
        return std::nullopt;
    return NSFont{name, size, false, false, 5};
}

namespace NSFontManager {

std::optional<NSFont> fontWithFamily(const char* family, NSFontTraitMask traits, int32_t weight, double size)
{
    std::optional<NSFont> font = NSFont::fontWithName(family, size);
    if (!font)
        return font;
    // Either sign is enough: weight 5 with NSBoldFontMask is bold and still keeps weight 5.
    font->bold = (traits & NSBoldFontMask) || weight >= 9;
    font->italic = traits & NSItalicFontMask;
    font->weight = weight;
    return font;
}

}  // namespace NSFontManager
