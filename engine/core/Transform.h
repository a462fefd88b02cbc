#pragma once
// Position, rotation and scale relative to the parent, and the ordered list of children.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// Aligned to a cache line, so the pose and parent that renderers and colliders check every frame
// lie in one line.
class alignas(64) Transform : public Component {
public:
    ENGINE_COMPONENT_KIND(Transform, KIND_TRANSFORM)
    Transform() { MarkKind(KIND); }
    // A copy keeps the local pose only; Instantiate copies children itself.
    Transform(const Transform& other);
    ~Transform() override;
    ENGINE_CLONEABLE(Transform)

    // The pose relative to the parent. Writes go through the setters so that whatever caches a
    // world pose (collider outlines) learns of the change.
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(Vector3 p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        if (worldPoseWatched_) WorldPoseChanged();
    }
    void SetLocalRotation(Quaternion q) {
        if (q == localRotation_) return;
        localRotation_ = q;
        if (worldPoseWatched_) WorldPoseChanged();
    }
    void SetLocalScale(Vector3 s) {
        if (s == localScale_) return;
        localScale_ = s;
        if (worldPoseWatched_) WorldPoseChanged();
    }
    // Asks that the components of this object which cache something made from its world pose hear
    // OnWorldPoseChanged at the next change of the pose here or above; one call covers one change.
    void WatchWorldPose();

    Transform* parent() const { return parent_; }
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // Re-homes this object; with `worldPositionStays` the world pose is kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    // Child by name, or a path of names joined by '/'; inactive children are found too.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    // Called after a transform's parent or its place among its siblings changed, with the parent it
    // had before (the UI counts changes to what its canvases draw).
    static inline void (*hierarchyChanged)(Transform& moved, Transform* oldParent) = nullptr;

    Vector3 position() const;
    void SetPosition(Vector3 worldPosition);
    Quaternion rotation() const;
    void SetRotation(Quaternion worldRotation);
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }
    void Translate(Vector3 worldOffset) { SetPosition(position() + worldOffset); }

    Matrix4x4 localMatrix() const { return Matrix4x4::TRS(localPosition_, localRotation_, localScale_); }
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().InverseAffine(); }
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }

protected:
    // Owned children in sibling order; passes over a tree read them directly.
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

private:
    friend class GameObject;
    void WorldPoseChanged();
    friend class World;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    // Set while something beneath (or here) caches a world pose made with this pose. Set along a
    // whole chain up to the root, so a watched transform's ancestors are all watched, and an
    // unwatched one has no watched descendant: a change clears only the watched part of a subtree.
    bool worldPoseWatched_ = false;
    std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace engine
