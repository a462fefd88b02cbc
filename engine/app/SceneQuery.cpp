/*
 * Finds an object by name or path in the live scene tree, works out the screen point to aim at on
 * it, and turns the tree into JSON. A search splits the path once, then walks the roots
 * depth-first and compares an object and its ancestors with the parts, last part first. Nothing is
 * kept between calls, so each one sees the tree as it is at that moment.
 */
#include "engine/app/SceneQuery.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"

#include <string>
#include <vector>

namespace engine {
namespace {

// `Panel*` matches "Panel" and "Panel2", and a lone `*` matches any name. This is tested for each
// part of a path, not just the last.
bool NameMatches(const std::string& name, std::string_view pattern) {
    if (!pattern.empty() && pattern.back() == '*') return name.starts_with(pattern.substr(0, pattern.size() - 1));
    return name == pattern;
}

// Empty pieces are dropped, so "/Canvas//OK/" gives "Canvas" and "OK". The parts are views into
// `path`, whose text must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (end > start) parts.push_back(path.substr(start, end - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parts;
}

// Does `object` end the path: its name matches the last part and its ancestors the ones before,
// nearest first (a path need not start at a root).
bool PathEndsAt(const GameObject& object, const std::vector<std::string_view>& parts) {
    const Transform* t = object.transform();
    for (size_t i = parts.size(); i-- > 0;) {
        // Running out of ancestors before parts is a mismatch: "Canvas/OK" does not match a root
        // named "OK".
        if (!t || !NameMatches(t->gameObject()->name, parts[i])) return false;
        t = t->parent();
    }
    return true;
}

GameObject* Search(GameObject& object, const std::vector<std::string_view>& parts) {
    // Nothing below an inactive object is active in the hierarchy, so the whole branch can be
    // skipped.
    if (!object.activeInHierarchy()) return nullptr;
    if (PathEndsAt(object, parts)) return &object;
    Transform* t = object.transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (GameObject* found = Search(*t->GetChild(i)->gameObject(), parts)) return found;
    return nullptr;
}

Json Vec(Vector3 v) { return Json::array({v.x, v.y, v.z}); }

Json Describe(const GameObject& object) {
    Json node;
    node["name"] = object.name;
    node["active"] = object.activeSelf();
    // Written only when false, so a missing key means the object is active in the hierarchy.
    if (!object.activeInHierarchy()) node["activeInHierarchy"] = false;
    if (object.tag != "Untagged") node["tag"] = object.tag;
    const Transform* t = object.transform();
    node["position"] = Vec(t->position());
    node["rotation"] = Vec(t->eulerAngles());
    node["scale"] = Vec(t->lossyScale());
    for (const auto& c : object.components()) c->Describe(node);
    if (t->childCount() > 0) {
        Json children = Json::array();
        for (int i = 0; i < t->childCount(); ++i) children.push_back(Describe(*t->GetChild(i)->gameObject()));
        node["children"] = std::move(children);
    }
    return node;
}

}  // namespace

GameObject* FindForScript(std::string_view nameOrPath) {
    const auto parts = SplitPath(nameOrPath);
    if (parts.empty()) return nullptr;
    GameObject* found = nullptr;
    World::current()->ForEachRoot([&](GameObject& root) {
        // The walk over the roots is not cut short; this test keeps the first match and skips the
        // search in later roots.
        if (!found) found = Search(root, parts);
    });
    return found;
}

std::optional<Vector2> ScreenPointOf(const GameObject& object) {
    // A UI rectangle is already in screen pixels, so it is tried before the camera is needed and
    // works in a scene without one.
    Rect rect;
    for (const auto& c : object.components())
        if (c->GetScreenRect(rect)) return rect.center();
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    if (const auto* collider = object.GetComponent<Collider2D>())
        return static_cast<Vector2>(camera->WorldToScreenPoint(collider->bounds().center()));
    // These bounds are in the object's own space, so their centre goes through its transform and
    // then the camera.
    Vector2 center, size;
    for (const auto& c : object.components())
        if (c->GetLocalBounds(center, size))
            return static_cast<Vector2>(camera->WorldToScreenPoint(object.transform()->TransformPoint(center)));
    return std::nullopt;
}

Json DumpScene() {
    Json out;
    out["scene"] = SceneManager::GetActiveScene().name;
    Json roots = Json::array();
    World::current()->ForEachRoot([&](GameObject& root) { roots.push_back(Describe(root)); });
    out["roots"] = std::move(roots);
    return out;
}

}  // namespace engine
