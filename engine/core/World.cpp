/*
 * Runs the lifecycle of game objects: wakes, starts, updates, disables and frees components, and
 * resumes their routines and timed calls. Enabling a behaviour queues it for Start, Start earns it
 * a slot in the update list, and destroy and scene requests wait for EndFrame. Callbacks may
 * change the very lists being walked, so passes go by index, swap a queue out before draining it,
 * or leave holes that are compacted later. Lifecycle flags are set before the callback they stand
 * for, so a re-entrant call does not repeat it.
 */
#include "engine/core/World.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ShippedParts.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

// The entry Resume is inside of on this thread, null outside it. Resume saves and restores the
// value, so a routine that starts another one is current again afterwards.
thread_local RoutineEntry* runningRoutine = nullptr;

// One registry for all worlds, built on first use so that registration during static
// initialisation works in whatever order it happens. The transparent std::less<> lets a
// string_view be looked up without making a string.
std::map<std::string, SceneBuilder, std::less<>>& SceneRegistry() {
    static std::map<std::string, SceneBuilder, std::less<>> registry;
    return registry;
}

// An exception never escapes a frame callback: it is logged with the component's name.
template <typename F> void Guard(Component& component, const char* phase, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        LogError("{} of a component on '{}' failed: {}", phase, component.GetName(), e.what());
    } catch (...) {
        LogError("{} of a component on '{}' failed", phase, component.GetName());
    }
}

// A root depends on its scene being loaded, and SwitchScene sets that flag only after the builder
// has run. Roots made by a builder therefore stay asleep until the whole scene stands.
bool ParentAllowsActive(const GameObject& object) {
    if (object.isTemplate()) return false;
    if (Transform* parent = object.transform()->parent()) return parent->gameObject()->activeInHierarchy();
    const Scene* scene = object.scene();
    return scene && scene->isLoaded();
}

Behaviour* AsBehaviour(Component& c) { return ComponentCast<Behaviour>(&c); }

}  // namespace

// Needs both flags: a component with just one of them set keeps its slot and goes on getting both
// calls.
bool World::NoFrameWork(const Component& c) { return c.defaultUpdate && c.defaultLateUpdate; }

namespace {

}  // namespace

// Worlds nest: the new one becomes current and remembers the one before, which the destructor puts
// back. They must therefore be destroyed in reverse order of creation.
World::World() : previousWorld(currentWorld) {
    currentWorld = this;
    persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    persistent->loaded = true;
    active = std::make_unique<Scene>("Untitled");
    active->loaded = true;
}

World::~World() {
    // Callbacks run during teardown, and whatever they look up through current() has to be this
    // world, even if another was current.
    currentWorld = this;
    // Routines end before the trees go, because FinishRoutine counts down on the owner through a
    // raw pointer.
    for (auto& e : routines)
        if (!e->done) FinishRoutine(*e);
    routines.clear();
    timedCalls.clear();
    for (Scene* scene : {active.get(), persistent.get()}) {
        if (!scene) continue;
        std::vector<GameObject*> roots = scene->GetRootGameObjects();
        for (GameObject* root : roots) DestroyTree(*root);
        scene->roots.clear();
        scene->templates.clear();
    }
    active.reset();
    persistent.reset();
    knownServices.clear();
    services.clear();
    currentWorld = previousWorld;
}

RoutineEntry* World::RunningRoutine() { return runningRoutine; }

// ---- frame phases ----

void World::BeginFrame(double realDeltaSeconds) {
    // Time is computed from the frame number before it is incremented, so rounding does not add
    // up: with 1/60 s frames the first frame is at 0 and the 61st at 60 * 1/60 = 1 s.
    if (clock.fixedStep) {
        clock.deltaTime = static_cast<float>(clock.fixedFrameSeconds);
        clock.time = clock.frameCount * clock.fixedFrameSeconds;
    } else {
        // A long stall counts as at most 0.1 s, so a 0.5 s hitch moves time by 0.1, and a negative
        // delta counts as 0. The first frame gets its deltaTime but leaves time at its starting
        // value.
        const double dt = std::clamp(realDeltaSeconds, 0.0, 0.1);
        clock.deltaTime = static_cast<float>(dt);
        if (clock.frameCount > 0) clock.time += dt;
    }
    ++clock.frameCount;
}

