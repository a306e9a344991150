/*
 * Runs pressed keys through xkbcommon's compose state and turns its status into a Composition. The
 * table is loaded by the caller and may serve several composers, each with a state of its own.
 * feed resets the state when a sequence ends, so the next key starts afresh; without a state it
 * leaves keys plain.
 */
#include "X11KeyComposer.h"

#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>

namespace VSTGUI::X11 {

std::string composeLocaleName()
{
    // With LC_ALL empty, LC_CTYPE unset and LANG=de_DE.UTF-8 the result is de_DE.UTF-8.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return value;
    }
    return "C";
}

xkb_compose_table* loadComposeTable(xkb_context* context)
{
    if (!context)
        return nullptr;
    // A locale without a table, or with one in another encoding, has the
    // library print a line for each of its errors into the host's output.
    const xkb_log_level level = xkb_context_get_log_level(context);
    xkb_context_set_log_level(context, XKB_LOG_LEVEL_CRITICAL);
    xkb_compose_table* table =
        xkb_compose_table_new_from_locale(context, composeLocaleName().c_str(), XKB_COMPOSE_COMPILE_NO_FLAGS);
    // The keymaps are compiled with the same context, so its level is put back even when no table
    // was found.
    xkb_context_set_log_level(context, level);
    return table;
}

KeyComposer::KeyComposer(xkb_compose_table* table)
    : state(table ? xkb_compose_state_new(table, XKB_COMPOSE_STATE_NO_FLAGS) : nullptr)
{
}

KeyComposer::~KeyComposer()
{
    xkb_compose_state_unref(state);
}

bool KeyComposer::isComposing() const
{
    return state && xkb_compose_state_get_status(state) == XKB_COMPOSE_COMPOSING;
}

void KeyComposer::reset()
{
    if (state)
        xkb_compose_state_reset(state);
}

Composition KeyComposer::feed(uint32_t keysym)
{
    if (!state)
        return {};
    if (keysym == XKB_KEY_Escape && isComposing()) {
        reset();
        return {Composition::Consumed, {}};
    }
    // Shift inside a sequence lands here; reading the status instead would still give COMPOSING
    // and swallow the key.
    if (xkb_compose_state_feed(state, keysym) == XKB_COMPOSE_FEED_IGNORED)
        return {};
    switch (xkb_compose_state_get_status(state)) {
    case XKB_COMPOSE_COMPOSING:
        return {Composition::Consumed, {}};
    case XKB_COMPOSE_COMPOSED: {
        Composition composed{Composition::Composed, {}};
        if (const int length = xkb_compose_state_get_utf8(state, nullptr, 0); length > 0) {
            // The length leaves out the closing zero byte that the library writes: for "é" it is
            // 2, so 3 bytes are reserved and then cut to 2.
            composed.text.resize(size_t(length) + 1);
            xkb_compose_state_get_utf8(state, composed.text.data(), composed.text.size());
            composed.text.resize(size_t(length));
        } else if (const xkb_keysym_t result = xkb_compose_state_get_one_sym(state); result != XKB_KEY_NoSymbol) {
            // A result given as a key symbol alone types that symbol's character.
            char utf8[8] = {};
            if (xkb_keysym_to_utf8(result, utf8, sizeof utf8) > 0)
                composed.text = utf8;
        }
        // Comes after the text is read, since it clears the result.
        reset();
        if (composed.text.empty())
            composed.result = Composition::Consumed;
        return composed;
    }
    case XKB_COMPOSE_CANCELLED:
        reset();
        return {Composition::Consumed, {}};
    case XKB_COMPOSE_NOTHING:
    default:
        return {};
    }
}

}  // namespace VSTGUI::X11
