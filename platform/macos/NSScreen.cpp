#include "NSScreen.h"

#include <utility>

namespace NSScreen {

namespace {

ListProvider& installedProvider()
{
    static ListProvider provider;
    return provider;
}

}  // namespace

std::vector<NSRect> screenFrames()
{
    // A copy, so that a provider may replace itself while it answers.
    const ListProvider provider = installedProvider();
    return provider ? provider() : std::vector<NSRect>();
}

void setScreenListProvider(ListProvider provider)
{
    installedProvider() = std::move(provider);
}

}  // namespace NSScreen
