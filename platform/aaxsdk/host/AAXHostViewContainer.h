// The host's window area for an editor: the view container it lends the GUI
// object, and the record of what the plug-in asked of it.
//
// What the container hands out (GetType, GetPtr): the parent the host was
// told to open the editor in. By default that is a headless window area:
// type kAAXViewContainerHeadless, and GetPtr the address of the host's
// window record, a token the plug-in never reads through; an editor opens a
// frame that draws in memory there, which is what tests use. A desktop host
// passes an X11 window: type kAAXViewContainerX11Window with the window id
// in the pointer's bits.
//
// In a headless window area the editor lends the host its view once it is
// open (SetHeadlessView): tests and tools look at it and use it through
// headlessView(), as a user would look at and use a window.
#pragma once

#include "AAX_IViewContainer.h"

#include <string>
#include <vector>

class AAX_IEffectParameters;

struct AAXEditorParent {
    int32_t type = kAAXViewContainerHeadless;
    void* nativeView = nullptr;  // what GetPtr hands out, for every type but headless
};

struct AAXParameterMouseDown {
    std::string identifier;
    uint32_t modifiers;
    bool operator==(const AAXParameterMouseDown&) const = default;
};

// What the window area went through, over every open of the editor.
struct AAXEditorWindow {
    AAX_Point size;  // what the host shows: the GUI's size at the open, then each size it granted
    std::vector<AAX_Point> sizeRequests;  // every SetViewSize, granted or not
    std::vector<AAXParameterMouseDown> mouseDowns;
    int numOpens = 0;
};

class AAXHostViewContainer final : public AAX_IViewContainer {
public:
    AAXHostViewContainer(const AAXEditorParent& parent, AAXEditorWindow& window, AAX_IEffectParameters& parameters)
        : parent(parent), window(window), parameters(parameters)
    {
    }

    int32_t GetType() override { return parent.type; }
    void* GetPtr() override;
    // Granted when both sides are positive and finite: the window takes the size.
    AAX_Result SetViewSize(const AAX_Point& size) override;
    // Recorded; this host offers no gestures of its own, and answers whether
    // the identifier names one of the instance's parameters.
    AAX_Result HandleParameterMouseDown(AAX_CParamID identifier, uint32_t modifiers) override;
    AAX_Result SetHeadlessView(AAX_IHeadlessView* view) override;

    // The editor's view while it is lent; null for a window.
    AAX_IHeadlessView* headlessView() const { return lentView; }

private:
    AAXEditorParent parent;
    AAXEditorWindow& window;
    AAX_IEffectParameters& parameters;
    AAX_IHeadlessView* lentView = nullptr;
};
