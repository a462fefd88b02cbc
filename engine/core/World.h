#pragma once
// The running world: scenes, the clock, the random source and the queues the frame loop works
// through (components waiting for Start, the update list, routines, timed calls, destruction).
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

#include <chrono>
#include <functional>
#include <typeindex>
#include <typeinfo>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Object;
class Transform;

struct Clock {
    bool fixedStep = true;
    double fixedFrameSeconds = 1.0 / 60.0;  // frame length of a fixed-step world
    double time = 0;
    float deltaTime = 0;
    int frameCount = 0;
    float fixedDeltaTime = 0.02f;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

struct RoutineEntry {
    enum class Wait { Running, Frames, Seconds, Until, While, Routine };
    Routine::Handle top;
    std::coroutine_handle<> leaf;
    Behaviour* owner = nullptr;
    Wait wait = Wait::Running;
    int startFrame = 0;
    int dueFrame = 0;
    double dueTime = 0;
    std::function<bool()> condition;
    std::shared_ptr<RoutineEntry> other;
    bool done = false;
    bool stopRequested = false;
    bool running = false;
};

// A per-world subsystem (tweens, physics, UI events): created on first use, destroyed with the
// world after its scenes.
class WorldService {
public:
    virtual ~WorldService() = default;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current() { return currentWorld; }

    Clock clock;
    RandomSource random;

    // Services are looked up every frame (and by every input query): a slot per service type
    // answers without hashing once the service exists.
    template <typename T> T& Service() {
        if (T* known = Known<T>()) return *known;
        auto& slot = services[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<T>();
        Remember(ServiceSlot<T>(), typeid(T), slot.get());
        return static_cast<T&>(*slot);
    }
    template <typename T> T* FindService() {
        if (T* known = Known<T>()) return known;
        auto it = services.find(std::type_index(typeid(T)));
        return it == services.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Logical screen size in pixels (the reference 1080 × 1920 unless a window says otherwise).
    int screenWidth = 1080;
    int screenHeight = 1920;

    // Frame phases, called by the player loop in its order.
    void BeginFrame(double realDeltaSeconds);
    void RunStarts();
    void RunUpdates();
    void RunRoutines();
    void RunLateUpdates();
    void EndFrame();  // delayed destructions, end-of-frame destruction, pending scene switch

    // Application events to every active, enabled component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    Scene& activeScene() { return *active; }
    Scene& persistentScene() { return *persistent; }
    // Visits every root of the loaded scenes (persistent first), e.g. for rendering and finding.
    void ForEachRoot(const std::function<void(GameObject&)>& visit);
    size_t routineCount() const { return routines.size(); }
    // Loads a registered scene at once (used at start-up and by tests).
    bool LoadSceneNow(std::string_view name);

    // Internal bookkeeping used by GameObject, Component and Behaviour.
    void Adopt(std::unique_ptr<GameObject> object, Transform* parent);
    void AdoptTemplate(std::unique_ptr<GameObject> object, bool persistentStore);
    void OnComponentAdded(Component& component);
    void Activate(GameObject& root);
    void Deactivate(GameObject& root);
    void SetBehaviourEnabled(Behaviour& behaviour, bool value);
    void RequestDestroy(Object& target, float delaySeconds);
    void MakePersistent(GameObject& root);
    GameObject* CloneTree(const GameObject& original, Transform* parent, bool worldPositionStays);

    RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutinesOf(Behaviour& owner);
    void AddTimedCall(Behaviour& owner, std::function<void()> fn, float seconds);
    void CancelTimedCalls(Behaviour& owner);
    static RoutineEntry* RunningRoutine();

    // Scene switching.
    void RequestSceneLoad(std::string name, std::shared_ptr<AsyncOperation::State> async);
    // Sent after each load with the new scene.
    Event<Scene&> sceneLoaded;

    // The update list holds enabled, started behaviours; null slots are compacted after a pass.
    std::vector<Behaviour*> updateList;

private:
    struct PendingDestroy {
        RefBase target;
        double dueTime;
    };
    struct TimedCall {
        RefBase owner;
        std::function<void()> fn;
        double dueTime;
        int startFrame;
    };
    struct PendingScene {
        std::string name;
        int switchFrame;
        std::shared_ptr<AsyncOperation::State> async;
    };

    void Awaken(GameObject& object);
    void CallEnable(Component& component);
    void CallDisable(Component& component);
    void DestroyNow(Object& target);
    void DestroyTree(GameObject& object);
    void RemoveFromOwner(GameObject& object);
    void Resume(const std::shared_ptr<RoutineEntry>& entry);
    void FinishRoutine(RoutineEntry& entry);
    void SwitchScene(const std::string& name);
    void CompactUpdateList();
    static bool NoFrameWork(const Component& c);
    template <typename F> void Broadcast(const char* what, F&& call);

    std::unordered_map<std::type_index, std::unique_ptr<WorldService>> services;
    // The services by slot; the type is kept beside each, so a slot numbered twice (a copy of the
    // counter in another module) never answers for the wrong type. Emptied before the services go.
    struct KnownService {
        const std::type_info* type = nullptr;
        WorldService* service = nullptr;
    };
    std::vector<KnownService> knownServices;
    static size_t NextServiceSlot() {
        static size_t next = 0;
        return next++;
    }
    template <typename T> static size_t ServiceSlot() {
        static const size_t slot = NextServiceSlot();
        return slot;
    }
    template <typename T> T* Known() {
        const size_t slot = ServiceSlot<T>();
        if (slot >= knownServices.size() || knownServices[slot].type != &typeid(T)) return nullptr;
        return static_cast<T*>(knownServices[slot].service);
    }
    void Remember(size_t slot, const std::type_info& type, WorldService* service) {
        if (slot >= knownServices.size()) knownServices.resize(slot + 1);
        knownServices[slot] = {&type, service};
    }
    static inline World* currentWorld = nullptr;
    World* previousWorld = nullptr;

    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> active;
    std::vector<RefBase> startQueue;
    bool updatePassRunning = false;
    bool updateListHasHoles = false;
    std::vector<std::shared_ptr<RoutineEntry>> routines;
    std::vector<TimedCall> timedCalls;
    std::vector<RefBase> destroyQueue;
    std::vector<PendingDestroy> delayedDestroys;
    std::vector<PendingScene> pendingScenes;
    bool waitingForFiles = false;  // a due switch is held for files still arriving
};

}  // namespace engine
