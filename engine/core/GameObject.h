#pragma once
// A named, tagged node of a scene: a Transform first, then its other components in order.
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class Transform;
class Scene;

// A class that declares its own ComponentKind bit (not only its base's).
template <typename T>
concept HasOwnComponentKind = requires { typename T::KindOwner; } && std::is_same_v<typename T::KindOwner, std::remove_const_t<T>>;

// `c` as a T, or null: a bit test for the kinded engine types, dynamic_cast for every other type.
template <typename T, typename C> T* ComponentCast(C* c) {
    if constexpr (HasOwnComponentKind<T>)
        return c && (c->kinds() & T::KIND) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}

class GameObject : public Object {
public:
    // Creates an active object under `parent`, or at the root of the active scene. While a scene is
    // being built its objects wake together when the build ends, so builders can set fields first.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The same with a Transform subclass (RectTransform for UI).
    static GameObject* CreateWith(std::unique_ptr<Transform> transform, std::string name, Transform* parent = nullptr);
    // A template root: kept outside the running scene (owned by the active scene, or by the
    // persistent store when `persistent`), never active, copied with Instantiate.
    static GameObject* CreateTemplate(std::string name, bool persistent = false);

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    const std::string& GetName() const override { return name; }
    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    bool isTemplate() const { return template_; }
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <typename T, typename... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <typename T> T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first, this object first, children in sibling order.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitTree(includeInactive, [&](const GameObject& go) {
            for (const auto& c : go.components_)
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }
    template <typename T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Active objects of the loaded scenes. `path` is a name, or names joined by '/' from a root.
    static GameObject* Find(std::string_view path);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Transform;
    GameObject(std::string name, std::unique_ptr<Transform> transform);
    void Attach(std::unique_ptr<Component> component);
    // Visits this object and its descendants depth-first until `visit` returns false.
    template <typename F> bool VisitTree(bool includeInactive, F&& visit) const;
    int ChildCount() const;
    GameObject* ChildObject(int index) const;
    const GameObject* ParentObject() const;

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool template_ = false;
    bool destroyRequested = false;
};

// Deep copy of `original` with all components; references inside the copied tree are pointed
// into the copy. Awake/OnEnable of the copy's active components run before it returns.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
template <typename T> T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false);
// Removes the object (and its children) or the component at the end of this frame, or later.
void Destroy(Object* target, float delaySeconds = 0);
void DontDestroyOnLoad(GameObject* root);

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

template <typename F> bool GameObject::VisitTree(bool includeInactive, F&& visit) const {
    if (!includeInactive && !(template_ ? activeSelf_ : activeInHierarchy_)) return true;
    if (!visit(*this)) return false;
    const int count = ChildCount();
    for (int i = 0; i < count; ++i)
        if (!ChildObject(i)->VisitTree(includeInactive, visit)) return false;
    return true;
}

template <typename T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->ParentObject())
        if (T* found = go->GetComponent<T>()) return found;
    return nullptr;
}

template <typename T> T* Instantiate(const T* original, Transform* parent, bool worldPositionStays) {
    if (!original) return nullptr;
    const GameObject* source = original->gameObject();
    GameObject* copy = Instantiate(source, parent, worldPositionStays);
    // The same component, found by its position in the copy.
    const auto& src = source->components();
    for (size_t i = 0; i < src.size(); ++i)
        if (src[i].get() == original) return static_cast<T*>(copy->components()[i].get());
    return nullptr;
}

}  // namespace engine
