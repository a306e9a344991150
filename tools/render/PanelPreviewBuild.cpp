// The panel preview is no deliverable: its control views tell no host of a
// press.
#include "KLVBuildMouseDownReport.h"

bool buildReportsParameterMouseDown()
{
    return false;
}
