#include "engine/app/Monkey.h"

#include "engine/app/Application.h"
#include "engine/app/Demo.h"
#include "engine/app/SceneQuery.h"
#include "engine/app/Window.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <iterator>

namespace engine {
namespace {

constexpr double FRAME_SECONDS = 1.0 / 60;
// Out of 100: how often each action is drawn; the rest of the time the monkey just watches.
constexpr int TAP_PERCENT = 55, DRAG_PERCENT = 15, LONG_PRESS_PERCENT = 10, BACK_PERCENT = 6, RESIZE_PERCENT = 2;
// How often an action aims at something interactable rather than at a random point.
constexpr double AIMED_SHARE = 0.8;
// Actions in one scene after which its ways out are favoured, and how strongly.
constexpr int SCENE_ACTION_BUDGET = 15;
constexpr double WAY_OUT_SHARE = 0.6;
// Frames within which a scene change is put down to the way out taken before it (a load takes
// about 1.2 s).
constexpr int DOOR_FRAMES = 150;
// How often a named gate (the terms' accept button) is taken when it is on screen.
constexpr double GATE_SHARE = 0.6;
// Screen sizes a resize picks from: small phones, a landscape window, a square and a tall strip.
// Software drawing costs by the pixel, so none is larger than a 720p phone.
constexpr std::array<std::array<int, 2>, 6> SIZES{{{540, 960}, {720, 1280}, {480, 800}, {960, 540}, {700, 700}, {400, 1200}}};
// The engine's error lines about what the machine lacks, not about the game.
constexpr std::array<std::string_view, 1> ENGINE_TOLERATED{"no off-screen graphics"};

constexpr size_t MAX_ERRORS_KEPT = 50;

std::vector<std::string>& Gates() {
    static std::vector<std::string> gates;
    return gates;
}

std::vector<std::string>& WaysOut() {
    static std::vector<std::string> names;
    return names;
}

std::vector<Monkey::Mode>& Modes() {
    static std::vector<Monkey::Mode> modes;
    return modes;
}

// A trailing '*' matches a name prefix, as in scripts.
bool NameMatches(const std::string& name, std::string_view pattern) {
    if (!pattern.empty() && pattern.back() == '*') return name.starts_with(pattern.substr(0, pattern.size() - 1));
    return name == pattern;
}

std::vector<std::string>& Tolerated() {
    static std::vector<std::string> fragments;
    return fragments;
}

bool IsDescendantOrSelf(const GameObject* object, const GameObject& ancestor) {
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == &ancestor) return true;
    return false;
}

bool OnScreen(Vector2 p) {
    return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(Screen::width()) && p.y < static_cast<float>(Screen::height());
}

// Does a finger at `at` reach `object` through the UI (nothing covers it)?
bool UiReaches(const GameObject& object, Vector2 at) {
    const Graphic* hit = EventSystem::current().Raycast(at);
    return hit && IsDescendantOrSelf(hit->gameObject(), object);
}

bool CatchesPointer(const Component& c) {
    if (auto* s = dynamic_cast<const Selectable*>(&c)) return s->IsInteractable();
    return (dynamic_cast<const PointerDownHandler*>(&c) || dynamic_cast<const PointerClickHandler*>(&c) ||
            dynamic_cast<const DragHandler*>(&c)) &&
           c.isActiveAndEnabled();
}

}  // namespace

void Monkey::SetGates(std::vector<std::string> names) { Gates() = std::move(names); }
void Monkey::SetWaysOut(std::vector<std::string> names) { WaysOut() = std::move(names); }
void Monkey::SetToleratedErrors(std::vector<std::string> fragments) { Tolerated() = std::move(fragments); }
void Monkey::SetModes(std::vector<Mode> modes) { Modes() = std::move(modes); }

Monkey::Monkey(Application& application, uint64_t seed)
    : app(application), random(seed), firstScene(SceneManager::GetActiveScene().name) {}

bool Monkey::IsToleratedError(std::string_view line) {
    const auto in = [&](std::string_view fragment) { return line.find(fragment) != std::string_view::npos; };
    return std::any_of(ENGINE_TOLERATED.begin(), ENGINE_TOLERATED.end(), in) ||
           std::any_of(Tolerated().begin(), Tolerated().end(), [&](const std::string& f) { return in(f); });
}

std::vector<Monkey::Target> Monkey::Targets() const {
    std::vector<Target> out;
    Physics2D& physics = World::current()->Service<Physics2D>();
    const std::function<void(GameObject&)> visit = [&](GameObject& object) {
        if (!object.activeInHierarchy()) return;
        bool ui = false;
        for (const auto& c : object.components()) ui = ui || CatchesPointer(*c);
        if (ui) {
            if (auto at = ScreenPointOf(object); at && OnScreen(*at) && UiReaches(object, *at)) out.push_back({*at, object.name});
        } else if (const auto* collider = object.GetComponent<Collider2D>(); collider && collider->isActiveAndEnabled() && !collider->isTrigger) {
            // A collider counts when it is the front-most one at its centre and no UI lies over it.
            if (auto at = ScreenPointOf(object); at && OnScreen(*at) && !EventSystem::current().Raycast(*at) &&
                                                  Physics2D::OverlapPoint(physics.ScreenToWorld(*at)) == collider)
                out.push_back({*at, object.name});
        }
        Transform* t = object.transform();
        for (int i = 0; i < t->childCount(); ++i) visit(*t->GetChild(i)->gameObject());
    };
    World::current()->ForEachRoot(visit);
    return out;
}

