// The editor's frame on the headless platform as the host of a headless
// window area sees it: the pixels of its image, and a user's presses with
// the keys of this machine, which reach the frame as the toolkit's button
// word. Answers for the frame open at the time of each call, and for nothing
// while the editor has no headless frame.
#pragma once

#include "AAX_IHeadlessView.h"

namespace VSTGUI {
class HeadlessPlatformFrame;
}
namespace Veltrane {
class KLVVSTGUIEditorWrapperV1;
}

class KLV_AAX_HeadlessView final : public AAX_IHeadlessView {
public:
    explicit KLV_AAX_HeadlessView(Veltrane::KLVVSTGUIEditorWrapperV1& editor) : editor(editor) {}

    AAX_Point GetSize() override;
    bool GetPixel(int32_t x, int32_t y, uint32_t* rgba) override;
    bool WritePNG(const char* path) override;
    void MouseDown(const AAX_Point& where, uint32_t input) override;
    void MouseMoved(const AAX_Point& where, uint32_t input) override;
    void MouseUp(const AAX_Point& where, uint32_t input) override;
    void AdvanceTime(uint32_t milliseconds) override;

    // The toolkit's button word of a host's input bits.
    static int32_t toolkitButtons(uint32_t input);

private:
    VSTGUI::HeadlessPlatformFrame* screen() const;

    Veltrane::KLVVSTGUIEditorWrapperV1& editor;
};
