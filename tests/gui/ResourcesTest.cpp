/*
 * Checks that the embedded PNG images can be found by id and have the sizes kImages lists. Each
 * entry is read twice, as raw bytes through getResourceData and as a bitmap made from the same id;
 * an id without an image must give null and a size of zero.
 */
#include "CKLVBitmap.h"
#include "CKLVBitmapWrapper.h"
#include "KLVResourceData.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct ImageCase {
    int32_t id;
    int32_t width;
    int32_t height;
    int32_t frames;
};

// The sizes and frame counts the editor's layout is built on.
constexpr ImageCase kImages[] = {
    {12100, 435, 327, 1}, {12200, 435, 327, 1}, {12132, 64, 232, 2},
    {12171, 70, 21070, 301}, {12177, 55, 16555, 301}, {19003, 225, 60, 3},
};

TEST(EmbeddedImages, EveryIdHoldsAPngOfItsDesignSize)
{
    for (const ImageCase& image : kImages) {
        int32_t size = -1;
        const auto* data = static_cast<const unsigned char*>(getResourceData(image.id, &size));
        ASSERT_NE(data, nullptr) << image.id;
        ASSERT_GT(size, 8) << image.id;
        EXPECT_EQ(std::memcmp(data, "\x89PNG\r\n\x1a\n", 8), 0) << image.id;

        KLVBitmap* bitmap = new Veltrane::CKLVBitmapWrapper(new CKLVBitmap(image.id));
        EXPECT_EQ(bitmap->getWidth(), image.width) << image.id;
        EXPECT_EQ(bitmap->getHeight(), image.height) << image.id;
        // The height has to divide evenly among the frames: 21070 / 301 gives 70 rows a frame.
        EXPECT_EQ(image.height % image.frames, 0) << image.id;
        bitmap->forget();
    }
}

TEST(EmbeddedImages, AnUnknownIdHasNoData)
{
    // Starts nonzero, so the zero expected below must come from the call.
    int32_t size = 99;
    EXPECT_EQ(getResourceData(12345, &size), nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(getResourceData(0, &size), nullptr);
    EXPECT_EQ(getResourceData(12171, nullptr), getResourceData(12171, &size));
}

}  // namespace
