#include "KLVViewWrapper.h"

#include "KLVBaseParametersController.h"
#include "KLVVST24MasterController.h"
#include "KLVVST24SlotValue.h"

void KLVViewWrapper::setParameterFromGUI(int index, double value)
{
    if (!master || !acceptSlotValue(index, value))
        return;
    // The effect stores the value, raises its flags and fills the preset, but
    // leaves the controller to the last step here.
    master->editFromGui.store(true);
    master->sendToHostAndEffect(index, value);
    master->editFromGui.store(false);

    bool idle = false;
    if (master->controller && master->controllerCallFromGui.compare_exchange_strong(idle, true)) {
        master->controller->parameterChanged(index, value);
        master->controllerCallFromGui.store(false);
    }
}
