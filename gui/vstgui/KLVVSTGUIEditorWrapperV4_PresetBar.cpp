/*
 * Forwards calls from the engine and the preset bar to the base that handles them, and adds the
 * modal dialogs and the zoom. open builds the frame through the layer below, then the bar on it;
 * close makes the bar forget its views before the frame goes. A zoom change runs from setZoom
 * through scaleFrame into the virtual resizeEditor, where inSetZoom tells it from an ordinary
 * resize and zoomRefused carries a refusal back. actualZoom and mouseScale are inverse factors and
 * must change together.
 */
#include "KLVVSTGUIEditorWrapperV4_PresetBar.h"

#include "CKLVViewContainerWrapper.h"
#include "CNewFileSelector.h"
#include "KLVBaseEditor.h"
#include "KLVFrame.h"
#include "NSAlert.h"

#include <cmath>
#include <cstring>

namespace Veltrane {

namespace {

// The largest window side a zoom may ask for: what the hosts' 16-bit editor
// rectangles hold.
constexpr double kLargestWindowSide = 32767;

CKLVViewContainerWrapper* wrapperOf(KLVViewContainer* container)
{
    // Every container of this editor is made by its makeViewContainer.
    return static_cast<CKLVViewContainerWrapper*>(container);
}

}  // namespace

// The engine is the first base, so it is complete when the bar's constructor receives the pointer
// to it. Overrides of this class are not in force until both bases are built.
KLVVSTGUIEditorWrapperV4_PresetBar::KLVVSTGUIEditorWrapperV4_PresetBar(void* controller, Steinberg::ViewRect* size)
    : KLVVSTGUIEditorWrapperV2(controller, size), KLVPresetBarContainerSource(static_cast<KLVMasterGraphicalEngine*>(this))
{
}

void KLVVSTGUIEditorWrapperV4_PresetBar::setHintsEnabled(bool on)
{
    // Kept as exactly 0 or 1 because the base idle compares it with gOptionHints and reports the
    // option again at each tick while the two differ. A tooltip on show is hidden by the next
    // tick, not here.
    hintsEnabled = on ? 1 : 0;
}

bool KLVVSTGUIEditorWrapperV4_PresetBar::openFileDialog(const char* title, const char* initialPath,
                                                        const char* filterName, const char* extension, char* outPath)
{
    return runFileSelector(false, title, initialPath, nullptr, filterName, extension, outPath);
}

bool KLVVSTGUIEditorWrapperV4_PresetBar::saveFileDialog(const char* title, const char* initialDir,
                                                        const char* defaultName, const char* /*filterName*/,
                                                        const char* /*extension*/, char* outPath)
{
    return runFileSelector(true, title, initialDir, defaultName, nullptr, nullptr, outPath);
}

void KLVVSTGUIEditorWrapperV4_PresetBar::showAlert(const char* message, const char* informative)
{
    runWarningAlert(message ? message : "", informative ? informative : "");
}

bool KLVVSTGUIEditorWrapperV4_PresetBar::runFileSelector(bool save, const char* title, const char* directory,
                                                         const char* defaultName, const char* filterName,
                                                         const char* extension, char* outPath)
{
    if (!frame || !outPath)
        return false;
    using VSTGUI::CNewFileSelector;
    CNewFileSelector* selector = CNewFileSelector::create(frame, save ? CNewFileSelector::kSelectSaveFile
                                                                      : CNewFileSelector::kSelectFile);
    selector->setTitle(title);
    selector->setInitialDirectory(directory);
    if (save) {
        selector->setDefaultSaveName(defaultName);
    } else {
        selector->addFileExtension(VSTGUI::CFileExtension(filterName, extension));
        selector->setAllowMultiFileSelection(false);
    }
    bool chosen = false;
    if (selector->runModal() && selector->getNumSelectedFiles() == 1) {
        // The selector hands back only paths that fit the bar's buffers.
        const char* path = selector->getSelectedFile(0);
        // A null path gets the length that the next test refuses, so it ends like a path that is
        // too long. The longest path accepted is kDialogPathSize - 1 characters, which leaves room
        // for the final zero copied with it.
        const std::size_t length = path ? std::strlen(path) : KLVPresetBarEditor::kDialogPathSize;
        if (length < KLVPresetBarEditor::kDialogPathSize) {
            std::memcpy(outPath, path, length + 1);
            chosen = true;
        }
    }
    selector->forget();
    return chosen;
}

void KLVVSTGUIEditorWrapperV4_PresetBar::setZoom(double factor)
{
    if (!frame || !productEditor || !std::isfinite(factor))
        return;
    const KLVRect& panel = productEditor->rect;
    const int32_t width = int32_t(panel.right - panel.left);
    const int32_t height = int32_t(panel.bottom - panel.top) + kStripHeight;
    const double scaledWidth = width * factor;
    const double scaledHeight = height * factor;
    // Tested as doubles, before the conversions below, because converting a value outside the
    // range of int32_t is undefined. Zero, negative factors and a product that overflows to
    // infinity all fail here, with nothing changed yet.
    if (!(scaledWidth >= 1 && scaledHeight >= 1 && scaledWidth <= kLargestWindowSide &&
          scaledHeight <= kLargestWindowSide))
        return;
    // Both sides are cut to whole pixels. With a panel of 800 by 581 the height is 600 with the
    // strip; a factor of 1.333 gives 1066 by 799, and actualZoom becomes 799 / 600, about 1.3317.
    const int32_t newWidth = int32_t(scaledWidth);
    const int32_t newHeight = int32_t(scaledHeight);
    const double previousZoom = zoom;
    const double previousActualZoom = actualZoom;
    zoom = factor;
    // Both axes by the ratio of the heights: the content may end up to a
    // pixel short of the window's right edge.
    actualZoom = double(newHeight) / height;
    scaleFrame(actualZoom);

    inSetZoom = true;
    // Cleared before each request, or an earlier refusal would undo this zoom too.
    zoomRefused = false;
    resizeEditor(newWidth, newHeight);
    inSetZoom = false;
    // The leaf had no window of the size: the editor stays as it was rather
    // than be cut by a window smaller than itself.
    if (zoomRefused) {
        // Only the factors and the transform go back. The view's rectangle, the frame's size and
        // editorRect are not restored, so a leaf has to refuse before it lets this layer's
        // resizeEditor run.
        zoom = previousZoom;
        actualZoom = previousActualZoom;
        scaleFrame(actualZoom);
    }
    if (frame) {
        frame->setDirty(true);
        frame->invalid();
    }
}

void KLVVSTGUIEditorWrapperV4_PresetBar::scaleFrame(double factor)
{
    if (frame) {
        frame->setAutosizingEnabled(false);
        frame->setTransform(VSTGUI::CGraphicsTransform::scale(factor, factor));
        frame->invalid();
        frame->setAutosizingEnabled(true);
    }
    // At a factor of 1.25 this is 0.8, so a pointer at pixel 100 stands at coordinate 80. The
    // factor is never zero, as setZoom admits no height below one pixel.
    mouseScale = 1.0 / factor;
}

void KLVVSTGUIEditorWrapperV4_PresetBar::resetZoom()
{
    zoom = 1.0;
    actualZoom = 1.0;
    mouseScale = 1.0;
}

void KLVVSTGUIEditorWrapperV4_PresetBar::resizeEditor(int32_t width, int32_t height)
{
    if (!frame)
        return;
    int32_t windowWidth = width;
    int32_t windowHeight = height;
    // Sizes from setZoom already include the strip and the zoom. Any other size has neither: 800
    // by 581 at a zoom of 1.5 becomes a window of 1200 by 900.
    if (!inSetZoom) {
        windowWidth = int32_t(width * actualZoom);
        windowHeight = int32_t((height + kStripHeight) * actualZoom);
    }
    rect.right = rect.left + windowWidth;
    rect.bottom = rect.top + windowHeight;
    frame->setSize(windowWidth, windowHeight);
    editorRect = VSTGUI::CRect(rect.left, rect.top, rect.right, rect.bottom);
    editorRect.normalize();
    // A zoom leaves the unzoomed layout alone, so the root container and the bar need no new size.
    if (inSetZoom)
        return;
    // The root container keeps unzoomed coordinates under the frame's
    // transform, below the strip.
    if (rootContainer) {
        const VSTGUI::CRect area(0, kStripHeight, width, height + kStripHeight);
        rootContainer->setViewSize(area, true);
        rootContainer->setMouseableArea(area);
        rootContainer->setDirty(true);
    }
    KLVPresetBarEditor::resize(width);
}

void KLVVSTGUIEditorWrapperV4_PresetBar::addView(KLVViewContainer* container)
{
    if (!container)
        return;
    CKLVViewContainerWrapper* wrapper = wrapperOf(container);
    // The flag was fixed when makeViewContainer made the wrapper; removeView tests the same one,
    // so a container leaves the parent it was added to.
    if (!wrapper->isFrameLevel()) {
        KLVVSTGUIEditorWrapperV2::addView(container);
        return;
    }
    // After the root container, and so above it.
    if (frame && wrapper->getContainer())
        frame->addView(wrapper->getContainer());
}

void KLVVSTGUIEditorWrapperV4_PresetBar::removeView(KLVViewContainer* container)
{
    if (!container)
        return;
    CKLVViewContainerWrapper* wrapper = wrapperOf(container);
    if (!wrapper->isFrameLevel()) {
        KLVVSTGUIEditorWrapperV2::removeView(container);
        return;
    }
    // The wrapper keeps the container's reference.
    if (frame && wrapper->getContainer())
        frame->removeView(wrapper->getContainer(), false);
}

KLVViewContainer* KLVVSTGUIEditorWrapperV4_PresetBar::createFrameLevelContainer(const KLVRect& area)
{
    return makeViewContainer(area, true);
}

void KLVVSTGUIEditorWrapperV4_PresetBar::getMouseLocation(KLVPoint& out)
{
    // The strip is 19 unzoomed pixels, so it is subtracted after scaling. At a zoom of 1.25 a
    // pointer at y 95 gives 76 - 19 = 57, and one at y 10 gives -11.
    out = {mousePoint.x * mouseScale, mousePoint.y * mouseScale - kStripHeight};
}

bool KLVVSTGUIEditorWrapperV4_PresetBar::open(void* parent, const VSTGUI::PlatformType& type)
{
    const bool opened = KLVVSTGUIEditorWrapperV2::open(parent, type);
    // The bar needs the frame first, since makeViewContainer returns null without one. A new frame
    // is unzoomed, so editorRect holds unzoomed sizes here, strip included.
    if (frame)
        KLVPresetBarEditor::open(int(editorRect.getWidth()), int(editorRect.getHeight()));
    return opened;
}

void KLVVSTGUIEditorWrapperV4_PresetBar::close()
{
    // Forgotten first, so that nothing the closing frame reports reaches a
    // view of the bar on its way out.
    forgetViews();
    KLVVSTGUIEditorWrapperV2::close();
    // Only the numbers need resetting, as the transform went with the frame.
    resetZoom();
}

void KLVVSTGUIEditorWrapperV4_PresetBar::valueChanged(VSTGUI::CControl* control)
{
    if (!control)
        return;
    // Read once, so that the product editor gets the same tag and value as the bar even if the
    // bar's handling changes the control.
    const int32_t tag = control->getTag();
    const double value = double(control->getValue());
    KLVPresetBarEditor::valueChanged(tag, value);
    if (productEditor)
        productEditor->valueChanged(tag, value);
}

void KLVVSTGUIEditorWrapperV4_PresetBar::idle()
{
    // Refreshes the pointer and button snapshot first, so the bar's idle works with this tick's
    // state.
    KLVVSTGUIEditorWrapperV2::idle();
    KLVPresetBarEditor::idle();
}

void KLVVSTGUIEditorWrapperV4_PresetBar::parameterChanged(int32_t index, double value)
{
    KLVVSTGUIEditorWrapperV2::parameterChanged(index, value);
    KLVPresetBarEditor::parameterChanged(index, value);
}

void KLVVSTGUIEditorWrapperV4_PresetBar::setPresetManager(KLVPresetManager* manager)
{
    presetManager = manager;
}

double KLVVSTGUIEditorWrapperV4_PresetBar::getZoom()
{
    // The factor of the transform, which can be slightly below the one setZoom was asked for.
    return actualZoom;
}

}  // namespace Veltrane
