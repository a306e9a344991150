// Whether the engine hears of a press on the control of a host parameter
// (KLVMasterGraphicalEngine::reportParameterMouseDown) once the control has
// had it: the one step of the control views that differs between the
// deliverables. Each deliverable defines it beside its start-up step
// (moduleInitBuildSteps): the AAX build reports, so that the host can offer
// its own gestures on the parameter; the VST build does not, its host hears
// of a knob only through the values. Tests and tools that make control views
// define their own.
#pragma once

bool buildReportsParameterMouseDown();
