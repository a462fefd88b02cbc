#pragma once
// Horizontal pages that snap: a swipe turns one page, GoToPage jumps (gliding there), and
// onPageChanged tells the new page. The pages are the active children of `content`; each is laid
// out one viewport wide, side by side.
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

class Pager : public ScrollRect {
public:
    Pager();
    Pager(const Pager& other) = default;
    ENGINE_CLONEABLE(Pager)

    // A swipe farther than this share of a page, or faster than flickSpeed, turns the page.
    float swipeFraction = 0.15f;
    float flickSpeed = 800;  // viewport units per second
    float snapSeconds = 0.25f;
    // Lay the pages out one viewport wide; off when the game places them itself.
    bool layoutPages = true;
    Event<int> onPageChanged;

    int PageCount() const;
    // The page shown, or being glided to.
    int CurrentPage() const { return currentPage; }
    void GoToPage(int page, bool animate = true);
    void NextPage() { GoToPage(currentPage + 1); }
    void PreviousPage() { GoToPage(currentPage - 1); }

    void OnBeginDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void Start() override;
    void LateUpdate() override;
    // The current page, for scripted checks.
    void Describe(Json& out) const override;

private:
    void LayoutPages();
    float PageWidth() const;
    int currentPage = 0;
    Tween snap;
};

}  // namespace engine
