// The GUI object and its editor, run by the host model in a headless window
// area with the adapter linked in, where a test must see the product editor,
// the preset bar or the master controller behind what the host sees.
#include "AAXEditorUser.h"
#include "AdapterInstance.h"
#include "KLVAAXIdentifiers.h"
#include "KLVGlobalOptions.h"
#include "KLVAnimKnob.h"
#include "KLVKickButton.h"
#include "KLVOptionMenu.h"
#include "KLVOnOffButton.h"
#include "KLVTessaruneEditor.h"
#include "KLVTextLabel.h"
#include "KLV_TsRn_0x010900_KLV_AAXWrapper_GUI.h"
#include "PresetBarControls.h"

#include <cmath>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr double kStrip = Veltrane::KLVVSTGUIEditorWrapperV2::kStripHeight;

class GUIObject : public testing::Test {
protected:
    // A zoom chosen in an editor becomes the option every new instance takes.
    ~GUIObject() override { gOptionZoomPercent = zoomOption; }

    static std::unique_ptr<AAXHostInstance> makeInstance()
    {
        std::string error;
        auto made = AAXHostInstance::create(adapterEffect(), kStereoConfiguration, error);
        if (!made)
            ADD_FAILURE() << error;
        return made;
    }

    // Needs an opened editor, as instance->gui() is dereferenced. It is looked up on each call
    // because a later open may make a new object, so references from before a close should not be
    // kept.
    KLV_TsRn_0x010900_KLV_AAXWrapper_GUI& gui()
    {
        return dynamic_cast<KLV_TsRn_0x010900_KLV_AAXWrapper_GUI&>(instance->gui()->object());
    }
    KLV_AAX_EditorWrapper& editor() { return *gui().getEditor(); }
    KLVTessaruneEditor& product() { return static_cast<KLVTessaruneEditor&>(*editor().getProductEditor()); }
    // The editor wrapper is itself the preset bar, so this is the same object seen as its base.
    KLVPresetBarEditor& bar() { return editor(); }
    KLV_AAX_ControllerWrapper& master()
    {
        return dynamic_cast<KLV_TsRn_0x010900_AAX_Parameters_Wrapper&>(instance->parameters()).masterController;
    }
    // The middle of a control of the product editor, in the view's pixels at zoom 1.
    static AAX_Point centreOf(const KLVBaseControl& control)
    {
        // The product editor lies below the preset bar's strip, so its own coordinates are moved
        // down by the strip's height.
        const KLVRect& r = control.rect;
        return atPixel((r.left + r.right) / 2, (r.top + r.bottom) / 2 + kStrip);
    }
    double hostValue(int index)
    {
        // No normalized value is negative, so -1.0 in a failure shows that nothing was written.
        double value = -1.0;
        EXPECT_EQ(instance->parameters().GetParameterNormalizedValue(gParameterIds[index], &value), kAAXSuccess);
        return value;
    }
    std::string labelText(int index) { return product().valueLabels[index]->text; }
    // A size of the bar's GUI size menu, as the user chooses it.
    void chooseZoom(double factor)
    {
        // The factor must be exactly one of kZoomSizes; with no match the menu keeps its old
        // entry. The choice travels in the menu's current entry, not in the 0.0 passed to
        // valueChanged().
        for (std::size_t size = 0; size < std::size(KLVPresetBarEditor::kZoomSizes); ++size)
            if (KLVPresetBarEditor::kZoomSizes[size].factor == factor)
                bar().zoomMenu->setCurrent(KLVPresetBarEditor::kFirstZoomSizeEntry + int(size));
        bar().valueChanged(kTagZoomMenu, 0.0);
    }

    static constexpr int kStereoConfiguration = 1;
    // The members are initialized in this order: the option is saved before an instance or editor
    // can change it, the configuration folder is set up before the instance is made, and the user
    // is bound to an instance that already exists.
    const int32_t zoomOption = gOptionZoomPercent;
    ScopedConfigHome home;
    std::unique_ptr<AAXHostInstance> instance = makeInstance();
    AAXEditorUser user{*instance};
};

