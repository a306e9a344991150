// A font description: family name, size in pixels and style bits. It holds no
// system resource, so fonts can be described while a module loads, before any
// display exists; text layout happens when a draw context uses it.
#pragma once

#include "CBaseObject.h"
#include "CGeometry.h"

#include <string>

namespace VSTGUI {

enum CTxtFace : int32_t {
    kNormalFace = 0,
    kBoldFace = 1 << 1,
    kItalicFace = 1 << 2,
    kUnderlineFace = 1 << 3,
    kStrikethroughFace = 1 << 4,
};

class CFontDesc : public CBaseObject {
public:
    explicit CFontDesc(const char* name = "", CCoord size = 0, int32_t style = kNormalFace)
        : name(name ? name : ""), size(size), style(style)
    {
    }

    const char* getName() const { return name.c_str(); }
    CCoord getSize() const { return size; }
    int32_t getStyle() const { return style; }

    void setName(const char* newName) { name = newName ? newName : ""; }
    void setSize(CCoord newSize) { size = newSize; }
    void setStyle(int32_t newStyle) { style = newStyle; }

private:
    std::string name;
    CCoord size;
    int32_t style;
};

// The font every draw context starts with: "Arial" at 12 pixels. It lives for
// the whole program; users remember and forget it like any other font.
CFontDesc* getDefaultFont();

}  // namespace VSTGUI
