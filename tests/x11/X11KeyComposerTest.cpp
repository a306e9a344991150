// Dead keys and Compose sequences without an X server: key symbols fed one
// by one to the composer, by a small table of sequences or by the one of a
// locale, and the locale named by the environment.
#include "ScopedEnvironment.h"
#include "x11/X11KeyComposer.h"

#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace VSTGUI::X11;

namespace {

// The last sequence names only a key symbol and no text, so the composer has to find the text for
// it by itself.
constexpr const char* kSequences = R"(
<dead_acute> <e>               : "é"  eacute
<dead_acute> <dead_acute>      : "´"  acute
<dead_circumflex> <a>          : "â"  acircumflex
<Multi_key> <o> <e>            : "œ"  oe
<Multi_key> <minus> <minus> <period> : "–"  endash
<Multi_key> <s> <s>            : ssharp
)";

// What the field receives for each key: the key itself ("key"), nothing
// ("-"), or the composed text.
std::vector<std::string> typed(KeyComposer& composer, const std::vector<uint32_t>& keysyms)
{
    std::vector<std::string> results;
    for (uint32_t keysym : keysyms) {
        const Composition composed = composer.feed(keysym);
        // The text is read only when the key was neither plain nor consumed, that is, when it
        // completed a sequence.
        results.push_back(composed.result == Composition::PlainKey   ? "key"
                          : composed.result == Composition::Consumed ? "-"
                                                                     : composed.text);
    }
    return results;
}

class Composer : public ::testing::Test {
protected:
    ~Composer() override
    {
        xkb_compose_table_unref(table);
        xkb_context_unref(context);
    }

    // Must stay above the table: members are initialised in the order of declaration, and the
    // table is made from this context. Without the default include paths, the context looks at no
    // keyboard files of the machine.
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES);
    xkb_compose_table* table = xkb_compose_table_new_from_buffer(
        context, kSequences, std::strlen(kSequences), "C", XKB_COMPOSE_FORMAT_TEXT_V1, XKB_COMPOSE_COMPILE_NO_FLAGS);
};

}  // namespace

TEST_F(Composer, SequencesComposeAndEveryOtherKeyStaysAsItIs)
{
    ASSERT_NE(table, nullptr);
    struct Case {
        const char* what;
        std::vector<uint32_t> keys;
        std::vector<std::string> typed;
    };
    // Each key has one expected result. A modifier passes as a plain key without ending the
    // sequence. A key that fits no sequence is swallowed along with it: after the dead acute, q
    // gives "-" and the a that follows is plain again. Escape is treated likewise, so only the
    // second one, with no sequence under way, reaches the field.
    const Case cases[] = {
        {"plain keys", {XKB_KEY_a, XKB_KEY_ssharp, XKB_KEY_space, XKB_KEY_Return, XKB_KEY_Escape},
         {"key", "key", "key", "key", "key"}},
        {"a dead key and a letter", {XKB_KEY_dead_acute, XKB_KEY_e}, {"-", "é"}},
        {"a dead key twice", {XKB_KEY_dead_acute, XKB_KEY_dead_acute}, {"-", "´"}},
        {"the Compose key and two letters", {XKB_KEY_Multi_key, XKB_KEY_o, XKB_KEY_e}, {"-", "-", "œ"}},
        {"a longer sequence",
         {XKB_KEY_Multi_key, XKB_KEY_minus, XKB_KEY_minus, XKB_KEY_period},
         {"-", "-", "-", "–"}},
        {"a result given as a key symbol alone", {XKB_KEY_Multi_key, XKB_KEY_s, XKB_KEY_s}, {"-", "-", "ß"}},
        {"modifier keys leave a sequence going",
         {XKB_KEY_dead_acute, XKB_KEY_Shift_L, XKB_KEY_ISO_Level3_Shift, XKB_KEY_e},
         {"-", "key", "key", "é"}},
        {"a key that breaks a sequence is dropped with it, and the next starts afresh",
         {XKB_KEY_dead_acute, XKB_KEY_q, XKB_KEY_a, XKB_KEY_dead_circumflex, XKB_KEY_a},
         {"-", "-", "key", "-", "â"}},
        {"a sequence broken part way", {XKB_KEY_Multi_key, XKB_KEY_o, XKB_KEY_x, XKB_KEY_x}, {"-", "-", "-", "key"}},
        {"Escape during a sequence ends only the sequence",
         {XKB_KEY_Multi_key, XKB_KEY_o, XKB_KEY_Escape, XKB_KEY_e, XKB_KEY_Escape},
         {"-", "-", "-", "key", "key"}},
    };
    for (const Case& c : cases) {
        // A composer of its own for each case, so no half-finished sequence carries over; the
        // table is shared.
        KeyComposer composer(table);
        EXPECT_EQ(typed(composer, c.keys), c.typed) << c.what;
        EXPECT_FALSE(composer.isComposing()) << c.what;
    }
}

