/*
 * Carries a host's requests for its headless window area to the editor's in-memory frame. Each
 * call looks the frame up afresh through screen(), so no pointer is kept across a close and reopen
 * of the editor. Without a headless frame, mouse and time events are dropped and pixel and PNG
 * requests return false.
 */
#include "KLV_AAX_HeadlessView.h"

#include "HeadlessPlatformFrame.h"
#include "KLVVSTGUIEditorWrapperV1.h"
#include "PlatformModifiers.h"

namespace {

VSTGUI::CPoint toPoint(const AAX_Point& where)
{
    return {where.horz, where.vert};
}

}  // namespace

// Button bits map one to one, but the keys go through buttonStateModifiers, which decides the
// toolkit bit for each physical key.
int32_t KLV_AAX_HeadlessView::toolkitButtons(uint32_t input)
{
    VSTGUI::PhysicalModifiers keys;
    keys.shift = input & kAAXHeadlessShiftKey;
    keys.control = input & kAAXHeadlessControlKey;
    keys.alt = input & kAAXHeadlessAltKey;
    keys.super = input & kAAXHeadlessSuperKey;
    return ((input & kAAXHeadlessLeftButton) ? VSTGUI::kLButton : 0) |
           ((input & kAAXHeadlessMiddleButton) ? VSTGUI::kMButton : 0) |
           ((input & kAAXHeadlessRightButton) ? VSTGUI::kRButton : 0) | VSTGUI::buttonStateModifiers(keys);
}

// Null when no frame is open and also when the open frame is of another platform, since the cast
// then fails; callers must test it.
VSTGUI::HeadlessPlatformFrame* KLV_AAX_HeadlessView::screen() const
{
    VSTGUI::CFrame* frame = editor.getFrame();
    return frame ? dynamic_cast<VSTGUI::HeadlessPlatformFrame*>(frame->getPlatformFrame()) : nullptr;
}

AAX_Point KLV_AAX_HeadlessView::GetSize()
{
    AAX_Point size;
    VSTGUI::CRect area;
    if (VSTGUI::HeadlessPlatformFrame* headless = screen(); headless && headless->getSize(area)) {
        size.horz = float(area.getWidth());
        size.vert = float(area.getHeight());
    }
    return size;
}

bool KLV_AAX_HeadlessView::GetPixel(int32_t x, int32_t y, uint32_t* rgba)
{
    const VSTGUI::HeadlessPlatformFrame* headless = screen();
    const AAX_Point size = GetSize();
    // In a 300 by 200 image the last pixel is 299, 199.
    if (!headless || !rgba || x < 0 || y < 0 || x >= int32_t(size.horz) || y >= int32_t(size.vert))
        return false;
    // Red lands in the top byte and alpha in the lowest: 0x11, 0x22, 0x33 and alpha 0x44 give
    // 0x11223344.
    const VSTGUI::CColor pixel = headless->getPixel(x, y);
    *rgba = uint32_t(pixel.red) << 24 | uint32_t(pixel.green) << 16 | uint32_t(pixel.blue) << 8 | pixel.alpha;
    return true;
}

bool KLV_AAX_HeadlessView::WritePNG(const char* path)
{
    const VSTGUI::HeadlessPlatformFrame* headless = screen();
    return headless && headless->writePNG(path);
}

void KLV_AAX_HeadlessView::MouseDown(const AAX_Point& where, uint32_t input)
{
    if (VSTGUI::HeadlessPlatformFrame* headless = screen())
        headless->mouseDown(toPoint(where), toolkitButtons(input));
}

void KLV_AAX_HeadlessView::MouseMoved(const AAX_Point& where, uint32_t input)
{
    if (VSTGUI::HeadlessPlatformFrame* headless = screen())
        headless->mouseMoved(toPoint(where), toolkitButtons(input));
}

void KLV_AAX_HeadlessView::MouseUp(const AAX_Point& where, uint32_t input)
{
    if (VSTGUI::HeadlessPlatformFrame* headless = screen())
        headless->mouseUp(toPoint(where), toolkitButtons(input));
}

void KLV_AAX_HeadlessView::AdvanceTime(uint32_t milliseconds)
{
    if (VSTGUI::HeadlessPlatformFrame* headless = screen())
        headless->advanceTime(milliseconds);
}
