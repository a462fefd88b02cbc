#pragma once
// Which other apps are installed, and this app's own package name.
#include "engine/platform/Settings.h"

#include <string>
#include <string_view>

namespace engine {

// The desktop has no app packages: those the settings list count as installed.
bool IsPackageInstalled(const Settings& settings, std::string_view packageName);
inline const std::string& CurrentPackageName(const Settings& settings) { return settings.packageName; }

}  // namespace engine