TEST_F(GUIObject, TheViewIsTheEditorWithItsStripAndAZoomResizesTheHostsWindow)
{
    user.open();
    EXPECT_EQ(user.window().size.horz, 435.0f);
    EXPECT_EQ(user.window().size.vert, 346.0f);
    EXPECT_TRUE(user.window().sizeRequests.empty());

    struct Case {
        double factor;
        float width, height;
    };
    // Sizes are 435 by 346 times the factor with the fraction cut off: 1.25 gives 543.75 and
    // 432.5, so 543 and 432; 0.7 gives 304.5 and 242.2, so 304 and 242.
    const Case cases[] = {{1.25, 543, 432}, {0.7, 304, 242}, {2.0, 870, 692}, {1.0, 435, 346}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        chooseZoom(c.factor);
        ASSERT_FALSE(user.window().sizeRequests.empty());
        // The size asked of the host, the one GetViewSize() answers and the view's own must agree,
        // or the window and its content would part.
        const AAX_Point asked = user.window().sizeRequests.back();
        EXPECT_EQ(asked.horz, c.width);
        EXPECT_EQ(asked.vert, c.height);
        AAX_Point answered;
        ASSERT_EQ(gui().GetViewSize(&answered), kAAXSuccess);
        EXPECT_EQ(answered.horz, c.width);
        EXPECT_EQ(answered.vert, c.height);
        EXPECT_EQ(user.view()->GetSize().horz, c.width);
        EXPECT_EQ(user.view()->GetSize().vert, c.height);
    }
}

TEST_F(GUIObject, AReopenedEditorComesBackAtItsZoom)
{
    user.open();
    chooseZoom(1.5);
    user.close();
    user.open();
    // 435 times 1.5 is 652.5, cut to 652. The window has to open at this size, from the zoom kept
    // over the close.
    EXPECT_EQ(user.window().size.horz, 652.0f);
    EXPECT_EQ(user.window().size.vert, 519.0f);
    EXPECT_EQ(editor().getZoom(), 1.5);
    EXPECT_EQ(user.view()->GetSize().horz, 652.0f);
}

TEST_F(GUIObject, AHostChangeMovesTheKnobItsLabelAndTheEditedMark)
{
    user.open();
    // The mark must be off at first, or finding it on later would prove nothing.
    ASSERT_FALSE(bar().nameControl->edited);
    ASSERT_EQ(instance->userEdit("5: Tune", 0.75), kAAXSuccess);
    // Gives the editor its turn to take the change before the controls are read.
    user.runMainThread();
    EXPECT_DOUBLE_EQ(product().knobs[5]->value, 0.75);
    EXPECT_EQ(labelText(5), "50 c");
    EXPECT_TRUE(bar().nameControl->edited);
}

TEST_F(GUIObject, MasterBypassChangesNothingInTheEditor)
{
    user.open();
    // A snapshot of the preset name, each knob's label and value, and the bypass switch, so that
    // one comparison covers them all.
    auto shown = [&] {
        std::vector<std::string> texts{bar().nameControl->nameText};
        for (int i = 0; i < KLVTessaruneEditor::kNumKnobs; ++i)
            texts.push_back(labelText(i) + " " + std::to_string(product().knobs[i]->value));
        texts.push_back(std::to_string(product().bypassSwitch->value));
        return texts;
    };
    const std::vector<std::string> before = shown();
    ASSERT_EQ(instance->userEdit("MasterBypassID", 1.0), kAAXSuccess);
    user.runMainThread();
    // The GUI object is also told directly, and has to accept an identifier that has no control in
    // the editor.
    EXPECT_EQ(gui().ParameterUpdated("MasterBypassID"), kAAXSuccess);
    EXPECT_EQ(shown(), before);
}