Vector2 Monkey::RandomPoint() {
    std::uniform_real_distribution<float> x(0, static_cast<float>(Screen::width()));
    std::uniform_real_distribution<float> y(0, static_cast<float>(Screen::height()));
    return {x(random), y(random)};
}

// Things tried less often are likelier: new doors get opened before old ones again. The buttons
// of one way out (the nine character doors) share a count and a share, as if they were one.
const Monkey::Target& Monkey::Choose(const std::vector<Target>& targets) {
    const std::string scene = SceneManager::GetActiveScene().name + "/";
    std::vector<std::string> keys;
    std::map<std::string, int> groupSize;
    for (const Target& t : targets) {
        const auto way = std::find_if(WaysOut().begin(), WaysOut().end(), [&](const std::string& w) { return NameMatches(t.name, w); });
        keys.push_back(scene + (way == WaysOut().end() ? t.name : "way:" + *way));
        ++groupSize[keys.back()];
    }
    std::vector<double> weights;
    for (const std::string& key : keys) {
        double weight = 1.0 / (1 + aimedCounts[key]) / groupSize[key];
        // A door seen to lead somewhere is likelier the less often that scene was entered.
        if (auto door = doors.find(key); door != doors.end()) weight /= 1 + sceneEntries[door->second];
        weights.push_back(weight);
    }
    const size_t chosen = std::discrete_distribution<size_t>(weights.begin(), weights.end())(random);
    ++aimedCounts[keys[chosen]];
    if (keys[chosen].find("/way:") != std::string::npos) {
        pendingDoor = keys[chosen];
        pendingDoorFrames = 0;
    }
    return targets[chosen];
}

bool Monkey::IsWayOut(const Target& target) {
    return std::any_of(WaysOut().begin(), WaysOut().end(), [&](const std::string& w) { return NameMatches(target.name, w); });
}

Vector2 Monkey::PickPoint() {
    aim = "a random point";
    if (!std::bernoulli_distribution(AIMED_SHARE)(random)) return RandomPoint();
    auto targets = Targets();
    if (targets.empty()) return RandomPoint();
    // A scene played for a while is left (or a panel closed) by one of its ways out.
    if (actionsInScene > SCENE_ACTION_BUDGET && std::bernoulli_distribution(WAY_OUT_SHARE)(random)) {
        std::vector<Target> ways;
        std::copy_if(targets.begin(), targets.end(), std::back_inserter(ways), IsWayOut);
        if (!ways.empty()) targets = std::move(ways);
    }
    const Target& chosen = Choose(targets);
    aim = chosen.name;
    return chosen.at;
}

void Monkey::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // The player quit (the quit pop-up's tick): the game is opened again at its first scene.
        if (Application::quitRequested()) {
            Application::CancelQuit();
            ++actionCounts["restart"];
            app.world().LoadSceneNow(firstScene);
        }
        // A window on a desktop keeps answering its platform while the monkey plays in it.
        if (Window* window = app.window(); window && !window->headless()) {
            WindowEvents events;
            events.quit = [] { Application::Quit(); };
            window->PumpEvents(events);
        }
        app.loop().Frame(FRAME_SECONDS);
        ++frames;
        Watch();
    }
}

void Monkey::Pointer(int kind, Vector2 at) {
    const InputEvent::Kind kinds[] = {InputEvent::Kind::PointerDown, InputEvent::Kind::PointerMove, InputEvent::Kind::PointerUp};
    Input::Push({kinds[kind], 0, at, KeyCode::None});
    Frames(1);
}

void Monkey::Tap() {
    const Vector2 at = PickPoint();
    Pointer(0, at);
    Pointer(2, at);
    Note("tap");
}

void Monkey::LongPress() {
    const Vector2 at = PickPoint();
    Pointer(0, at);
    Frames(std::uniform_int_distribution<int>(30, 60)(random));  // half a second to a second
    Pointer(2, at);
    Note("long press");
}

