/*
 * Looks a package up by exact name in the settings' list; an empty list answers false.
 */
#include "engine/platform/Packages.h"

#include <algorithm>

namespace engine {

bool IsPackageInstalled(const Settings& settings, std::string_view packageName) {
    return std::find(settings.installedApps.begin(), settings.installedApps.end(), packageName) != settings.installedApps.end();
}

}  // namespace engine
