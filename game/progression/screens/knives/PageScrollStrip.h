#pragma once
// A horizontal strip of pages over a scroll view that snaps the page nearest the middle of the
// view into it when a drag ends: past a small part of a page the swipe goes on to the next one.
// The pages are laid out by the strip; glides run on real time, so they run while paused.
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIBehaviour.h"

class PageScrollStrip : public engine::UIBehaviour, public engine::IBeginDragHandler, public engine::IEndDragHandler {
public:
    // The page the strip settles on changed: by a swipe or by ScrollToPage.
    engine::Event<int> PageChanged;

    engine::Ref<engine::ScrollRect> scrollRect;  // on this object when not set
    float swipeThreshold = 0.15f;                // part of a page a swipe must pass to turn it
    float snapSpeed = 12.0f;                     // the glide covers this part of its way per second
    float pageWidth = 0.0f;                      // canvas units; 0: the view's width

    int PageCount() const { return static_cast<int>(pages_.size()); }
    int CurrentPage() const { return currentPage_; }
    engine::RectTransform* GetPage(int index) const;
    // -1 when the transform is not a page of the strip.
    int IndexOfPage(const engine::Transform* page) const;

    // Appended as the last page; the layout follows at the next UpdateLayout.
    void AddPage(engine::RectTransform* page);
    // Every page leaves the strip (detached to the scene's root) and is handed back in order.
    void RemoveAllPages(std::vector<engine::RectTransform*>& removed);
    // Shows the page at once; no PageChanged. Out of range is clamped (nothing with no pages).
    void SetCurrentPage(int index);
    // Glides to the page; PageChanged when it is another page than the current one.
    void ScrollToPage(int index);
    // Sizes the pages to the view, lines them up and puts the current page in view.
    void UpdateLayout();
    bool IsSnapping() const { return snapping_; }

    void Awake() override;
    void LateUpdate() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    static void Reflect(engine::TypeBuilder<PageScrollStrip>& t);

private:
    int ClampPage(int index) const;
    // The normalised horizontal position that centres the page in the view.
    float PagePosition(int index) const;
    // Where the content is, in pages from the first.
    float PositionInPages() const;
    float PageWidth() const;

    std::vector<engine::Ref<engine::RectTransform>> pages_;
    int currentPage_ = 0;
    bool snapping_ = false;
    bool dragging_ = false;
    float target_ = 0.0f;
};
