/*
 * Drives a plug-in's editor through the opcodes a VST 2 host sends and compares what reached the
 * editor, the effect and the host. The fixture creates a ProbeEffect in a RecordingHost, and tests
 * that need an editor attach a ProbeEditor to it. Editor and effect append lines to one journal,
 * so the order of events across both objects can be checked as a single list. The destructors
 * write there too, so the journal has to outlive them.
 */
#include "ProbeEffect.h"
#include "RecordingHost.h"

#include <gtest/gtest.h>

namespace {

class ProbeEditor : public AEffEditor {
public:
    ProbeEditor(AudioEffect* effect, std::vector<std::string>* journal) : AEffEditor(effect), journal(journal) {}
    ~ProbeEditor() override { journal->push_back("editor destroyed"); }

    bool getRect(ERect** r) override
    {
        *r = &rect;
        return true;
    }
    bool open(void* parent) override
    {
        systemWindow = parent;
        journal->push_back("editor open");
        return true;
    }
    void close() override
    {
        systemWindow = nullptr;
        journal->push_back("editor close");
    }
    void idle() override { journal->push_back("editor idle"); }
    // note returns void, so the comma operator supplies the answer: true here and false in
    // onKeyUp, which lets the tests tell a used key from an unused one.
    bool onKeyDown(VstKeyCode& key) override { return note("down", key), true; }
    bool onKeyUp(VstKeyCode& key) override { return note("up", key), false; }
    bool setKnobMode(int32_t mode) override
    {
        journal->push_back("knob mode " + std::to_string(mode));
        return true;
    }

    void* parent() const { return systemWindow; }
    // ERect runs top, left, bottom, right, so this is 435 wide and 346 high.
    ERect rect{0, 0, 346, 435};

private:
    void note(const char* what, const VstKeyCode& key)
    {
        journal->push_back(std::string(what) + " " + std::to_string(key.character) + " " + std::to_string(key.virt) +
                           " " + std::to_string(key.modifier));
    }
    std::vector<std::string>* journal;
};

class KitEditor : public testing::Test {
protected:
    KitEditor()
        : instance(host.create([this](audioMasterCallback callback) {
              probe = new ProbeEffect(callback, &journal);
              return probe->getAeffect();
          }))
    {
    }
    ProbeEditor& giveEditor()
    {
        // The effect owns the editor from setEditor on and deletes it, so the returned reference
        // is good only as long as the effect lives.
        auto* editor = new ProbeEditor(probe, &journal);
        probe->setEditor(editor);
        return *editor;
    }

    // Members are destroyed in reverse order: instance goes first, while the journal and the host
    // still exist for the last lines and calls.
    std::vector<std::string> journal;
    RecordingHost host;
    // Must stay declared before instance. The lambda passed to host.create fills it in, and an
    // initializer that ran later would set it back to null.
    ProbeEffect* probe = nullptr;
    PluginInstance instance;
};

TEST_F(KitEditor, WithoutAnEditorEveryEditorOpcodeAnswersZero)
{
    EXPECT_FALSE(instance.editor().exists());
    EXPECT_EQ(instance.editor().getRect(), std::nullopt);
    for (int32_t opcode : {effEditOpen, effEditClose, effEditIdle, effEditKeyDown, effEditKeyUp, effSetEditKnobMode})
        EXPECT_EQ(instance.dispatch(opcode, 32, 7), 0) << "opcode " << opcode;
}

TEST_F(KitEditor, AHostDrivesTheEditorThroughTheDispatcher)
{
    ProbeEditor& editor = giveEditor();
    VstHostEditor hostSide = instance.editor();
    EXPECT_TRUE(hostSide.exists());

    const std::optional<ERect> rect = hostSide.getRect();
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->bottom, 346);
    EXPECT_EQ(rect->right, 435);
    // An X11 window id in the pointer, the host's Display* in value: only the window reaches the editor.
    void* window = reinterpret_cast<void*>(uintptr_t{0x3a00004});
    int display = 0;
    EXPECT_TRUE(hostSide.open(window, &display));
    EXPECT_EQ(editor.parent(), window);
    EXPECT_TRUE(editor.isOpen());
    hostSide.idle();
    EXPECT_TRUE(hostSide.keyDown({'a', VKEY_SPACE, MODIFIER_SHIFT | MODIFIER_CONTROL}));
    // The false is the editor's own answer; the journal still gets "up 0 4 0", so the key did
    // arrive.
    EXPECT_FALSE(hostSide.keyUp({0, VKEY_RETURN, 0}));
    EXPECT_TRUE(hostSide.setKnobMode(2));
    hostSide.close();
    EXPECT_FALSE(editor.isOpen());
    EXPECT_EQ(journal, (std::vector<std::string>{"editor open", "editor idle", "down 97 7 9", "up 0 4 0",
                                                 "knob mode 2", "editor close"}));
}

