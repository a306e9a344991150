// The module's start-up: once per loaded bundle, on the loading thread,
// before the host calls any entry point.
#pragma once

// Fonts, global lock, hints and zoom options, palette, frame colour, then the
// deliverable's own step.
void moduleInit();

// The one start-up step that differs between the deliverables, defined by
// each of them: the AAX build fills its parameter tables, the VST build does
// nothing. moduleInit calls it last.
void moduleInitBuildSteps();
