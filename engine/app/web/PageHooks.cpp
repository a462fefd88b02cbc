// What the page (and the browser tests) may ask of the running game, by C name.
#include "engine/app/SceneQuery.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/io/Json.h"
#include "engine/net/BackgroundWorker.h"
#include "engine/net/WebRequest.h"

#include <emscripten.h>
#include <emscripten/heap.h>
#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Requests the page started, by number; delivered at the frame's queue like the game's own.
std::vector<std::shared_ptr<engine::WebRequest>>& PageRequests() {
    static std::vector<std::shared_ptr<engine::WebRequest>> requests;
    return requests;
}

std::vector<double>& SliceTimes() {
    static std::vector<double> times;
    return times;
}

}  // namespace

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

// Starts a GET of `url` as text (kind 0), bytes (1), a picture (2) or a bundle (3) through the
// engine's web client; returns its number for nivetta_web_result.
EMSCRIPTEN_KEEPALIVE int nivetta_web_get(const char* url, int kind) {
    static engine::WebClient client;
    switch (kind) {
    case 1: PageRequests().push_back(client.GetBytes(url)); break;
    case 2: PageRequests().push_back(client.GetTexture(url)); break;
    case 3: PageRequests().push_back(client.GetBundle(url)); break;
    default: PageRequests().push_back(client.GetText(url)); break;
    }
    return static_cast<int>(PageRequests().size()) - 1;
}

// The request's state as JSON: done, result, status, bytes, error ("" for an unknown number).
EMSCRIPTEN_KEEPALIVE const char* nivetta_web_result(int number) {
    static std::string text;
    if (number < 0 || number >= static_cast<int>(PageRequests().size())) return "";
    const engine::WebRequest& r = *PageRequests()[static_cast<std::size_t>(number)];
    text = engine::Json{{"done", r.isDone()}, {"result", std::string(engine::ToString(r.result()))}, {"status", r.responseCode()},
                        {"bytes", r.data().size()}, {"error", r.error()}}.dump();
    return text.c_str();
}

// Queues `count` background jobs of `milliseconds` each on the engine's worker and notes when
// each ran (ms, the page's clock); nivetta_slices_seen lists those times as JSON.
EMSCRIPTEN_KEEPALIVE void nivetta_slices_probe(int count, double milliseconds) {
    SliceTimes().clear();
    for (int i = 0; i < count; ++i)
        engine::BackgroundWorker::Default().Run(
            [milliseconds] {
                const double start = emscripten_get_now();
                SliceTimes().push_back(start);
                while (emscripten_get_now() - start < milliseconds) {
                }
            },
            nullptr);
}

EMSCRIPTEN_KEEPALIVE const char* nivetta_slices_seen() {
    static std::string text;
    text = engine::Json(SliceTimes()).dump();
    return text.c_str();
}

// The program's memory as JSON: the heap's bytes in use by malloc and the WebAssembly memory's size
// (the memory benchmark reads them).
EMSCRIPTEN_KEEPALIVE const char* nivetta_memory() {
    static std::string text;
    const struct mallinfo info = mallinfo();
    text = engine::Json{{"heapUsed", static_cast<std::size_t>(info.uordblks)},
                        {"memoryBytes", emscripten_get_heap_size()}}.dump();
    return text.c_str();
}

}  // extern "C"
