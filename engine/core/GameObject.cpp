/*
 * Creates scene objects, switches them on and off, and finds active ones by path or tag. Each new
 * object is handed to the current World, which takes ownership, while the caller gets a plain
 * pointer. SetActive works out whether the effective state changes and leaves the waking or
 * sleeping to World. The free functions at the end deal with null and forward the rest.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"
#include "engine/io/Log.h"

namespace engine {

// The transform is placed directly instead of through Attach, so it is the first component and
// gets no OnAdded call. The pointer is taken before the move empties the argument.
GameObject::GameObject(std::string objectName, std::unique_ptr<Transform> transform) : name(std::move(objectName)) {
    transform_ = transform.get();
    transform->owner = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateWith(std::make_unique<Transform>(), std::move(name), parent);
}

GameObject* GameObject::CreateWith(std::unique_ptr<Transform> transform, std::string name, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name), std::move(transform)));
    GameObject* raw = object.get();
    World::current()->Adopt(std::move(object), parent);
    return raw;
}

GameObject* GameObject::CreateTemplate(std::string name, bool persistent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name), std::make_unique<Transform>()));
    GameObject* raw = object.get();
    World::current()->AdoptTemplate(std::move(object), persistent);
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner is set before OnAdded so that the hook can already reach its object and the other
    // components. World is told last, when the component is in the list.
    c.owner = this;
    components_.push_back(std::move(component));
    c.OnAdded();
    World::current()->OnComponentAdded(c);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    // A template only records the flag; it takes no part in the running hierarchy.
    if (template_) return;
    bool parentActive;
    if (Transform* parent = transform_->parent()) {
        parentActive = parent->gameObject()->activeInHierarchy_;
    } else {
        // A root has no parent to ask, so its scene being loaded stands in for an active parent.
        parentActive = scene_ && scene_->isLoaded();
    }
    // World is called only when the effective state changes. Switching on a child under an
    // inactive parent sets activeSelf_ and nothing more.
    const bool now = value && parentActive;
    if (now && !activeInHierarchy_) {
        World::current()->Activate(*this);
    } else if (!now && activeInHierarchy_) {
        World::current()->Deactivate(*this);
    }
}

int GameObject::ChildCount() const { return transform_->childCount(); }
GameObject* GameObject::ChildObject(int index) const { return transform_->GetChild(index)->gameObject(); }
const GameObject* GameObject::ParentObject() const {
    Transform* p = transform_->parent();
    return p ? p->gameObject() : nullptr;
}

GameObject* GameObject::Find(std::string_view path) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    GameObject* found = nullptr;
    const size_t slash = path.find('/');
    World::current()->ForEachRoot([&](GameObject& root) {
        // The callback cannot end the root loop, so once something is found the remaining roots
        // are skipped here.
        if (found || !root.activeInHierarchy_) return;
        // A plain name matches at any depth. A path must start at a root: "A/B/C" needs a root
        // named "A", whose transform then looks up "B/C".
        if (slash == std::string_view::npos) {
            root.VisitTree(false, [&](const GameObject& o) {
                if (o.name == path) found = const_cast<GameObject*>(&o);
                return found == nullptr;
            });
        } else if (root.name == path.substr(0, slash)) {
            Transform* t = root.transform_->Find(path.substr(slash + 1));
            // The transform lookup is checked for activity here. If the result is inactive, the
            // search goes on with other roots of the same name.
            if (t && t->gameObject()->activeInHierarchy_) found = t->gameObject();
        }
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    World::current()->ForEachRoot([&](GameObject& root) {
        if (found) return;
        root.VisitTree(false, [&](const GameObject& o) {
            if (o.tag == tag) found = const_cast<GameObject*>(&o);
            // Returning false ends the walk at the first match; inactive branches are not entered.
            return found == nullptr;
        });
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    World::current()->ForEachRoot([&](GameObject& root) {
        root.VisitTree(false, [&](const GameObject& o) {
            if (o.tag == tag) out.push_back(const_cast<GameObject*>(&o));
            return true;
        });
    });
    return out;
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        LogError("Instantiate was given no object");
        return nullptr;
    }
    return World::current()->CloneTree(*original, parent, worldPositionStays);
}

void Destroy(Object* target, float delaySeconds) {
    if (target) World::current()->RequestDestroy(*target, delaySeconds);
}

void DontDestroyOnLoad(GameObject* root) {
    if (root) World::current()->MakePersistent(*root);
}

}  // namespace engine