void World::RunStarts() {
    // Start may enable further components, which queue themselves anew. Swapping the queue out
    // keeps the batch stable, and the outer loop gives the newcomers their Start in the same call.
    while (!startQueue.empty()) {
        std::vector<RefBase> batch;
        batch.swap(startQueue);
        for (RefBase& ref : batch) {
            auto* c = static_cast<Component*>(ref.object());
            if (!c) continue;
            // Cleared before the checks below, so that a component skipped here because it is
            // disabled can be queued again by CallEnable.
            c->startQueued = false;
            if (c->startCalled || c->destroyed) continue;
            // A component disabled before its Start gets it when it is enabled again.
            if (!c->isActiveAndEnabled()) continue;
            c->startCalled = true;
            Guard(*c, "Start", [&] { c->Start(); });
            auto* b = static_cast<Behaviour*>(c);
            // Start may have disabled the component, hence the second check. It may also have
            // switched it off and on again: startCalled is already set then, so CallEnable has
            // given it a slot, and the slot test prevents a second entry.
            if (c->isActiveAndEnabled() && c->enableCalled && b->updateSlot < 0 && !NoFrameWork(*b)) {
                b->updateSlot = static_cast<int>(updateList.size());
                updateList.push_back(b);
            }
        }
    }
}

void World::RunUpdates() {
    // Behaviours appended during the pass wait for the next one. One disabled during the pass
    // leaves a null in its place, so the indices of the rest hold until CompactUpdateList.
    const size_t count = updateList.size();
    for (size_t i = 0; i < count; ++i)
        if (Behaviour* b = updateList[i]) Guard(*b, "Update", [b] { b->Update(); });
    CompactUpdateList();
}

void World::RunLateUpdates() {
    const size_t count = updateList.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = updateList[i];
        if (!b) continue;
        Guard(*b, "LateUpdate", [b] { b->LateUpdate(); });
        // Both were the defaults: nothing to do per frame, ever.
        if (NoFrameWork(*b) && updateList[i] == b) {
            updateList[i] = nullptr;
            b->updateSlot = -1;
            updateListHasHoles = true;
        }
    }
    CompactUpdateList();
}

void World::CompactUpdateList() {
    if (!updateListHasHoles) return;
    // Erasing keeps the order but shifts the slots: [A, null, C] becomes [A, C], and C's
    // updateSlot goes from 2 to 1. CallDisable writes through that number, so it must match the
    // position exactly.
    std::erase(updateList, nullptr);
    for (size_t i = 0; i < updateList.size(); ++i) updateList[i]->updateSlot = static_cast<int>(i);
    updateListHasHoles = false;
}

void World::RunRoutines() {
    const int frame = clock.frameCount;
    const size_t count = routines.size();
    for (size_t i = 0; i < count; ++i) {
        // The shared copy keeps the entry alive if a resumed routine starts others and the vector
        // reallocates. A routine begun in frame 7 has already run its first part in StartRoutine,
        // so it is looked at from frame 8 on.
        std::shared_ptr<RoutineEntry> e = routines[i];
        if (e->done || e->running || frame <= e->startFrame) continue;
        bool due = false;
        switch (e->wait) {
        case RoutineEntry::Wait::Frames: due = frame >= e->dueFrame; break;
        // The tolerance absorbs rounding in summed times, so a wait that ends on a frame boundary
        // does not slip to the next frame.
        case RoutineEntry::Wait::Seconds: due = clock.time >= e->dueTime - 1e-7; break;
        // A missing condition differs between the two: Until without one is never due, While
        // without one is due at once.
        case RoutineEntry::Wait::Until: due = e->condition && e->condition(); break;
        case RoutineEntry::Wait::While: due = !e->condition || !e->condition(); break;
        case RoutineEntry::Wait::Routine: due = !e->other || e->other->done; break;
        case RoutineEntry::Wait::Running: break;
        }
        if (due && !e->done) Resume(e);
    }
    // Finished entries leave only here, after the pass. FinishRoutine merely marks them, which
    // keeps the indices of a running loop valid.
    std::erase_if(routines, [](const std::shared_ptr<RoutineEntry>& e) { return e->done; });

    const size_t calls = timedCalls.size();
    std::vector<size_t> fired;
    for (size_t i = 0; i < calls; ++i) {
        TimedCall& call = timedCalls[i];
        if (frame <= call.startFrame || clock.time < call.dueTime - 1e-7) continue;
        fired.push_back(i);
        if (auto* owner = static_cast<Component*>(call.owner.object())) {
            // The function is moved out first because it may add timed calls, and a reallocation
            // would leave `call` dangling. Nothing may touch `call` after Guard.
            auto fn = std::move(call.fn);
            call.fn = nullptr;
            Guard(*owner, "Invoke", fn);
        }
    }
    // Calls that ran, and calls whose owner is gone, leave the list.
    for (size_t k = fired.size(); k-- > 0;) timedCalls[fired[k]].owner = RefBase();
    std::erase_if(timedCalls, [](const TimedCall& c) { return !c.owner; });
}

