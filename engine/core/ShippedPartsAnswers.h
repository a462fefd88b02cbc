#pragma once
// The platform's own answers behind engine/core/ShippedParts.h (ShippedParts.cpp on the desktop,
// web/ShippedParts.cpp in the browser) and the one place that may stand in for them.
#include <string_view>

namespace engine::shipped_parts {

bool PlatformReadyFor(std::string_view scene);
bool PlatformAllHere();
void PlatformShowWaiting(bool waiting);

}  // namespace engine::shipped_parts
