/*
 * Starts editing a text field on an opened headless wrapper once for each zoom in a table, and
 * compares the font size and field height the popup asks for with fixed numbers. One view and one
 * twin serve the whole table, so each round ends its edit before the next zoom is set.
 */
#include "KLVEngineView.h"
#include "KLVTextEdit.h"
#include "TextFixture.h"
#include "WrapperFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The wrapper at a zoom the test chooses.
class ZoomedEditorView : public TestEditorView {
public:
    double getZoom() override { return zoom; }
    double zoom = 1.0;

protected:
    // Protected, so the view is made with new and ends through release().
    ~ZoomedEditorView() override = default;
};

TEST(PopupZoom, ThePopupTakesTheEditorWrappersZoom)
{
    SharedTextFont font;
    ScriptedDesktop desktop;
    auto* view = new ZoomedEditorView;
    int parent = 0;
    ASSERT_TRUE(view->open(&parent, VSTGUI::PlatformType::kHeadless));
    KLVViewContainer* panel = view->createViewContainer({0, 0, 435, 19});
    view->addView(panel);
    auto* edit = new KLVTextEdit({154, 2, 300, 16}, 19, nullptr, 1);
    panel->addView(edit);
    auto* twin = static_cast<KLVEngineTextEdit*>(edit->engineView);

    struct ZoomCase {
        double zoom;
        double fontSize;
        double fieldHeight;
    };
    // 12 + 5 pixels high, zoomed; a zoom that is no use counts as 1.
    const ZoomCase cases[] = {{1.0, 12, 17}, {1.5, 18, 25.5}, {0.0, 12, 17}, {-1.0, 12, 17}, {std::nan(""), 12, 17}};
    // At 1.5 the 12-point font becomes 18 and the 17-pixel field 25.5.
    for (const ZoomCase& c : cases) {
        view->zoom = c.zoom;
        twin->startEditing();
        ScriptedPopupWindow* window = desktop.window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->request.look.font.has_value());
        EXPECT_EQ(window->request.look.font->pointSize, c.fontSize) << c.zoom;
        EXPECT_EQ(window->request.fieldFrame.size.height, c.fieldHeight) << c.zoom;
        // Escape ends the edit; otherwise the next startEditing() would meet one still running.
        window->press(VSTGUI::VKEY_ESCAPE);
        EXPECT_FALSE(twin->isEditing());
    }
    view->close();
    view->release();
}

}  // namespace
