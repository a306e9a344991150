// A plug-in in miniature for the unload test: it opens a frame in a host's
// window and is unloaded with the frame still open, as a host may do. Like
// an adapter, it closes what it still holds when it goes.
#include "CFrame.h"

#include <cstdint>

namespace {

struct OpenFrame {
    ~OpenFrame()
    {
        if (frame)
            frame->close();
    }
    VSTGUI::CFrame* frame = nullptr;
} openFrame;

}  // namespace

extern "C" __attribute__((visibility("default"))) bool klvTestOpenFrame(uint32_t parent)
{
    openFrame.frame = new VSTGUI::CFrame(VSTGUI::CRect(0, 0, 120, 80), nullptr);
    return openFrame.frame->open(reinterpret_cast<void*>(uintptr_t(parent)), VSTGUI::PlatformType::kX11EmbedWindowID);
}