void Monkey::Drag() {
    const Vector2 from = PickPoint();
    const Vector2 to = std::bernoulli_distribution(0.5)(random) ? RandomPoint()
                                                                 : from + Vector2{std::uniform_real_distribution<float>(-300, 300)(random),
                                                                                  std::uniform_real_distribution<float>(-300, 300)(random)};
    const int steps = std::uniform_int_distribution<int>(3, 30)(random);
    Pointer(0, from);
    for (int i = 1; i <= steps; ++i) Pointer(1, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Pointer(2, to);
    Note("drag");
}

void Monkey::Back() {
    Input::Push({InputEvent::Kind::KeyDown, 0, {}, KeyCode::Escape});
    Frames(1);
    Input::Push({InputEvent::Kind::KeyUp, 0, {}, KeyCode::Escape});
    Frames(1);
    Note("back");
}

void Monkey::Resize() {
    Window* window = app.window();
    if (!window) return;
    const auto& size = SIZES[std::uniform_int_distribution<size_t>(0, SIZES.size() - 1)(random)];
    int width = size[0], height = size[1];
    // A window shows the game letterboxed at 9:16; off-screen the screen is the picture itself, so
    // it takes the letterbox's size.
    if (window->headless()) {
        width = std::min(width, height * 9 / 16);
        height = width * 16 / 9;
    }
    window->Resize(width, height);
    aim = fmt::format("to {}x{}", width, height);
    Frames(1);
    Note("resize");
}

// A gate on screen (the terms' accept button) is taken most of the time, so play gets past it.
void Monkey::AcceptTermsWhenShown() {
    for (const std::string& name : Gates()) {
        GameObject* gate = FindForScript(name);
        if (!gate) continue;
        auto at = ScreenPointOf(*gate);
        if (!at || !OnScreen(*at) || !UiReaches(*gate, *at)) continue;
        if (!std::bernoulli_distribution(GATE_SHARE)(random)) return;
        aim = gate->name;
        Pointer(0, *at);
        Pointer(2, *at);
        Note("tap");
        return;
    }
}

void Monkey::Note(const char* action) {
    ++actionCounts[action];
    ++actionsInScene;
    // The log shows what led up to an error.
    Log("monkey: {} {}", action, aim);
    aim.clear();
}

void Monkey::Watch() {
    const std::string& scene = SceneManager::GetActiveScene().name;
    if (scene != currentScene) {
        // The last way out taken shortly before is where this scene's door is.
        if (!pendingDoor.empty()) doors[pendingDoor] = scene;
        pendingDoor.clear();
        currentScene = scene;
        actionsInScene = 0;
        ++sceneEntries[scene];
        scenes.insert(scene);
    }
    for (const Mode& mode : Modes())
        if (mode.scene == scene && !scenes.contains(mode.name) && mode.shown && mode.shown()) scenes.insert(mode.name);
    if (!pendingDoor.empty() && ++pendingDoorFrames > DOOR_FRAMES) pendingDoor.clear();
    const auto& lines = log.Lines();
    for (; logRead < lines.size(); ++logRead) {
        const LoggedLine& line = lines[logRead];
        if (line.level != LogLevel::Error || IsToleratedError(line.text)) continue;
        ++errors;
        if (errorLines.size() < MAX_ERRORS_KEPT) errorLines.push_back(line.text);
    }
    // The capture need not grow for half an hour.
    if (lines.size() > 4096) {
        log.Clear();
        logRead = 0;
    }
}

void Monkey::Run(double seconds, int maxActions) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    Frames(1);
    while (std::chrono::steady_clock::now() < end && (maxActions < 0 || actionCount() < maxActions)) {
        AcceptTermsWhenShown();
        const int roll = std::uniform_int_distribution<int>(0, 99)(random);
        if (roll < TAP_PERCENT) Tap();
        else if (roll < TAP_PERCENT + DRAG_PERCENT) Drag();
        else if (roll < TAP_PERCENT + DRAG_PERCENT + LONG_PRESS_PERCENT) LongPress();
        else if (roll < TAP_PERCENT + DRAG_PERCENT + LONG_PRESS_PERCENT + BACK_PERCENT) Back();
        else if (roll < TAP_PERCENT + DRAG_PERCENT + LONG_PRESS_PERCENT + BACK_PERCENT + RESIZE_PERCENT) Resize();
        // Between actions the game gets a moment, now and then a long one: animations finish, scenes load.
        Frames(std::bernoulli_distribution(0.1)(random) ? 60 : std::uniform_int_distribution<int>(1, 12)(random));
    }
}

std::vector<std::string> Monkey::scenesMissed() const {
    std::vector<std::string> missed;
    for (const std::string& name : SceneManager::SceneNames())
        if (!scenes.contains(name) && name != Demo::SCENE) missed.push_back(name);
    for (const Mode& mode : Modes())
        if (!scenes.contains(mode.name)) missed.push_back(mode.name);
    return missed;
}

int Monkey::actionCount() const {
    int total = 0;
    for (const auto& [name, count] : actionCounts) total += count;
    return total;
}

std::string Monkey::Report() const {
    std::string out = fmt::format("monkey: {} actions over {} frames (", actionCount(), frames);
    bool first = true;
    for (const auto& [name, count] : actionCounts) {
        out += fmt::format("{}{} {}", first ? "" : ", ", count, name);
        first = false;
    }
    out += ")\nmonkey: scenes visited:";
    for (const std::string& s : scenes) out += " " + s;
    const auto missed = scenesMissed();
    if (!missed.empty()) {
        out += "\nmonkey: scenes not reached:";
        for (const std::string& s : missed) out += " " + s;
    }
    out += fmt::format("\nmonkey: {} error(s) about the game's state\n", errors);
    for (const std::string& e : errorLines) out += "monkey: error: " + e + "\n";
    return out;
}

}  // namespace engine
