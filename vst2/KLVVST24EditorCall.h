// The host's editor calls and the editors' own calls back to the host all run
// on the host's GUI thread, and whichever editor's idle pumps the window
// events runs the code of every editor of the process. A host may close an
// editor from inside such a call (while it answers a size request or an
// automation gesture), with that editor's view, its frame and its controls
// still on the stack below. So a view closed while a call is under way is
// retired: it loses its host frame at once (it asks the host for nothing
// more), and it is taken down and released when the outermost call has
// returned.
#pragma once

namespace Steinberg {
class IPlugView;
}

// One call into an editor, or out of one to the host, for its length.
class KLVVST24EditorCall {
public:
    KLVVST24EditorCall();
    // The outermost call takes down the views retired meanwhile.
    ~KLVVST24EditorCall();
    KLVVST24EditorCall(const KLVVST24EditorCall&) = delete;
    KLVVST24EditorCall& operator=(const KLVVST24EditorCall&) = delete;

    static bool underWay();
    // Takes over the caller's reference to `view`, which no host frame
    // reaches any longer, and takes it down after the outermost call.
    static void retire(const void* owner, Steinberg::IPlugView* view);
    // Takes down the views `owner` retired, now: its instance ends.
    static void takeDownRetired(const void* owner);
};

// The view leaves its window and goes: removed, then the reference released.
void takeDownView(Steinberg::IPlugView* view);
