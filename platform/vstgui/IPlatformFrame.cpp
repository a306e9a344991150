/*
 * Picks the class that implements a platform frame for the requested type, unless a replacement
 * factory is set, which then decides alone.
 */
#include "IPlatformFrame.h"

#include "HeadlessPlatformFrame.h"
#include "x11/X11PlatformFrame.h"

namespace VSTGUI {

namespace {

IPlatformFrame::Factory replacedFactory = nullptr;

}  // namespace

IPlatformFrame* IPlatformFrame::create(IPlatformFrameCallback* frame, const CRect& size, void* parent,
                                       PlatformType type)
{
    // Its result is returned as it is, even null, with no fallback to the types below.
    if (replacedFactory)
        return replacedFactory(frame, size, parent, type);
    switch (type) {
    case PlatformType::kHeadless:
        return new HeadlessPlatformFrame(frame, size);
    case PlatformType::kX11EmbedWindowID:
        return X11PlatformFrame::create(frame, size, parent);
    default:
        return nullptr;
    }
}

void IPlatformFrame::setFactory(Factory factory)
{
    // Shared by the whole program; frames already created are unaffected.
    replacedFactory = factory;
}

}  // namespace VSTGUI
