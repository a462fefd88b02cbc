#include "engine/io/Storage.h"

#include <emscripten.h>

namespace engine {

// engine/io/web/storage.js mounted the data folder and keeps one copy running at a time.
EM_JS(void, nivetta_persist_storage, (), { if (Module.nivettaPersist) Module.nivettaPersist(); });

void PersistStorage() { nivetta_persist_storage(); }

}  // namespace engine
