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
    bool onKeyDown(VstKeyCode& key) override { return note("down", key), true; }
    bool onKeyUp(VstKeyCode& key) override { return note("up", key), false; }
    bool setKnobMode(int32_t mode) override
    {
        journal->push_back("knob mode " + std::to_string(mode));
        return true;
    }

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
    KitEditor() : probe(new ProbeEffect(&RecordingHost::callback, &journal)), instance(probe->getAeffect()) {}

    std::vector<std::string> journal;
    ProbeEffect* probe;
    PluginInstance instance;
};

TEST_F(KitEditor, WithoutAnEditorEveryEditorOpcodeAnswersZero)
{
    ERect* rect = reinterpret_cast<ERect*>(1);
    EXPECT_EQ(instance.dispatch(effEditGetRect, 0, 0, &rect), 0);
    for (int32_t opcode : {effEditOpen, effEditClose, effEditIdle, effEditKeyDown, effEditKeyUp, effSetEditKnobMode})
        EXPECT_EQ(instance.dispatch(opcode, 32, 7), 0) << "opcode " << opcode;
    EXPECT_EQ(instance.aeffect()->flags & effFlagsHasEditor, 0);
}

TEST_F(KitEditor, EditorOpcodesReachTheEditor)
{
    auto* editor = new ProbeEditor(probe, &journal);
    probe->setEditor(editor);
    EXPECT_EQ(instance.aeffect()->flags & effFlagsHasEditor, effFlagsHasEditor);

    ERect* rect = nullptr;
    EXPECT_EQ(instance.dispatch(effEditGetRect, 0, 0, &rect), 1);
    EXPECT_EQ(rect, &editor->rect);
    int parent = 0;
    EXPECT_EQ(instance.dispatch(effEditOpen, 0, 0, &parent), 1);
    EXPECT_TRUE(editor->isOpen());
    instance.dispatch(effEditIdle);
    EXPECT_EQ(instance.dispatch(effEditKeyDown, 'a', VKEY_SPACE, nullptr, MODIFIER_SHIFT | MODIFIER_CONTROL), 1);
    EXPECT_EQ(instance.dispatch(effEditKeyUp, 0, VKEY_RETURN, nullptr, -3.0f), 0);
    EXPECT_EQ(instance.dispatch(effSetEditKnobMode, 0, 2), 1);
    instance.dispatch(effEditClose);
    EXPECT_FALSE(editor->isOpen());
    EXPECT_EQ(journal, (std::vector<std::string>{"editor open", "editor idle", "down 97 7 9", "up 0 4 0",
                                                 "knob mode 2", "editor close"}));
}

TEST_F(KitEditor, RectRequestWithoutAPointerAnswersZero)
{
    probe->setEditor(new ProbeEditor(probe, &journal));
    EXPECT_EQ(instance.dispatch(effEditGetRect, 0, 0, nullptr), 0);
}

TEST_F(KitEditor, TheEffectDeletesItsEditor)
{
    probe->setEditor(new ProbeEditor(probe, &journal));
    instance.close();
    EXPECT_EQ(journal, (std::vector<std::string>{"close", "destroyed", "editor destroyed"}));
}

}  // namespace
