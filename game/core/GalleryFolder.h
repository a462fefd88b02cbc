#pragma once
// Where saved designs live: PNG files named by the local time of saving.
#include "engine/io/Files.h"

#include <string>

namespace game {

// The persistent data folder followed by "/nivettaGallery/".
inline std::string GalleryFolderPath() { return engine::Folders::persistentDataPath() + "/nivettaGallery/"; }

}  // namespace game
