// What the page (and the browser tests) may ask of the running game, by C name.
#include "engine/app/SceneQuery.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"

#include <emscripten.h>

#include <string>

extern "C" {

// Where the object named `name` (a name or slash path, as in scripts) is on the screen, as
// fractions of the screen's width and height from the top-left; false when it is not shown.
EMSCRIPTEN_KEEPALIVE int nivetta_point_of(const char* name, float* x, float* y) {
    if (!engine::World::current()) return 0;
    const engine::GameObject* object = engine::FindForScript(name);
    if (!object) return 0;
    const auto at = engine::ScreenPointOf(*object);
    if (!at) return 0;
    *x = at->x / static_cast<float>(engine::Screen::width());
    *y = 1.0f - at->y / static_cast<float>(engine::Screen::height());
    return 1;
}

// The name of the first loaded scene ("" before one is).
EMSCRIPTEN_KEEPALIVE const char* nivetta_scene() {
    static std::string name;
    name = engine::World::current() ? engine::SceneManager::GetActiveScene().name : std::string();
    return name.c_str();
}

// The saved record as JSON, as scripts' dump-save writes it ("" when nothing is saved yet).
EMSCRIPTEN_KEEPALIVE const char* nivetta_saved_record() {
    static std::string record;
    record = engine::ScriptRunner::SavedRecord().value_or("");
    return record.c_str();
}

}  // extern "C"