TEST_F(GUIObject, TheOpenShowsEveryValueTheHostHas)
{
    const double values[kNumParameters] = {0.1, 0.2, 0.3, 0.4, 0.6, 0.75, 0.8, 1.0};
    // Set while no editor exists, so the open itself must fetch the values.
    for (int i = 0; i < kNumParameters; ++i)
        instance->userEdit(gParameterIds[i], values[i]);
    ASSERT_EQ(instance->openEditor(), kAAXSuccess);  // no host change reported yet
    for (int i = 0; i < KLVTessaruneEditor::kNumKnobs; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(product().knobs[i]->value, values[i]);
        EXPECT_NE(labelText(i), "BETATEXT");
    }
    EXPECT_EQ(labelText(5), "50 c");
    EXPECT_EQ(product().bypassSwitch->value, 1.0);
}

struct PressCase {
    const char* what;
    uint32_t input;
    uint32_t modifiers;
};

TEST_F(GUIObject, TheHostHearsOfEveryPressOnAParameterWithItsModifierKeys)
{
    // The editor's primary modifier, the Mac's Command key, is Control here;
    // the Mac's Control key is Super.
    const PressCase cases[] = {
        {"plain", kAAXHeadlessLeftButton, 0},
        {"Control and right button", kAAXHeadlessControlKey | kAAXHeadlessRightButton,
         kAAXModifierCommand | kAAXModifierSecondaryButton},
        {"Shift", kAAXHeadlessShiftKey | kAAXHeadlessLeftButton, 0},
        {"Alt", kAAXHeadlessAltKey | kAAXHeadlessLeftButton, kAAXModifierOption},
        {"Super", kAAXHeadlessSuperKey | kAAXHeadlessLeftButton, kAAXModifierControl},
        {"every key and the right button",
         kAAXHeadlessShiftKey | kAAXHeadlessControlKey | kAAXHeadlessAltKey | kAAXHeadlessSuperKey |
             kAAXHeadlessRightButton,
         30},
        {"middle button", kAAXHeadlessMiddleButton, 0},
    };
    user.open();
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Counted around each click, so a press reported twice fails as well as one not reported.
        const std::size_t before = user.window().mouseDowns.size();
        user.click(centreOf(*product().knobs[kParamMix]), c.input);
        ASSERT_EQ(user.window().mouseDowns.size(), before + 1);
        EXPECT_EQ(user.window().mouseDowns.back(), (AAXParameterMouseDown{"1: Mix", c.modifiers}));
    }
    // Control with the right button gives 24, the Command and secondary button bits together. In
    // the case with every key, Option and the Mac's Control add the other 6 to make 30, and Shift
    // adds nothing.
    EXPECT_EQ(KLV_AAX_EditorWrapper::hostModifiers(VSTGUI::kControl | VSTGUI::kRButton), 24u);
}

TEST_F(GUIObject, PressesOnControlsOfNoHostParameterAreNotReported)
{
    user.open();
    user.click(centreOf(*product().bypassSwitch));
    // A press that is reported comes first, so the count staying at 1 below shows that the other
    // presses were left out, not that reporting is dead.
    ASSERT_EQ(user.window().mouseDowns.size(), 1u);  // Bypass is a host parameter
    EXPECT_EQ(user.window().mouseDowns.back().identifier, "7: Bypass");

    user.click(centreOf(*product().rearPanelButton), kAAXHeadlessControlKey | kAAXHeadlessLeftButton);
    user.click(centreOf(*product().frontPanelButton));
    // The bar's coordinates are already those of the view, so no strip height is added. Two pixels
    // inside the right edge hits the half that steps forward.
    const KLVRect& nudge = bar().nudgeControl->rect;
    user.click(atPixel(nudge.right - 2, (nudge.top + nudge.bottom) / 2));
    EXPECT_EQ(user.window().mouseDowns.size(), 1u);
}

TEST_F(GUIObject, TheRearPanelShowsTheAAXCredit)
{
    user.open();
    // A copy, so the same area is measured before and after the panel changes.
    const KLVRect credit = product().creditLabel->rect;
    auto lightPixels = [&] {
        int count = 0;
        // A pixel counts as light when each of its three upper bytes is above 0xd0; the lowest
        // byte is ignored.
        for (int y = int(credit.top + kStrip); y < int(credit.bottom + kStrip); ++y)
            for (int x = int(credit.left); x < int(credit.right); ++x)
                if (const uint32_t p = user.pixel(x, y); (p >> 24) > 0xd0 && ((p >> 16) & 0xff) > 0xd0 &&
                                                         ((p >> 8) & 0xff) > 0xd0)
                    ++count;
        return count;
    };
    const int onTheFrontPanel = lightPixels();
    user.click(centreOf(*product().rearPanelButton));
    EXPECT_STREQ(product().creditLabel->text, "AAX Native by Avid Technology");
    // The margin of 50 pixels keeps a few stray light pixels from passing for drawn text.
    EXPECT_GT(lightPixels(), onTheFrontPanel + 50) << "the credit is not drawn";
}

