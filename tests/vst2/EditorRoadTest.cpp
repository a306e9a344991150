// The GUI road from an editor edit to the host and the effect, the editor
// road from the slots to the open view, and the chunk and program-name
// changes that reach the editor only through its next idle.
#include "AdapterFixture.h"

#include "KLVPresetManager.h"
#include "KLVVST24MasterController.h"
#include "KLVViewWrapper.h"

#include <mutex>

namespace {

// Adds a real view wrapper as the source of edits, while the recording view of the base fixture
// stays the target of the editor road. The wrapper is released in this destructor, which runs
// before the base ends the instance and with it the master controller that the wrapper points to.
class EditorRoad : public AdapterFixture {
protected:
    std::vector<HostCall> hostGestures() const
    {
        return host.callsOf({audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit});
    }
    KLVPresetManager* manager() const { return effect->getMasterController()->getPresetManager(); }

    // The editor object as the editor wrapper makes it: counted, closed.
    ~EditorRoad() override { editorView->release(); }
    // Initialised after the base constructor has run, so the effect is there. It is
    // reference-counted, hence the raw pointer and the release.
    KLVViewWrapper* editorView = new KLVViewWrapper(effect->getMasterController());
};

TEST_F(EditorRoad, KnobTurnIsOneEditGestureAtTheHostAndReachesTheViewAtTheNextIdle)
{
    editorView->setParameterFromGUI(2, 0.6);
    EXPECT_EQ(hostGestures(), editGestures({{2, 0.6f}}));
    // The slot keeps a float, so 0.6 comes back as 0.6f. The block and the view below receive that
    // rounded value widened to double, which is why they are compared with double(0.6f).
    EXPECT_EQ(instance->getParameter(2), 0.6f);
    {
        // The braces drop the bank's lock before the effect runs again.
        std::lock_guard lock(manager()->bankLock());
        EXPECT_EQ(manager()->workingBank[0].values[2], 0.6f);
        EXPECT_EQ(manager()->editedFlags[0], 1);
    }
    EXPECT_EQ(runBlock(), (std::vector<IndexedValue>{{2, double(0.6f)}}));
    // The block has already taken this change, yet the view still gets it: the two roads are
    // emptied separately.
    EXPECT_EQ(runEditorIdle(), (std::vector<IndexedValue>{{2, double(0.6f)}}));
}

TEST_F(EditorRoad, PresetRecallIsEightGesturesBetweenGroupMessagesThatChangeNothing)
{
    const double recalled[] = {0.5, 0.25, 0.6, 0.75, 0.25, 0.5, 0.0, 0.0};  // "Low & Dark"
    // 58 and 59 open and close the group. They lie outside the eight parameters and must leave no
    // trace at the host, the processor or the view.
    editorView->setParameterFromGUI(58, 1.0);
    for (int index = 0; index < 8; ++index)
        editorView->setParameterFromGUI(index, recalled[index]);
    editorView->setParameterFromGUI(59, 1.0);

    std::vector<std::pair<int32_t, float>> expected;
    for (int index = 0; index < 8; ++index)
        expected.emplace_back(index, static_cast<float>(recalled[index]));
    EXPECT_EQ(hostGestures(), editGestures(expected));
    // The host hears all eight values, but the processor and the view get only 2, 3 and 4, as the
    // other five already had the recalled value.
    EXPECT_EQ(runBlock(), (std::vector<IndexedValue>{{2, double(0.6f)}, {3, double(0.75f)}, {4, double(0.25f)}}));
    EXPECT_EQ(runEditorIdle(), (std::vector<IndexedValue>{{2, double(0.6f)}, {3, double(0.75f)}, {4, double(0.25f)}}));
}

// A NaN must be dropped before it reaches the host or a slot.
TEST_F(EditorRoad, EditorValueThatIsNotANumberGoesNowhere)
{
    editorView->setParameterFromGUI(1, std::nan(""));
    EXPECT_TRUE(hostGestures().empty());
    EXPECT_TRUE(runBlock().empty());
}

TEST_F(EditorRoad, WithoutAMasterControllerTheGuiRoadDoesNothing)
{
    auto* orphan = new KLVViewWrapper(nullptr);
    orphan->setParameterFromGUI(2, 0.6);
    orphan->release();
    EXPECT_TRUE(hostGestures().empty());
    // 0.25 is the starting value of parameter 2, so the edit was dropped.
    EXPECT_EQ(instance->getParameter(2), 0.25f);
}

TEST_F(EditorRoad, LoadedChunkSendsTheChangedValuesAndThenTheRefresh)
{
    void* data = nullptr;
    instance->setParameter(3, 0.9f);
    instance->setParameter(6, 0.5f);
    const int32_t size = static_cast<int32_t>(instance->dispatch(effGetChunk, 0, 0, &data));
    // Copied because the memory behind the chunk pointer belongs to the plug-in, and the calls
    // that follow change the instance.
    std::vector<uint8_t> saved(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    // Moves both values away from the saved ones, then empties the two roads and the call log.
    // What is seen after the load therefore comes from the load alone.
    instance->setParameter(3, 0.1f);
    instance->setParameter(6, 0.0f);
    runBlock();
    runEditorIdle();
    host.clearCalls();

    EXPECT_EQ(instance->dispatch(effSetChunk, 0, size, saved.data()), 0);
    // The host is told all eight values, while the processor and the view receive only the two
    // that differ. The refresh, index 57, must come after the values.
    EXPECT_EQ(hostGestures(), editGestures({{0, 0.5f}, {1, 0.25f}, {2, 0.25f}, {3, 0.9f}, {4, 0.5f}, {5, 0.5f}, {6, 0.5f}, {7, 0.0f}}));
    EXPECT_EQ(runBlock(), (std::vector<IndexedValue>{{3, double(0.9f)}, {6, double(0.5f)}}));
    EXPECT_EQ(runEditorIdle(), (std::vector<IndexedValue>{{3, double(0.9f)}, {6, double(0.5f)}, {57, 1.0}}));
}

TEST_F(EditorRoad, ChunkWithoutDataRaisesNoRefresh)
{
    // Called on the effect directly, where a missing chunk answers -1 and leaves no refresh
    // waiting.
    EXPECT_EQ(effect->setChunk(nullptr, 0, false), -1);
    EXPECT_TRUE(runEditorIdle().empty());
}

TEST_F(EditorRoad, RefusedChunkStillAnswersZeroAndRefreshes)
{
    uint8_t garbage[16] = {};
    // Unlike a missing chunk, one with unusable content still raises the refresh. No value comes
    // with it, so the parameters stayed as they were.
    EXPECT_EQ(instance->dispatch(effSetChunk, 0, sizeof garbage, garbage), 0);
    EXPECT_EQ(runEditorIdle(), (std::vector<IndexedValue>{{57, 1.0}}));
}

TEST_F(EditorRoad, ProgramNameCommitsThePresetAndRefreshesTheEditor)
{
    instance->setParameter(2, 0.7f);
    // Takes the change to parameter 2 off the editor road, so that only the refresh is left to see
    // after the rename.
    runEditorIdle();
    std::string name(30, 'r');
    instance->dispatch(effSetProgramName, 0, 0, name.data());
    {
        std::lock_guard lock(manager()->bankLock());
        // The thirty characters given are cut to 23.
        EXPECT_EQ(std::string(manager()->workingBank[0].name), std::string(23, 'r'));
        // Naming the program commits the edited values, so the flag set by the parameter change is
        // cleared.
        EXPECT_EQ(manager()->editedFlags[0], 0);
    }
    EXPECT_EQ(runEditorIdle(), (std::vector<IndexedValue>{{57, 1.0}}));
}

TEST_F(EditorRoad, ValuesChangedWhileNoViewIsOpenAreTakenAndGone)
{
    editorLink.view = nullptr;
    instance->setParameter(3, 0.4f);
    // The link exists but has no view, so this call takes the change and drops it. The later idle
    // finds nothing to deliver.
    effect->pushChangesToEditor();
    editorLink.view = &view;
    EXPECT_TRUE(runEditorIdle().empty());
}

TEST_F(EditorRoad, WithoutAnEditorWrapperTheFlagsWait)
{
    effect->setEditorLink(nullptr);
    instance->setParameter(3, 0.4f);
    // With no link at all the change is not taken, in contrast to a link without a view, and it
    // arrives once the link is back.
    effect->pushChangesToEditor();
    effect->setEditorLink(&editorLink);
    EXPECT_EQ(runEditorIdle(), (std::vector<IndexedValue>{{3, double(0.4f)}}));
}

// A change the parameters controller makes while it handles a host change
// updates the slots directly and is not reported to the host.
TEST_F(EditorRoad, ControllerChangeDuringAHostNoticeStaysInside)
{
    KLVVST24MasterController* master = effect->getMasterController();
    master->controllerCallFromHost.store(true);
    master->setParameter(5, 0.3);
    master->controllerCallFromHost.store(false);
    EXPECT_TRUE(hostGestures().empty());
    EXPECT_EQ(instance->getParameter(5), 0.3f);
    // On this path the processor and the view get the double as it was given, 0.3 and not 0.3f,
    // while getParameter still answers a float.
    EXPECT_EQ(runBlock(), (std::vector<IndexedValue>{{5, 0.3}}));
    EXPECT_EQ(runEditorIdle(), (std::vector<IndexedValue>{{5, 0.3}}));
}

TEST_F(EditorRoad, FirstControllerChangeDuringAnEditorNoticeGoesToTheHost)
{
    KLVVST24MasterController* master = effect->getMasterController();
    // The flag covers one change: the first setParameter clears it. The second then runs without
    // it, and both must reach the host as gestures.
    master->controllerCallFromGui.store(true);
    master->setParameter(4, 0.75);
    master->setParameter(5, 0.2);
    EXPECT_FALSE(master->controllerCallFromGui.load());
    EXPECT_EQ(hostGestures(), editGestures({{4, 0.75f}, {5, 0.2f}}));
}

}  // namespace
