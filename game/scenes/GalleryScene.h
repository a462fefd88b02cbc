#pragma once
// Scene content of "Gallery", the saved pictures.
namespace game::scenes {

void BuildGallery();

}  // namespace game::scenes