void World::EndFrame() {
    // A delayed destruction that falls due joins the ordinary queue and is carried out just below,
    // in the same frame.
    for (auto& d : delayedDestroys)
        if (clock.time >= d.dueTime - 1e-7 && d.target) {
            if (auto* target = d.target.object()) RequestDestroy(*target, 0);
            d.target = RefBase();
        }
    std::erase_if(delayedDestroys, [](const PendingDestroy& d) { return !d.target; });

    // OnDestroy may request more destructions; the loop goes on until none are left, so they too
    // are done this frame. Handles are used because an earlier target may have taken a later one
    // with it.
    while (!destroyQueue.empty()) {
        std::vector<RefBase> batch;
        batch.swap(destroyQueue);
        for (RefBase& ref : batch)
            if (Object* target = ref.object()) DestroyNow(*target);
    }

    if (!pendingScenes.empty()) {
        // Due entries are moved out before any switch, since waking the new scene may request
        // another load and grow pendingScenes. Such a request is considered at the next EndFrame.
        std::vector<PendingScene> due;
        bool held = false;
        for (auto it = pendingScenes.begin(); it != pendingScenes.end();) {
            if (it->switchFrame > clock.frameCount) {
                ++it;
            } else if (!shipped_parts::ReadyFor(it->name)) {
                // Its files are still on their way: the switch waits, the old scene keeps running.
                held = true;
                ++it;
            } else {
                due.push_back(std::move(*it));
                it = pendingScenes.erase(it);
            }
        }
        // Reported only when the state changes, not on every frame of waiting.
        if (held != waitingForFiles) {
            waitingForFiles = held;
            shipped_parts::ShowWaiting(held);
        }
        for (PendingScene& p : due) {
            SwitchScene(p.name);
            if (p.async) {
                p.async->progress = 1;
                p.async->done = true;
            }
        }
    }
}

// Application events are rare: they reach every active, enabled component of the loaded scenes,
// collected first so handlers may change the tree.
template <typename F> void World::Broadcast(const char* what, F&& call) {
    std::vector<RefBase> receivers;
    ForEachRoot([&](GameObject& root) {
        root.VisitTree(false, [&](const GameObject& o) {
            for (const auto& c : o.components_)
                if (c->isActiveAndEnabled()) receivers.emplace_back(c->Life());
            return true;
        });
    });
    // An earlier handler may have destroyed or disabled a later receiver, so each one is resolved
    // and tested again just before its call.
    for (RefBase& ref : receivers)
        if (auto* c = static_cast<Component*>(ref.object()); c && c->isActiveAndEnabled()) Guard(*c, what, [&] { call(*c); });
}

