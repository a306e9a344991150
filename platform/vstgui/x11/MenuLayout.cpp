/*
 * Computes the geometry of a popup menu once, in the constructor, and answers pointer and keyboard
 * queries from it. Rectangles and choosable flags are parallel lists in the order of the menu's
 * entries, so an index means the same entry everywhere. Columns are filled top to bottom, then
 * left to right.
 */
#include "MenuLayout.h"

#include <cmath>
#include <limits>

namespace VSTGUI::X11 {

MenuLayout::MenuLayout(const std::vector<PlatformMenuItem>& items, int32_t itemsPerColumn, const TextWidth& textWidth,
                       const Metrics& metrics)
    : perColumn(itemsPerColumn > 0 ? itemsPerColumn : int32_t(items.size()))
{
    CCoord left = metrics.border;
    CCoord tallest = 0;
    // An empty menu makes perColumn 0, but then this loop never runs, so the step is always
    // positive. Five items at two per column give the ranges 0 to 1, 2 to 3 and 4 alone.
    for (size_t first = 0; first < items.size(); first += size_t(perColumn)) {
        const size_t end = std::min(items.size(), first + size_t(perColumn));
        CCoord width = 0;
        for (size_t i = first; i < end; ++i) {
            if (!items[i].separator)
                width = std::max(width, std::ceil(textWidth(items[i].title)));
        }
        // With the default metrics a widest title of 50 makes the column 84 wide, so the next one
        // starts at 85.
        width += metrics.checkWidth + metrics.rightPadding;
        CCoord top = metrics.border;
        for (size_t i = first; i < end; ++i) {
            const CCoord height = items[i].separator ? metrics.separatorHeight : metrics.itemHeight;
            rects.emplace_back(left, top, left + width, top + height);
            choosable.push_back(!items[i].separator && !items[i].disabled);
            top += height;
        }
        tallest = std::max(tallest, top);
        left += width;
    }
    size = CPoint(left + metrics.border, tallest + metrics.border);
}

int32_t MenuLayout::itemAt(const CPoint& where) const
{
    for (int32_t i = 0; i < getCount(); ++i) {
        if (rects[size_t(i)].pointInside(where))
            return i;
    }
    return -1;
}

bool MenuLayout::isChoosable(int32_t index) const
{
    return index >= 0 && index < getCount() && choosable[size_t(index)];
}

int32_t MenuLayout::step(int32_t from, int direction) const
{
    const int32_t count = getCount();
    if (count == 0)
        return -1;
    int32_t index = from;
    // Starts one place outside the list, so that the first move lands on the first or the last
    // item.
    if (index < 0 || index >= count)
        index = direction > 0 ? -1 : count;
    for (int32_t tried = 0; tried < count; ++tried) {
        // The second modulo is for C++'s negative remainders: from 0 upwards among 4 items, -1
        // becomes 3.
        index = ((index + direction) % count + count) % count;
        if (isChoosable(index))
            return index;
    }
    return -1;
}

int32_t MenuLayout::stepColumn(int32_t from, int direction) const
{
    if (from < 0 || from >= getCount())
        return step(from, 1);
    const int32_t column = columnOf(from) + (direction > 0 ? 1 : -1);
    const int32_t first = column * perColumn;
    if (column < 0 || first >= getCount())
        return from;
    // Rows of neighbouring columns need not line up, because separators are lower, so middles are
    // compared rather than row numbers. A middle at 40 facing items at 11, 31 and 51 picks the one
    // at 31; on a tie the upper item wins.
    const CCoord height = (rects[size_t(from)].top + rects[size_t(from)].bottom) / 2;
    int32_t best = from;
    CCoord bestDistance = std::numeric_limits<CCoord>::max();
    for (int32_t i = first; i < std::min(getCount(), first + perColumn); ++i) {
        const CCoord distance = std::abs((rects[size_t(i)].top + rects[size_t(i)].bottom) / 2 - height);
        if (isChoosable(i) && distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace VSTGUI::X11
