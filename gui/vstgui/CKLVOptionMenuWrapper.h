// The twin of an option menu (kind 12): a toolkit option menu that is at
// once the control's KLVEngineOptionMenu. Its view shows nothing but its
// background image: only the pop-up menu is ever seen. The twin owns its
// control.
#pragma once

#include "COptionMenu.h"
#include "KLVTwinViews.h"

class KLVOptionMenu;

namespace Veltrane {

class CKLVOptionMenu : public VSTGUI::COptionMenu {
public:
    using VSTGUI::COptionMenu::COptionMenu;
};

class CKLVOptionMenuWrapper : public KLVTwinView<CKLVOptionMenu, KLVEngineOptionMenu> {
public:
    CKLVOptionMenuWrapper(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag,
                          VSTGUI::CBitmap* background);
    // Clears the control's engineView and deletes the control.
    ~CKLVOptionMenuWrapper() override;

    void takeControl(KLVOptionMenu* newControl) { control = newControl; }
    KLVOptionMenu* getControl() const { return control; }

    void draw(VSTGUI::CDrawContext* context) override;

    // KLVEngineView: a change reaches the listener bracketed by begin and end
    // of an edit; the menu has no back colour.
    void valueChanged() override;
    using CKLVOptionMenu::setBackColor;
    void setBackColor(const KLVColor&) override {}

    // KLVEngineOptionMenu
    void addEntry(const char* title, int32_t index, int32_t flags) override;
    void setEntryTitle(const char* title, int32_t index) override;
    void setCurrent(int32_t index) override;
    // The current entry's index, within the entries; 0 without entries.
    int32_t getCurrent() override;
    void popup() override;
    void endPopup() override {}

private:
    KLVOptionMenu* control = nullptr;
};

}  // namespace Veltrane