void World::SendApplicationPause(bool paused) { Broadcast("OnApplicationPause", [&](Component& c) { c.OnApplicationPause(paused); }); }
void World::SendApplicationFocus(bool focused) { Broadcast("OnApplicationFocus", [&](Component& c) { c.OnApplicationFocus(focused); }); }
void World::SendApplicationQuit() { Broadcast("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); }); }

void World::ForEachRoot(const std::function<void(GameObject&)>& visit) {
    for (Scene* scene : {persistent.get(), active.get()}) {
        for (GameObject* root : scene->GetRootGameObjects()) visit(*root);
    }
}

// ---- objects ----

void World::Adopt(std::unique_ptr<GameObject> object, Transform* parent) {
    // The reference stays good after the pointer is moved into a list, since only ownership
    // changes hands, not the object's address.
    GameObject& go = *object;
    if (parent) {
        go.scene_ = parent->gameObject()->scene_;
        go.template_ = parent->gameObject()->template_;
        go.transform_->parent_ = parent;
        if (go.transform_->worldPoseWatched_) go.transform_->WorldPoseChanged();  // a new chain of parents
        parent->children_.push_back(std::move(object));
    } else {
        go.scene_ = active.get();
        active->roots.push_back(std::move(object));
    }
    // Waking comes last, so that Awake and OnEnable already find the parent, the scene and the
    // place in the owning list.
    if (go.activeSelf_ && ParentAllowsActive(go)) Activate(go);
}

void World::AdoptTemplate(std::unique_ptr<GameObject> object, bool persistentStore) {
    // Templates are stored without being woken, and the flag makes ParentAllowsActive refuse them.
    // Those in the persistent store outlive a scene switch, which frees only the old scene's own.
    Scene* owner = persistentStore ? persistent.get() : active.get();
    object->scene_ = owner;
    object->template_ = true;
    owner->templates.push_back(std::move(object));
}

void World::OnComponentAdded(Component& component) {
    GameObject& go = *component.owner;
    // On a sleeping object nothing is called yet; Activate catches up on Awake and OnEnable when
    // the object wakes.
    if (!go.activeInHierarchy_) return;
    component.awakeCalled = true;
    Guard(component, "Awake", [&] { component.Awake(); });
    // Awake may have disabled the component, put its object to sleep or asked for its destruction,
    // so all three are looked at again.
    if (component.enabled_ && go.activeInHierarchy_ && !component.destroyRequested) CallEnable(component);
}

// Wakes the object's components before its children. Each component gets Awake and OnEnable before
// the next one's turn. A callback that deactivates the object ends the walk at once, leaving the
// rest asleep for a later activation.
void World::Activate(GameObject& go) {
    go.activeInHierarchy_ = true;
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < go.components_.size(); ++i) {
        if (!go.activeInHierarchy_) return;
        Component& c = *go.components_[i];
        if (c.destroyed) continue;
        if (!c.awakeCalled) {
            c.awakeCalled = true;
            Guard(c, "Awake", [&] { c.Awake(); });
        }
        if (c.enabled_ && !c.enableCalled && go.activeInHierarchy_) CallEnable(c);
    }
    for (size_t i = 0; i < go.transform_->children_.size(); ++i) {
        if (!go.activeInHierarchy_) return;
        GameObject& child = *go.transform_->children_[i];
        if (child.activeSelf_ && !child.activeInHierarchy_) Activate(child);
    }
}

// Clears the state from the top down but leaves activeSelf_ alone, so a later Activate wakes the
// same children again. Routines are finished for good here and do not continue after waking.
void World::Deactivate(GameObject& go) {
    go.activeInHierarchy_ = false;
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        if (c.enableCalled) CallDisable(c);
        if (c.routineCount > 0)
            if (Behaviour* b = AsBehaviour(c)) StopRoutinesOf(*b);
    }
    for (size_t i = 0; i < go.transform_->children_.size(); ++i) {
        GameObject& child = *go.transform_->children_[i];
        if (child.activeInHierarchy_) Deactivate(child);
    }
}

void World::CallEnable(Component& c) {
    c.enableCalled = true;
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
    Behaviour* b = AsBehaviour(c);
    // OnEnable may have disabled the component again, in which case it must not be queued or
    // listed.
    if (!b || !c.enableCalled) return;
    // The first enabling leads to Start, and startQueued prevents a double entry when a component
    // is switched off and on before it. Later enablings go straight back to the update list.
    if (!c.startCalled) {
        if (!c.startQueued) {
            c.startQueued = true;
            startQueue.emplace_back(c.Life());
        }
    } else if (c.updateSlot < 0 && !NoFrameWork(*b)) {
        c.updateSlot = static_cast<int>(updateList.size());
        updateList.push_back(b);
    }
}

