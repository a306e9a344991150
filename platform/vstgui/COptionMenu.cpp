/*
 * Keeps a list of reference-counted entries and lets the user pick one through a modal platform
 * menu. popup turns the entries into a request, waits for the answer, hands a valid choice to
 * setCurrent and then tells the listener. setCurrent and setValue both move the current index and
 * the control's value together. Whatever adds or removes entries must end in entriesChanged, which
 * fits the value's range to the list.
 */
#include "COptionMenu.h"

#include "CBitmap.h"
#include "CFrame.h"
#include "PlatformOptionMenu.h"

#include <cmath>
#include <cstring>

namespace VSTGUI {

CMenuItem::CMenuItem(const char* newTitle, int32_t flags) : flags(flags)
{
    // Needs flags already initialised, since the title "-" adds the separator bit to it.
    setTitle(newTitle);
}

void CMenuItem::setTitle(const char* newTitle)
{
    title = newTitle ? newTitle : "";
    if (title == "-")
        setFlag(kSeparator, true);
}

void CMenuItem::setFlag(int32_t flag, bool state)
{
    flags = state ? (flags | flag) : (flags & ~flag);
}

void CMenuItem::setEnabled(bool state)
{
    // The flag is stored inverted, so an entry made without flags is enabled.
    setFlag(kDisabled, !state);
}

void CMenuItem::setChecked(bool state)
{
    setFlag(kChecked, state);
}

COptionMenu::COptionMenu(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                         CBitmap* bgWhenClick, int32_t style)
    : CParamDisplay(size, listener, tag, background, style), bgWhenClick(bgWhenClick)
{
    if (bgWhenClick)
        bgWhenClick->remember();
    entriesChanged();
}

COptionMenu::~COptionMenu()
{
    removeAllEntry();
    if (bgWhenClick)
        bgWhenClick->forget();
}

void COptionMenu::entriesChanged()
{
    // The value is an entry index: three entries give the range 0 to 2. An empty list gives 0 to
    // 0, not a top of -1.
    vmin = 0;
    vmax = items.empty() ? 0.0f : float(items.size() - 1);
}

CMenuItem* COptionMenu::addEntry(CMenuItem* item, int32_t index)
{
    if (!item)
        return nullptr;
    if (index >= 0 && index <= getNbEntries())
        items.insert(items.begin() + index, item);
    else
        items.push_back(item);
    entriesChanged();
    return item;
}

CMenuItem* COptionMenu::addEntry(const char* title, int32_t index, int32_t itemFlags)
{
    return addEntry(new CMenuItem(title, itemFlags), index);
}

CMenuItem* COptionMenu::addSeparator(int32_t index)
{
    return addEntry(new CMenuItem("", CMenuItem::kSeparator), index);
}

bool COptionMenu::removeEntry(int32_t index)
{
    CMenuItem* item = getEntry(index);
    if (!item)
        return false;
    items.erase(items.begin() + index);
    item->forget();
    // Pulls the index back into the list: with entry 2 of three current, a removal gives 1.
    // Removing the last remaining entry gives -1, no current entry.
    if (currentIndex >= getNbEntries())
        currentIndex = getNbEntries() - 1;
    entriesChanged();
    return true;
}

bool COptionMenu::removeAllEntry()
{
    for (CMenuItem* item : items)
        item->forget();
    items.clear();
    currentIndex = -1;
    entriesChanged();
    return true;
}

CMenuItem* COptionMenu::getEntry(int32_t index) const
{
    return index >= 0 && index < getNbEntries() ? items[size_t(index)] : nullptr;
}

int32_t COptionMenu::indexCountingSeparators(int32_t index) const
{
    // Walks the list counting only real entries. For A, separator, B, position 1 gives list index
    // 2. A negative or too large position gives -1, which getEntry then turns into null.
    for (int32_t i = 0, counted = 0; i < getNbEntries(); ++i) {
        if (items[size_t(i)]->isSeparator())
            continue;
        if (counted++ == index)
            return i;
    }
    return -1;
}

bool COptionMenu::setCurrent(int32_t index, bool countSeparator)
{
    if (!countSeparator)
        index = indexCountingSeparators(index);
    CMenuItem* item = getEntry(index);
    if (!item || item->isSeparator())
        return false;
    currentIndex = index;
    value = float(index);
    // The whole mask is compared because it contains kCheckStyle: a test for any common bit would
    // also toggle marks in menus that only mark their current entry.
    if ((style & kMultipleCheckStyle) == kMultipleCheckStyle)
        item->setChecked(!item->isChecked());
    setDirty(true);
    return true;
}

int32_t COptionMenu::getCurrentIndex(bool countSeparator) const
{
    if (countSeparator || currentIndex < 0)
        return currentIndex;
    // The reverse of indexCountingSeparators: for A, separator, B with index 2 current, one
    // separator lies before it and the result is 1.
    int32_t separators = 0;
    for (int32_t i = 0; i < currentIndex; ++i)
        separators += items[size_t(i)]->isSeparator();
    return currentIndex - separators;
}

void COptionMenu::setValue(float newValue)
{
    // NaN would pass both range tests below, as its comparisons are false, and its conversion to
    // an integer is undefined.
    if (!std::isfinite(newValue))
        return;
    // 1.9 names entry 1, and -0.5 truncates to zero and names entry 0.
    const float whole = std::trunc(newValue);
    if (whole < 0 || whole >= float(getNbEntries()))
        return;
    currentIndex = int32_t(whole);
    CParamDisplay::setValue(newValue);
}

bool COptionMenu::isChoosable(int32_t index) const
{
    const CMenuItem* item = getEntry(index);
    return item && !item->isSeparator() && item->isEnabled();
}

bool COptionMenu::popup()
{
    CFrame* frame = getFrame();
    // poppedUp stops a second menu from opening while the first still waits for its answer.
    if (poppedUp || !isAttached() || !frame)
        return false;
    // The listener may take the menu out of its container, releasing it,
    // while it hears of the choice.
    remember();
    poppedUp = true;
    setDirty(true);

    PlatformMenuRequest request;
    for (int32_t i = 0; i < getNbEntries(); ++i) {
        const CMenuItem* item = items[size_t(i)];
        const bool markedCurrent = (style & kCheckStyle) && i == currentIndex;
        request.items.push_back({item->getTitle(), !item->isEnabled(), item->isChecked() || markedCurrent,
                                 item->isSeparator()});
    }
    request.itemsPerColumn = itemsPerColumn > 0 ? itemsPerColumn : 0;
    request.popupStyle = style & kPopupStyle;
    request.currentIndex = currentIndex;
    request.platformFrame = frame->getPlatformFrame();
    // The corner first climbs through the containers to frame coordinates; only then does the
    // frame's transform apply, to corner and size together.
    CPoint topLeft = getViewSize().getTopLeft();
    localToFrame(topLeft);
    request.place = frame->getTransform().transform(CRect(topLeft, getViewSize().getSize()));
    // Stays equal to the place in the frame when no global origin can be had.
    request.globalPlace = request.place;
    if (CPoint origin; request.platformFrame && request.platformFrame->getGlobalPosition(origin))
        request.globalPlace.offset(origin);

    const int32_t answer = runPlatformMenu(request);
    // Cleared before the listener is called, so that it can open the menu again.
    poppedUp = false;
    setDirty(true);
    // Tested against the list as it stands now: an answer outside it, or one naming a separator or
    // disabled entry, counts as a dismissal.
    const bool chosen = isChoosable(answer);
    lastResult = chosen ? answer : -1;
    if (chosen) {
        // Comes before the listener calls, so that a listener reading the menu finds the new entry
        // and value.
        setCurrent(answer);
        beginEdit();
        valueChanged();
        endEdit();
    }
    forget();
    return chosen;
}

CMouseEventResult COptionMenu::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!(buttons & (kLButton | kRButton)))
        return kMouseEventNotHandled;
    popup();
    // The menu has already closed here, so there is no drag or release left to follow.
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void COptionMenu::draw(CDrawContext* context)
{
    if (!(style & kNoDrawStyle)) {
        drawBack(context, poppedUp ? bgWhenClick : nullptr);
        if (const CMenuItem* item = getCurrent(); item && !(style & kNoTextStyle) && !item->isSeparator())
            drawPlatformText(context, item->getTitle(), getViewSize());
    }
    setDirty(false);
}

}  // namespace VSTGUI
