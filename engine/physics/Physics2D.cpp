/*
 * Keeps the registered colliders and answers point queries, trigger contacts and mouse messages
 * from them. Registering or moving a collider only queues it; the next point query files the queue
 * into a grid of cells, or into a separate list for large outlines, and then tests the few
 * candidates exactly. The fixed step leaves the grid alone: it sweeps all active colliders along x
 * and compares the touching pairs with those remembered from the step before. Pointer dispatch
 * uses the point query to choose the collider that receives a press, and keeps it until release.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Physics2D& Service() { return World::current()->Service<Physics2D>(); }

// True when `a` is in front of `b` for pointer hits.
bool InFront(const Collider2D& a, const Collider2D& b) {
    SortingKey ka, kb;
    const bool ha = a.GetDrawOrder(ka), hb = b.GetDrawOrder(kb);
    // A collider with a draw order beats one without. When both lack one, the later registered is
    // in front.
    if (ha && hb) return ka.InFrontOf(kb);
    if (ha != hb) return ha;
    return a.registrationOrder() > b.registrationOrder();
}

// The smaller id goes in the high half, so a pair has one key in either order: ids 3 and 7 give (3
// << 32) | 7 both ways. The cast to 32 bits keeps a negative id from spreading its sign into the
// other half.
uint64_t PairKey(const Collider2D& a, const Collider2D& b) {
    const auto x = static_cast<uint32_t>(a.GetInstanceID()), y = static_cast<uint32_t>(b.GetInstanceID());
    return x < y ? (uint64_t(x) << 32) | y : (uint64_t(y) << 32) | x;
}

template <typename F> void SendToObject(Collider2D& to, const char* what, F&& call) {
    GameObject* go = to.gameObject();
    if (!go->activeInHierarchy()) return;
    // Components may be added while the message goes out; only those present now receive it.
    std::vector<Component*> receivers;
    for (const auto& c : go->components())
        if (c->isActiveAndEnabled()) receivers.push_back(c.get());
    // A handler may destroy the object, so its life is checked again before each call.
    const RefBase alive(go->Life());
    for (Component* c : receivers) {
        if (!alive) return;
        try {
            call(*c);
        } catch (const std::exception& e) {
            // A handler that throws is logged and the remaining receivers still get the message.
            LogError("{} of a component on '{}' failed: {}", what, go->name, e.what());
        }
    }
}

// The front-most of two colliders, the one registered first when neither is in front.
bool Before(const Collider2D& a, const Collider2D& b) {
    if (InFront(a, b)) return true;
    // Reached with two equal draw orders: the registration tie-break inside InFront applies only
    // when neither collider has one, and there the later wins.
    return !InFront(b, a) && a.registrationOrder() < b.registrationOrder();
}

// The cell holding `v` on one axis, or nothing when it lies beyond any cell index.
std::optional<int> CellOf(float v) {
    // floor, not truncation, so that -0.5 cells lands in cell -1 and not in cell 0 with +0.5.
    const float cell = std::floor(v / Physics2D::CELL_SIZE);
    // The limit also keeps the cast to int defined and the cell spans computed in FileMoved within
    // int.
    if (!(cell >= -1e8f && cell <= 1e8f)) return std::nullopt;  // also NaN
    return static_cast<int>(cell);
}

}  // namespace

void Physics2D::Register(Collider2D& c) {
    c.registration = nextRegistration++;
    c.physics = this;
    active.push_back(&c);
    Moved(c);
}

void Physics2D::Unregister(Collider2D& c) {
    std::erase(active, &c);
    // Contacts are left alone here: the next FixedStep finds the pair untouched and ends it.
    Unfile(c);
    if (c.queuedForGrid) std::erase(moved, &c);
    c.queuedForGrid = false;
    c.physics = nullptr;
}

void Physics2D::Moved(Collider2D& c) {
    if (c.queuedForGrid) return;
    c.queuedForGrid = true;
    moved.push_back(&c);
}

void Physics2D::Unfile(Collider2D& c) {
    if (!c.filed) return;
    c.filed = false;
    if (c.large) {
        std::erase(large, &c);
        return;
    }
    // Walks the cells recorded at filing, since the collider's present bounds may already lie
    // elsewhere.
    for (int x = c.cellMinX; x <= c.cellMaxX; ++x)
        for (int y = c.cellMinY; y <= c.cellMaxY; ++y) {
            auto it = cells.find(CellKey(x, y));
            if (it == cells.end()) continue;
            std::erase(it->second, &c);
            if (it->second.empty()) cells.erase(it);
        }
}

void Physics2D::FileMoved() {
    for (Collider2D* c : moved) {
        c->queuedForGrid = false;
        const Bounds& b = c->ComputeWorldQuad().bounds;
        const std::optional<int> x0 = CellOf(b.min.x), y0 = CellOf(b.min.y), x1 = CellOf(b.max.x), y1 = CellOf(b.max.y);
        // Both end cells count, hence the + 1: cells 2 to 4 by 0 to 1 make 3 * 2 = 6. An outline
        // with an end beyond any cell index is large too, and the empty optionals are then never
        // read.
        const bool isLarge = !x0 || !y0 || !x1 || !y1 || int64_t(*x1 - *x0 + 1) * int64_t(*y1 - *y0 + 1) > LARGE_CELLS;
        // A small move mostly stays in the same cells: then the grid already holds it where it belongs.
        if (c->filed && c->large == isLarge &&
            (isLarge || (c->cellMinX == *x0 && c->cellMinY == *y0 && c->cellMaxX == *x1 && c->cellMaxY == *y1)))
            continue;
        // Must run before the cell range below is overwritten, as it needs the old one to find the
        // entries.
        Unfile(*c);
        c->filed = true;
        c->large = isLarge;
        if (c->large) {
            large.push_back(c);
            continue;
        }
        c->cellMinX = *x0, c->cellMinY = *y0, c->cellMaxX = *x1, c->cellMaxY = *y1;
        for (int x = *x0; x <= *x1; ++x)
            for (int y = *y0; y <= *y1; ++y) cells[CellKey(x, y)].push_back(c);
    }
    moved.clear();
}

Vector2 Physics2D::ScreenToWorld(Vector2 screen) const {
    if (screenToWorld)
        if (const std::optional<Vector2> mapped = screenToWorld(screen)) return *mapped;
    // Without a camera: orthographic size 6 centred on the origin.
    const float h = static_cast<float>(Screen::height()), w = static_cast<float>(Screen::width());
    // For an 800 by 600 screen this is 0.02 units per pixel, so the corner (800, 600) maps to (8,
    // 6).
    const float unitsPerPixel = 12.0f / h;
    return {(screen.x - w / 2) * unitsPerPixel, (screen.y - h / 2) * unitsPerPixel};
}

// Calls `hit` at most once per collider, as each is filed in cells or in the large list, never
// both. `hit` must not register, remove or re-file colliders, because these lists are being
// walked.
template <typename F> void Physics2D::ForEachAt(Vector2 p, F&& hit) {
    FileMoved();
    // Only the colliders filed in the point's cell and the large ones can hold it.
    const std::optional<int> x = CellOf(p.x), y = CellOf(p.y);
    if (x && y)
        if (auto it = cells.find(CellKey(*x, *y)); it != cells.end())
            for (Collider2D* c : it->second)
                if (c->ComputeWorldQuad().Contains(p)) hit(c);
    for (Collider2D* c : large)
        if (c->ComputeWorldQuad().Contains(p)) hit(c);
}

Collider2D* Physics2D::OverlapPoint(Vector2 p) {
    Collider2D* best = nullptr;
    Service().ForEachAt(p, [&](Collider2D* c) {
        if (!best || Before(*c, *best)) best = c;
    });
    return best;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 p) {
    std::vector<Collider2D*> hits;
    Service().ForEachAt(p, [&](Collider2D* c) { hits.push_back(c); });
    // Front-most first, so the first element agrees with OverlapPoint.
    std::sort(hits.begin(), hits.end(), [](Collider2D* a, Collider2D* b) { return Before(*a, *b); });
    return hits;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction) {
    if (direction.x != 0 || direction.y != 0) LogWarning("Raycast only supports a zero direction (a point query)");
    // The direction is ignored, and the origin is returned as the point even when no collider was
    // hit.
    return {OverlapPoint(origin), origin};
}

void Physics2D::FixedStep() {
    struct Entry {
        Collider2D* collider;
        WorldQuad quad;
    };
    std::vector<Entry> entries;
    entries.reserve(active.size());
    for (Collider2D* c : active) entries.push_back({c, c->ComputeWorldQuad()});
    // Sweep along x: only boxes whose x ranges overlap are tested exactly.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.quad.bounds.min.x < b.quad.bounds.min.x; });

    for (auto& [key, contact] : contacts) contact.touchedThisStep = false;
    std::vector<std::pair<Collider2D*, Collider2D*>> entered, stayed;
    for (size_t i = 0; i < entries.size(); ++i) {
        // With x ranges 0..2, 1..3 and 2.5..4, the first is tested against the second and stops at
        // the third, since 2.5 > 2. Sorting by left edge means no later entry could reach back
        // either.
        for (size_t j = i + 1; j < entries.size() && entries[j].quad.bounds.min.x <= entries[i].quad.bounds.max.x; ++j) {
            Collider2D* a = entries[i].collider;
            Collider2D* b = entries[j].collider;
            // A known pair skipped here, say because its trigger flag was cleared, stays untouched
            // and so exits below.
            if (!a->isTrigger && !b->isTrigger) continue;
            if (a->gameObject() == b->gameObject()) continue;
            if (!entries[i].quad.Overlaps(entries[j].quad)) continue;
            const uint64_t key = PairKey(*a, *b);
            auto it = contacts.find(key);
            if (it == contacts.end()) {
                // Starts as touched, or the exit pass below would drop it in the same step. A new
                // pair gets Enter now and Stay from the next step on.
                contacts.emplace(key, Contact{RefBase(a->Life()), RefBase(b->Life()), true});
                entered.emplace_back(a, b);
            } else {
                it->second.touchedThisStep = true;
                stayed.emplace_back(a, b);
            }
        }
    }
    std::vector<std::pair<RefBase, RefBase>> exited;
    for (auto it = contacts.begin(); it != contacts.end();) {
        if (!it->second.touchedThisStep) {
            exited.emplace_back(it->second.a, it->second.b);
            it = contacts.erase(it);
        } else {
            ++it;
        }
    }

    // Messages go out after the step is known, so handlers may change colliders freely.
    auto send = [](Collider2D* a, Collider2D* b, auto member, const char* what) {
        // Taken before the first message, so that a handler on one side destroying the other is
        // noticed.
        const RefBase aliveA(a->Life()), aliveB(b->Life());
        SendToObject(*a, what, [&](Component& c) { if (aliveB) (c.*member)(b); });
        if (aliveA && aliveB) SendToObject(*b, what, [&](Component& c) { if (aliveA) (c.*member)(a); });
    };
    for (auto& [a, b] : entered) send(a, b, &Component::OnTriggerEnter2D, "OnTriggerEnter2D");
    for (auto& [a, b] : stayed) send(a, b, &Component::OnTriggerStay2D, "OnTriggerStay2D");
    for (auto& [ra, rb] : exited) {
        // Null when the collider is gone; a pair that lost either side ends without an exit
        // message.
        auto* a = static_cast<Collider2D*>(ra.object());
        auto* b = static_cast<Collider2D*>(rb.object());
        if (a && b) send(a, b, &Component::OnTriggerExit2D, "OnTriggerExit2D");
    }
}

void Physics2D::DispatchPointer() {
    const int frame = World::current()->clock.frameCount;
    const Vector2 world = ScreenToWorld(Input::mousePosition());
    if (Input::GetMouseButtonDown(0)) {
        // A press held back for this frame selects nothing, so no drag or release messages follow
        // from it.
        pressed = heldPressFrame == frame ? nullptr : OverlapPoint(world);
        pressedFrame = frame;
        if (Collider2D* c = pressed.get()) SendToObject(*c, "OnMouseDown", [](Component& r) { r.OnMouseDown(); });
    } else if (Input::GetMouseButton(0) && pressed && frame > pressedFrame) {
        if (Collider2D* c = pressed.get()) SendToObject(*c, "OnMouseDrag", [](Component& r) { r.OnMouseDrag(); });
    }
    // Not an else branch: a press and release within one frame are both handled.
    if (Input::GetMouseButtonUp(0) && pressed) {
        Collider2D* c = pressed.get();
        pressed = nullptr;
        // Decided before OnMouseUp goes out, so its handlers cannot change whether the release
        // counts as a click.
        const bool over = c && OverlapPoint(world) == c;
        SendToObject(*c, "OnMouseUp", [](Component& r) { r.OnMouseUp(); });
        if (over) SendToObject(*c, "OnMouseUpAsButton", [](Component& r) { r.OnMouseUpAsButton(); });
    }
}

}  // namespace engine
