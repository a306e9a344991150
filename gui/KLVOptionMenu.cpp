/*
 * Hands each entry call to the engine's menu view and stores nothing itself.
 */
#include "KLVOptionMenu.h"

#include "KLVEngineView.h"

KLVOptionMenu::KLVOptionMenu(const KLVRect& rect, int32_t tag) : KLVBaseControl(nullptr, rect, tag, kKindOptionMenu) {}

// The cast is unchecked and relies on the constructor passing kKindOptionMenu, by which the engine
// picks the twin.
KLVEngineOptionMenu* KLVOptionMenu::menuTwin() const
{
    // The twin of an option menu is always the engine's menu view.
    return static_cast<KLVEngineOptionMenu*>(engineView);
}

void KLVOptionMenu::addEntry(const char* title, int index, int flags)
{
    if (engineView)
        menuTwin()->addEntry(title, index, flags);
}

void KLVOptionMenu::setEntryTitle(const char* title, int index)
{
    if (engineView)
        menuTwin()->setEntryTitle(title, index);
}

void KLVOptionMenu::setCurrent(int index)
{
    if (engineView)
        menuTwin()->setCurrent(index);
}

// A 0 may mean no twin or a twin that answered 0.
int KLVOptionMenu::getCurrent()
{
    return engineView ? menuTwin()->getCurrent() : 0;
}