TEST_F(GUIObject, ARecallFromThePresetBarReachesTheHostAndComesBackToTheKnobs)
{
    user.open();
    const KLVRect& nudge = bar().nudgeControl->rect;
    user.click(atPixel(nudge.right - 2, (nudge.top + nudge.bottom) / 2));  // the next preset
    // The values have to go to the host and return to the knobs before the two are compared.
    user.runMainThread(2);
    double preset[kNumParameters] = {};
    // The expected values come straight from the factory data, not from the instance under test.
    getFactoryPreset(0, 1, preset, nullptr);
    for (int i = 0; i < KLVTessaruneEditor::kNumKnobs; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(hostValue(i), preset[i], 1e-6);
        EXPECT_NEAR(product().knobs[i]->value, preset[i], 1e-6);
    }
    // The values that come back from the host belong to the recall and must not count as an edit
    // of the new preset.
    EXPECT_FALSE(bar().nameControl->edited);
}

// A chunk load, and the preset manager's messages 17 and 47 it causes, on a
// thread of the host's: the editor hears of them on the main thread only.
TEST_F(GUIObject, MessagesFromAnotherThreadWaitForTheHostsTimer)
{
    user.open();
    const std::vector<std::byte> zoomed = bankChunkWithZoom(*instance, 150);
    // Joined at once, so the load is finished when the zoom is checked: a zoom still at 1.0 means
    // the message is waiting, not that the thread was late.
    std::thread([&] { EXPECT_EQ(instance->setChunk(kBankChunk, zoomed), kAAXSuccess); }).join();
    EXPECT_EQ(editor().getZoom(), 1.0);
    EXPECT_TRUE(user.window().sizeRequests.empty());

    // Only this timer call lets the editor take the messages. The 150 in the chunk becomes a zoom
    // of 1.5.
    instance->wakeGUI();
    EXPECT_EQ(editor().getZoom(), 1.5);
    ASSERT_FALSE(user.window().sizeRequests.empty());
    EXPECT_EQ(user.window().sizeRequests.back().horz, 652.0f);
    EXPECT_EQ(user.window().sizeRequests.back().vert, 519.0f);
}

TEST_F(GUIObject, MessagesLostToAFullQueueHaveTheEditorShowTheWholeStateAgain)
{
    user.open();
    // The bound is inclusive, so one message more than the ring holds is sent and the last is
    // lost.
    for (uint64_t i = 0; i <= KLV_AAX_EditorMessages::kCapacity; ++i)
        master().setParameter(kParamIdOption17, 0.0);
    {
        KLVPresetManager& bank = *master().presetManager;
        // The bank is shared, so its lock is held while the name is written. No message tells of
        // the new name; it can appear in the bar only if the editor reads the whole state again
        // after the loss.
        std::lock_guard lock(bank.bankLock());
        std::strcpy(bank.workingBank[std::size_t(bank.currentPreset)].name, "Renamed meanwhile");
    }
    instance->wakeGUI();
    EXPECT_STREQ(bar().nameControl->nameText, "Renamed meanwhile");
}

