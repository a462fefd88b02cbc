#include "engine/core/ShippedParts.h"

#include "engine/core/ShippedPartsAnswers.h"

namespace engine::shipped_parts {

// The desktop build ships every file in its share folder: all is here from the start.
bool PlatformReadyFor(std::string_view) { return true; }
bool PlatformAllHere() { return true; }
void PlatformShowWaiting(bool) {}

}  // namespace engine::shipped_parts
