#include "engine/io/Storage.h"

#include <emscripten.h>

namespace engine {

// engine/io/web/storage.js mounted the data folder and keeps one copy running at a time.
EM_JS(void, nivetta_persist_storage, (), { if (Module.nivettaPersist) Module.nivettaPersist(); });

EM_JS(int, nivetta_take_storage_news, (), {
    var news = Module.nivettaStorageNews || 0;
    Module.nivettaStorageNews = 0;
    return news;
});

void PersistStorage() { nivetta_persist_storage(); }

StorageNews TakeStorageNews() {
    switch (nivetta_take_storage_news()) {
    case 1: return StorageNews::Kept;
    case 2: return StorageNews::Failed;
    default: return StorageNews::None;
    }
}

}  // namespace engine
