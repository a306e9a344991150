// A view that holds views. Children are drawn in the order they were added,
// each moved to the container's origin and clipped to the container; the
// container's alpha multiplies everything in it. Mouse events go to the
// topmost child under the pointer; a child that handles a mouse-down receives
// the moves and the release of that press.
#pragma once

#include "CColor.h"
#include "CView.h"

#include <vector>

namespace VSTGUI {

class GetViewOptions {
public:
    enum : uint32_t {
        kNone = 0,
        kDeep = 1 << 0,                  // look into nested containers
        kMouseEnabled = 1 << 1,          // only views that take the mouse
        kIncludeViewContainer = 1 << 2,  // a container counts when none of its views is hit
        kIncludeInvisible = 1 << 3,
    };
    constexpr GetViewOptions(uint32_t flags = kNone) : flags(flags) {}
    constexpr bool has(uint32_t flag) const { return flags & flag; }

private:
    uint32_t flags;
};

class CViewContainer : public CView {
public:
    explicit CViewContainer(const CRect& size);
    // Releases every view still inside.
    ~CViewContainer() override;

    // Takes over the caller's reference. A view already in this container is
    // left where it is (false); a view in another container moves here, with
    // the reference that container held.
    virtual bool addView(CView* view);
    // With `withForget` the container drops its reference; without it the
    // reference passes to the caller.
    virtual bool removeView(CView* view, bool withForget = true);
    virtual bool removeAll(bool withForget = true);
    bool isChild(const CView* view, bool deep = false) const;
    uint32_t getNbViews() const { return uint32_t(children.size()); }
    CView* getView(uint32_t index) const { return index < children.size() ? children[index] : nullptr; }

    void setBackgroundColor(const CColor& color);
    const CColor& getBackgroundColor() const { return backgroundColor; }

    // `where` is in the parent's coordinates, like the container's size.
    virtual CView* getViewAt(const CPoint& where, const GetViewOptions& options = GetViewOptions()) const;

    void draw(CDrawContext* context) override;
    void drawRect(CDrawContext* context, const CRect& updateRect) override;
    // Colour first, then the background image at its own size from the
    // top-left corner; `rect` is in the container's own coordinates.
    virtual void drawBackgroundRect(CDrawContext* context, const CRect& rect);

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) override;

    bool attached(CView* parent) override;
    bool removed(CView* parent) override;
    CViewContainer* asViewContainer() override { return this; }
    const CViewContainer* asViewContainer() const override { return this; }
    CPoint& localToFrame(CPoint& point) const override;
    CPoint& frameToLocal(CPoint& point) const override;

    // The view tree below this container, depth first, for the frame's idle.
    template <typename Visitor>
    void forEachChild(Visitor&& visit) const
    {
        for (CView* child : children)
            visit(child);
    }

protected:
    // Children drawn over `rect` (the container's own coordinates).
    void drawChildren(CDrawContext* context, const CRect& rect);
    // The topmost view under `local` that takes the mouse.
    CView* hitChild(const CPoint& local) const;
    // Tells the view under the pointer that it was left, depth first.
    void clearMouseOver(CPoint& local, const CButtonState& buttons);

private:
    std::vector<CView*> children;
    CView* mouseDownView = nullptr;
    CView* mouseOverView = nullptr;
    CColor backgroundColor = kTransparentCColor;
};

}  // namespace VSTGUI