TEST_F(KitEditor, KeyArgumentsBecomeTheKeyCodeAndOnlyBytesPassAsKeysAndModifiers)
{
    struct Case {
        int32_t index;  // the character
        intptr_t value;  // the virtual key
        float opt;      // the modifiers
        const char* seen;
    };
    // The character passes whole, 0x263a arriving as 9786, but virtual key and modifiers must fit
    // a byte. 7 + 256 becomes 0, not the 7 its low byte would give, and -1, -3.0f and 300.0f
    // become 0 too. The rest of the event is kept: Escape still reads 6.
    const Case cases[] = {
        {'a', VKEY_SPACE, MODIFIER_SHIFT | MODIFIER_CONTROL, "down 97 7 9"},
        {0, VKEY_RETURN, MODIFIER_COMMAND, "down 0 4 4"},
        {0x263a, 0, 0.0f, "down 9786 0 0"},
        {0, 7 + 256, 0.0f, "down 0 0 0"},
        {0, -1, 0.0f, "down 0 0 0"},
        {0, VKEY_ESCAPE, -3.0f, "down 0 6 0"},
        {0, VKEY_ESCAPE, 300.0f, "down 0 6 0"},
    };
    giveEditor();
    for (const Case& c : cases) {
        journal.clear();
        EXPECT_EQ(instance.dispatch(effEditKeyDown, c.index, c.value, nullptr, c.opt), 1);
        EXPECT_EQ(journal, std::vector<std::string>{c.seen});
    }
    // A key the editor does not use answers 0.
    EXPECT_EQ(instance.dispatch(effEditKeyUp, 'a', 0, nullptr, 0.0f), 0);
}

TEST_F(KitEditor, RectRequestWithoutAPointerAnswersZero)
{
    giveEditor();
    EXPECT_EQ(instance.dispatch(effEditGetRect, 0, 0, nullptr), 0);
}

TEST_F(KitEditor, TheEffectDeletesItsEditor)
{
    giveEditor();
    instance.close();
    // The body of ~ProbeEffect runs before the base destructors, so an editor deleted by those is
    // noted last.
    EXPECT_EQ(journal, (std::vector<std::string>{"close", "destroyed", "editor destroyed"}));
}

TEST_F(KitEditor, TheEffectAsksTheHostToSizeItsWindowAndWhetherItCan)
{
    for (const bool resizes : {true, false}) {
        SCOPED_TRACE(resizes ? "a host that resizes" : "a host that does not");
        host.resizesWindow = resizes;
        host.clearCalls();
        EXPECT_EQ(probe->canHostDo("sizeWindow"), resizes ? 1 : -1);
        EXPECT_EQ(probe->canHostDo("offline"), 0);
        EXPECT_EQ(probe->canHostDo(nullptr), 0);
        EXPECT_EQ(probe->sizeWindow(870, 692), resizes);
        // Three records for four requests: the null question is answered 0 without asking the
        // host. For the size request the width 870 travels as index and the height 692 as value.
        EXPECT_EQ(host.calls(), (std::vector<HostCall>{{audioMasterCanDo, 0, 0, 0.0f, "sizeWindow"},
                                                      {audioMasterCanDo, 0, 0, 0.0f, "offline"},
                                                      {audioMasterSizeWindow, 870, 692, 0.0f}}));
    }
}

}  // namespace
