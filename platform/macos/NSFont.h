// Fonts as AppKit finds them: by family, traits, weight and size through the
// font manager, or by name. A found font is a description that the desktop
// draws with Pango; families resolve as the desktop's font configuration
// resolves them (a missing "Arial" or "Helvetica" to its metric twin).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

using NSFontTraitMask = uint32_t;

inline constexpr NSFontTraitMask NSItalicFontMask = 0x1;
inline constexpr NSFontTraitMask NSBoldFontMask = 0x2;

struct NSFont {
    std::string familyName;
    double pointSize = 0;
    bool bold = false;
    bool italic = false;
    // The font manager's weight scale: 5 is the regular face, 9 bold.
    int32_t weight = 5;

    // A font of the family `name` at `size` points in its regular face;
    // none for a null or empty name or a size that is not above 0.
    static std::optional<NSFont> fontWithName(const char* name, double size);

    bool operator==(const NSFont&) const = default;
};

namespace NSFontManager {

// The face of `family` nearest to the traits and the weight, at `size`
// points. Bold and italic select the face; traits that a family cannot
// honour here (poster, fixed pitch and the like) are ignored, so the
// family's upright face answers. None for a null or empty family or a size
// that is not above 0.
std::optional<NSFont> fontWithFamily(const char* family, NSFontTraitMask traits, int32_t weight, double size);

}  // namespace NSFontManager
