// A pop-up menu of entries: the preset bar's preset menu and zoom menu.
// Kind 12. Its entries, titles and current choice live in its twin only, so
// entries added before the menu has a twin are lost. Opening and closing the
// menu go straight to the twin (KLVEngineOptionMenu::popup and endPopup).
#pragma once

#include "KLVBaseControl.h"

class KLVEngineOptionMenu;

class KLVOptionMenu : public KLVBaseControl {
public:
    KLVOptionMenu(const KLVRect& rect, int32_t tag);

    // Without a twin the first three do nothing and getCurrent answers 0.
    // A negative index appends; flags 1 disabled, 2 separator.
    virtual void addEntry(const char* title, int index, int flags);
    virtual void setEntryTitle(const char* title, int index);
    virtual void setCurrent(int index);
    virtual int getCurrent();

    // The engine's menu view, or null without a twin.
    KLVEngineOptionMenu* menuTwin() const;
};