void World::CallDisable(Component& c) {
    c.enableCalled = false;
    if (c.updateSlot >= 0) {
        // The slot is emptied rather than erased because an update pass may be walking the list by
        // index right now.
        updateList[static_cast<size_t>(c.updateSlot)] = nullptr;
        c.updateSlot = -1;
        updateListHasHoles = true;
    }
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

// Unlike Deactivate, switching a behaviour off leaves its routines running.
void World::SetBehaviourEnabled(Behaviour& b, bool value) {
    if (b.enabled_ == value) return;
    b.enabled_ = value;
    GameObject& go = *b.owner;
    if (!go.activeInHierarchy_ || b.destroyed) return;
    if (value) {
        // A callback of one component may enable another on the same object before Activate has
        // reached it. Its Awake then runs here, and awakeCalled keeps Activate from repeating it.
        if (!b.awakeCalled) {
            b.awakeCalled = true;
            Guard(b, "Awake", [&] { b.Awake(); });
        }
        if (!b.enableCalled && b.enabled_) CallEnable(b);
    } else if (b.enableCalled) {
        CallDisable(b);
    }
}

// Nothing is freed here: the target stays usable until EndFrame. With a delay, destroyRequested is
// not set until the time comes: asked at time 5 for 2 s, the target is marked and queued in the
// first EndFrame at 7 or later. Zero and negative delays queue at once, and repeated requests for
// a marked target are dropped.
void World::RequestDestroy(Object& target, float delaySeconds) {
    if (delaySeconds > 0) {
        delayedDestroys.push_back({RefBase(target.Life()), clock.time + delaySeconds});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(&target)) {
        if (go->destroyRequested) return;
        go->destroyRequested = true;
    } else if (auto* c = dynamic_cast<Component*>(&target)) {
        if (dynamic_cast<Transform*>(c)) {
            LogError("a Transform cannot be destroyed alone; destroy its object '{}' instead", c->GetName());
            return;
        }
        if (c->destroyRequested) return;
        c->destroyRequested = true;
    }
    destroyQueue.emplace_back(target.Life());
}

void World::DestroyNow(Object& target) {
    if (auto* go = dynamic_cast<GameObject*>(&target)) {
        DestroyTree(*go);
        RemoveFromOwner(*go);
        return;
    }
    auto* c = dynamic_cast<Component*>(&target);
    if (!c || c->destroyed) return;
    // The order matters: OnDisable, then the end of its routines, then OnDestroy while handles
    // still resolve, then EndLife, and only then is the memory freed. A component that never woke
    // gets no OnDestroy.
    if (c->enableCalled) CallDisable(*c);
    if (c->routineCount > 0)
        if (Behaviour* b = AsBehaviour(*c)) StopRoutinesOf(*b);
    c->destroyed = true;
    if (c->awakeCalled) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
    c->EndLife();
    auto& list = c->owner->components_;
    std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

// Ends the lives in the tree but frees no memory; the caller has to drop the owning pointer
// afterwards, as DestroyNow does through RemoveFromOwner.
void World::DestroyTree(GameObject& go) {
    if (go.activeInHierarchy_) Deactivate(go);
    // Destruction reaches the whole tree: OnDestroy of every woken component, then every Ref goes null.
    std::vector<GameObject*> tree;
    go.VisitTree(true, [&](const GameObject& o) {
        tree.push_back(const_cast<GameObject*>(&o));
        return true;
    });
    for (GameObject* o : tree) {
        // Marks each object so that a Destroy called on it from OnDestroy is ignored instead of
        // being queued again.
        o->destroyRequested = true;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.destroyed) continue;
            if (c.routineCount > 0)
                if (Behaviour* b = AsBehaviour(c)) StopRoutinesOf(*b);
            c.destroyed = true;
            if (c.awakeCalled) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
        }
    }
    // A separate pass, so that during the OnDestroy calls above the objects of the tree can still
    // reach each other.
    for (GameObject* o : tree) {
        for (auto& c : o->components_) c->EndLife();
        o->EndLife();
    }
}

