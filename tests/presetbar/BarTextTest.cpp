// Every text of the bar and of its drop-down panels as the headless window
// shows it, at the sizes of the GUI size menu and at odd ones: no row of a
// letter is lost where the glyphs of a line overlap (a kerned pair such as
// the "PA" of "COMPARE"), and the ink keeps clear of its control's top and
// bottom edges.
#include "BarFixture.h"

#include "CBitmap.h"
#include "CKLVFontWrapper.h"
#include "COffscreenContext.h"
#include "CView.h"
#include "KLVEngineView.h"
#include "KLVGuiGlobals.h"
#include "KLVPresetBarEditor.h"
#include "KLVTextLabel.h"
#include "KLVTypeConversion.h"
#include "PresetBarControls.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Where ink lies, in window pixels; empty until a pixel is added.
struct InkBox {
    int top = INT_MAX, bottom = INT_MIN, left = INT_MAX, right = INT_MIN;

    bool empty() const { return bottom < top; }
    void add(int x, int y)
    {
        top = std::min(top, y), bottom = std::max(bottom, y);
        left = std::min(left, x), right = std::max(right, x);
    }
    void unite(const InkBox& other)
    {
        if (!other.empty()) {
            add(other.left, other.top);
            add(other.right, other.bottom);
        }
    }
};

std::string rowsOf(const InkBox& box)
{
    return "rows " + std::to_string(box.top) + ".." + std::to_string(box.bottom);
}

std::string boxOf(const InkBox& box)
{
    return rowsOf(box) + ", columns " + std::to_string(box.left) + ".." + std::to_string(box.right);
}

// A pixel counts as ink in the window from a fifth of the way to full cover
// on; drawn alone, from a third on, so that the rounding of colours in the
// window cannot tip a pixel below the mark.
constexpr double kInkCover = 0.2;
constexpr double kInkCoverAlone = 0.34;

// One string as a control draws it.
struct DrawnString {
    std::string text;
    KLVRect rect;
    VSTGUI::CHoriTxtAlign align;
};

// A control's texts, what takes them away for a look at what lies beneath,
// and the colour they are drawn in.
struct ShownText {
    std::string what;
    KLVViewContainer* container;
    KLVBaseControl* control;
    KLVFont* font;
    KLVColor colour;
    std::vector<DrawnString> strings;
    std::function<void(bool)> hide;
};

// The window's pixels of one area, kept.
class Snapshot {
public:
    Snapshot(const VSTGUI::HeadlessPlatformFrame& screen, const PixelArea& area) : area(area)
    {
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x)
                pixels.push_back(screen.getPixel(x, y));
        }
    }
    const VSTGUI::CColor& at(int x, int y) const
    {
        return pixels[size_t((y - area.top) * (area.right - area.left) + (x - area.left))];
    }

private:
    PixelArea area;
    std::vector<VSTGUI::CColor> pixels;
};

// How far a pixel went from `beneath` towards the text's colour, measured
// on the channel where the two differ most.
double coverOf(const VSTGUI::CColor& seen, const VSTGUI::CColor& beneath, const KLVColor& text)
{
    const int channels[][3] = {{seen.red, beneath.red, text.red},
                               {seen.green, beneath.green, text.green},
                               {seen.blue, beneath.blue, text.blue}};
    double cover = 0.0;
    int contrast = 0;
    for (const auto& c : channels) {
        if (std::abs(c[2] - c[1]) > contrast) {
            contrast = std::abs(c[2] - c[1]);
            cover = double(c[0] - c[1]) / (c[2] - c[1]);
        }
    }
    return contrast >= 16 ? cover : 0.0;
}

class PresetBarText : public PresetBarTest {
protected:
    void SetUp() override
    {
        PresetBarTest::SetUp();
        ASSERT_TRUE(openEditor());
    }

    double scale() const { return view->getFrameObject()->getTransform().scaleX; }

    // As a bank or a chunk sets it.
    void zoomTo(int percent)
    {
        {
            std::lock_guard lock(manager->bankLock());
            manager->zoomPercent = percent;
        }
        bar().updateZoomFromSettings();
    }

    void redraw(const PixelArea& area) const
    {
        screen().invalidRect(VSTGUI::CRect(area.left, area.top, area.right, area.bottom));
    }
    PixelArea window() const
    {
        VSTGUI::CRect size;
        screen().getSize(size);
        return {0, 0, int(size.getWidth()), int(size.getHeight())};
    }

