/*
 * Checks the wrappers that carry toolkit bitmaps, pixel accesses, fonts and offscreen contexts
 * across the engine's interfaces. The tests cover both what a wrapper answers, including when it
 * has no image or font behind it, and how its reference count is tied to the toolkit object's.
 * Several tests pass a new toolkit object straight into a wrapper, which takes over the creator's
 * reference, so forgetting the wrapper is the only clean-up they need.
 */
#include "CKLVBitmap.h"
#include "CKLVBitmapPixelAccessWrapper.h"
#include "CKLVBitmapWrapper.h"
#include "CKLVFontWrapper.h"
#include "CKLVOffscreenContextWrapper.h"
#include "EngineFixture.h"
#include "KLVEngineModule.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using VSTGUI::CBaseObject;

// The test image table holds this id with bytes that are not a PNG stream.
constexpr int32_t kCorruptImage = 999;

// An unknown id gives a blank image of 400 by 350, while an entry that cannot be decoded gives a
// bitmap of size 0 by 0. Neither yields a null pointer, so the size can be asked without a check.
TEST(EngineBitmaps, FrontPanelUnknownAndCorruptImages)
{
    struct SizeCase {
        int32_t id;
        int32_t width;
        int32_t height;
    };
    const SizeCase cases[] = {{12100, 435, 327}, {4711, 400, 350}, {kCorruptImage, 0, 0}};
    TestEditor editor;
    for (const SizeCase& c : cases) {
        KLVBitmap* bitmap = editor.createBitmap(c.id, 0);
        EXPECT_EQ(bitmap->getWidth(), c.width) << c.id;
        EXPECT_EQ(bitmap->getHeight(), c.height) << c.id;
        bitmap->forget();
    }
}

TEST(EngineBitmaps, TheBlankImageIsTransparentBlackThroughout)
{
    CKLVBitmap blank(4711);
    VSTGUI::IPlatformBitmap* image = blank.getPlatformBitmap();
    ASSERT_NE(image, nullptr);
    // 400 pixels of 4 bytes each.
    EXPECT_EQ(image->getBytesPerRow(), 1600);
    EXPECT_EQ(image->getScaleFactor(), 1.0);
    EXPECT_EQ(image->getNbReference(), 1);
    const uint8_t* data = image->getPixelData();
    // A step of 97 leaves remainder 1 when divided by 4, so successive samples move through all
    // four bytes of a pixel while only a fraction of the 560000 bytes is read.
    for (int i = 0; i < 1600 * 350; i += 97)
        ASSERT_EQ(data[i], 0) << "byte " << i;
}

TEST(EngineBitmaps, AWrapperWithoutImageAnswersNothingAndStillCounts)
{
    TestEditor editor;
    // Id -1 gives a wrapper with no bitmap inside, which differs from the null pointer that the
    // second argument 1 gives at the end of this test.
    KLVBitmap* none = editor.createBitmap(-1, 0);
    EXPECT_EQ(none->getWidth(), 0);
    EXPECT_EQ(none->getHeight(), 0);
    EXPECT_EQ(none->createPixelAccess(), nullptr);
    none->remember();
    // One reference from creation and one from remember(), counted though there is no toolkit
    // object to share them with.
    EXPECT_EQ(static_cast<Veltrane::CKLVBitmapWrapper*>(none)->getRefCount(), 2);
    none->forget();
    none->forget();  // deletes it (the sanitizers see a leak or a double free)
    EXPECT_EQ(editor.createBitmap(12100, 1), nullptr);
}

