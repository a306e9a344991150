/*
 * Puts a headless window that counts its calls under the editor wrapper and gives tests helpers to
 * open it, tick it and move the pointer. SetUp() installs the window factory, which takes effect
 * when openEditor() creates the frame. Time passes only through tick(), on which arrive() and
 * restingTicksUntilTip() are built.
 */
#include "WrapperFixture.h"

#include "KLVGlobalOptions.h"
#include "KLVParameterTable.h"
#include "TimerClock.h"

ScreenTally gScreenTally;

namespace {

class CountingScreen : public VSTGUI::HeadlessPlatformFrame {
public:
    using HeadlessPlatformFrame::HeadlessPlatformFrame;

    bool showTooltip(const VSTGUI::CRect& rect, const char* text) override
    {
        // Counted before the base class answers, so a refused tip counts too.
        ++gScreenTally.shows;
        return HeadlessPlatformFrame::showTooltip(rect, text);
    }
    bool hideTooltip() override
    {
        ++gScreenTally.hides;
        return HeadlessPlatformFrame::hideTooltip();
    }
    void onFrameClosed() override
    {
        ++gScreenTally.detached;
        HeadlessPlatformFrame::onFrameClosed();
    }
};

VSTGUI::IPlatformFrame* makeCountingScreen(VSTGUI::IPlatformFrameCallback* frame, const VSTGUI::CRect& size, void*,
                                           VSTGUI::PlatformType type)
{
    // Other platform types get no window at all.
    return type == VSTGUI::PlatformType::kHeadless ? new CountingScreen(frame, size) : nullptr;
}

}  // namespace

TestEditorView::TestEditorView(bool* destroyed) : KLVVSTGUIEditorWrapperV2(nullptr, nullptr), destroyed(destroyed) {}

TestEditorView::~TestEditorView()
{
    if (destroyed)
        *destroyed = true;
}

void TestEditorView::parameterChanged(int32_t index, double value)
{
    KLVVSTGUIEditorWrapperV2::parameterChanged(index, value);
    if (index == kParamIdHints)
        hintsEnabled = value != 0.0;
}

VSTGUI::HeadlessPlatformFrame& TestEditorView::screen() const
{
    // Needs an open view, since the frame is dereferenced unchecked; the cast relies on a headless
    // platform frame.
    return *static_cast<VSTGUI::HeadlessPlatformFrame*>(frame->getPlatformFrame());
}

void WrapperTest::SetUp()
{
    VSTGUI::IPlatformFrame::setFactory(makeCountingScreen);
    // The tally is global, so counts from the previous test are cleared.
    gScreenTally = {};
    gOptionHints = 1;
    ProbeControl::destroyed.clear();
    view = new TestEditorView(&destroyed);
}

void WrapperTest::TearDown()
{
    // A test may have released the view to its end already; the flag prevents a second release.
    if (!destroyed)
        view->release();
    VSTGUI::IPlatformFrame::setFactory(nullptr);
}

bool WrapperTest::openEditor()
{
    return view->open(&parent, VSTGUI::PlatformType::kHeadless);
}

void WrapperTest::tick(int count)
{
    // Widened to 64 bits before the multiplication, so a large count does not overflow an int.
    VSTGUI::TimerClock::advance(uint64_t(Veltrane::KLVVSTGUIEditorWrapperV2::kIdleMilliseconds) * count);
}

void WrapperTest::arrive(const VSTGUI::CPoint& where)
{
    screen().mouseMoved(where, 0);
    tick();
}

int WrapperTest::restingTicksUntilTip(int most)
{
    for (int ticks = 1; ticks <= most; ++ticks) {
        // The tick comes before the look, so a tip already showing yields 1.
        tick();
        if (screen().isTooltipVisible())
            return ticks;
    }
    return 0;
}
