// The browser form: engine/io/web/storage.js moves the files in and out of the page's memory.
#include "engine/net/StoredFiles.h"

#include "engine/net/MainThreadQueue.h"

#include <emscripten.h>

#include <map>
#include <utility>

namespace engine {
namespace {

EM_JS(void, nivetta_keep_only_in_store, (const char* folder, const char* ending), {
    if (Module.nivettaKeepOnlyInStore) Module.nivettaKeepOnlyInStore(UTF8ToString(folder), UTF8ToString(ending));
});

// Calls back nivetta_stored_file_ready(id), at once or when IndexedDB has answered.
EM_JS(void, nivetta_hold_stored_file, (int id, const char* path), {
    var done = function() { Module._nivetta_stored_file_ready(id); };
    if (Module.nivettaHoldStored)
        Module.nivettaHoldStored(UTF8ToString(path), done);
    else
        done();
});

EM_JS(void, nivetta_release_stored_file, (const char* path), {
    if (Module.nivettaReleaseStored) Module.nivettaReleaseStored(UTF8ToString(path));
});

std::map<int, std::function<void()>>& WaitingHolds() {
    static std::map<int, std::function<void()>> holds;
    return holds;
}

}  // namespace

void KeepOnlyInStore(const std::string& folder, const std::string& ending) {
    nivetta_keep_only_in_store(folder.c_str(), ending.c_str());
}

void HoldStoredFile(const std::string& path, std::function<void()> ready) {
    static int lastId = 0;
    const int id = ++lastId;
    WaitingHolds()[id] = std::move(ready);
    nivetta_hold_stored_file(id, path.c_str());
}

void ReleaseStoredFile(const std::string& path) { nivetta_release_stored_file(path.c_str()); }

}  // namespace engine

// Posted to the frame's queue also when the answer came at once, so the caller is never re-entered.
extern "C" EMSCRIPTEN_KEEPALIVE void nivetta_stored_file_ready(int id) {
    auto it = engine::WaitingHolds().find(id);
    if (it == engine::WaitingHolds().end()) return;
    std::function<void()> ready = std::move(it->second);
    engine::WaitingHolds().erase(it);
    engine::MainThreadQueue::Default().Post([ready = std::move(ready)] {
        if (ready) ready();
    });
}
