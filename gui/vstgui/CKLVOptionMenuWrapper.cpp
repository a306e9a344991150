/*
 * Turns the engine's menu calls into calls on the toolkit menu that this twin also is. Entries are
 * added with translated flags, and the current entry is set and read by its index.
 */
#include "CKLVOptionMenuWrapper.h"

#include "CBitmap.h"
#include "KLVOptionMenu.h"

#include <algorithm>

namespace Veltrane {

namespace {

int32_t toolkitItemFlags(int32_t flags)
{
    // The flags are compared as a whole number, not bit by bit: 3 gives a plain entry, not a
    // disabled separator.
    switch (flags) {
    case 1: return VSTGUI::CMenuItem::kDisabled;
    case 2: return VSTGUI::CMenuItem::kSeparator;
    default: return VSTGUI::CMenuItem::kNoFlags;
    }
}

}  // namespace

CKLVOptionMenuWrapper::CKLVOptionMenuWrapper(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener,
                                             int32_t tag, VSTGUI::CBitmap* background)
    : KLVTwinView(size, listener, tag, background, nullptr, 0)
{
}

CKLVOptionMenuWrapper::~CKLVOptionMenuWrapper()
{
    releaseTwinControl(control);
}

void CKLVOptionMenuWrapper::draw(VSTGUI::CDrawContext* context)
{
    VSTGUI::CBitmap* image =
        getDisabledBackground() && !getMouseEnabled() ? getDisabledBackground() : getBackground();
    if (image)
        image->draw(context, getViewSize(), VSTGUI::CPoint(), 1.0f);
    CKLVOptionMenu::setDirty(false);
}

void CKLVOptionMenuWrapper::valueChanged()
{
    beginEdit();
    CKLVOptionMenu::valueChanged();
    endEdit();
}

void CKLVOptionMenuWrapper::addEntry(const char* title, int32_t index, int32_t flags)
{
    // A negative index appends, whatever was inserted before.
    CKLVOptionMenu::addEntry(title ? title : "", index < 0 ? -1 : index, toolkitItemFlags(flags));
}

void CKLVOptionMenuWrapper::setEntryTitle(const char* title, int32_t index)
{
    if (VSTGUI::CMenuItem* item = getEntry(index))
        item->setTitle(title ? title : "");
}

void CKLVOptionMenuWrapper::setCurrent(int32_t index)
{
    // The control's value is the index itself, not a fraction of the range: entry 3 is stored as
    // 3.0f.
    CKLVOptionMenu::setValue(float(index));
    CKLVOptionMenu::setCurrent(index);
}

int32_t CKLVOptionMenuWrapper::getCurrent()
{
    // Without entries the upper bound below would be -1, under the lower bound 0, which std::clamp
    // does not allow. With 3 entries, -1 gives 0 and 7 gives 2.
    if (getNbEntries() == 0)
        return 0;
    return std::clamp(getCurrentIndex(), 0, getNbEntries() - 1);
}

void CKLVOptionMenuWrapper::popup()
{
    CKLVOptionMenu::popup();
}

}  // namespace Veltrane
