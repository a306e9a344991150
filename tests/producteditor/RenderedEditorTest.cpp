// The editor as the user sees it on the headless frame: the panels' images,
// a knob's frame for its value, the value texts and the preset bar's strip;
// and what many opens and closes leave behind (nothing, under the leak
// checker).
#include "ProductEditorFixture.h"

#include "CKLVFontWrapper.h"
#include "KLVGuiGlobals.h"
#include "KLVParameterTable.h"
#include "KLVResource.h"
#include "KLVResourceData.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Lets unique_ptr hold the engine's objects by giving the reference back with forget() instead of
// deleting them; one overload for each of the two pointer types below.
struct Forget {
    void operator()(KLVResource* resource) const { resource->forget(); }
    void operator()(KLVBitmapPixelAcces* access) const { access->forget(); }
};

// One embedded image's pixels, as the engine decodes them.
class ImagePixels {
public:
    ImagePixels(KLVMasterGraphicalEngine* engine, int32_t id)
        : bitmap(engine->createBitmap(id, 0)), access(bitmap->createPixelAccess())
    {
    }
    // For a position that setPosition() refuses, the colour stays as it was constructed.
    KLVColor at(uint32_t x, uint32_t y) const
    {
        KLVColor color;
        if (access->setPosition(x, y))
            access->getColor(color);
        return color;
    }

private:
    // Declared before access because access is made from it; members are destroyed in reverse, so
    // the pixel access is given back before its bitmap.
    std::unique_ptr<KLVBitmap, Forget> bitmap;
    std::unique_ptr<KLVBitmapPixelAcces, Forget> access;
};

bool same(const VSTGUI::CColor& shown, const KLVColor& image)
{
    return shown.red == image.red && shown.green == image.green && shown.blue == image.blue;
}

// The sum of the three channel differences, leaving alpha out: (10, 20, 30) and (30, 20, 0) are 20
// + 0 + 30 = 50 apart.
int distance(const KLVColor& a, const KLVColor& b)
{
    return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
}

class RenderedEditor : public ProductEditorTest {
protected:
    // Which pixels of an area are text: much darker than the light field
    // that the value labels lie on.
    std::vector<bool> darkPixels(const KLVRect& area) const
    {
        // Filled row by row with the right and bottom edges excluded, so two results for the same
        // area can be compared element by element.
        std::vector<bool> dark;
        for (double y = area.top; y < area.bottom; ++y) {
            for (double x = area.left; x < area.right; ++x) {
                const VSTGUI::CColor c = pixel(x, y);
                // A sum below 288 means an average channel below 96.
                dark.push_back(c.red + c.green + c.blue < 3 * 96);
            }
        }
        return dark;
    }
};

// The top left corner of the Decay knob's rectangle; positions within a frame are added to it.
constexpr KLVPoint kDecayKnob{38, 69};
constexpr KLVRect kOutputLabel{329, 287, 392, 301};

TEST_F(RenderedEditor, ThePanelsShowTheirImagesBelowTheStrip)
{
    ASSERT_TRUE(open());
    redraw();
    const ImagePixels front(view, kResourceFrontPanel);
    const ImagePixels rear(view, kResourceRearPanel);
    // None of these points lies on a control that draws an image or text, on either panel, so the
    // panel's own image must show there.
    for (const KLVPoint at : {KLVPoint{10, 60}, KLVPoint{200, 30}, KLVPoint{420, 320}})
        EXPECT_TRUE(same(pixel(at.x, at.y), front.at(uint32_t(at.x), uint32_t(at.y)))) << at.x << "," << at.y;
    // Read from the screen directly, because pixel() counts from the product editor's top edge and
    // the strip lies above that.
    const VSTGUI::CColor strip = view->screen().getPixel(200, 9);
    EXPECT_TRUE(same(strip, gFrameBackgroundColor)) << "the preset bar's strip, empty on this layer";

    click({200, 20});
    redraw();
    for (const KLVPoint at : {KLVPoint{10, 60}, KLVPoint{200, 30}, KLVPoint{420, 320}})
        EXPECT_TRUE(same(pixel(at.x, at.y), rear.at(uint32_t(at.x), uint32_t(at.y)))) << at.x << "," << at.y;
}

