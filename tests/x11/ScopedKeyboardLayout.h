// Another keyboard layout on the test's X server for the life of one test, set
// as a user's desktop sets it (setxkbmap on $DISPLAY), and the server's own US
// layout again afterwards. The server sends every client the new map; the
// plug-in's keyboard takes it when its connection next dispatches.
#pragma once

#include <string>

enum class LayoutChange { Done, NoSetxkbmap, Failed };

// setxkbmap's -layout and -option (none when empty). Setting the layout of
// the moment again sends the clients a new map all the same.
LayoutChange setKeyboardLayout(const std::string& layout, const std::string& option);

class ScopedKeyboardLayout {
public:
    ScopedKeyboardLayout(const std::string& layout, const std::string& option)
        : change(setKeyboardLayout(layout, option))
    {
    }
    ~ScopedKeyboardLayout()
    {
        if (change == LayoutChange::Done)
            setKeyboardLayout("us", "");
    }
    ScopedKeyboardLayout(const ScopedKeyboardLayout&) = delete;
    ScopedKeyboardLayout& operator=(const ScopedKeyboardLayout&) = delete;

    const LayoutChange change;
};
