/*
 * Checks what the engine's drawing calls leave on the screen and in an offscreen image. A test
 * hands the probe a lambda, lets the frame go idle so that the lambda runs with a live drawing
 * context, and then reads single pixels back from the headless frame. The offscreen tests add a
 * surface made by the probe's engine view, draw on it directly, and either read its own image or
 * copy it into the probe's drawing. Calls made on the probe's own context outside a redraw are
 * expected to leave no mark.
 */
#include "CKLVBaseControlWrapper.h"
#include "CKLVBitmap.h"
#include "CKLVBitmapWrapper.h"
#include "CKLVOffscreenContextWrapper.h"
#include "EngineFixture.h"
#include "KLVEngineModule.h"
#include "KLVResourceData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr KLVColor kRed{255, 0, 0, 255};
constexpr KLVColor kBlue{0, 0, 255, 255};
constexpr KLVColor kGreen{0, 255, 0, 255};

// The tolerance is inclusive and applies to each channel by itself: with 2, a channel of 126
// passes for 128 and 125 does not. It absorbs the rounding of blended colours.
bool same(const VSTGUI::CColor& a, const KLVColor& b, int tolerance = 2)
{
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance;
}

::testing::AssertionResult pixelIs(VSTGUI::HeadlessPlatformFrame& screen, int x, int y, const KLVColor& expected,
                                   int tolerance = 2)
{
    const VSTGUI::CColor seen = screen.getPixel(x, y);
    if (same(seen, expected, tolerance))
        return ::testing::AssertionSuccess();
    // The channels are bytes, which a stream would print as characters, so they are widened to int
    // for the message.
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(seen.red) << ","
                                         << int(seen.green) << "," << int(seen.blue) << "," << int(seen.alpha);
}

// A black panel over the whole editor and one probe that draws what a test
// asks for.
class Drawing : public ::testing::Test {
protected:
    // The editor must be open before addPanel(): without a frame no container is made, the panel
    // comes back null and the next line would use it.
    void SetUp() override
    {
        editor.open();
        panel = editor.addPanel({0, 0, 200, 200});
        panel->setBackgroundColor({0, 0, 0, 255});
        probe = new ProbeControl({20, 20, 120, 120}, 1);
        panel->addView(probe);
    }

    void redraw()
    {
        // An idle redraws marked views only, so a newly set lambda would not run without this
        // mark.
        probe->setDirty();
        editor.redraw();
    }
    VSTGUI::HeadlessPlatformFrame& screen() { return editor.screen(); }

    TestEditor editor{{0, 0, 200, 200}};
    Veltrane::CKLVViewContainerWrapper* panel = nullptr;
    ProbeControl* probe = nullptr;
};

TEST_F(Drawing, ShapesDrawInTheirStyleAndOtherStylesDrawNothing)
{
    struct StyleCase {
        int32_t style;
        KLVColor edge;    // on the outline
        KLVColor centre;  // inside
    };
    const KLVColor black{0, 0, 0, 255};
    // Style 0 strokes, 1 fills, 2 does both, and a value outside these leaves the black panel
    // showing. With style 1 the edge is blue because the fill reaches the outline itself.
    const StyleCase cases[] = {{0, kRed, black}, {1, kBlue, kBlue}, {2, kRed, kBlue}, {3, black, black},
                               {-1, black, black}};
    for (const StyleCase& c : cases) {
        probe->drawing = [&](KLVDrawContext* context) {
            context->setFrameColor(kRed);
            context->setFillColor(kBlue);
            context->setLineWidth(4);
            context->drawRect({40, 40, 100, 100}, c.style);
            context->drawEllipse({20, 20, 40, 40}, c.style);
            const KLVPoint triangle[] = {{100, 20}, {119, 20}, {119, 39}};
            context->drawPolygon(triangle, 3, c.style);
        };
        // The redraw has to happen inside the loop, while the `c` that the lambda captured by
        // reference still exists.
        redraw();
        // The points are chosen around a stroke 4 wide, which reaches 2 to each side of the
        // outline. (40, 70) lies on the rectangle's left edge and (70, 70) in its middle. (30, 30)
        // is the centre of the ellipse, and (116, 26) is inside the triangle, 3 from its right
        // side and so clear of the stroke.
        EXPECT_TRUE(pixelIs(screen(), 40, 70, c.edge)) << "style " << c.style;
        EXPECT_TRUE(pixelIs(screen(), 70, 70, c.centre)) << "style " << c.style;
        EXPECT_TRUE(pixelIs(screen(), 30, 30, c.centre)) << "style " << c.style;
        EXPECT_TRUE(pixelIs(screen(), 116, 26, c.centre)) << "style " << c.style;
    }
}