TEST_F(GUIObject, DestroyedWhileShownTheEditorIsUnlinkedClosedAndLetGo)
{
    user.open();
    ASSERT_EQ(master().editor.load(), &editor());
    // Left in the ring on purpose: the end of the GUI must also empty it, or the next editor would
    // take a message meant for this one.
    master().setParameter(kParamIdZoom, 1.5);  // waiting for an editor that goes
    instance->destroyGUI(AAXHostInstance::GUIEnd::WhileShown);
    EXPECT_EQ(master().editor.load(), nullptr);
    int32_t index;
    double value;
    EXPECT_FALSE(master().editorMessages.take(index, value));

    // With no editor linked, messages are not queued at all, so they cannot pile up while the
    // window is closed.
    master().setParameter(kParamIdZoom, 1.25);  // dropped
    EXPECT_FALSE(master().editorMessages.take(index, value));
    // The instance must go on running without a GUI object.
    instance->idle();

    // Changed while there is no editor, so the new one has to read it from the instance when it
    // opens.
    instance->userEdit(gParameterIds[2], 0.8);
    user.open();  // a new object, linked anew
    EXPECT_EQ(master().editor.load(), &editor());
    EXPECT_DOUBLE_EQ(product().knobs[2]->value, 0.8);
}

TEST_F(GUIObject, EveryReopenShowsTheInstanceAsItIsThen)
{
    for (const double value : {0.3, 0.6, 0.9}) {
        // Each value is set while the editor is closed, so a knob kept from the previous open
        // would show the wrong one.
        instance->userEdit(gParameterIds[3], value);
        user.open();
        EXPECT_DOUBLE_EQ(product().knobs[3]->value, value);
        user.close();
    }
    EXPECT_EQ(user.window().numOpens, 3);
}

// The host's meters as the timer reads them; a request may fail.
class MeterController final : public AAX_IController {
public:
    AAX_Result GetSignalLatency(int32_t* samples) const override { return *samples = 0, kAAXSuccess; }
    AAX_Result SetSignalLatency(int32_t) override { return kAAXSuccess; }
    AAX_Result GetCurrentMeterValue(AAX_CTypeID meterId, float* value) const override
    {
        // One meter fails without touching *value, one gives 0.6 and the others 0.05, which gives
        // the timer its three cases.
        if (meterId == kMeterIds[3])
            return kAAXErrorMissingObject;
        *value = meterId == kMeterIds[2] ? 0.6f : 0.05f;
        return kAAXSuccess;
    }
    AAX_Result DeliverPacket(AAX_CFieldIndex, const void*, uint32_t) override { return kAAXSuccess; }
};

TEST_F(GUIObject, TheTimerShowsEachPublishedValueOfItsOwnMeterOnly)
{
    // The GUI object is made by hand instead of through the instance, so that it reads this test's
    // meters. It is initialized before it gets its container, and the editor is used only after
    // both.
    MeterController meters;
    AAXEditorWindow window;
    AAXHostViewContainer container({}, window, instance->parameters());
    auto* object = static_cast<KLV_TsRn_0x010900_KLV_AAXWrapper_GUI*>(
        KLV_TsRn_0x010900_KLV_AAXWrapper_GUI::createEffectGUI()->AsEffectGUI());
    ASSERT_EQ(object->Initialize(&meters, &instance->parameters()), kAAXSuccess);
    ASSERT_EQ(object->SetViewContainer(&container), kAAXSuccess);
    KLVTessaruneEditor& shown = static_cast<KLVTessaruneEditor&>(*object->getEditor()->getProductEditor());
    // Knobs 2 and 3 must keep these values, whatever they are.
    const double before[] = {shown.knobs[2]->value, shown.knobs[3]->value};

    // Meter 2 holds a value, meter 3 cannot be read, meter 4 holds none.
    const int32_t published[] = {1, 2, 3, -1};
    // Entry i names the knob fed by meter 2 + i: knob 1 by meter 2, knob 2 by meter 3 and knob 3
    // by meter 4. A reading of 0.6 shows as 0.5, while 0.05 counts as no value.
    std::copy(std::begin(published), std::end(published), object->publishedList);
    object->TimerWakeup();
    EXPECT_NEAR(shown.knobs[1]->value, 0.5, 1e-6);
    EXPECT_EQ(shown.knobs[2]->value, before[0]);
    EXPECT_EQ(shown.knobs[3]->value, before[1]);

    // The container is a local of this test, so the object lets go of it before its own reference
    // is released.
    object->SetViewContainer(nullptr);
    object->Release();
}

}  // namespace
