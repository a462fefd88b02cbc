/*
 * Places objects in a tree and converts between local and world poses. Each parent owns its
 * children through unique pointers, and the scene owns the objects without a parent, so reordering
 * or reparenting means moving the owning pointer within or between those lists. World values are
 * not stored here: they are worked out on each call by walking the parent links up to the root.
 * Changes to the tree are reported through an optional hook, and a one-shot watch flag tells
 * components when a world pose they relied on has changed.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

// Takes only the local pose; parent and children are not copied from the source.
Transform::Transform(const Transform& other)
    : Component(other), localPosition_(other.localPosition_), localRotation_(other.localRotation_), localScale_(other.localScale_) {}

// Defined here, where GameObject is a complete type, because destroying children_ deletes the
// child objects it owns.
Transform::~Transform() = default;

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)]->transform();
}

// Follows names joined by '/' one level at a time. Only the first child with a matching name is
// searched, with no going back to a later namesake. An empty path or a missing part gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : at->children_)
            if (child->name == part) {
                next = child->transform();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : gameObject()->scene()->roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == gameObject()) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_
                         : (gameObject()->isTemplate() ? gameObject()->scene()->templates : gameObject()->scene()->roots);
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == gameObject(); });
    if (it == list.end()) return;
    std::unique_ptr<GameObject> self = std::move(*it);
    // The index counts places after the object is taken out: moving A to 1 in [A, B, C] leaves [B,
    // C], then gives [B, A, C].
    list.erase(it);
    const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
    if (hierarchyChanged) hierarchyChanged(*this, parent_);
}

// A watched transform has watched ancestors up to the root, so the climb can stop at the first one
// already marked.
void Transform::WatchWorldPose() {
    for (Transform* t = this; t && !t->worldPoseWatched_; t = t->parent_) t->worldPoseWatched_ = true;
}

void Transform::WorldPoseChanged() {
    // Cleared before components are told, so a watch gives one notice and must be set again for
    // the next. Unwatched children are skipped, as nothing below them is watched.
    worldPoseWatched_ = false;
    for (const auto& c : gameObject()->components()) c->OnWorldPoseChanged();
    for (const auto& child : children_)
        if (Transform* t = child->transform(); t->worldPoseWatched_) t->WorldPoseChanged();
}

// The oversized index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// True for the transform itself too, which lets SetParent refuse an object as its own parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 m = localMatrix();
    for (const Transform* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

Vector3 Transform::position() const { return parent_ ? parent_->localToWorldMatrix().MultiplyPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 worldPosition) {
    SetLocalPosition(parent_ ? parent_->worldToLocalMatrix().MultiplyPoint(worldPosition) : worldPosition);
}

Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

void Transform::SetRotation(Quaternion worldRotation) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * worldRotation : worldRotation);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // Multiplies axis by axis and ignores rotation, so it is inexact below a rotated parent with
    // uneven scale.
    for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(p->localScale_, s);
    return s;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    GameObject* go = gameObject();
    if (newParent && newParent->IsChildOf(this)) return;  // would make a loop
    // Read before parent_ changes, since these walk the old chain.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    Scene* scene = go->scene();
    auto& from = parent_ ? parent_->children_ : (go->isTemplate() ? scene->templates : scene->roots);
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == go; });
    if (it == from.end()) return;
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);

    Scene* newScene = newParent ? newParent->gameObject()->scene() : scene;
    const bool newTemplate = newParent ? newParent->gameObject()->isTemplate() : false;
    Transform* const oldParent = parent_;
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
    } else {
        newScene->roots.push_back(std::move(self));
    }
    // Inactive descendants are included, so the whole subtree agrees on its scene and template
    // state.
    go->VisitTree(true, [&](const GameObject& o) {
        auto& m = const_cast<GameObject&>(o);
        m.scene_ = newScene;
        m.template_ = newTemplate;
        return true;
    });

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 6 under a parent scale of 2 becomes local 3; a zero parent axis gives 0
        // instead of a division by zero.
        SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0, ps.z != 0 ? worldScale.z / ps.z : 0});
    }

    // Also clears the subtree's flags; left set, they would stop WatchWorldPose before it marked
    // the new ancestors.
    if (worldPoseWatched_) WorldPoseChanged();  // a new chain of parents
    if (hierarchyChanged) hierarchyChanged(*this, oldParent);

    // Comes last, so waking or sleeping happens with the new parent, scene and pose already in
    // place.
    const bool parentActive = newParent ? newParent->gameObject()->activeInHierarchy() : (!newTemplate && newScene->isLoaded());
    const bool now = go->activeSelf() && parentActive;
    if (now && !go->activeInHierarchy()) {
        World::current()->Activate(*go);
    } else if (!now && go->activeInHierarchy()) {
        World::current()->Deactivate(*go);
    }
}

}  // namespace engine