TEST_F(Drawing, ArcsRunClockwiseFromThreeOClock)
{
    probe->drawing = [](KLVDrawContext* context) {
        context->setFillColor(kGreen);
        context->drawArc({20, 20, 120, 120}, 0, 90, 1);  // the lower right quarter
    };
    redraw();
    // The centre is (70, 70) and y grows downwards, so 0 to 90 degrees sweeps from the right to
    // the bottom and covers (90, 90). A sweep the other way would colour (90, 50) instead, and a
    // start at the bottom would colour (50, 90).
    EXPECT_TRUE(pixelIs(screen(), 90, 90, kGreen));
    EXPECT_TRUE(pixelIs(screen(), 90, 50, {0, 0, 0, 255}));
    EXPECT_TRUE(pixelIs(screen(), 50, 90, {0, 0, 0, 255}));
}

TEST_F(Drawing, LinesStartAtTheControlsCornerAndThePenPersists)
{
    probe->drawing = [](KLVDrawContext* context) {
        context->setFrameColor(kRed);
        context->setLineWidth(2);
        context->lineTo({60, 20});  // from the control's top-left corner (20, 20)
        context->lineTo({60, 60});
    };
    redraw();
    EXPECT_TRUE(pixelIs(screen(), 40, 20, kRed));
    // This pixel tells whether the second line began where the first ended. From (60, 20) it runs
    // straight down through (60, 40); from the control's corner it would be a diagonal that misses
    // it.
    EXPECT_TRUE(pixelIs(screen(), 60, 40, kRed));
}

TEST_F(Drawing, DrawingOutsideTheRedrawDoesNothingButMovesThePen)
{
    // The engine view is reached through another of its base types, so the cast is checked at run
    // time and a null result ends the test.
    auto* context = dynamic_cast<KLVDrawContext*>(probe->engineView);
    ASSERT_NE(context, nullptr);
    context->setFillColor(kRed);
    context->drawRect({20, 20, 120, 120}, 1);
    context->lineTo({50, 50});
    editor.redraw();
    // The probe has no lambda here, so red at this place could only come from the calls made
    // before the redraw.
    EXPECT_TRUE(pixelIs(screen(), 70, 70, {0, 0, 0, 255}));
    EXPECT_EQ(dynamic_cast<Veltrane::CKLVBaseControlWrapper*>(probe->engineView)->getPen().x, 50);
}

TEST_F(Drawing, PointsAndTextUseTheirColours)
{
    KLVFont* font = createFont("Arial", 0, 40);
    probe->drawing = [font](KLVDrawContext* context) {
        context->drawPoint({25, 25}, kGreen);
        context->setFont(font);
        context->setFontColor({255, 255, 255, 255});
        context->drawString("H", {20, 20, 120, 120}, 1);
    };
    redraw();
    EXPECT_TRUE(pixelIs(screen(), 25, 25, kGreen));
    // The neighbouring pixel stays black, which shows that a point covers a single pixel.
    EXPECT_TRUE(pixelIs(screen(), 26, 25, {0, 0, 0, 255}));
    // The capital stands centred: white around the middle, none near the top.
    auto brightPixels = [this](int top, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 40; x < 100; ++x)
                count += screen().getPixel(x, y).red > 200;
        return count;
    };
    // The text box runs from 20 to 120, so its middle is 70 and the band from 60 to 80 lies around
    // it. The two empty bands below fail if the letter sits too high or too low.
    EXPECT_GT(brightPixels(60, 80), 20);
    EXPECT_EQ(brightPixels(20, 45), 0);
    EXPECT_EQ(brightPixels(95, 120), 0);
    // The lambda keeps a plain pointer to the font, so the font is let go only after the last
    // redraw of the test.
    font->forget();
}

