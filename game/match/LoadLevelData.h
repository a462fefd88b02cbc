#pragma once
// Draws a whole match design on a picture of a hand: each nail's colour and its decorations, once,
// when it starts. Own-file mode draws `leveldata`; list mode the level chosen for the match scene.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/match/MatchDesign.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace game {

class LoadLevelData : public engine::Behaviour {
public:
    LoadLevelData();
    LoadLevelData(const LoadLevelData& other) = default;
    ENGINE_CLONEABLE(LoadLevelData)

    int leveldata = 0;            // the level drawn when isDataFromList is false
    bool isDataFromList = false;  // true: the level in Constant::SELECTEDLEVELDATA
    std::array<engine::Ref<engine::SpriteRenderer>, match::NAIL_COUNT> sp;          // colour layer per nail
    std::array<engine::Ref<engine::GameObject>, match::NAIL_COUNT> parentHolder;    // decoration holder per nail
    // Still pictures of each kind: a sprite renderer on the object, a pattern's on its first child.
    engine::Ref<engine::GameObject> patternPrefab, whiteSticker, colorSticker, gemsPrefab;
    std::vector<engine::Color32> colordata;  // the solid palette
    engine::TexturePtr colorBarImage;
    bool isLayerChange = false;  // decorations on "nail6" … "nail10" (a second hand on screen)
    std::optional<match::MatchDesign> jsonNode;
    std::vector<engine::Color32> col;  // one nail texture's pixels

    void Start() override;
    void LoadDesign();

    // The colour bar's tint for column `colorIndex` (white without a bar).
    static engine::Color Tint(const engine::TexturePtr& colorBar, int colorIndex);
    // The sorting layer of finger `f`'s decorations.
    std::string LayerName(int f) const;
};

}  // namespace game
