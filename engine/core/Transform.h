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

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale{1, 1, 1};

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

    Vector3 position() const;
    void SetPosition(Vector3 worldPosition);
    Quaternion rotation() const;
    void SetRotation(Quaternion worldRotation);
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation = Quaternion::Euler(degrees); }
    void Rotate(Vector3 eulerDegrees) { localRotation = localRotation * Quaternion::Euler(eulerDegrees); }
    void Translate(Vector3 worldOffset) { SetPosition(position() + worldOffset); }

    Matrix4x4 localMatrix() const { return Matrix4x4::TRS(localPosition, localRotation, localScale); }
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().InverseAffine(); }
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }

protected:
    // Owned children in sibling order; passes over a tree read them directly.
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

private:
    friend class GameObject;
    friend class World;
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace engine