TEST(EngineBitmaps, PixelAccessStaysInsideAndWrapsRows)
{
    auto* bitmap = new VSTGUI::CBitmap(4, 3);
    // The wrapper takes over the bitmap's first reference, so the test never forgets the bitmap
    // itself.
    KLVBitmap* wrapper = new Veltrane::CKLVBitmapWrapper(bitmap);
    KLVBitmapPixelAcces* pixels = wrapper->createPixelAccess();
    ASSERT_NE(pixels, nullptr);

    // In a 4 by 3 image the last valid position is (3, 2); a column of 4 or a row of 3 is already
    // outside.
    EXPECT_TRUE(pixels->setPosition(3, 2));
    EXPECT_FALSE(pixels->setPosition(4, 0));
    EXPECT_FALSE(pixels->setPosition(0, 3));
    EXPECT_EQ(pixels->getPosX(), 3u);  // a refused move leaves the position
    EXPECT_FALSE(pixels->next());      // past the last pixel
    EXPECT_TRUE(pixels->setPosition(3, 0));
    // From the end of row 0 the next pixel is the start of row 1, and previous() takes the same
    // way back.
    EXPECT_TRUE(pixels->next());
    EXPECT_EQ(pixels->getPosX(), 0u);
    EXPECT_EQ(pixels->getPosY(), 1u);
    EXPECT_TRUE(pixels->previous());
    EXPECT_EQ(pixels->getPosX(), 3u);
    EXPECT_EQ(pixels->getPosY(), 0u);
    EXPECT_TRUE(pixels->setPosition(0, 0));
    // The first pixel has no predecessor, just as the last has no successor.
    EXPECT_FALSE(pixels->previous());

    EXPECT_TRUE(pixels->setPosition(1, 2));
    pixels->setColor({10, 20, 30, 255});
    KLVColor color;
    pixels->getColor(color);
    EXPECT_EQ(color.red, 10);
    EXPECT_EQ(color.green, 20);
    EXPECT_EQ(color.blue, 30);
    EXPECT_EQ(color.alpha, 255);
    // Released before the image is read again, because the write is only promised to the image
    // from then on.
    pixels->forget();

    // The write reached the image once the access was released.
    KLVBitmapPixelAcces* again = wrapper->createPixelAccess();
    again->setPosition(1, 2);
    KLVColor read;
    again->getColor(read);
    EXPECT_EQ(read.blue, 30);
    again->forget();
    wrapper->forget();
}

TEST(EngineBitmaps, ARefusedPixelAccessLeavesColoursAlone)
{
    // Here the wrapper does hold a bitmap, only one without a decoded image. It therefore still
    // hands out an access object, and that object refuses each move.
    KLVBitmap* corrupt = new Veltrane::CKLVBitmapWrapper(new CKLVBitmap(kCorruptImage));
    KLVBitmapPixelAcces* pixels = corrupt->createPixelAccess();
    ASSERT_NE(pixels, nullptr);
    EXPECT_FALSE(pixels->setPosition(0, 0));
    EXPECT_FALSE(pixels->next());
    KLVColor color{1, 2, 3, 4};
    // The colour is filled beforehand so that a write by the refused access would show.
    pixels->getColor(color);
    EXPECT_EQ(color.red, 1);
    EXPECT_EQ(color.alpha, 4);
    // Has nowhere to write and must simply return.
    pixels->setColor(color);
    pixels->forget();
    corrupt->forget();
}

TEST(EngineFonts, FontsCarryTheirDescription)
{
    KLVFont* named = createFont("Helvetica", 0, 13);
    EXPECT_STREQ(named->getName(), "Helvetica");
    EXPECT_EQ(named->getSize(), 13.0);
    EXPECT_EQ(Veltrane::toolkitFont(named)->getStyle(), 0);
    named->forget();

    // A null name gives a wrapper without a font: it answers a null name and size 0, not the 13
    // asked for.
    KLVFont* unnamed = createFont(nullptr, 0, 13);
    EXPECT_EQ(unnamed->getName(), nullptr);
    EXPECT_EQ(unnamed->getSize(), 0.0);
    // The count must work without a font too: creation and remember() make two references, and the
    // two calls of forget() use them up.
    unnamed->remember();
    unnamed->forget();
    unnamed->forget();
}

// Each wrapper holds as many toolkit references as it has of its own: the
// test keeps one reference more to the toolkit object to watch its count.
struct CountedCase {
    const char* name;
    // Returns a new object with one reference, which wrap then takes over.
    std::function<CBaseObject*()> makeObject;
    std::function<void*(CBaseObject*)> wrap;  // takes over one reference
    std::function<void(void*)> remember;
    std::function<void(void*)> forget;
};