void World::RemoveFromOwner(GameObject& go) {
    auto take = [&go](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &go; });
        if (it == list.end()) return false;
        // Ownership is taken out before the erase, so the list is already in order when the tree's
        // destructors run.
        std::unique_ptr<GameObject> doomed = std::move(*it);
        list.erase(it);
        return true;  // `doomed` frees the tree here
    };
    if (Transform* parent = go.transform_->parent_) {
        take(parent->children_);
    } else if (go.scene_) {
        if (!take(go.scene_->roots)) take(go.scene_->templates);
    }
}

void World::MakePersistent(GameObject& root) {
    if (root.transform_->parent_) {
        LogWarning("DontDestroyOnLoad only works for root objects; '{}' has a parent", root.name);
        return;
    }
    if (root.scene_ == persistent.get()) return;
    Scene* from = root.scene_;
    auto it = std::find_if(from->roots.begin(), from->roots.end(), [&](const auto& p) { return p.get() == &root; });
    // An object missing from its scene's roots, such as a template, stays where it is.
    if (it == from->roots.end()) return;
    // The two lists differ, as the check above has shown, so the push does not disturb `it`. The
    // object keeps its state and gets no callbacks; only the scene pointers of its tree change.
    persistent->roots.push_back(std::move(*it));
    from->roots.erase(it);
    root.VisitTree(true, [&](const GameObject& o) {
        const_cast<GameObject&>(o).scene_ = persistent.get();
        return true;
    });
}

// Copies the tree first and notes each original with its copy; then RemapAll runs once over the
// finished copy, since a component may refer to an object that is copied after it. The copy is
// attached, posed and finally woken, so its Awake sees the final pose.
GameObject* World::CloneTree(const GameObject& original, Transform* parent, bool worldPositionStays) {
    CloneContext context;
    // Builds the copy bottom-up without waking anything.
    std::function<std::unique_ptr<GameObject>(const GameObject&)> copyTree = [&](const GameObject& src) {
        auto transform = std::unique_ptr<Transform>(static_cast<Transform*>(src.transform_->Clone().release()));
        std::unique_ptr<GameObject> copy(new GameObject(src.name, std::move(transform)));
        copy->tag = src.tag;
        copy->activeSelf_ = src.activeSelf_;
        context.Map(&src, copy.get());
        context.Map(src.transform_, copy->transform_);
        // Starts at 1 because entry 0 is the transform, already cloned above and handed to the
        // constructor.
        for (size_t i = 1; i < src.components_.size(); ++i) {
            const Component& c = *src.components_[i];
            if (c.destroyed) continue;
            std::unique_ptr<Component> cc = c.Clone();
            cc->owner = copy.get();
            context.Map(&c, cc.get());
            copy->components_.push_back(std::move(cc));
        }
        for (const auto& child : src.transform_->children_) {
            if (child->destroyRequested) continue;
            std::unique_ptr<GameObject> childCopy = copyTree(*child);
            childCopy->transform_->parent_ = copy->transform_;
            copy->transform_->children_.push_back(std::move(childCopy));
        }
        return copy;
    };
    std::unique_ptr<GameObject> copy = copyTree(original);
    context.RemapAll();

    GameObject* root = copy.get();
    const Vector3 worldPos = original.transform_->position();
    const Quaternion worldRot = original.transform_->rotation();
    const Vector3 worldScale = original.transform_->lossyScale();

    const bool wakeable = root->activeSelf_;
    root->activeSelf_ = false;  // attach asleep, then wake the whole tree at once
    Adopt(std::move(copy), parent);
    // Adopt sets the scene and the template flag on the root only, so the descendants are brought
    // into line here. Clearing the flag is what lets a copy of a template wake.
    root->VisitTree(true, [&](const GameObject& o) {
        auto& m = const_cast<GameObject&>(o);
        m.scene_ = root->scene_;
        m.template_ = false;
        return true;
    });
    // Under a parent with worldPositionStays false, the copied local pose is kept and now counts
    // relative to the new parent.
    if (!parent || worldPositionStays) {
        root->transform_->SetPosition(worldPos);
        root->transform_->SetRotation(worldRot);
        if (parent) {
            const Vector3 ps = parent->lossyScale();
            // Divides the parent's scale out per axis: a world scale of 2 under a parent of 4
            // gives a local 0.5. An axis on which the parent is 0 gets 0 instead of a division by
            // zero.
            root->transform_->SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                             ps.z != 0 ? worldScale.z / ps.z : 0});
        } else {
            root->transform_->SetLocalScale(worldScale);
        }
    }
    root->SetActive(wakeable);
    return root;
}