TEST_F(Drawing, AFilmstripShowsTheFrameAtItsOffset)
{
    KLVBitmap* knob = editor.createBitmap(kResourceBigKnob, 0);
    auto* filmstrip = new ProbeControl({100, 100, 170, 170}, 2, 5, knob);
    filmstrip->drawing = [filmstrip](KLVDrawContext* context) {
        // Frames are 70 pixels high, so the offset 70 * 300 = 21000 is the top of the frame with
        // index 300. The lambda reads the probe's bitmap and rectangle when it runs.
        context->drawBitmap(filmstrip->bitmap, filmstrip->rect, {0, 70.0 * 300}, 1.0f);
    };
    panel->addView(filmstrip);
    editor.redraw();

    // Every pixel of the last frame, as the image holds it, is on the screen.
    KLVBitmapPixelAcces* pixels = knob->createPixelAccess();
    int compared = 0;
    for (uint32_t y = 0; y < 70; y += 7) {
        for (uint32_t x = 0; x < 70; x += 7) {
            ASSERT_TRUE(pixels->setPosition(x, 300 * 70 + y));
            KLVColor stored;
            pixels->getColor(stored);
            if (stored.alpha != 255)
                continue;  // blended with the panel
            EXPECT_TRUE(pixelIs(screen(), 100 + int(x), 100 + int(y), stored));
            ++compared;
        }
    }
    // Of the 100 sampled pixels the transparent ones are skipped. This keeps the test from passing
    // when hardly anything was compared.
    EXPECT_GT(compared, 20);
    pixels->forget();
    knob->forget();
}

TEST_F(Drawing, AContainersAlphaFadesEverythingInIt)
{
    // The background has to differ from the black panel: over black, a half transparent black
    // panel would look the same as an opaque one.
    editor.getFrameObject()->setBackgroundColor({255, 255, 255, 255});
    probe->drawing = [](KLVDrawContext* context) {
        context->setFillColor(kBlue);
        context->drawRect({20, 20, 120, 120}, 1);
    };
    panel->setAlphaValue(0.5f);
    editor.redraw();
    // Half the black panel over white, and half the blue probe over that.
    EXPECT_TRUE(pixelIs(screen(), 150, 150, {128, 128, 128, 255}, 3));
    // The alpha applies to each view in turn, not to the finished group. The panel gives 128 over
    // white, then the probe gives 128 / 2 = 64 for red and green and (255 + 128) / 2, about 191,
    // for blue. Fading the group as one picture would give 128, 128, 255.
    EXPECT_TRUE(pixelIs(screen(), 70, 70, {64, 64, 191, 255}, 3));
    panel->setAlphaValue(0.0f);
    // Nothing calls setDirty() here, so the check below also depends on setAlphaValue() marking
    // the panel for the redraw.
    editor.redraw();
    EXPECT_TRUE(pixelIs(screen(), 70, 70, {255, 255, 255, 255}));
}

TEST_F(Drawing, ChildrenAreClippedToTheirContainer)
{
    Veltrane::CKLVViewContainerWrapper* small = editor.addPanel({150, 150, 170, 170});
    auto* wide = new ProbeControl({0, 0, 100, 100}, 5);
    wide->drawing = [](KLVDrawContext* context) {
        context->setFillColor(kRed);
        context->drawRect({0, 0, 100, 100}, 1);
    };
    small->addView(wide);
    editor.redraw();
    // The child's (0, 0) is the container's corner at (150, 150). Its 100 x 100 rectangle would
    // reach (250, 250), but the container ends at 170, so (175, 175) keeps the colour of the large
    // panel.
    EXPECT_TRUE(pixelIs(screen(), 160, 160, kRed));
    EXPECT_TRUE(pixelIs(screen(), 175, 175, {0, 0, 0, 255}));
}

