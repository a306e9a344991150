// The product editor inside an editor object of the wrapper's middle layer,
// as an adapter makes it, opened on a headless frame: what the editor hands
// to the parameter side and what the web-site link opens are written down,
// and the engine can be told to withhold an image or the second container,
// as an engine that cannot give them would.
#pragma once

#include "CColor.h"
#include "HeadlessPlatformFrame.h"
#include "KLVGraphicsTypes.h"
#include "KLVTessaruneEditor.h"
#include "KLVVSTGUIEditorWrapperV2.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

class ProductEditorView : public Veltrane::KLVVSTGUIEditorWrapperV2 {
public:
    ProductEditorView();

    void setParameterFromGUI(int32_t index, double value) override;
    KLVBitmap* createBitmap(int32_t resourceId, int32_t kind) override;
    KLVViewContainer* createViewContainer(const KLVRect& rect) override;

    KLVTessaruneEditor& editor() const { return *static_cast<KLVTessaruneEditor*>(productEditor); }
    VSTGUI::HeadlessPlatformFrame& screen() const;

    std::vector<std::pair<int32_t, double>> sentToParameters;
    std::set<int32_t> withheldImages;  // the engine gives no bitmap
    std::set<int32_t> emptyImages;     // a bitmap without an image
    int containersLeft = -1;           // below 0: no limit

protected:
    ~ProductEditorView() override = default;
};

class ProductEditorTest : public ::testing::Test {
protected:
    // The module's fonts, once per test program, without the user's options.
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    bool open();
    // Editor coordinates: the product editor lies below the preset bar's strip.
    void click(const KLVPoint& where);
    void wheel(const KLVPoint& where, float distance);
    void redraw();
    VSTGUI::CColor pixel(double x, double y) const;
    KLVTessaruneEditor& editor() const { return view->editor(); }
    std::string labelText(int index) const;

    ProductEditorView* view = nullptr;
    std::vector<std::string> opened;  // by the web-site link
    int parent = 0;                   // stands for the host's window
};
