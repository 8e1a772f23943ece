/*
 * Lays pages out side by side in a scroll view and brings one of them to its middle. After pages
 * are added, UpdateLayout must run before positions mean anything, as they are measured from the
 * placed rects. A finished drag picks a page and hands it to ScrollToPage, which sets target_ and
 * lets LateUpdate ease the content there; SetCurrentPage jumps instead. currentPage_ names the
 * page being headed for, so during a glide it is ahead of what is seen.
 */
#include "game/progression/screens/knives/PageScrollStrip.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/graphics/UIExtensions.h"
#include "game/ui/tweens/TweenTime.h"

REFLECT_TYPE(PageScrollStrip);

namespace {

constexpr float kMaxStep = 0.05f;     // real seconds a frame of glide may cover
constexpr float kSettleUnits = 0.5f;  // canvas units from the page at which the glide ends

}  // namespace

void PageScrollStrip::Reflect(engine::TypeBuilder<PageScrollStrip>& t) {
    t.Base<engine::UIBehaviour>()
        .Field("scrollRect", &PageScrollStrip::scrollRect)
        .Field("swipeThreshold", &PageScrollStrip::swipeThreshold)
        .Field("snapSpeed", &PageScrollStrip::snapSpeed)
        .Field("pageWidth", &PageScrollStrip::pageWidth);
}

void PageScrollStrip::Awake() {
    if (!scrollRect) scrollRect = GetComponent<engine::ScrollRect>();
    // The strip decides where the content ends up: no glide of the view's own after a release.
    if (scrollRect) scrollRect->SetInertia(false);
}

engine::RectTransform* PageScrollStrip::GetPage(int index) const {
    return index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)].get() : nullptr;
}

int PageScrollStrip::IndexOfPage(const engine::Transform* page) const {
    for (size_t i = 0; i < pages_.size(); ++i)
        if (page && pages_[i].get() == page) return static_cast<int>(i);
    return -1;
}

void PageScrollStrip::AddPage(engine::RectTransform* page) {
    if (!page || !scrollRect || !scrollRect->content()) return;
    page->SetParent(scrollRect->content(), false);
    page->SetAsLastSibling();
    pages_.emplace_back(page);
}

// Pages are appended to removed, which is not cleared here; pages already gone are skipped.
void PageScrollStrip::RemoveAllPages(std::vector<engine::RectTransform*>& removed) {
    for (const auto& page : pages_) {
        if (!page) continue;
        page->SetParent(nullptr, false);
        removed.push_back(page.get());
    }
    pages_.clear();
    currentPage_ = 0;
    snapping_ = false;
}

// The inner max keeps the upper bound at 0 for an empty strip, since std::clamp needs bounds in
// order.
int PageScrollStrip::ClampPage(int index) const { return std::clamp(index, 0, std::max(PageCount() - 1, 0)); }

void PageScrollStrip::SetCurrentPage(int index) {
    if (pages_.empty()) return;
    currentPage_ = ClampPage(index);
    // Without this a glide under way would pull the content back to its old target.
    snapping_ = false;
    if (scrollRect) {
        scrollRect->StopMovement();
        scrollRect->SetHorizontalNormalizedPosition(PagePosition(currentPage_));
    }
}

void PageScrollStrip::ScrollToPage(int index) {
    if (pages_.empty() || !scrollRect) return;
    const int page = ClampPage(index);
    target_ = PagePosition(page);
    snapping_ = true;
    // The glide is already set by now, so a swipe too short to turn the page still slides back,
    // with no event.
    if (page == currentPage_) return;
    // Stored before the event, so a listener that reads CurrentPage gets the new page.
    currentPage_ = page;
    PageChanged.Raise(page);
}