    VSTGUI::CPoint originOf(KLVViewContainer* container) const
    {
        return toolkitContainer(container)->getViewSize().getTopLeft();
    }
    // The control's rectangle in window pixels, whole pixels outwards.
    PixelArea areaOf(const ShownText& shown) const
    {
        const VSTGUI::CPoint origin = originOf(shown.container);
        const KLVRect& r = shown.control->rect;
        const double z = scale();
        return {int(std::floor((r.left + origin.x) * z)), int(std::floor((r.top + origin.y) * z)),
                int(std::ceil((r.right + origin.x) * z)), int(std::ceil((r.bottom + origin.y) * z))};
    }

    // The ink of the control's texts in `whole`, the window drawn at once:
    // against the same area redrawn with the texts taken away.
    InkBox inkInWindow(const ShownText& shown, const Snapshot& whole) const
    {
        const PixelArea area = areaOf(shown);
        shown.hide(true);
        redraw(area);
        const Snapshot beneath(screen(), area);
        shown.hide(false);
        redraw(area);
        const Snapshot alone(screen(), area);
        const auto inkOf = [&](const Snapshot& seen) {
            InkBox ink;
            for (int y = area.top; y < area.bottom; ++y) {
                for (int x = area.left; x < area.right; ++x) {
                    if (coverOf(seen.at(x, y), beneath.at(x, y), shown.colour) >= kInkCover)
                        ink.add(x, y);
                }
            }
            return ink;
        };
        const InkBox ink = inkOf(whole);
        // The control redrawn alone, as under the pointer, shows the same.
        EXPECT_EQ(boxOf(inkOf(alone)), boxOf(ink)) << shown.what;
        return ink;
    }

    // The ink of the texts, and of each of their letters, drawn alone by the
    // same toolkit and font at the same place and scale on an image of its
    // own, where nothing clips them.
    InkBox inkDrawnAlone(const ShownText& shown) const
    {
        const PixelArea area = areaOf(shown);
        const VSTGUI::CPoint origin = originOf(shown.container);
        const double z = scale();
        const VSTGUI::CPoint size(std::ceil(area.right / z) + 1, std::ceil(area.bottom / z) + 1);
        std::unique_ptr<VSTGUI::COffscreenContext, void (*)(VSTGUI::COffscreenContext*)> image(
            VSTGUI::COffscreenContext::create(size, z), [](VSTGUI::COffscreenContext* c) { c->forget(); });
        if (!image)
            return {};
        VSTGUI::IPlatformBitmap* pixels = image->getBitmap()->getPlatformBitmap();
        InkBox ink;
        const auto draw = [&](const std::string& text, const DrawnString& drawn) {
            std::memset(pixels->getPixelData(), 0, size_t(pixels->getBytesPerRow()) * size_t(pixels->getSize().y));
            pixels->pixelDataChanged();
            image->saveGlobalState();
            image->concatTransform(VSTGUI::CGraphicsTransform::translation(origin.x, origin.y));
            image->setFont(Veltrane::toolkitFont(shown.font), 0, -1);
            image->setFontColor(VSTGUI::kWhiteCColor);
            image->drawString(text.c_str(), Veltrane::toCRect(drawn.rect), drawn.align, true);
            image->restoreGlobalState();
            const uint8_t* data = pixels->getPixelData();
            for (int y = area.top; y < area.bottom; ++y) {
                for (int x = area.left; x < area.right; ++x) {
                    // Premultiplied white: the alpha is the cover.
                    if (data[y * pixels->getBytesPerRow() + x * 4 + 3] >= kInkCoverAlone * 255)
                        ink.add(x, y);
                }
            }
        };
        for (const DrawnString& drawn : shown.strings) {
            draw(drawn.text, drawn);
            for (char letter : drawn.text) {
                if (letter != ' ')
                    draw(std::string(1, letter), drawn);
            }
        }
        return ink;
    }

