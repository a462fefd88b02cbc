/*
 * Answers no for whatever package name it is asked about.
 */
#include "engine/platform/Packages.h"

namespace engine {

bool IsPackageInstalled(std::string_view) { return false; }

}  // namespace engine
