// A user at an instance's editor in the host model's headless window area:
// the host opens and closes it, the user presses with keys held and looks at
// the pixels, and between them the host's main thread runs (its idle, then
// the time that passes for the editor's timers).
#pragma once

#include "AAXHostInstance.h"
#include "AAXPresetReader.h"
#include "AAX_IHeadlessView.h"

#include <gtest/gtest.h>

#include <mutex>

// A point of the view's pixels, x first.
inline AAX_Point atPixel(double x, double y)
{
    AAX_Point point;
    point.horz = float(x);
    point.vert = float(y);
    return point;
}

class AAXEditorUser {
public:
    static constexpr uint32_t kTickMilliseconds = 30;
    static constexpr uint32_t kButtons = kAAXHeadlessLeftButton | kAAXHeadlessMiddleButton | kAAXHeadlessRightButton;

    explicit AAXEditorUser(AAXHostInstance& instance) : instance(instance) {}

    // The host opens the editor headless and runs once, so that it is drawn.
    void open()
    {
        ASSERT_EQ(instance.openEditor(), kAAXSuccess);
        ASSERT_NE(view(), nullptr) << "the editor lends no view";
        runMainThread();
    }
    void close() { instance.closeEditor(); }

    AAX_IHeadlessView* view() const { return instance.gui() ? instance.gui()->headlessView() : nullptr; }
    const AAXEditorWindow& window() const { return instance.gui()->window(); }

    // The host's idle, then one tick of the editor's clock, `ticks` times.
    void runMainThread(int ticks = 1)
    {
        for (int tick = 0; tick < ticks; ++tick) {
            instance.idle();
            if (AAX_IHeadlessView* shown = view())
                shown->AdvanceTime(kTickMilliseconds);
        }
    }

    // A press and its release with `input` (buttons and keys), then the host runs.
    void click(const AAX_Point& at, uint32_t input = kAAXHeadlessLeftButton)
    {
        AAX_IHeadlessView* shown = view();
        ASSERT_NE(shown, nullptr);
        shown->MouseDown(at, input);
        shown->MouseUp(at, input & ~kButtons);
        runMainThread();
    }

    uint32_t pixel(int32_t x, int32_t y) const
    {
        uint32_t rgba = 0;
        EXPECT_TRUE(view() && view()->GetPixel(x, y, &rgba)) << x << ", " << y;
        return rgba;
    }

private:
    AAXHostInstance& instance;
};

// The instance's chunk "All " as it would read with the bank at another zoom.
inline std::vector<std::byte> bankChunkWithZoom(AAXHostInstance& instance, int32_t percent)
{
    const std::vector<std::byte> chunk = bankChunkOf(instance);
    KLVPresetManager bank(nullptr);
    bank.setChunk(reinterpret_cast<const uint8_t*>(chunk.data()), static_cast<int>(chunk.size()) - kTrailerSize);
    {
        std::lock_guard lock(bank.bankLock());
        bank.zoomPercent = percent;
    }
    void* image = nullptr;
    const int size = bank.getChunk(&image);
    std::vector<std::byte> changed(static_cast<std::byte*>(image), static_cast<std::byte*>(image) + size);
    changed.insert(changed.end(), chunk.end() - kTrailerSize, chunk.end());
    return changed;
}
