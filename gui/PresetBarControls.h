// The preset bar's nine control classes, for the bar that builds them.
#pragma once

#include "PresetBarLabelButton.h"
#include "PresetBarMenuButton.h"
#include "PresetBarNameControl.h"
#include "PresetBarNudgeControl.h"
#include "PresetBarSaveLoadButton.h"
