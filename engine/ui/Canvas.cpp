/*
 * Lays out and draws the enabled root canvases as one overlay, keeping results between frames.
 * Setters, OnEnable and OnDisable mark a UI change, which moves the revision that MadeFor::Now()
 * reports together with the screen size. Layout and DrawAll compare that stamp with the one stored
 * at their last run and skip the work on a match. A per-world registry lists the enabled canvases
 * and is the layer handed to the renderer; RootCanvases filters and sorts that list for drawing.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/io/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {
namespace {

// Parents draw before their children, so children end up on top. A nested canvas gets no special
// handling: its graphics come in tree order and its sortingOrder plays no part here.
void DrawTree(GameObject& go, OverlayDrawList& list) {
    if (!go.activeInHierarchy()) return;
    auto* rt = ComponentCast<RectTransform>(go.transform());
    auto* mask = go.GetComponent<RectMask>();
    const bool clip = rt && mask && mask->enabled();
    // The clip covers this object's own graphics as well as its subtree, and must be popped after
    // the last child.
    if (clip) list.PushClipRect(rt->ScreenRect());
    for (const auto& c : go.components())
        if (auto* g = ComponentCast<Graphic>(c.get()); g && g->enabled()) g->Draw(list);
    Transform* t = go.transform();
    for (int i = 0; i < t->childCount(); ++i) DrawTree(*t->GetChild(i)->gameObject(), list);
    if (clip) list.PopClipRect();
}

// Enabled canvases of a world, in the order they were enabled. Draws them all as one overlay, so
// the order among canvases is the canvases' own (sorting order, then hierarchy).
struct CanvasRegistry : WorldService, OverlayLayer {
    std::vector<Canvas*> canvases;
    bool registered = false;
    Canvas::MadeFor drawn;  // what the last DrawOverlay was made for

    void DrawOverlay(OverlayDrawList& list) override {
        Canvas::DrawAll(list);
        // Stamped after drawing, because the layout inside DrawAll may itself count changes; an
        // earlier stamp would look outdated at the next check.
        drawn = Canvas::MadeFor::Now();
    }
    bool OverlayUnchanged() const override { return drawn == Canvas::MadeFor::Now(); }
};

CanvasRegistry& Registry() { return World::current()->Service<CanvasRegistry>(); }

// Sibling indices from the root down, prefixed by the root's place among the world's roots.
std::vector<int> HierarchyPath(const Transform* t, const std::unordered_map<const GameObject*, int>& rootOrder) {
    // The second child of the third root gives {2, 1}. Compared element by element, such paths
    // sort in hierarchy order.
    std::vector<int> path;
    for (; t->parent(); t = t->parent()) path.push_back(t->GetSiblingIndex());
    auto it = rootOrder.find(t->gameObject());
    path.push_back(it == rootOrder.end() ? 0 : it->second);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

Canvas::MadeFor Canvas::MadeFor::Now() { return {UiChanges::revision(), Screen::width(), Screen::height()}; }

void Canvas::SetReferenceResolution(Vector2 r) {
    // Setting an equal value must not mark a change, since the revision is shared and a mark makes
    // the other canvases lay out and draw anew too.
    if (r == referenceResolution_) return;
    referenceResolution_ = r;
    UiChanges::Mark();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    if (match == matchWidthOrHeight_) return;
    matchWidthOrHeight_ = match;
    UiChanges::Mark();
}

void Canvas::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    UiChanges::Mark();
}

float Canvas::scaleFactor() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Zero or negative sizes would break the division or the logarithm, so they fall back to a
    // scale of 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1;
    // Blending logarithms makes opposite ratios cancel out. With a reference of 1080 × 1920 on a
    // 2160 × 960 screen the logs are 1 and -1; a match of 0.5 gives 0, so a scale of 1, where a
    // plain average of 2 and 0.5 would give 1.25.
    const float byWidth = std::log2(w / referenceResolution.x);
    const float byHeight = std::log2(h / referenceResolution.y);
    return std::exp2(Mathf::LerpUnclamped(byWidth, byHeight, Mathf::Clamp01(matchWidthOrHeight)));
}

RectTransform* Canvas::rectTransform() const { return ComponentCast<RectTransform>(transform()); }

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* c = p->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::RootOf(const Transform* t) {
    Canvas* found = nullptr;
    // Keeps climbing after a find, so the outermost active canvas wins.
    for (; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) found = c;
    return found;
}

void Canvas::Awake() {
    if (!rectTransform()) LogError("Canvas on '{}' needs a RectTransform", GetName());
}

void Canvas::Layout() {
    // A new canvas holds a width and height of -1, which match no real screen, so its first call
    // does the full layout.
    if (laidOut_ == MadeFor::Now()) return;
    ++layoutCount_;
    FitToScreen();
    if (RectTransform* rt = rectTransform()) rt->SyncTree();
    // Taken after fitting, whose own changes this layout has taken in.
    laidOut_ = MadeFor::Now();
}

void Canvas::FitToScreen() {
    RectTransform* rt = rectTransform();
    // A nested canvas keeps its own rectangle. For a root at the default settings, a 2160 × 4800
    // screen gives scale 2 and a size delta of 1080 × 2400.
    if (rt && isRootCanvas()) {
        // The root spans the screen: origin at the bottom-left corner, one canvas unit = scale pixels.
        const float scale = scaleFactor();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale});
        rt->SetAnchoredPosition({});
        rt->SetLocalPosition({});
        rt->SetLocalRotation(Quaternion::identity());
        rt->SetLocalScale({scale, scale, 1});
    }
}

void Canvas::OnEnable() {
    UiChanges::Mark();
    CanvasRegistry& registry = Registry();
    registry.canvases.push_back(this);
    // The layer is added once per registry and stays added when the last canvas is disabled; it
    // then draws nothing.
    if (!registry.registered) {
        Renderer::Get().AddOverlay(&registry);
        registry.registered = true;
    }
}

void Canvas::OnDisable() {
    UiChanges::Mark();
    std::erase(Registry().canvases, this);
}

void Canvas::DrawAll(OverlayDrawList& list) {
    for (Canvas* canvas : RootCanvases()) {
        canvas->Layout();
        // Nothing changed since this canvas last drew: the same quads, without walking its tree.
        if (canvas->drawn_ == MadeFor::Now()) {
            list.Append(canvas->drawnCommands_);
            continue;
        }
        ++canvas->drawCount_;
        // An index rather than an iterator, because the list may reallocate while the tree draws.
        // If earlier canvases left 40 commands, this canvas's part starts at 40 and just that part
        // is stored.
        const auto from = static_cast<std::ptrdiff_t>(list.commands().size());
        DrawTree(*canvas->gameObject(), list);
        canvas->drawnCommands_.assign(list.commands().begin() + from, list.commands().end());
        canvas->drawn_ = MadeFor::Now();
    }
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Registry().canvases)
        if (c->isRootCanvas() && c->rectTransform()) roots.push_back(c);
    if (roots.size() < 2) return roots;
    std::unordered_map<const GameObject*, int> rootOrder;
    // The map's size before the insertion is the root's index: 0, 1, 2 and so on.
    World::current()->ForEachRoot([&](GameObject& go) { rootOrder.emplace(&go, static_cast<int>(rootOrder.size())); });
    std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
    for (Canvas* c : roots) keyed.emplace_back(HierarchyPath(c->transform(), rootOrder), c);
    // Lower sorting orders come first and so draw further back; equal ones fall back to the
    // hierarchy path.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.second->sortingOrder != b.second->sortingOrder) return a.second->sortingOrder < b.second->sortingOrder;
        return a.first < b.first;
    });
    for (size_t i = 0; i < keyed.size(); ++i) roots[i] = keyed[i].second;
    return roots;
}

}  // namespace engine
