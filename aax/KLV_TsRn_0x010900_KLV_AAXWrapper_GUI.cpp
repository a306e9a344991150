#include "KLV_TsRn_0x010900_KLV_AAXWrapper_GUI.h"

#include "AAX_IController.h"
#include "AAX_IViewContainer.h"
#include "KLVAAXIdentifiers.h"
#include "KLVTypeConversion.h"
#include "KLV_AAX_EditorWrapper.h"
#include "KLV_TsRn_0x010900_AAX_Parameters_Wrapper.h"
#include "PlatformRunLoop.h"

namespace {

// The frame for a kind of view container; false for a kind this machine has none of.
bool platformTypeOf(int32_t containerType, VSTGUI::PlatformType& type)
{
    switch (containerType) {
    case kAAXViewContainerX11Window:
        type = VSTGUI::PlatformType::kX11EmbedWindowID;
        return true;
    case kAAXViewContainerHeadless:
        type = VSTGUI::PlatformType::kHeadless;
        return true;
    default:
        return false;
    }
}

bool isEmpty(const KLVRect& r)
{
    return r.right - r.left <= 0 || r.bottom - r.top <= 0;
}

}  // namespace

AAX_CRefCounted* KLV_TsRn_0x010900_KLV_AAXWrapper_GUI::createEffectGUI()
{
    return new KLV_TsRn_0x010900_KLV_AAXWrapper_GUI();
}

KLV_TsRn_0x010900_KLV_AAXWrapper_GUI::KLV_TsRn_0x010900_KLV_AAXWrapper_GUI()
    : editor(new KLV_AAX_EditorWrapper()), headlessView(*editor)
{
    buildMeterSlotList(publishedList);
}

KLV_TsRn_0x010900_KLV_AAXWrapper_GUI::~KLV_TsRn_0x010900_KLV_AAXWrapper_GUI()
{
    // No message of the instance reaches the editor from here on; what
    // waits is for an editor that is going.
    if (KLV_AAX_ControllerWrapper* master = instanceController()) {
        KLV_AAX_EditorWrapper* linked = editor;
        if (master->editor.compare_exchange_strong(linked, nullptr))
            master->editorMessages.discard();
    }
    if (editor->getFrame()) {
        lendHeadlessView(false);
        editor->close();
    }
    editor->masterController = nullptr;
    editor->aaxGUI = nullptr;
    editor->release();
}

KLV_AAX_ControllerWrapper* KLV_TsRn_0x010900_KLV_AAXWrapper_GUI::instanceController() const
{
    auto* parameters = dynamic_cast<KLV_TsRn_0x010900_AAX_Parameters_Wrapper*>(EffectParameters());
    return parameters ? &parameters->masterController : nullptr;
}

void KLV_TsRn_0x010900_KLV_AAXWrapper_GUI::CreateViewContainer()
{
    AAX_IViewContainer* container = ViewContainer();
    VSTGUI::PlatformType type;
    if (!container || !platformTypeOf(container->GetType(), type))
        return;
    nativeView = container->GetPtr();

    KLV_AAX_ControllerWrapper* master = instanceController();
    if (master) {
        editor->masterController = master;
        editor->setPresetManager(master->getPresetManager());
        // Whatever waited for an editor before is in the state the open shows.
        if (master->editor.load() != editor)
            master->editorMessages.discard();
        master->editor = editor;
    }
    editor->aaxGUI = this;

    editor->open(nativeView, type);
    windowed = type != VSTGUI::PlatformType::kHeadless;
    if (master)
        showInstanceValues(*master);
    lendHeadlessView(true);
}

// Every value as the instance has it, so that no control waits for the
// host's next change: the host parameters from the parameters object, the
// reserved values from the master controller.
void KLV_TsRn_0x010900_KLV_AAXWrapper_GUI::showInstanceValues(KLV_AAX_ControllerWrapper& master)
{
    for (int index = 0; index < kNumParameters; ++index) {
        double value = 0.0;
        if (EffectParameters()->GetParameterNormalizedValue(gParameterIds[index], &value) == kAAXSuccess)
            editor->parameterChanged(index, value);
    }
    for (int index = kNumParameters; index < kNumParameterSlots; ++index) {
        const double value = master.currentValues[index];
        if (value != KLV_AAX_ControllerWrapper::kNoPendingValue)
            editor->parameterChanged(index, value);
    }
}

void KLV_TsRn_0x010900_KLV_AAXWrapper_GUI::lendHeadlessView(bool lend)
{
    AAX_IViewContainer* container = ViewContainer();
    if (container && container->GetType() == kAAXViewContainerHeadless)
        container->SetHeadlessView(lend && editor->getFrame() ? &headlessView : nullptr);
}

void KLV_TsRn_0x010900_KLV_AAXWrapper_GUI::DeleteViewContainer()
{
    lendHeadlessView(false);
    editor->close();
    nativeView = nullptr;
    windowed = false;
}

AAX_Result KLV_TsRn_0x010900_KLV_AAXWrapper_GUI::GetViewSize(AAX_Point* size)
{
    if (!size)
        return kAAXErrorMissingObject;
    KLVRect& host = editor->hostRect;
    if (isEmpty(host))
        host = Veltrane::toKLVRect(editor->getEditorRect());
    size->horz = float(host.right - host.left);
    size->vert = float(host.bottom - host.top);
    return kAAXSuccess;
}

AAX_Result KLV_TsRn_0x010900_KLV_AAXWrapper_GUI::ParameterUpdated(AAX_CParamID identifier)
{
    const int index = KLV_TsRn_0x010900_AAX_Parameters_Wrapper::findParameterIndex(identifier);
    if (index < 0 || !EffectParameters())
        return kAAXSuccess;
    double value = 0.0;
    if (EffectParameters()->GetParameterNormalizedValue(identifier, &value) == kAAXSuccess)
        editor->parameterChanged(index, value);
    return kAAXSuccess;
}

AAX_Result KLV_TsRn_0x010900_KLV_AAXWrapper_GUI::TimerWakeup()
{
    deliverMessages();
    deliverPublishedValues();
    // The host's timer is the only pump a window of the desktop has.
    if (windowed)
        VSTGUI::PlatformRunLoop::idle();
    return kAAXSuccess;
}

void KLV_TsRn_0x010900_KLV_AAXWrapper_GUI::deliverMessages()
{
    KLV_AAX_ControllerWrapper* master = instanceController();
    if (!master || master->editor.load() != editor)
        return;
    int32_t index;
    double value;
    while (master->editorMessages.take(index, value))
        editor->parameterChanged(index, value);
    // Messages were lost while the ring was full: the editor reads it all again.
    if (master->editorMessages.takeLoss())
        editor->parameterChanged(kParamIdRefresh, 1.0);
}

// The render callbacks write each published value into its meter raised by
// the offset; a tap outside the range holds none.
void KLV_TsRn_0x010900_KLV_AAXWrapper_GUI::deliverPublishedValues()
{
    if (!Controller())
        return;
    constexpr float kLowest = float(kPublishedValueOffset);
    constexpr float kHighest = float(1.0 + kPublishedValueOffset);
    for (int k = 0; k < kMeterSlotListSize && publishedList[k] != -1; ++k) {
        float value = 0.0f;
        if (Controller()->GetCurrentMeterValue(kMeterIds[std::size_t(kFirstPublishedMeter + k)], &value) != kAAXSuccess)
            continue;
        if (value >= kLowest && value <= kHighest)
            editor->parameterChanged(publishedList[k], double(value - kLowest));
    }
}