TEST_F(Composer, AResetForgetsTheSequenceUnderWay)
{
    KeyComposer composer(table);
    EXPECT_EQ(typed(composer, {XKB_KEY_dead_acute}), std::vector<std::string>{"-"});
    EXPECT_TRUE(composer.isComposing());
    composer.reset();
    EXPECT_FALSE(composer.isComposing());
    // Had the reset kept the dead key, this e would come out as "é".
    EXPECT_EQ(typed(composer, {XKB_KEY_e}), std::vector<std::string>{"key"});
}

TEST_F(Composer, WithoutATableEveryKeyIsAPlainKey)
{
    KeyComposer composer(nullptr);
    // Even a dead key and the Compose key are passed on as plain keys, so nothing is swallowed
    // when no table could be loaded.
    EXPECT_EQ(typed(composer, {XKB_KEY_dead_acute, XKB_KEY_e, XKB_KEY_Multi_key, XKB_KEY_Escape}),
              (std::vector<std::string>{"key", "key", "key", "key"}));
    EXPECT_FALSE(composer.isComposing());
}

TEST(ComposeLocale, IsTheFirstOfLcAllLcCtypeAndLangThatIsSetElseC)
{
    struct Case {
        const char* all;
        const char* characterType;
        const char* language;
        const char* locale;
    };
    // A variable that is set but empty counts as not set: with both LC variables empty, LANG
    // decides, and with nothing left the name is "C".
    const Case cases[] = {
        {"de_DE.UTF-8", "fr_FR.UTF-8", "en_US.UTF-8", "de_DE.UTF-8"},
        {nullptr, "fr_FR.UTF-8", "en_US.UTF-8", "fr_FR.UTF-8"},
        {"", "", "en_US.UTF-8", "en_US.UTF-8"},
        {"", nullptr, nullptr, "C"},
        {nullptr, nullptr, nullptr, "C"},
    };
    for (const Case& c : cases) {
        const ScopedEnvironmentVariable all("LC_ALL", c.all);
        const ScopedEnvironmentVariable characterType("LC_CTYPE", c.characterType);
        const ScopedEnvironmentVariable language("LANG", c.language);
        EXPECT_EQ(composeLocaleName(), c.locale) << (c.all ? c.all : "-") << ' ' << (c.characterType ? c.characterType : "-")
                                                 << ' ' << (c.language ? c.language : "-");
    }
}

// The tables of libx11-data, read by the locale's name: the locale need not
// be installed.
TEST(ComposeLocale, TheLocalesTableComposesAndALocaleWithoutOneComposesNothing)
{
    // An empty home and configuration folder, and no XCOMPOSEFILE, keep the user's own Compose
    // file from being taken instead of the locale's table.
    const ScopedTemporaryFolder emptyHome;
    const ScopedEnvironmentVariable home("HOME", emptyHome.path().c_str());
    const ScopedEnvironmentVariable configHome("XDG_CONFIG_HOME", emptyHome.path().c_str());
    const ScopedEnvironmentVariable composeFile("XCOMPOSEFILE", nullptr);
    // Both come before LANG, so they must be unset for the values below to have an effect.
    const ScopedEnvironmentVariable all("LC_ALL", nullptr);
    const ScopedEnvironmentVariable characterType("LC_CTYPE", nullptr);
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    ASSERT_NE(context, nullptr);
    {
        const ScopedEnvironmentVariable language("LANG", "de_DE.UTF-8");
        xkb_compose_table* table = loadComposeTable(context);
        ASSERT_NE(table, nullptr) << "no compose table for de_DE.UTF-8 (libx11-data)";
        KeyComposer composer(table);
        // The test gives up its reference before typing, so the composer has to keep the table
        // alive by itself.
        xkb_compose_table_unref(table);
        // Two sequences in a row through one composer: the second starts cleanly after the first
        // has produced its text.
        EXPECT_EQ(typed(composer, {XKB_KEY_dead_circumflex, XKB_KEY_a, XKB_KEY_Multi_key, XKB_KEY_o, XKB_KEY_e}),
                  (std::vector<std::string>{"-", "â", "-", "-", "œ"}));
    }
    {
        const ScopedEnvironmentVariable language("LANG", "xx_YY.UTF-8");
        // A locale without a table gives null, which KeyComposer accepts: each key is then a plain
        // key.
        EXPECT_EQ(loadComposeTable(context), nullptr);
    }
    xkb_context_unref(context);
}
