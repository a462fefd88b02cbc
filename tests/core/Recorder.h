#pragma once
// A component that writes every lifecycle call it gets to a shared journal, as "name:Event".
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine::testing {

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& who, const char* what) { lines.push_back(who + ":" + what); }
    void Clear() { lines.clear(); }
};

class Recorder : public Behaviour {
public:
    ENGINE_CLONEABLE(Recorder)
    Journal* journal = nullptr;
    std::string label;
    std::function<void()> onUpdate;
    std::function<void()> onStart;
    std::function<void()> onAwake;

    void Awake() override {
        journal->Add(label, "Awake");
        if (onAwake) onAwake();
    }
    void OnEnable() override { journal->Add(label, "OnEnable"); }
    void Start() override {
        journal->Add(label, "Start");
        if (onStart) onStart();
    }
    void Update() override {
        journal->Add(label, "Update");
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { journal->Add(label, "OnDisable"); }
    void OnDestroy() override { journal->Add(label, "OnDestroy"); }
};

// Makes an object carrying a recorder; `active` false creates it inactive.
inline Recorder* AddRecorded(Journal& journal, const std::string& label, Transform* parent = nullptr, bool active = true) {
    // Fields are set while the object sleeps, so Awake sees them.
    GameObject* go = GameObject::Create(label, parent);
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->journal = &journal;
    r->label = label;
    go->SetActive(active);
    return r;
}

}  // namespace engine::testing
