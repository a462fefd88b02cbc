/*
 * Persisting does nothing here, and there is never any news.
 */
#include "engine/io/Storage.h"

namespace engine {

void PersistStorage() {}
StorageNews TakeStorageNews() { return StorageNews::None; }

}  // namespace engine
