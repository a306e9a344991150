// The AAX build's tables are filled when the bundle is loaded, before the
// host calls its entry point.
#include "KLVAAXParameterTables.h"

namespace {

const bool tablesFilled = (fillAAXParameterTables(), true);

}  // namespace
