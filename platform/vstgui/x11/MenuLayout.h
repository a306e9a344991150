// Where the items of a popup menu lie: columns of at most a given number of
// items, each column as wide as its widest title, separators lower than
// items. Also which item the keyboard moves to, skipping separators and
// disabled items.
#pragma once

#include "CGeometry.h"
#include "PlatformOptionMenu.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace VSTGUI::X11 {

class MenuLayout {
public:
    struct Metrics {
        CCoord itemHeight = 20;
        CCoord separatorHeight = 9;
        CCoord checkWidth = 20;  // left of the title, where the check mark goes
        CCoord rightPadding = 14;
        CCoord border = 1;
    };
    using TextWidth = std::function<CCoord(const std::string&)>;

    // `itemsPerColumn` below 1 puts every item in one column.
    MenuLayout(const std::vector<PlatformMenuItem>& items, int32_t itemsPerColumn, const TextWidth& textWidth,
               const Metrics& metrics);

    CPoint getSize() const { return size; }
    int32_t getCount() const { return int32_t(rects.size()); }
    const CRect& getItemRect(int32_t index) const { return rects[size_t(index)]; }
    // The item under `where` (window pixels), separators included; -1 when none.
    int32_t itemAt(const CPoint& where) const;
    // Not a separator and not disabled.
    bool isChoosable(int32_t index) const;
    // The next choosable item below (+1) or above (-1) `from`, wrapping
    // round; from -1 the first or the last. -1 when nothing can be chosen.
    int32_t step(int32_t from, int direction) const;
    // The choosable item of the neighbouring column to the right (+1) or
    // left (-1) nearest in height to `from`; `from` itself when there is no
    // such column or nothing in it can be chosen.
    int32_t stepColumn(int32_t from, int direction) const;

private:
    int32_t columnOf(int32_t index) const { return perColumn > 0 ? index / perColumn : 0; }

    std::vector<CRect> rects;
    std::vector<bool> choosable;
    int32_t perColumn;
    CPoint size;
};

}  // namespace VSTGUI::X11