TEST_F(Drawing, TheFramesScaleZoomsEveryView)
{
    probe->drawing = [](KLVDrawContext* context) {
        context->setFillColor(kRed);
        context->drawRect({20, 20, 30, 30}, 1);
    };
    VSTGUI::CFrame* frame = editor.getFrameObject();
    frame->setSize(400, 400);
    frame->setTransform(VSTGUI::CGraphicsTransform::scale(2, 2));
    editor.redraw();
    // Scaling by 2 turns the square from 20 to 30 into one from 40 to 60, so 45 is inside it and
    // 65 is past it.
    EXPECT_TRUE(pixelIs(screen(), 45, 45, kRed));
    EXPECT_TRUE(pixelIs(screen(), 65, 65, {0, 0, 0, 255}));
    // The pointer goes back through the inverse.
    screen().mouseDown({50, 50}, VSTGUI::kLButton);
    // The last point means something only if an event arrived, so the test stops here without one.
    ASSERT_FALSE(probe->events.empty());
    EXPECT_EQ(probe->lastPoint.x, 25);
    EXPECT_EQ(frame->getViewAt({50, 50}, VSTGUI::GetViewOptions::kDeep), dynamic_cast<VSTGUI::CView*>(probe->engineView));
}

TEST_F(Drawing, OnlyMarkedViewsAreRedrawnAtTheIdle)
{
    // The first idle uses up the marks left by the set-up; without it the count taken below would
    // still change.
    editor.redraw();
    const int32_t before = screen().getRedrawCount();
    editor.redraw();
    EXPECT_EQ(screen().getRedrawCount(), before);
    probe->setDirty();
    editor.redraw();
    EXPECT_EQ(screen().getRedrawCount(), before + 1);
}

// --- offscreen drawing ---

class Offscreen : public Drawing {
protected:
    void SetUp() override
    {
        Drawing::SetUp();
        surface = probe->engineView->createOffscreenContext(50, 50);
        ASSERT_NE(surface, nullptr);
        offscreen = static_cast<Veltrane::CKLVOffscreenContextWrapper*>(surface)->getOffscreen();
        ASSERT_NE(offscreen, nullptr);
    }
    void TearDown() override
    {
        // A failed assertion in SetUp() skips the test body but not this method, so the surface
        // may be null. It is released here while the editor and the probe still exist.
        if (surface)
            surface->forget();
    }

    // A pixel of the surface's image.
    KLVColor surfacePixel(uint32_t x, uint32_t y)
    {
        // getBitmap() and createPixelAccess() each hand out a reference that the caller gives
        // back. The pixel access goes before the image it reads.
        KLVBitmap* image = surface->getBitmap();
        KLVBitmapPixelAcces* pixels = image->createPixelAccess();
        KLVColor color;
        pixels->setPosition(x, y);
        pixels->getColor(color);
        pixels->forget();
        image->forget();
        return color;
    }

    KLVOffscreenContext* surface = nullptr;
    VSTGUI::COffscreenContext* offscreen = nullptr;
};

TEST_F(Offscreen, TheOriginShiftsShapesAndPolygons)
{
    surface->setOrigin(10, 20);
    surface->beginDraw();
    surface->setFillColor(kRed);
    surface->drawRect({0, 0, 5, 5}, 1);
    surface->setFillColor(kBlue);
    const KLVPoint triangle[] = {{0, 10}, {20, 10}, {20, 25}};
    surface->drawPolygon(triangle, 3, 1);
    surface->endDraw();
    // With the origin at (10, 20) the rectangle covers x 10 to 15 and y 20 to 25. The triangle
    // moves to (10, 30), (30, 30) and (30, 45); its slanted side is at y 43.5 where x is 28, so
    // (28, 33) is inside, and at 31.5 where x is 12, so (12, 40) is outside.
    EXPECT_EQ(surfacePixel(12, 22).red, 255);
    EXPECT_EQ(surfacePixel(9, 22).alpha, 0);
    EXPECT_EQ(surfacePixel(12, 26).alpha, 0);
    EXPECT_EQ(surfacePixel(28, 33).blue, 255);  // inside the shifted triangle
    EXPECT_EQ(surfacePixel(12, 40).alpha, 0);   // left of its slanted side
}

