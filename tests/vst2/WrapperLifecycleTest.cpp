// Construction and destruction of an instance.
#include "AdapterFixture.h"

#include "AEffEditor.h"
#include "KLVPresetManager.h"
#include "KLVVST24MasterController.h"

#include <cstring>

namespace {

using WrapperLifecycle = AdapterFixture;

TEST_F(WrapperLifecycle, NewInstanceHasDefaultsInItsSlotsAndNothingPending)
{
    EXPECT_TRUE(runBlock().empty());
    EXPECT_TRUE(runEditorIdle().empty());
    EXPECT_EQ(instance->getParameter(7), 0.0f);
    EXPECT_EQ(instance->getParameter(0), 0.5f);
}

// An editor that the host left open when it closes the effect still reaches
// into the instance as it closes.
class EditorThatReadsTheBankOnClose : public AEffEditor {
public:
    EditorThatReadsTheBankOnClose(KLVVST24EffectWrapper* effect, bool* closed)
        : AEffEditor(effect), owner(effect), closed(closed)
    {
    }
    // The parent is stored here because close reads the bank only when isOpen() says the editor
    // was open.
    bool open(void* parent) override
    {
        systemWindow = parent;
        return true;
    }
    void close() override
    {
        // When the host never opened the editor, the flag keeps the false it started with, so a
        // true flag proves both that the editor was open and that the bank could still be read.
        if (isOpen()) {
            KLVPresetManager* manager = owner->getMasterController()->getPresetManager();
            // The lock is held for the comparison and released at the end of this block, before
            // systemWindow is cleared.
            std::lock_guard lock(manager->bankLock());
            *closed = std::strcmp(manager->workingBank[0].name, "Default") == 0;
        }
        systemWindow = nullptr;
    }

private:
    KLVVST24EffectWrapper* owner;
    bool* closed;
};

TEST_F(WrapperLifecycle, EditorStillOpenIsClosedBeforeTheBankGoes)
{
    bool closedWithBank = false;
    // The editor keeps the address of closedWithBank and writes to it while closing, so the test
    // closes the instance itself, while the local is still alive, rather than leaving that to the
    // fixture.
    effect->setEditor(new EditorThatReadsTheBankOnClose(effect, &closedWithBank));
    int parent = 0;
    ASSERT_EQ(instance->dispatch(effEditOpen, 0, 0, &parent), 1);
    instance->close();
    EXPECT_TRUE(closedWithBank);
}

TEST(ShortLabel, IsTheNameCutToSevenCharacters)
{
    const char* const expected[] = {"Output", "Mix", "Decay", "Damp", "Transpo", "Tune", "Detune", "Bypass"};
    for (int index = -1; index <= 9; ++index) {
        char text[16];
        // The fill makes a stray write visible: "Transpo" takes bytes 0 to 6 and its zero byte 7,
        // so byte 8 must still hold 0x5A.
        std::memset(text, 0x5A, sizeof text);
        getParameterShortLabel(index, text);
        EXPECT_STREQ(text, index >= 0 && index < 8 ? expected[index] : " ") << "index " << index;
        EXPECT_EQ(text[8], 0x5A) << "index " << index;  // nothing beyond the 8 bytes
    }
}

}  // namespace
