// A control whose value is the index of one of its entries, chosen from a
// pop-up menu. The menu itself is the desktop's (PlatformOptionMenu.h).
#pragma once

#include "CParamDisplay.h"

#include <string>
#include <vector>

namespace VSTGUI {

class CMenuItem : public CBaseObject {
public:
    enum Flags : int32_t {
        kNoFlags = 0,
        kDisabled = 1 << 0,
        kChecked = 1 << 2,
        kSeparator = 1 << 3,
    };

    // The title "-" makes a separator; a null title is empty.
    explicit CMenuItem(const char* title, int32_t flags = kNoFlags);

    void setTitle(const char* title);
    const char* getTitle() const { return title.c_str(); }
    void setEnabled(bool state);
    bool isEnabled() const { return !(flags & kDisabled); }
    void setChecked(bool state);
    bool isChecked() const { return flags & kChecked; }
    bool isSeparator() const { return flags & kSeparator; }
    int32_t getFlags() const { return flags; }

private:
    void setFlag(int32_t flag, bool state);

    std::string title;
    int32_t flags;
};

// An option menu toggles the check mark of every entry it is set to,
// rather than marking only the current one.
inline constexpr int32_t kMultipleCheckStyle = kCheckStyle | (1 << 13);

class COptionMenu : public CParamDisplay {
public:
    COptionMenu(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background = nullptr,
                CBitmap* bgWhenClick = nullptr, int32_t style = 0);
    ~COptionMenu() override;

    // Inserts at `index` when 0 <= index <= entries, else appends. Takes
    // over the caller's reference to `item`.
    CMenuItem* addEntry(CMenuItem* item, int32_t index = -1);
    CMenuItem* addEntry(const char* title, int32_t index = -1, int32_t itemFlags = CMenuItem::kNoFlags);
    CMenuItem* addSeparator(int32_t index = -1);
    bool removeEntry(int32_t index);
    bool removeAllEntry();
    CMenuItem* getEntry(int32_t index) const;
    int32_t getNbEntries() const { return int32_t(items.size()); }

    // With `countSeparator` false, indices count the entries that are not
    // separators. A separator or an index without entry is refused.
    bool setCurrent(int32_t index, bool countSeparator = true);
    int32_t getCurrentIndex(bool countSeparator = true) const;
    CMenuItem* getCurrent() const { return getEntry(currentIndex); }

    void setNbItemsPerColumn(int32_t count) { itemsPerColumn = count; }
    int32_t getNbItemsPerColumn() const { return itemsPerColumn; }

    // Taken only when its whole part (towards zero) names an entry: that
    // entry becomes the current one, the value is kept within the entries.
    void setValue(float value) override;

    // Modal: shows the menu over the view, which must be attached, and
    // returns once the user has answered. A choice makes the entry current
    // and reaches the listener (begin, change, end) before the call returns;
    // a dismissal changes nothing. The menu stays alive until it returns,
    // whatever the listener does with it.
    bool popup();
    // The entry chosen at the last popup; -1 after a dismissal.
    int32_t getLastResult() const { return lastResult; }

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    void draw(CDrawContext* context) override;

private:
    void entriesChanged();
    int32_t indexCountingSeparators(int32_t index) const;
    bool isChoosable(int32_t index) const;

    std::vector<CMenuItem*> items;
    CBitmap* bgWhenClick;
    int32_t currentIndex = -1;
    int32_t lastResult = -1;
    int32_t itemsPerColumn = -1;
    bool poppedUp = false;
};

}  // namespace VSTGUI
