// The editor as the effect's editor road reaches it. The editor wrapper
// answers the view that exists now (none between a close and the next
// rectangle request or open); the view takes values on the main thread only.
#pragma once

class KLVVST24EditorView {
public:
    virtual void parameterChanged(int index, double value) = 0;

protected:
    ~KLVVST24EditorView() = default;
};

class KLVVST24EditorLink {
public:
    virtual KLVVST24EditorView* getView() = 0;

protected:
    ~KLVVST24EditorLink() = default;
};
