// The editor preview that the render tool writes: the whole frame with the
// preset bar's strip, at its zoom, the rear panel shown by the title bar's
// click, read back from the PNG file a person would look at.
#include "EditorPreview.h"
#include "KLVResourceData.h"
#include "ScopedConfigHome.h"
#include "ScopedEnvironment.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Owns the one cairo reference a create call returns. Cairo reports a failed create as a non-null
// surface in an error state, so the status has to be asked for; the pointer alone does not show
// the failure.
struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb&) const = default;
};

// Reads one pixel straight from the image's memory and drops the alpha byte. It assumes an image
// surface with 32 bits a pixel and does not check x and y, so both must lie inside the image.
Rgb pixelOf(cairo_surface_t* surface, int x, int y)
{
    cairo_surface_flush(surface);
    // The stride counts bytes and may be larger than four times the width, so rows are stepped by
    // it and not by the width.
    const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    uint32_t argb;
    // Copied into a native 32-bit integer, which is how cairo lays out its pixels, so the shifts
    // below hold on either byte order.
    std::memcpy(&argb, row + 4 * x, 4);
    return {int((argb >> 16) & 0xff), int((argb >> 8) & 0xff), int(argb & 0xff)};
}

// An embedded image, decoded as the engine decodes it.
Surface embeddedImage(int32_t id)
{
    struct Reader {
        const unsigned char* data;
        int32_t left;
    };
    int32_t size = 0;
    Reader reader{static_cast<const unsigned char*>(getResourceData(id, &size)), size};
    // Cairo reads the whole stream before this call returns, so a reader on the stack lives long
    // enough.
    return Surface(cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* out, unsigned int length) {
            auto* from = static_cast<Reader*>(closure);
            // A request for more than is left becomes a read error, which cairo turns into an
            // error surface, and nothing is read past the end of the resource.
            if (int32_t(length) > from->left)
                return CAIRO_STATUS_READ_ERROR;
            std::memcpy(out, from->data, length);
            from->data += length;
            from->left -= int32_t(length);
            return CAIRO_STATUS_SUCCESS;
        },
        &reader));
}

class EditorPreviewFile : public ::testing::Test {
protected:
    // Renders through a real file and reads it back. A failed write is only an EXPECT, as ASSERT
    // cannot be used in a function that returns a value; the caller then gets whatever surface the
    // read produces.
    Surface render(const EditorPreview::Settings& settings)
    {
        EditorPreview preview(settings);
        preview.idle();
        const std::string path = folder.path() + "/editor.png";
        EXPECT_TRUE(preview.writePNG(path.c_str()));
        return Surface(cairo_image_surface_create_from_png(path.c_str()));
    }

    ScopedTemporaryFolder folder;
    // The editor's bank saves its last paths on the way out.
    ScopedConfigHome config;
};

TEST_F(EditorPreviewFile, AFreshInstanceShowsTheFrontPanelBelowTheStrip)
{
    const Surface shown = render(EditorPreview::freshInstance());
    // Stops here on a failed read, since an error surface has no pixel data for pixelOf to read.
    ASSERT_EQ(cairo_surface_status(shown.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(shown.get()), 435);
    EXPECT_EQ(cairo_image_surface_get_height(shown.get()), 346);
    EXPECT_EQ(pixelOf(shown.get(), 380, 9), (Rgb{0x1e, 0x1e, 0x1e})) << "the strip";
    EXPECT_EQ(pixelOf(shown.get(), 156, 4), (Rgb{0xd0, 0xe0, 0xee})) << "the preset bar's name box";
    const Surface front = embeddedImage(kResourceFrontPanel);
    // The strip takes the top 19 rows, so row 60 of the panel image appears at row 79 of the
    // frame.
    EXPECT_EQ(pixelOf(shown.get(), 10, 19 + 60), pixelOf(front.get(), 10, 60));
}

TEST_F(EditorPreviewFile, TheRearPanelAtTwiceTheSize)
{
    EditorPreview::Settings settings = EditorPreview::freshInstance();
    settings.rearPanel = true;
    settings.zoom = 2.0;
    const Surface shown = render(settings);
    EXPECT_EQ(cairo_image_surface_get_width(shown.get()), 870);
    EXPECT_EQ(cairo_image_surface_get_height(shown.get()), 692);
    // Row 37 belongs to the strip only if it was scaled: 2 * 19 = 38 rows, numbered 0 to 37.
    // Unscaled, this row would already show the panel.
    EXPECT_EQ(pixelOf(shown.get(), 400, 37), (Rgb{0x1e, 0x1e, 0x1e})) << "the strip, twice as high";

    // Rendered again at single size, because only there does one frame pixel match one pixel of
    // the embedded image.
    settings.zoom = 1.0;
    const Surface unzoomed = render(settings);
    const Surface rear = embeddedImage(kResourceRearPanel);
    EXPECT_EQ(pixelOf(unzoomed.get(), 10, 19 + 60), pixelOf(rear.get(), 10, 60));
}

TEST_F(EditorPreviewFile, ADropDownPanelOfThePresetBarOverTheFrontPanel)
{
    EditorPreview::Settings settings = EditorPreview::freshInstance();
    const Surface closed = render(settings);
    settings.barPanel = EditorPreview::BarPanel::manage;
    const Surface open = render(settings);
    // The panel's colour, 1E1E1E at C8, over what lies beneath it.
    const Rgb beneath = pixelOf(closed.get(), 420, 30);
    // Source-over blending with alpha 200 of 255. For example, 30 over 208 gives (30 * 200 + 208 *
    // 55) / 255 = 68.4, rounded to 68. The checks allow a difference of 2 for rounding in the
    // renderer.
    auto over = [](int top, int below) { return int(std::lround((top * 0xc8 + below * (255 - 0xc8)) / 255.0)); };
    const Rgb panel = pixelOf(open.get(), 420, 30);
    EXPECT_NEAR(panel.red, over(0x1e, beneath.red), 2);
    EXPECT_NEAR(panel.green, over(0x1e, beneath.green), 2);
    EXPECT_NEAR(panel.blue, over(0x1e, beneath.blue), 2);
    // Below the strips the front panel is as it was.
    EXPECT_EQ(pixelOf(open.get(), 10, 100), pixelOf(closed.get(), 10, 100));
}

}  // namespace