TEST_F(RenderedEditor, AKnobShowsTheFrameOfItsValue)
{
    ASSERT_TRUE(open());
    // A pixel of the knob that is opaque in its first and last frames and
    // differs between them: the screen shows one or the other unblended.
    const ImagePixels knob(view, kResourceBigKnob);
    // The first pixel row of the last of 301 frames: 300 * 70 = 21000.
    const uint32_t last = 300 * 70;
    // A px of 0 also means that nothing was found yet, so the search goes on until a match lies to
    // the right of column 0.
    uint32_t px = 0, py = 0;
    for (uint32_t y = 0; y < 70 && !px; ++y) {
        for (uint32_t x = 0; x < 70; ++x) {
            const KLVColor first = knob.at(x, y), end = knob.at(x, last + y);
            if (first.alpha == 255 && end.alpha == 255 && distance(first, end) > 60) {
                px = x, py = y;
                break;
            }
        }
    }
    ASSERT_NE(px, 0u) << "the filmstrip's ends differ somewhere";
    for (const double value : {1.0, 0.0}) {
        editor().parameterChanged(kParamDecay, value);
        redraw();
        // The value 1.0 reads row 21000 + py of the strip and 0.0 reads row py.
        const KLVColor expected = knob.at(px, (value == 1.0 ? last : 0) + py);
        EXPECT_TRUE(same(pixel(kDecayKnob.x + px, kDecayKnob.y + py), expected)) << value;
    }
}

TEST_F(RenderedEditor, AValueLabelDrawsItsTextInBlackWhereTheLabelIs)
{
    ASSERT_TRUE(open());
    editor().parameterChanged(kParamOutput, 1.0);
    redraw();
    const std::vector<bool> twelve = darkPixels(kOutputLabel);
    editor().parameterChanged(kParamOutput, 0.0);
    redraw();
    const std::vector<bool> silent = darkPixels(kOutputLabel);
    EXPECT_GT(std::count(twelve.begin(), twelve.end(), true), 20) << "12.0 dB is drawn";
    EXPECT_GT(std::count(silent.begin(), silent.end(), true), 10) << "-oo dB is drawn";
    EXPECT_NE(twelve, silent) << "and a new value redraws it";
    // Starts from white, so the first darker pixel replaces it and the loop ends with the darkest
    // one in the label.
    VSTGUI::CColor darkest{255, 255, 255, 255};
    for (double y = kOutputLabel.top; y < kOutputLabel.bottom; ++y) {
        for (double x = kOutputLabel.left; x < kOutputLabel.right; ++x) {
            const VSTGUI::CColor c = pixel(x, y);
            if (c.red + c.green + c.blue < darkest.red + darkest.green + darkest.blue)
                darkest = c;
        }
    }
    // Stricter than darkPixels(): the average channel must be below 40, which grey text could
    // miss.
    EXPECT_LT(darkest.red + darkest.green + darkest.blue, 3 * 40) << "the text is black";
}

TEST_F(RenderedEditor, FiftyOpensAndClosesLeaveNothingBehind)
{
    auto* shared = static_cast<Veltrane::CKLVFontWrapper*>(gFontArial11);
    // Taken before the first open(), so it counts only the references that exist without an
    // editor.
    const int32_t sharedReferences = shared->getRefCount();
    for (int cycle = 0; cycle < 50; ++cycle) {
        ASSERT_TRUE(open());
        for (int index = 0; index < kNumParameters; ++index)
            editor().parameterChanged(index, 0.75);
        // Each cycle closes with the rear panel showing, so that both panels are attached when
        // they are taken down.
        click({200, 20});
        redraw();
        view->close();
    }
    EXPECT_EQ(shared->getRefCount(), sharedReferences) << "every value label gave its font back";
}

}  // namespace