// ---- routines ----

RoutineHandle World::StartRoutine(Behaviour& owner, Routine routine) {
    if (!routine.valid()) return {};
    auto entry = std::make_shared<RoutineEntry>();
    entry->top = routine.Release();
    entry->leaf = entry->top;
    entry->owner = &owner;
    entry->startFrame = clock.frameCount;
    if (!owner.owner->activeInHierarchy_ || owner.destroyed) {
        LogError("cannot start a routine on '{}': its object is inactive", owner.GetName());
        entry->top.destroy();
        entry->top = {};
        entry->done = true;
        return RoutineHandle(entry);
    }
    ++owner.routineCount;
    routines.push_back(entry);
    Resume(entry);
    return RoutineHandle(entry);
}

void World::Resume(const std::shared_ptr<RoutineEntry>& entry) {
    RoutineEntry* previous = runningRoutine;
    runningRoutine = entry.get();
    entry->running = true;
    entry->wait = RoutineEntry::Wait::Running;
    // Resumes the innermost coroutine, while `top` tells whether the whole routine has ended.
    entry->leaf.resume();
    entry->running = false;
    runningRoutine = previous;
    if (entry->top.done()) {
        // The exception is stored in the coroutine's promise, so it must be read before
        // FinishRoutine destroys the frame.
        if (auto error = entry->top.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                LogError("a routine on '{}' failed: {}", entry->owner->GetName(), e.what());
            } catch (...) {
                LogError("a routine on '{}' failed", entry->owner->GetName());
            }
        }
        FinishRoutine(*entry);
    } else if (entry->stopRequested) {
        FinishRoutine(*entry);
    }
}

void World::FinishRoutine(RoutineEntry& entry) {
    if (entry.done) return;
    // Set first, because destroying the frame runs the destructors of the routine's locals, and a
    // stop coming from there must find nothing left to do. The entry outlives the frame, so
    // handles and routines waiting on it can still read `done`.
    entry.done = true;
    entry.condition = nullptr;
    entry.other.reset();
    if (entry.top) {
        entry.top.destroy();
        entry.top = {};
    }
    if (entry.owner) --entry.owner->routineCount;
}

void World::StopRoutine(const RoutineHandle& handle) {
    if (!handle.entry || handle.entry->done) return;
    // A coroutine may be destroyed only while suspended. One that stops itself, directly or
    // through a call, is just marked, and Resume finishes it at its next suspension.
    if (handle.entry->running) {
        handle.entry->stopRequested = true;
    } else {
        FinishRoutine(*handle.entry);
    }
}

void World::StopRoutinesOf(Behaviour& owner) {
    if (owner.routineCount == 0) return;
    for (size_t i = 0; i < routines.size(); ++i) {
        std::shared_ptr<RoutineEntry> e = routines[i];
        if (e->owner != &owner || e->done) continue;
        if (e->running) {
            e->stopRequested = true;
        } else {
            FinishRoutine(*e);
        }
    }
}

void World::AddTimedCall(Behaviour& owner, std::function<void()> fn, float seconds) {
    // The start frame holds back even a call with 0 seconds until a later frame.
    timedCalls.push_back({RefBase(owner.Life()), std::move(fn), clock.time + seconds, clock.frameCount});
}

void World::CancelTimedCalls(Behaviour& owner) {
    // Only the owner is cleared. RunRoutines may be walking the list by index, and it drops
    // ownerless entries at its end.
    for (TimedCall& call : timedCalls)
        if (call.owner.object() == &owner) call.owner = RefBase();
}

// ---- scenes ----

