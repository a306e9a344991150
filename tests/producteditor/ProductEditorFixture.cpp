/*
 * Drives the editor on a headless platform frame and gives the tests ways to make it fail. The
 * view records parameter changes and can refuse images or containers, while the test class creates
 * it, opens it on request and turns points into simulated mouse input. Apart from the set-up and
 * tear-down, the helpers that reach the screen need a successful open() first.
 */
#include "ProductEditorFixture.h"

#include "KLVModuleInit.h"
#include "KLVTextLabel.h"
#include "ScopedConfigHome.h"
#include "SystemOpen.h"

ProductEditorView::ProductEditorView() : KLVVSTGUIEditorWrapperV2(nullptr, nullptr) {}

void ProductEditorView::setParameterFromGUI(int32_t index, double value)
{
    sentToParameters.emplace_back(index, value);
}

KLVBitmap* ProductEditorView::createBitmap(int32_t resourceId, int32_t kind)
{
    // Two kinds of failure: a withheld image gives no bitmap object at all, while an empty one
    // passes the id -1 on to the real loader.
    if (withheldImages.count(resourceId))
        return nullptr;
    return KLVVSTGUIEditorWrapperV2::createBitmap(emptyImages.count(resourceId) ? -1 : resourceId, kind);
}

KLVViewContainer* ProductEditorView::createViewContainer(const KLVRect& rect)
{
    // A negative count means no limit. With 2, two calls succeed and the third returns null.
    if (containersLeft == 0)
        return nullptr;
    if (containersLeft > 0)
        --containersLeft;
    return KLVVSTGUIEditorWrapperV2::createViewContainer(rect);
}

VSTGUI::HeadlessPlatformFrame& ProductEditorView::screen() const
{
    // The cast holds because open() asks for the headless platform.
    return *static_cast<VSTGUI::HeadlessPlatformFrame*>(frame->getPlatformFrame());
}

void ProductEditorTest::SetUpTestSuite()
{
    // The static runs moduleInit once per process, even if several suites share this fixture. The
    // temporary home keeps the user's own options out of it.
    static const bool initialised = [] {
        ScopedConfigHome noOptions;
        moduleInit();
        return true;
    }();
    (void)initialised;
}

void ProductEditorTest::SetUp()
{
    // Targets are noted instead of opened. The runner captures this, so TearDown has to remove it
    // before the test object goes away.
    setSystemOpenRunner([this](const std::string& target) {
        opened.push_back(target);
        return 0;
    });
    view = new ProductEditorView;
}

void ProductEditorTest::TearDown()
{
    view->release();
    setSystemOpenRunner(nullptr);
}

bool ProductEditorTest::open()
{
    return view->open(&parent, VSTGUI::PlatformType::kHeadless);
}

void ProductEditorTest::click(const KLVPoint& where)
{
    // Callers count y from below the strip at the top of the frame, so its height is added here,
    // and likewise for the wheel and pixel helpers.
    const VSTGUI::CPoint at(where.x, where.y + Veltrane::KLVVSTGUIEditorWrapperV2::kStripHeight);
    view->screen().mouseDown(at, VSTGUI::kLButton);
    view->screen().mouseUp(at, 0);
}

void ProductEditorTest::wheel(const KLVPoint& where, float distance)
{
    view->screen().wheel({where.x, where.y + Veltrane::KLVVSTGUIEditorWrapperV2::kStripHeight}, distance);
}

void ProductEditorTest::redraw()
{
    view->getFrame()->idle();
}

VSTGUI::CColor ProductEditorTest::pixel(double x, double y) const
{
    return view->screen().getPixel(int32_t(x), int32_t(y) + Veltrane::KLVVSTGUIEditorWrapperV2::kStripHeight);
}

std::string ProductEditorTest::labelText(int index) const
{
    const KLVTextLabel* label = editor().valueLabels[index];
    // A missing label yields a readable text, so the test fails on the comparison instead of
    // crashing.
    return label ? label->text : "(no label)";
}
