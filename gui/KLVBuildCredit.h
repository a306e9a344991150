// The interface credit that the rear panel shows: the product editor's one
// value that differs between the deliverables. Each deliverable defines it
// beside its start-up step (moduleInitBuildSteps): the AAX build names the
// AAX interface, the VST build the VST one. Tests and tools that make the
// product editor define their own.
#pragma once

// A text of the program's life, never null.
const char* buildCreditText();
