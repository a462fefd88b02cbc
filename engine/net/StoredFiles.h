#pragma once
// Files of the data folder whose bytes may live only in lasting storage. In the browser the data
// folder is in the page's memory and copied to IndexedDB (engine/io/web/storage.js); a picture
// gallery would hold every saved picture there for the whole session. Its files can leave memory
// once IndexedDB has confirmed their copy, and are read back for a while when wanted.
// The desktop keeps every file where it is.
#include <functional>
#include <string>

namespace engine {

// Files in `folder` whose names end with `ending` may keep their bytes only in lasting storage
// once it has confirmed their copy; such a file's size reads 0 while it is away.
void KeepOnlyInStore(const std::string& folder, const std::string& ending);

// Runs `ready` on the main thread (MainThreadQueue::Default) once the file at `path` can be read
// with the ordinary file calls; it stays so until the matching ReleaseStoredFile. A file that
// cannot be brought back reads as it is, with a logged error. The desktop runs `ready` at once.
void HoldStoredFile(const std::string& path, std::function<void()> ready);
void ReleaseStoredFile(const std::string& path);

}  // namespace engine