// Runs the same count for each kind of wrapper. With the test's own reference the object stands at
// 2 after wrapping, 4 after two calls of remember(), 2 after two of forget() and 1 once the
// wrapper is gone.
TEST(EngineReferenceCounts, RememberRememberForgetForgetForget)
{
    const CountedCase cases[] = {
        {"bitmap", [] { return new CKLVBitmap(12132); },
         [](CBaseObject* o) -> void* {
             // Converted to the interface type before it becomes a void pointer, because remember
             // and forget cast back to exactly that type. The other cases do the same.
             return static_cast<KLVBitmap*>(new Veltrane::CKLVBitmapWrapper(static_cast<VSTGUI::CBitmap*>(o)));
         },
         [](void* w) { static_cast<KLVBitmap*>(w)->remember(); },
         [](void* w) { static_cast<KLVBitmap*>(w)->forget(); }},
        {"font", [] { return new VSTGUI::CFontDesc("Arial", 12); },
         [](CBaseObject* o) -> void* {
             return static_cast<KLVFont*>(new Veltrane::CKLVFontWrapper(static_cast<VSTGUI::CFontDesc*>(o)));
         },
         [](void* w) { static_cast<KLVFont*>(w)->remember(); },
         [](void* w) { static_cast<KLVFont*>(w)->forget(); }},
        {"pixel access",
         [] {
             auto* bitmap = new VSTGUI::CBitmap(2, 2);
             VSTGUI::CBitmapPixelAccess* access = VSTGUI::CBitmapPixelAccess::create(bitmap);
             bitmap->forget();  // the access keeps the bitmap
             return access;
         },
         [](CBaseObject* o) -> void* {
             return static_cast<KLVBitmapPixelAcces*>(
                 new Veltrane::CKLVBitmapPixelAccessWrapper(static_cast<VSTGUI::CBitmapPixelAccess*>(o)));
         },
         [](void* w) { static_cast<KLVBitmapPixelAcces*>(w)->remember(); },
         [](void* w) { static_cast<KLVBitmapPixelAcces*>(w)->forget(); }},
        {"offscreen context", [] { return VSTGUI::COffscreenContext::create({8, 8}); },
         [](CBaseObject* o) -> void* {
             return static_cast<KLVOffscreenContext*>(
                 new Veltrane::CKLVOffscreenContextWrapper(static_cast<VSTGUI::COffscreenContext*>(o)));
         },
         [](void* w) { static_cast<KLVOffscreenContext*>(w)->remember(); },
         [](void* w) { static_cast<KLVOffscreenContext*>(w)->forget(); }},
    };
    for (const CountedCase& c : cases) {
        SCOPED_TRACE(c.name);
        CBaseObject* object = c.makeObject();
        // Without this reference the last forget would delete the object and its count could not
        // be read.
        object->remember();  // the test's own
        void* wrapper = c.wrap(object);
        // Still 2: wrapping takes over the creator's reference and adds none.
        EXPECT_EQ(object->getNbReference(), 2);
        c.remember(wrapper);
        c.remember(wrapper);
        EXPECT_EQ(object->getNbReference(), 4);
        c.forget(wrapper);
        c.forget(wrapper);
        EXPECT_EQ(object->getNbReference(), 2);
        c.forget(wrapper);  // the creator's reference: the wrapper goes
        EXPECT_EQ(object->getNbReference(), 1);
        object->forget();
    }
}

// The bitmap wrapper from getBitmap() takes a reference of its own to the image. Forgetting it
// brings the count from 2 back to 1, and the surface keeps its image.
TEST(EngineReferenceCounts, AnOffscreenImageOutlivesItsBitmapWrapper)
{
    KLVOffscreenContext* surface = new Veltrane::CKLVOffscreenContextWrapper(VSTGUI::COffscreenContext::create({8, 8}));
    VSTGUI::CBitmap* image = static_cast<Veltrane::CKLVOffscreenContextWrapper*>(surface)->getOffscreen()->getBitmap();
    EXPECT_EQ(image->getNbReference(), 1);
    KLVBitmap* copy = surface->getBitmap();
    EXPECT_EQ(image->getNbReference(), 2);
    EXPECT_EQ(copy->getWidth(), 8);
    copy->forget();
    EXPECT_EQ(image->getNbReference(), 1);
    surface->forget();
}

}  // namespace