TEST_F(Offscreen, ThePenKeepsTheOriginOfItsTime)
{
    surface->setOrigin(10, 10);
    surface->moveTo({1, 1});
    surface->setOrigin(0, 0);
    surface->setFrameColor(kRed);
    surface->lineTo({2, 2});
    EXPECT_EQ(static_cast<Veltrane::CKLVOffscreenContextWrapper*>(surface)->getPen().x, 2);
    surface->endDraw();
    // The pen was stored as (11, 11), with the origin already added. Had it been kept as (1, 1),
    // the line would have run only to (2, 2) and left this pixel empty.
    EXPECT_GT(surfacePixel(6, 6).alpha, 100);  // on the line from (11, 11) to (2, 2)
}

TEST_F(Offscreen, ShapesOfAnUnknownStyleDrawNothing)
{
    surface->setFillColor(kRed);
    surface->drawRect({0, 0, 50, 50}, 7);
    surface->drawEllipse({0, 0, 50, 50}, 7);
    surface->drawArc({0, 0, 50, 50}, 0, 360, 7);
    const KLVPoint square[] = {{0, 0}, {50, 0}, {50, 50}, {0, 50}};
    surface->drawPolygon(square, 4, 7);
    surface->endDraw();
    // One pixel is enough, since each of the four shapes would cover the centre of the surface.
    EXPECT_EQ(surfacePixel(25, 25).alpha, 0);
}

TEST_F(Offscreen, CopiesIntoAControlsDrawingOpaqueAtItsPlace)
{
    surface->setFillColor({0, 255, 0, 128});
    surface->drawRect({0, 0, 50, 50}, 1);
    KLVBitmap* image = surface->getBitmap();
    image->forget();  // the surface's own image stays
    probe->drawing = [this](KLVDrawContext* context) { surface->copyTo(context, {60, 60, 110, 110}); };
    redraw();
    // Green at alpha 128 over the black panel gives 128, and the result is opaque because the
    // panel beneath is. (50, 50) lies in the probe but outside the target rectangle.
    EXPECT_TRUE(pixelIs(screen(), 80, 80, {0, 128, 0, 255}, 3));
    EXPECT_TRUE(pixelIs(screen(), 50, 50, {0, 0, 0, 255}));
}

TEST_F(Offscreen, CopyToAnythingButAControlsDrawingDoesNothing)
{
    surface->setFillColor(kRed);
    surface->drawRect({0, 0, 50, 50}, 1);
    KLVOffscreenContext* other = probe->engineView->createOffscreenContext(50, 50);
    surface->copyTo(other, {0, 0, 50, 50});
    // Null has to be accepted as a target; the check is simply that the test goes on.
    surface->copyTo(nullptr, {0, 0, 50, 50});
    // Outside a redraw the control's context takes nothing either.
    surface->copyTo(dynamic_cast<KLVDrawContext*>(probe->engineView), {20, 20, 70, 70});
    KLVBitmap* image = other->getBitmap();
    KLVBitmapPixelAcces* pixels = image->createPixelAccess();
    // The colour starts with a non-zero alpha, so a zero afterwards must have been written by
    // getColor().
    KLVColor color{1, 1, 1, 1};
    pixels->getColor(color);
    EXPECT_EQ(color.alpha, 0);
    pixels->forget();
    image->forget();
    other->forget();
}

TEST_F(Offscreen, WithoutASurfaceNothingIsDrawnButCountsStillWork)
{
    // One side below a whole pixel is enough to get a context without a surface: first a width of
    // 0.5, then a height of 0.
    for (const auto& size : {std::pair{0.5, 20.0}, std::pair{20.0, 0.0}}) {
        KLVOffscreenContext* empty = probe->engineView->createOffscreenContext(size.first, size.second);
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(static_cast<Veltrane::CKLVOffscreenContextWrapper*>(empty)->getOffscreen(), nullptr);
        EXPECT_EQ(empty->getBitmap(), nullptr);
        empty->drawRect({0, 0, 5, 5}, 1);
        empty->moveTo({3, 4});
        EXPECT_EQ(static_cast<Veltrane::CKLVOffscreenContextWrapper*>(empty)->getPen().y, 4);
        // A new context starts with one reference. After remember() the first forget() must leave
        // it alive and the second ends it.
        empty->remember();
        empty->forget();
        empty->forget();
    }
}

}  // namespace