void PageScrollStrip::UpdateLayout() {
    if (!scrollRect || !scrollRect->content()) return;
    engine::RectTransform* content = scrollRect->content();
    const engine::Vector2 view = scrollRect->viewport()->rect().size();
    const float width = PageWidth();
    // Half a view less half a page on either side, so that the first and last pages can be centred.
    const float margin = std::max(view.x - width, 0.0f) / 2.0f;
    content->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    content->SetPivot({0.0f, 0.5f});
    // With a view of 1000 and three pages of 400, the margin is 300 and the content 1800 wide;
    // page 0 is centred at 500, the middle of the view, and page 1 at 900.
    content->SetSizeDelta({width * static_cast<float>(PageCount()) + 2.0f * margin, 0.0f});
    for (size_t i = 0; i < pages_.size(); ++i) {
        engine::RectTransform* page = pages_[i].get();
        if (!page) continue;
        page->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        page->SetPivot({0.5f, 0.5f});
        page->SetSizeDelta({width, view.y});
        page->SetAnchoredPosition({margin + width * (static_cast<float>(i) + 0.5f), 0.0f});
    }
    // Sizes may have changed, so the scroll position is worked out anew; this also ends a glide.
    SetCurrentPage(currentPage_);
}

float PageScrollStrip::PagePosition(int index) const {
    engine::RectTransform* page = GetPage(index);
    if (!page || !scrollRect) return 0.0f;
    const engine::RectTransform* view = scrollRect->viewport();
    // Measured from where the content is now: a page centred 400 units right of the view's middle
    // gives -400, and subtracting it moves the position forward.
    const float offset = view->rect().center().x - UIExtensions::TransformBoundsTo(page, view).center.x;
    const float position = scrollRect->horizontalNormalizedPosition() - UIExtensions::NormalizeScrollDistance(*scrollRect, 0, offset);
    return std::clamp(position, 0.0f, 1.0f);
}

float PageScrollStrip::PageWidth() const {
    if (pageWidth > 0.0f) return pageWidth;
    return scrollRect ? scrollRect->viewport()->rect().width : 0.0f;
}

// Relies on equal page spacing: with five pages, 0.5 is page 2. Callers check scrollRect first.
float PageScrollStrip::PositionInPages() const {
    return scrollRect->horizontalNormalizedPosition() * static_cast<float>(std::max(PageCount() - 1, 0));
}

void PageScrollStrip::OnBeginDrag(engine::PointerEventData&) {
    dragging_ = true;
    // The finger takes over from a glide; a new one starts when the drag ends.
    snapping_ = false;
}

void PageScrollStrip::OnEndDrag(engine::PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    if (pages_.empty() || !scrollRect) return;
    const float moved = PositionInPages() - static_cast<float>(currentPage_);
    int page = currentPage_;
    // From page 2 with a threshold of 0.15, a release at 2.1 returns to 2, at 2.2 goes on to 3,
    // and at 3.7 rounds to 4. A swipe past either end gives an index out of range, which
    // ScrollToPage clamps.
    if (std::fabs(moved) >= 0.5f) page = static_cast<int>(std::lround(PositionInPages()));
    else if (moved > swipeThreshold) page = currentPage_ + 1;
    else if (moved < -swipeThreshold) page = currentPage_ - 1;
    scrollRect->StopMovement();
    ScrollToPage(page);
}

void PageScrollStrip::LateUpdate() {
    if (!snapping_ || dragging_ || !scrollRect) return;
    // Turns normalised distance into canvas units: three pages of 400 make a range of 800.
    const float range = static_cast<float>(std::max(PageCount() - 1, 1)) * PageWidth();
    const float now = scrollRect->horizontalNormalizedPosition();
    // At a snapSpeed of 12, a frame of 0.05 seconds covers 0.6 of the remaining way; the cap of 1
    // prevents overshooting at higher speeds.
    const float step = std::min(1.0f, tween_time::ClampedRealStep(kMaxStep) * snapSpeed);
    float next = now + (target_ - now) * step;
    // Each step covers only a part of what is left, so the last half unit is closed in one go to
    // end the glide.
    if (std::fabs(target_ - next) * range < kSettleUnits) {
        next = target_;
        snapping_ = false;
    }
    scrollRect->StopMovement();
    scrollRect->SetHorizontalNormalizedPosition(next);
}
