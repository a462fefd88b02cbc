#pragma once
// Lasting storage behind the data folder. On the desktop a finished write is already durable
// (fsync); in the browser the data folder lives in memory and is copied to IndexedDB
// (engine/io/web), after each finished write and when the page is hidden.
namespace engine {

// Starts copying what was written to lasting storage; returns at once.
void PersistStorage();

}  // namespace engine
