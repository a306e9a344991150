// Dead keys and Compose sequences, composed as the desktop's other programs
// compose them: by xkbcommon's compose table of the user's locale. A key
// that is not part of a sequence is left as it is; the keys of a sequence
// type nothing until it composes, and one that cannot compose is dropped
// with the key that broke it. Escape during a sequence ends the sequence.
#pragma once

#include <cstdint>
#include <string>

struct xkb_compose_state;
struct xkb_compose_table;
struct xkb_context;

namespace VSTGUI::X11 {

// The locale whose table composes: LC_ALL, LC_CTYPE or LANG, the first
// that is set and not empty, else "C". Read from the environment, never
// from setlocale: the host's process keeps its own.
std::string composeLocaleName();

// The compose table of composeLocaleName() (xkbcommon also takes the user's
// own, XCOMPOSEFILE or ~/.XCompose); null when the locale has none, without
// a word to standard error.
xkb_compose_table* loadComposeTable(xkb_context* context);

struct Composition {
    enum Result {
        PlainKey,  // no sequence is concerned: the key as it is
        Consumed,  // part of a sequence, or its end without a result: nothing is typed
        Composed,  // the sequence's result is `text`, never empty
    };
    Result result = PlainKey;
    std::string text;  // UTF-8
};

class KeyComposer {
public:
    // Composes by `table`, which it holds while it lives; with none, every
    // key is a plain key.
    explicit KeyComposer(xkb_compose_table* table);
    ~KeyComposer();
    KeyComposer(const KeyComposer&) = delete;
    KeyComposer& operator=(const KeyComposer&) = delete;

    // A pressed key's symbol. Modifier keys are plain keys and leave a
    // sequence as it is.
    Composition feed(uint32_t keysym);
    // Forgets the sequence under way, if any.
    void reset();
    bool isComposing() const;

private:
    xkb_compose_state* state = nullptr;
};

}  // namespace VSTGUI::X11
