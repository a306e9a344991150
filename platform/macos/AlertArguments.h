// The alert as the desktop's dialog programs show it: the message, then a
// blank line and the informative text when there is one, as plain text; the
// first button's title on the button that dismisses it; the style as the
// kind of box. With a window to attach to, the box belongs to that window
// and is modal for it.
#pragma once

#include "NSAlert.h"

#include <cstdint>
#include <string>
#include <vector>

std::string alertText(const NSAlert& alert);

// `attachTo` is an X window id; 0 for none.
std::vector<std::string> zenityAlertArguments(const NSAlert& alert, uint32_t attachTo);
std::vector<std::string> kdialogAlertArguments(const NSAlert& alert, uint32_t attachTo);
