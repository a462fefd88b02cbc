/*
 * Adds page snapping to a scroll area. The first placement and the release of a drag both end in
 * GoToPage, which lays out the pages, brings the chosen page's left edge to the viewport's and
 * reports a changed page. The glide is a tween on the content's position, so a new drag or a new
 * GoToPage kills it before moving the content itself.
 */
#include "engine/ui/Pager.h"

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTween.h"

#include <cmath>

namespace engine {

Pager::Pager() {
    horizontal = true;
    vertical = false;
    // Leftover speed would otherwise move the content while the snap tween is moving it too.
    inertia = false;
}

float Pager::PageWidth() const {
    RectTransform* view = viewRect();
    return view ? view->rect().width : 0;
}

int Pager::PageCount() const {
    RectTransform* c = content.get();
    if (!c) return 0;
    int count = 0;
    for (int i = 0; i < c->childCount(); ++i)
        if (c->GetChild(i)->gameObject()->activeSelf()) ++count;
    return count;
}

void Pager::LayoutPages() {
    RectTransform* c = content.get();
    if (!c || !layoutPages) return;
    const float width = PageWidth();
    int index = 0;
    for (int i = 0; i < c->childCount(); ++i) {
        auto* page = ComponentCast<RectTransform>(c->GetChild(i));
        if (!page || !page->gameObject()->activeSelf()) continue;
        page->SetAnchorMin({0, 0});
        page->SetAnchorMax({0, 1});
        page->SetPivot({0, 0.5f});
        page->SetSizeDelta({width, 0});
        // The index counts only the pages laid out: at width 300 they sit at 0, 300 and 600, and a
        // hidden page leaves no gap.
        page->SetAnchoredPosition({width * static_cast<float>(index++), 0});
    }
    c->SetAnchorMin({0, 0});
    c->SetAnchorMax({0, 1});
    c->SetPivot({0, 0.5f});
    c->SetSizeDelta({width * static_cast<float>(index), 0});
    c->SyncTree();
}

void Pager::Start() {
    LayoutPages();
    GoToPage(currentPage, false);
}

void Pager::GoToPage(int page, bool animate) {
    const int count = PageCount();
    if (count == 0) {
        LogWarning("Pager '{}': GoToPage({}) without pages", GetName(), page);
        return;
    }
    if (page < 0 || page >= count) {
        LogWarning("Pager '{}': page {} is outside 0..{}", GetName(), page, count - 1);
        page = Mathf::Clamp(page, 0, count - 1);
    }
    // Repeated on each call, so pages shown or hidden since, or a resized viewport, are taken into
    // account before measuring.
    LayoutPages();
    snap.Kill();
    StopMovement();
    RectTransform* c = content.get();
    const Rect view = viewRect()->rect();
    const Rect bounds = ContentBounds();
    // Content units per viewport unit are 1 unless something between them is scaled.
    const float target = view.x - PageWidth() * static_cast<float>(page);
    // At width 300, page 2 needs the content's left edge 600 left of the viewport's. Only the
    // distance still missing from its present place is added.
    const Vector2 end = c->anchoredPosition + Vector2{target - bounds.x, 0};
    if (animate && snapSeconds > 0 && isActiveAndEnabled())
        snap = tween::AnchorPos(c, end, snapSeconds);
    else
        c->SetAnchoredPosition(end), c->SyncTree();
    // Stored before the event, so a listener asking for CurrentPage gets the new one. Listeners
    // hear it as the glide starts, not when it ends.
    if (page != currentPage) {
        currentPage = page;
        onPageChanged.Invoke(page);
    }
}

void Pager::OnBeginDrag(PointerEvent& event) {
    snap.Kill();
    ScrollRect::OnBeginDrag(event);
}

void Pager::OnEndDrag(PointerEvent& event) {
    // The base class clears the flag, so it is read first; a release without a drag must not turn
    // a page.
    const bool wasDragging = dragging;
    ScrollRect::OnEndDrag(event);
    const float width = PageWidth();
    if (!wasDragging || width <= 0) return;
    const float moved = ContentBounds().x - dragStartContent.x;  // negative: swiped towards later pages
    int page = currentPage;
    // With a width of 400 and a swipeFraction of 0.15, a slow swipe has to cover more than 60
    // units.
    if (std::fabs(moved) > width * swipeFraction || std::fabs(velocity.x) > flickSpeed)
        page += (std::fabs(moved) > 0 ? moved : -velocity.x) < 0 ? 1 : -1;
    // Clamped here so that a swipe beyond the last page glides back to it without a warning. A
    // swipe too short to turn the page also comes through here, to return to the current one.
    GoToPage(Mathf::Clamp(page, 0, std::max(0, PageCount() - 1)));
}

void Pager::LateUpdate() {
    ScrollRect::LateUpdate();
    if (!dragging && !snap.IsActive()) velocity = {};
}

void Pager::Describe(Json& out) const { out["page"] = currentPage; }

}  // namespace engine
