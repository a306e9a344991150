// An action in an editor that changes what the host chunk carries without a
// parameter change (a rename, a zoom, a factory reset, a file load...) would
// reach the host in no way at all, and the host would not save it: the host
// is told with audioMasterUpdateDisplay. Whichever editor's idle pumps the
// window events runs the actions of every editor of the process, so the
// watch is the process's. Each span in which editor actions run (the pump,
// a key or wheel turn the host hands in) holds a KLVVST24EditorActions for
// its length. The outermost one notes, as it begins, the bank image beside
// the parameters of every instance whose editor exists, and as it ends tells
// the host of each instance whose image changed meanwhile, once.
//
// What reaches the host as parameter changes (a knob, the host's own
// automation folded in meanwhile) leaves that image alike, and what the host
// sets itself (a chunk, a program) comes outside these spans: neither is
// reported. Until the host has answered, the span is still under way, so a
// host that idles the editor from inside its answer pumps no events there.
// The spans run on the host's GUI thread; instances join and leave from any
// thread.
#pragma once

class KLVVST24EffectWrapper;

class KLVVST24EditorActions {
public:
    KLVVST24EditorActions();
    // The outermost span tells the hosts.
    ~KLVVST24EditorActions();
    KLVVST24EditorActions(const KLVVST24EditorActions&) = delete;
    KLVVST24EditorActions& operator=(const KLVVST24EditorActions&) = delete;

    // From the outermost span's start until the hosts have answered.
    static bool underWay();

    // An instance's editor is watched from its construction to its end.
    static void watch(KLVVST24EffectWrapper* instance);
    static void unwatch(KLVVST24EffectWrapper* instance);
};
