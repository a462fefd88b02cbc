#pragma once
// Components belong to one GameObject and receive the lifecycle and event callbacks.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/io/Json.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class World;

// Where a renderer sits in the draw order; physics uses it to pick the front-most collider.
struct SortingKey {
    int layerIndex = 0;
    int order = 0;
    float z = 0;
    uint64_t creation = 0;
    // True when this draws in front of `other`.
    bool InFrontOf(const SortingKey& other) const;
};

// Bits that name the engine's frame-path base classes, so the per-frame passes (layout, drawing,
// hit tests, GetComponent of those types) test a bit instead of walking type info.
enum ComponentKind : std::uint32_t {
    KIND_TRANSFORM = 1u << 0,
    KIND_RECT_TRANSFORM = 1u << 1,
    KIND_BEHAVIOUR = 1u << 2,
    KIND_GRAPHIC = 1u << 3,
    KIND_CANVAS = 1u << 4,
    KIND_RECT_MASK = 1u << 5,
    KIND_COLLIDER = 1u << 6,
};

// Declares the kind bit of a class that has one; its default constructor sets it with MarkKind().
// `KindOwner` tells a class that declares its own bit from one that only inherits it.
#define ENGINE_COMPONENT_KIND(Type, Bit)                     \
    static constexpr ::std::uint32_t KIND = ::engine::Bit;   \
    using KindOwner = Type;

// Every component type copies itself with its copy constructor; one line in each class.
#define ENGINE_CLONEABLE(Type) \
    std::unique_ptr<::engine::Component> Clone() const override { return std::make_unique<Type>(*this); }

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    GameObject* gameObject() const { return owner; }
    Transform* transform() const;
    const std::string& GetName() const override;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    virtual std::unique_ptr<Component> Clone() const = 0;

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The default versions note that they ran: a component whose Update and LateUpdate are both
    // the defaults leaves the frame loop's update list after its first frame (renderers,
    // colliders, UI graphics), so thousands of them cost nothing per frame. Overrides never call
    // these.
    virtual void Update() { defaultUpdate = true; }
    virtual void LateUpdate() { defaultLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Application events.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // Trigger contacts, sent every fixed step to both objects of an overlapping pair.
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    // Pointer over this object's collider.
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
    // The world pose of this object changed after its Transform was asked to watch it.
    virtual void OnWorldPoseChanged() {}
    // Renderers answer with their place in the draw order and their local rectangle.
    virtual bool GetSortingKey(SortingKey& /*key*/) const { return false; }
    virtual bool GetLocalBounds(Vector2& /*center*/, Vector2& /*size*/) const { return false; }
    // UI elements answer with their rectangle on screen (pixels, origin bottom-left); scripted runs
    // tap there.
    virtual bool GetScreenRect(Rect& /*rect*/) const { return false; }
    // Adds what a scene dump should show of this component (sprite, colour, text, value...).
    virtual void Describe(Json& /*out*/) const {}
    // Called once when the component is added to an object (not when copied by Instantiate).
    virtual void OnAdded() {}

    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool enabledSelf() const { return enabled_; }
    bool IsBeingDestroyed() const { return destroyRequested; }
    // ComponentKind bits of this object's class and its bases.
    std::uint32_t kinds() const { return kinds_; }

protected:
    bool enabled_ = true;
    void MarkKind(std::uint32_t bit) { kinds_ |= bit; }

private:
    friend class GameObject;
    friend class World;
    friend class Behaviour;
    GameObject* owner = nullptr;
    // Lifecycle state; never copied.
    bool awakeCalled = false;
    bool enableCalled = false;  // OnEnable delivered without a matching OnDisable
    bool startQueued = false;
    bool startCalled = false;
    bool destroyRequested = false;
    bool destroyed = false;
    int updateSlot = -1;        // index in the world's update list while enabled
    bool defaultUpdate = false;
    bool defaultLateUpdate = false;
    int routineCount = 0;
    std::uint32_t kinds_ = 0;  // copied with the component
};

// A component that can be enabled and disabled and can run step routines.
class Behaviour : public Component {
public:
    ENGINE_COMPONENT_KIND(Behaviour, KIND_BEHAVIOUR)
    Behaviour() { MarkKind(KIND); }
    Behaviour(const Behaviour& other) : Component(other) {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);

    // Runs the routine up to its first wait, then on the frame loop until it ends.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();
    // Calls `fn` after `seconds` of game time (after Update of the frame it falls due in).
    void Invoke(std::function<void()> fn, float seconds);
    void CancelInvoke();
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <typename T> T* Component::GetComponent() const { return owner->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner->GetComponentsInChildren<T>(includeInactive);
}
}  // namespace engine
