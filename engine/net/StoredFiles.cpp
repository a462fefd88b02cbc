/*
 * Files stay on disk here, so holding one just runs its callback at once.
 */
#include "engine/net/StoredFiles.h"

namespace engine {

void KeepOnlyInStore(const std::string&, const std::string&) {}

void HoldStoredFile(const std::string&, std::function<void()> ready) {
    if (ready) ready();
}

void ReleaseStoredFile(const std::string&) {}

}  // namespace engine
