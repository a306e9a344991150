/*
 * Tests the text label, text edit and option menu controls on their own, without views. The
 * TextControls fixture makes the shared Arial font and then one label and one edit. Its tests
 * follow three things through the setters: how texts and tooltips are cut to length, how the edit
 * carries its old text over, and how font references are taken and dropped when a font is set or
 * scaled.
 */
#include "CKLVFontWrapper.h"
#include "KLVEngineModule.h"
#include "KLVGuiGlobals.h"
#include "KLVOptionMenu.h"
#include "KLVTextEdit.h"
#include "KLVTextLabel.h"
#include "TextFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Reads the reference count through the wrapper class. The cast is unchecked, so pass only fonts
// that really are CKLVFontWrapper objects.
int32_t countOf(KLVFont* font)
{
    return static_cast<Veltrane::CKLVFontWrapper*>(font)->getRefCount();
}

class TextControls : public ::testing::Test {
protected:
    // Declared first so that gFontArial12 exists when the label and the edit are constructed, and
    // is given up only after both are destroyed.
    SharedTextFont sharedFont;
    KLVTextLabel label{{10, 20, 110, 34}, 60, nullptr, 1};
    KLVTextEdit edit{{154, 2, 300, 16}, 19, nullptr, 1};
};

TEST_F(TextControls, ANewTextControlShowsNothingInArial12White)
{
    for (KLVTextControl* control : {static_cast<KLVTextControl*>(&label), static_cast<KLVTextControl*>(&edit)}) {
        EXPECT_STREQ(control->text, "");
        EXPECT_EQ(control->font, gFontArial12);
        EXPECT_STREQ(control->font->getName(), "Arial");
        EXPECT_EQ(control->font->getSize(), 12.0);
        EXPECT_EQ(control->fontColor.red, 0xff);
        EXPECT_EQ(control->fontColor.alpha, 0xff);
        EXPECT_EQ(control->align, 1);
        EXPECT_EQ(control->baseFont, nullptr);
    }
    EXPECT_EQ(label.kind, kKindTextLabel);
    EXPECT_EQ(edit.kind, kKindTextEdit);
    EXPECT_STREQ(edit.previousText, "");
    EXPECT_FALSE(edit.editCancelled);
    EXPECT_EQ(edit.fontWeight, -1.0f);
    EXPECT_EQ(edit.editFontColor, nullptr);
    KLVOptionMenu menu({0, 0, 10, 10}, 34);
    EXPECT_EQ(menu.kind, kKindOptionMenu);
    EXPECT_EQ(menu.bitmap, nullptr);
}

TEST_F(TextControls, TextsKeep255BytesCutAtACharacterBoundary)
{
    struct CutCase {
        const char* what;
        std::string text;
        size_t kept;
    };
    const std::string a254(254, 'a');
    // A character that would pass byte 255 is dropped whole: 254 letters and a two-byte character
    // make 256 bytes, so 254 are kept, while 253 letters and the same character make 255 and all
    // stay.
    const CutCase cases[] = {
        {"ascii", std::string(300, 'x'), 255},
        {"exactly 255", std::string(255, 'x'), 255},
        {"two-byte character across the end", a254 + "\xc3\xa9", 254},
        {"two-byte character that fits", std::string(253, 'a') + "\xc3\xa9", 255},
        {"three-byte character across the end", std::string(253, 'a') + "\xe2\x82\xac", 253},
        {"four-byte character across the end", std::string(252, 'a') + "\xf0\x9f\x8e\xb5", 252},
        {"four-byte character that fits", std::string(251, 'a') + "\xf0\x9f\x8e\xb5", 255},
        {"empty", "", 0},
    };
    for (const CutCase& c : cases) {
        label.setText(c.text.c_str());
        edit.setText(c.text.c_str());
        EXPECT_EQ(std::strlen(label.text), c.kept) << c.what;
        EXPECT_EQ(std::string(edit.text), c.text.substr(0, c.kept)) << c.what;
    }
    label.setText("left");
    label.setText(nullptr);
    EXPECT_STREQ(label.text, "");
}

TEST_F(TextControls, TheTextEditKeepsThePreviousTextEvenFromItsOwnBuffers)
{
    struct Step {
        const char* set;  // null: the control's own text or previous text
        bool ownPrevious;
        const char* text;
        const char* previous;
    };
    const Step steps[] = {
        {"Cathedral", false, "Cathedral", ""},
        {"Hall", false, "Hall", "Cathedral"},
        {"Hall", false, "Hall", "Hall"},                // the same text twice: both equal
        {"Chamber", false, "Chamber", "Hall"},
        {nullptr, false, "Chamber", "Chamber"},         // its own text
        {"Room", false, "Room", "Chamber"},
        {nullptr, true, "Chamber", "Room"},             // its own previous text
    };
    for (const Step& step : steps) {
        // A null set passes the control a pointer into one of its own buffers, so setText must not
        // overwrite the source before it has copied it. In the last step "Chamber" comes from
        // previousText while "Room" has to move into that same buffer.
        edit.setText(step.set ? step.set : (step.ownPrevious ? edit.previousText : edit.text));
        EXPECT_STREQ(edit.text, step.text);
        EXPECT_STREQ(edit.previousText, step.previous);
    }
    // Null counts as an empty text and still moves the old one to previousText.
    edit.setText(nullptr);
    EXPECT_STREQ(edit.text, "");
    EXPECT_STREQ(edit.previousText, "Chamber");
}

