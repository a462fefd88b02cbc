#pragma once
// Scenes: named builders registered in code; loading one replaces every non-persistent object.
#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string sceneName);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string name;
    bool isLoaded() const { return loaded; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<std::unique_ptr<GameObject>> templates;
    bool loaded = false;
    bool building = false;  // objects created now wake when the build ends
};

// Reports on a scene load started with LoadSceneAsync.
class AsyncOperation {
public:
    struct State {
        bool done = false;
        float progress = 0;
    };
    AsyncOperation() : state(std::make_shared<State>()) {}
    explicit AsyncOperation(std::shared_ptr<State> s) : state(std::move(s)) {}
    bool isDone() const { return state->done; }
    float progress() const { return state->progress; }

private:
    std::shared_ptr<State> state;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    // Builders are registered once at start-up; the name is what LoadScene takes.
    static void RegisterScene(std::string_view name, SceneBuilder builder);
    static bool HasScene(std::string_view name);
    // Every registered scene name, sorted.
    static std::vector<std::string> SceneNames();
    // Switches at the end of this frame.
    static void LoadScene(std::string_view name);
    // Switches at the end of the next frame; isDone turns true once the new scene is built.
    static AsyncOperation LoadSceneAsync(std::string_view name);
    static Scene& GetActiveScene();
    // Sent after each load with the new scene (of the current world).
    static Event<Scene&>& SceneLoaded();
};

}  // namespace engine
