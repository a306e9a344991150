// The AAX editor in a window of the desktop: the host hands the GUI object
// an X11 window, the editor's frame becomes a child window of it, and the
// host's timer is the only pump: the user's presses reach the editor when
// the host wakes its GUI object.
#include "AAXEditorUser.h"
#include "AdapterInstance.h"
#include "X11TestSupport.h"
#include "x11/X11Connection.h"

#include <xkbcommon/xkbcommon-keysyms.h>

namespace {

class AAXX11Editor : public X11Fixture {
protected:
    // What the host does between the user's gestures: its idle, once the
    // server has everything the test sent and the editor's answers.
    void runHost()
    {
        host->sync();
        if (VSTGUI::X11::Connection* connection = VSTGUI::X11::Connection::current())
            connection->roundTrip();
        instance->idle();
        if (VSTGUI::X11::Connection* connection = VSTGUI::X11::Connection::current())
            connection->roundTrip();
    }

    ScopedConfigHome home;
    std::unique_ptr<AAXHostInstance> instance = [] {
        std::string error;
        auto made = AAXHostInstance::create(adapterEffect(), 1, error);
        EXPECT_TRUE(made) << error;
        return made;
    }();
};

TEST_F(AAXX11Editor, PressesReachTheEditorOnTheHostsTimer)
{
    host->moveTo(1200, 780);
    const xcb_window_t parent = host->makeWindow(kParentX, kParentY, 435, 346);
    ASSERT_EQ(instance->openEditor({kAAXViewContainerX11Window, reinterpret_cast<void*>(uintptr_t(parent))}),
              kAAXSuccess);
    runHost();
    ASSERT_EQ(host->children(parent).size(), 1u) << "the editor's frame is a child of the host's window";
    EXPECT_EQ(instance->gui()->headlessView(), nullptr);

    // Control with the right button on Mix, then a plain click on the title bar.
    host->moveTo(kParentX + 73, kParentY + 271);
    host->withKeys({XKB_KEY_Control_L}, [&] { host->click(3); });
    EXPECT_TRUE(instance->gui()->window().mouseDowns.empty()) << "nothing moves before the host's timer";
    runHost();
    host->moveTo(kParentX + 217, kParentY + 40);
    host->click(1);
    runHost();
    EXPECT_EQ(instance->gui()->window().mouseDowns, (std::vector<AAXParameterMouseDown>{{"1: Mix", 24}}));

    instance->closeEditor();
    EXPECT_TRUE(host->children(parent).empty());
    EXPECT_EQ(VSTGUI::X11::Connection::current(), nullptr) << "the last frame closes the connection";
}

}  // namespace