void World::RequestSceneLoad(std::string name, std::shared_ptr<AsyncOperation::State> async) {
    // A plain load asked for in frame 10 can switch at the end of frame 10, an asynchronous one at
    // the end of frame 11 at the earliest.
    const int frame = clock.frameCount + (async ? 1 : 0);
    if (async) async->progress = 0.5f;
    pendingScenes.push_back({std::move(name), frame, std::move(async)});
}

// True means that the name is registered, not that the scene is already there: the switch may be
// waiting for files. When it does happen at once it frees the old scene's objects, so call this
// from outside their callbacks.
bool World::LoadSceneNow(std::string_view name) {
    if (!SceneRegistry().contains(name)) {
        LogError("scene '{}' is not registered", name);
        return false;
    }
    // A start in a scene whose files are still coming begins once they are here.
    if (!shipped_parts::ReadyFor(name)) RequestSceneLoad(std::string(name), nullptr);
    else SwitchScene(std::string(name));
    return true;
}

void World::SwitchScene(const std::string& name) {
    auto it = SceneRegistry().find(name);
    if (it == SceneRegistry().end()) {
        LogError("scene '{}' is not registered", name);
        return;
    }
    std::unique_ptr<Scene> old = std::move(active);
    active = std::make_unique<Scene>(name);
    active->building = true;
    // Leaving objects get their callbacks; anything they create lands in the new scene.
    for (GameObject* root : old->GetRootGameObjects()) DestroyTree(*root);
    // Templates get no OnDestroy, as they were never woken; ending their lives only turns the
    // handles to them null.
    for (auto& t : old->templates) {
        t->VisitTree(true, [](const GameObject& o) {
            for (auto& c : o.components()) const_cast<Component&>(*c).EndLife();
            const_cast<GameObject&>(o).EndLife();
            return true;
        });
    }
    old.reset();
    // A copy, so that a builder which registers its own name anew does not replace the function
    // that is running.
    SceneBuilder builder = it->second;
    try {
        builder(*active);
    } catch (const std::exception& e) {
        // A failed build is not rolled back: the scene goes on with what was made up to the
        // exception.
        LogError("building scene '{}' failed: {}", name, e.what());
    }
    active->building = false;
    active->loaded = true;
    // Waking may move roots out of the scene (kept across loads) or add new ones: wake the roots
    // the build made, by handle, so none is skipped.
    std::vector<Ref<GameObject>> built;
    built.reserve(active->roots.size());
    for (auto& root : active->roots) built.emplace_back(root.get());
    for (const Ref<GameObject>& root : built)
        if (root && root->activeSelf_ && !root->activeInHierarchy_) Activate(*root);
    Log("scene '{}' loaded", name);
    // Listeners hear of the scene after its Awake and OnEnable calls, but before the Starts, which
    // wait for RunStarts.
    sceneLoaded.Invoke(*active);
}

// ---- SceneManager ----

void SceneManager::RegisterScene(std::string_view name, SceneBuilder builder) { SceneRegistry()[std::string(name)] = std::move(builder); }
bool SceneManager::HasScene(std::string_view name) { return SceneRegistry().contains(name); }
std::vector<std::string> SceneManager::SceneNames() {
    std::vector<std::string> names;
    for (const auto& entry : SceneRegistry()) names.push_back(entry.first);
    return names;
}

void SceneManager::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        LogError("scene '{}' is not registered", name);
        return;
    }
    // Only files the request; the calling component runs on in the old scene until EndFrame
    // switches.
    World::current()->RequestSceneLoad(std::string(name), nullptr);
}

AsyncOperation SceneManager::LoadSceneAsync(std::string_view name) {
    auto state = std::make_shared<AsyncOperation::State>();
    if (!HasScene(name)) {
        LogError("scene '{}' is not registered", name);
        // Marked done at once, so code waiting on the operation does not wait for a load that will
        // not come.
        state->done = true;
        return AsyncOperation(state);
    }
    World::current()->RequestSceneLoad(std::string(name), state);
    return AsyncOperation(state);
}

Scene& SceneManager::GetActiveScene() { return World::current()->activeScene(); }
Event<Scene&>& SceneManager::SceneLoaded() { return World::current()->sceneLoaded; }

}  // namespace engine