TEST_F(TextControls, TooltipsKeep511BytesCutAtACharacterBoundary)
{
    // 510 letters and the two-byte character make 512 bytes, one over the limit, so the character
    // goes entirely and 510 bytes remain.
    const std::string tooltip = std::string(510, 'a') + "\xc3\xa9 and more";
    label.setTooltip(tooltip.c_str());
    EXPECT_EQ(std::string(label.tooltip), std::string(510, 'a'));
}

TEST_F(TextControls, AFontIsRememberedBeforeTheOldOneIsForgotten)
{
    // Counted first, because the fixture's label and edit already hold this font; only the
    // difference matters below.
    const int32_t sharedBefore = countOf(gFontArial12);
    KLVFont* font = createFont("Arial", 0, 11);
    {
        KLVTextLabel owner({0, 0, 10, 10}, 1, nullptr, 0);
        EXPECT_EQ(countOf(gFontArial12), sharedBefore + 1);
        owner.setFont(font);
        // One reference is the test's own from createFont, the other is the owner's.
        EXPECT_EQ(countOf(font), 2);
        EXPECT_EQ(countOf(gFontArial12), sharedBefore);
        owner.setFont(font);  // its own font: kept, still one reference
        EXPECT_EQ(countOf(font), 2);
        EXPECT_STREQ(owner.font->getName(), "Arial");
        owner.setFont(nullptr);
        EXPECT_EQ(owner.font, font);
        EXPECT_EQ(countOf(font), 2);
    }
    // The owner's destructor has returned its reference, which leaves the test's own.
    EXPECT_EQ(countOf(font), 1);
    font->forget();

    // A font that only the control holds (one it scaled itself), given to it
    // again: it must not be freed on the way.
    label.setSizeFactor(2.0);
    ASSERT_EQ(countOf(label.font), 1);
    label.setFont(label.font);
    EXPECT_EQ(countOf(label.font), 1);
    EXPECT_EQ(label.font->getSize(), 24.0);
}

TEST_F(TextControls, SizeFactorsScaleTheFontFromItsFirstSize)
{
    struct FactorCase {
        double factor;
        double size;
        double width;
    };
    // From 12 points: never from the size the last factor left.
    const FactorCase cases[] = {{2.0, 24, 200}, {1.5, 18, 150}, {1.0, 12, 100}};
    for (KLVTextControl* control : {static_cast<KLVTextControl*>(&label), static_cast<KLVTextControl*>(&edit)}) {
        // Both controls get the same rectangle, since the edit starts 146 wide and one table of
        // widths has to serve both.
        control->rect = control->originalRect = {10, 20, 110, 34};
        // Each factor applies to the 12 points of the base font and the 100 units of originalRect.
        // After 2.0 has left 24 points, 1.5 must give 18 and 150, not 36 and 300.
        for (const FactorCase& c : cases) {
            control->setSizeFactor(c.factor);
            EXPECT_EQ(control->font->getSize(), c.size) << c.factor;
            EXPECT_STREQ(control->font->getName(), "Arial");
            EXPECT_EQ(control->rect.right - control->rect.left, c.width) << c.factor;
            EXPECT_EQ(countOf(control->font), 1) << c.factor;
        }
        EXPECT_EQ(control->baseFont, gFontArial12);
    }
}

TEST_F(TextControls, ABaseFontWithoutANameKeepsTheFont)
{
    KLVFont* unnamed = createFont(nullptr, 0, 12);
    label.setFont(unnamed);
    // Without a name the font is not replaced by a scaled one, yet the rectangle still doubles
    // from 100 to 200.
    label.setSizeFactor(2.0);
    EXPECT_EQ(label.font, unnamed);
    EXPECT_EQ(label.baseFont, unnamed);
    EXPECT_EQ(countOf(unnamed), 3);  // ours, the font and the base font
    EXPECT_EQ(label.rect.right - label.rect.left, 200);
    unnamed->forget();
}

TEST(OptionMenuControl, WithoutATwinNothingHappensAndTheCurrentEntryIsZero)
{
    KLVOptionMenu menu({0, 0, 10, 10}, 34);
    menu.addEntry("lost", -1, 0);
    menu.setEntryTitle("lost too", 0);
    menu.setCurrent(3);
    EXPECT_EQ(menu.getCurrent(), 0);
}

}  // namespace