    ShownText label(KLVViewContainer* container, PresetBarLabelButton* button) const
    {
        return {button->text, container, button, button->font, gColorLabelText,
                {{button->text, button->rect, VSTGUI::kCenterText}},
                [button](bool hidden) { dynamic_cast<VSTGUI::CView*>(button->engineView)->setVisible(!hidden); }};
    }
    ShownText label(KLVViewContainer* container, KLVTextLabel* text) const
    {
        return {text->text, container, text, text->font, text->fontColor,
                {{text->text, text->rect, VSTGUI::kCenterText}},
                [text](bool hidden) { dynamic_cast<VSTGUI::CView*>(text->engineView)->setVisible(!hidden); }};
    }
    ShownText nameBox() const
    {
        PresetBarNameControl* box = bar().nameControl;
        auto kept = std::make_shared<std::pair<std::string, std::string>>(box->numberText, box->nameText);
        return {std::string(box->numberText) + box->nameText, bar().barContainer, box, gFontArial10,
                box->edited ? gColorNameEdited : gColorNameText,
                {{box->numberText, box->numberRect, VSTGUI::kLeftText},
                 {box->nameText, box->nameRect, VSTGUI::kCenterText}},
                [box, kept](bool hidden) {
                    std::strcpy(box->numberText, hidden ? "" : kept->first.c_str());
                    std::strcpy(box->nameText, hidden ? "" : kept->second.c_str());
                }};
    }

    // The texts of the bar with no panel shown, or of the panel of a button.
    std::vector<ShownText> textsOf(int panelTag) const
    {
        KLVPresetBarEditor& b = bar();
        switch (panelTag) {
        case kTagZoomButton:
            return {label(b.zoomPanel, b.zoomDownButton), label(b.zoomPanel, b.zoomUpButton),
                    label(b.zoomPanel, b.zoomScaleControl)};
        case kTagManageButton:
            return {label(b.managePanel, b.saveBankButton), label(b.managePanel, b.loadBankButton),
                    label(b.managePanel, b.savePresetButton), label(b.managePanel, b.loadPresetButton),
                    label(b.managePanel, b.factoryResetButton)};
        case kTagMemoButton:
            return {label(b.memoPanel, b.memoALabel), label(b.memoPanel, b.memoBLabel)};
        case kTagHelpButton:
            return {label(b.helpPanel, b.manualButton), label(b.helpPanel, b.hintControl)};
        default:
            return {label(b.barContainer, b.zoomButton), label(b.barContainer, b.manageButton),
                    label(b.barContainer, b.compareButton), nameBox(), label(b.barContainer, b.memoButton),
                    label(b.barContainer, b.helpButton)};
        }
    }

    // The window drawn at once with the panel of the button shown (none for
    // 0), and the ink of each of its texts.
    std::vector<std::pair<ShownText, InkBox>> inkOf(int panelTag)
    {
        bar().closePanels();
        if (panelTag)
            report(panelTag, 1.0);
        redraw(window());
        const Snapshot whole(screen(), window());
        std::vector<std::pair<ShownText, InkBox>> inks;
        for (ShownText& shown : textsOf(panelTag)) {
            const InkBox ink = inkInWindow(shown, whole);
            inks.emplace_back(std::move(shown), ink);
        }
        return inks;
    }
};

TEST_F(PresetBarText, EveryLetterShowsWholeInsideItsControlAtEveryZoom)
{
    // The GUI size menu's sizes, odd ones, and the limits.
    const int percents[] = {70, 85, 100, 125, 150, 175, 200, 250, 77, 82, 133, 138, 157, 193, 371, 400};
    const int panels[] = {0, kTagZoomButton, kTagManageButton, kTagMemoButton, kTagHelpButton};
    for (int percent : percents) {
        zoomTo(percent);
        ASSERT_EQ(bar().zoom, percent / 100.0);
        for (int panel : panels) {
            for (const auto& [shown, ink] : inkOf(panel)) {
                const std::string what = shown.what + " at " + std::to_string(percent) + " %";
                ASSERT_FALSE(ink.empty()) << what;
                // The bar shows every row and column that the text, or one of
                // its letters, covers when drawn alone.
                InkBox whole = ink;
                whole.unite(inkDrawnAlone(shown));
                EXPECT_EQ(boxOf(ink), boxOf(whole)) << what;
                // Clear of the control's top and bottom edges.
                const PixelArea area = areaOf(shown);
                EXPECT_GT(ink.top, area.top) << what;
                EXPECT_LT(ink.bottom, area.bottom - 1) << what;
            }
        }
    }
}

TEST_F(PresetBarText, CompareHasTheRowsOfTheTextsBesideIt)
{
    const auto inks = inkOf(0);
    const auto rowsNamed = [&](const char* text) {
        for (const auto& [shown, ink] : inks) {
            if (shown.what == text)
                return rowsOf(ink);
        }
        return std::string("none");
    };
    EXPECT_EQ(rowsNamed("COMPARE"), rowsNamed("MANAGE"));
    EXPECT_EQ(rowsNamed("COMPARE"), rowsNamed("100%"));
    EXPECT_EQ(rowsNamed("COMPARE"), rowsNamed("A/B"));
}

}  // namespace
