#pragma once
// Lasting storage behind the data folder. On the desktop a finished write is already durable
// (fsync); in the browser the data folder lives in memory and is copied to IndexedDB
// (engine/io/web), after each finished write and when the page is hidden.
namespace engine {

// Starts copying what was written to lasting storage; returns at once.
void PersistStorage();

// What lasting storage has reported since the last call: nothing new, a copy kept, or a copy that
// failed (no store at all, a full one, or one silent past its time). The desktop has nothing to report.
enum class StorageNews { None, Kept, Failed };
StorageNews TakeStorageNews();

}  // namespace engine
