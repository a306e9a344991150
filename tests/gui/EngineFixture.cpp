/*
 * Implements the editor and the probe control that the engine's tests share. open() builds the
 * frame and its root and has to come before panels, redraws or reads of the screen. Panels are
 * wrappers owned by the editor, while their containers are attached to the root. Value changes,
 * mouse-down reports and the probe's events are stored in plain vectors for a test to inspect.
 */
#include "EngineFixture.h"

#include "CKLVBitmap.h"
#include "CKLVBitmapWrapper.h"

std::vector<int32_t> ProbeControl::destroyed;

TestEditor::TestEditor(const KLVRect& size) : size(size) {}

TestEditor::~TestEditor()
{
    // Harmless after an explicit close(): the frame is null by then and the list of containers is
    // empty.
    close();
}

void TestEditor::open()
{
    const VSTGUI::CRect rect(size.left, size.top, size.right, size.bottom);
    frame = new VSTGUI::CFrame(rect, this);
    frame->open(nullptr, VSTGUI::PlatformType::kHeadless);
    root = new VSTGUI::CViewContainer(rect);
    root->setMouseableArea(rect);
    frame->addView(root);
}

void TestEditor::closeFrame()
{
    if (frame) {
        VSTGUI::CFrame* closing = frame;
        // Both pointers are cleared before the frame closes, so a call that comes back to the
        // editor meanwhile finds no root and does nothing.
        frame = nullptr;
        root = nullptr;
        closing->close();
    }
}

void TestEditor::close()
{
    closeFrame();
    containers.clear();
}

VSTGUI::HeadlessPlatformFrame& TestEditor::screen() const
{
    // Needs an open frame. The cast holds because open() asks for the headless platform.
    return *static_cast<VSTGUI::HeadlessPlatformFrame*>(frame->getPlatformFrame());
}

void TestEditor::redraw()
{
    frame->idle();
}

Veltrane::CKLVViewContainerWrapper* TestEditor::addPanel(const KLVRect& rect)
{
    auto* panel = static_cast<Veltrane::CKLVViewContainerWrapper*>(createViewContainer(rect));
    addView(panel);
    return panel;
}

void TestEditor::setBackground(int32_t resourceId)
{
    if (!root)
        return;
    auto* bitmap = new CKLVBitmap(resourceId);
    root->setBackground(bitmap);
    // The view keeps its own reference to the background, so the one from `new` is given back.
    bitmap->forget();
}

void TestEditor::addView(KLVViewContainer* container)
{
    if (root && container)
        root->addView(static_cast<Veltrane::CKLVViewContainerWrapper*>(container)->getContainer());
}

void TestEditor::removeView(KLVViewContainer* container)
{
    // The false keeps the view from being released on removal, as its wrapper still refers to it.
    if (root && container)
        root->removeView(static_cast<Veltrane::CKLVViewContainerWrapper*>(container)->getContainer(), false);
}

KLVViewContainer* TestEditor::createViewContainer(const KLVRect& rect)
{
    if (!frame)
        return nullptr;
    const VSTGUI::CRect area(rect.left, rect.top, rect.right, rect.bottom);
    auto* container = new VSTGUI::CViewContainer(area);
    container->setMouseableArea(area);
    // The list holds pointers, so the wrappers stay where they are when it grows and the raw
    // pointer returned is good until close().
    containers.push_back(std::make_unique<Veltrane::CKLVViewContainerWrapper>(container, this, false));
    return containers.back().get();
}

KLVBitmap* TestEditor::createBitmap(int32_t resourceId, int32_t kind)
{
    if (kind != 0)
        return nullptr;
    // For -1 the wrapper exists but holds no image, unlike a kind other than 0, which gives null.
    return new Veltrane::CKLVBitmapWrapper(resourceId == -1 ? nullptr : new CKLVBitmap(resourceId));
}

void TestEditor::getMouseLocation(KLVPoint& out)
{
    out = {-1, -1};
}

int32_t TestEditor::getMouseButtons()
{
    return 0;
}

void TestEditor::reportParameterMouseDown(int32_t tag, const int32_t& buttons)
{
    mouseDownReports.emplace_back(tag, buttons);
}

void TestEditor::valueChanged(VSTGUI::CControl* control)
{
    // The control holds a float, so a recorded 0.7 is only near the double 0.7.
    changes.emplace_back(control->getTag(), double(control->getValue()));
}

ProbeControl::ProbeControl(const KLVRect& rect, int32_t tag, int32_t kind, KLVBitmap* bitmap)
    : KLVBaseControl(bitmap, rect, tag, kind)
{
}

ProbeControl::~ProbeControl()
{
    destroyed.push_back(tag);
}

void ProbeControl::draw(KLVDrawContext* context)
{
    // Calling an empty std::function throws, so a probe without a lambda must skip it.
    if (drawing)
        drawing(context);
}

int32_t ProbeControl::record(const char* event, const KLVPoint& where, int32_t buttons)
{
    events.emplace_back(event);
    lastPoint = where;
    lastButtons = buttons;
    return answer;
}

int32_t ProbeControl::onMouseDown(KLVPoint& where, int32_t& buttons)
{
    return record("down", where, buttons);
}

int32_t ProbeControl::onMouseMoved(KLVPoint& where, int32_t& buttons)
{
    return record("moved", where, buttons);
}

int32_t ProbeControl::onMouseUp(KLVPoint& where, int32_t& buttons)
{
    return record("up", where, buttons);
}

int32_t ProbeControl::onMouseEntered(KLVPoint& where, int32_t& buttons)
{
    return record("entered", where, buttons);
}

int32_t ProbeControl::onMouseExited(KLVPoint& where, int32_t& buttons)
{
    return record("exited", where, buttons);
}

bool ProbeControl::onWheel(KLVPoint& where, float& distance, int32_t& buttons)
{
    record("wheel", where, buttons);
    lastDistance = distance;
    return wheelAnswer;
}
