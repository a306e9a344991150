// Each deliverable's rear panel names its own plug-in interface: the text
// comes from the build's start-up file, compiled into this test as into the
// deliverable.
#include "ProductEditorFixture.h"

#include "KLVBuildCredit.h"
#include "KLVTextLabel.h"

namespace {

TEST_F(ProductEditorTest, TheRearPanelShowsTheBuildsCredit)
{
    ASSERT_TRUE(open());
    EXPECT_STREQ(buildCreditText(), KLV_EXPECTED_CREDIT);
    ASSERT_NE(editor().creditLabel, nullptr);
    EXPECT_STREQ(editor().creditLabel->text, KLV_EXPECTED_CREDIT);
}

}  // namespace
