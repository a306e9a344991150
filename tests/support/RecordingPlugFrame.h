// The host's side of a plug-in view's window: it writes down the sizes the
// view asks for and, when told to, closes and releases the view while it
// answers, as a host may.
#pragma once

#include "IPlugView.h"

#include <functional>
#include <vector>

class RecordingPlugFrame : public Steinberg::IPlugFrame {
public:
    Steinberg::tresult queryInterface(const Steinberg::TUID, void** obj) override
    {
        *obj = nullptr;
        return Steinberg::kNoInterface;
    }
    // The test owns it.
    Steinberg::uint32 addRef() override { return 1; }
    Steinberg::uint32 release() override { return 1; }

    Steinberg::tresult resizeView(Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override
    {
        requests.push_back(*newSize);
        if (closesTheView) {
            view->setFrame(nullptr);
            view->removed();
            view->release();
            if (afterClosing)
                afterClosing();
        }
        return Steinberg::kResultTrue;
    }

    std::vector<Steinberg::ViewRect> requests;
    bool closesTheView = false;
    std::function<void()> afterClosing;
};
