#pragma once
// The nail paper tab's sheet, one of the tool menu's components: the paper chosen, the sheet cut
// on the focused nail and its peel, and putting the paper on the nails' base layers.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

namespace game {

class MenuItemSelector;

class NailPaperSheet final : public engine::Behaviour {
public:
    NailPaperSheet() = default;
    NailPaperSheet(const NailPaperSheet& other) = default;
    ENGINE_CLONEABLE(NailPaperSheet)

    engine::Ref<engine::GameObject> nailPaperPrefab;
    // The sheet on the focused nail now, and the paper it shows.
    engine::Ref<engine::GameObject> nailPaperObjectHolder;
    engine::SpritePtr nailPaperSprite;

    // Paper `index` of the catalogue's nail papers on the focused nail, or the shop on it while locked.
    void Select(int index);
    // The base layer of each nail the mode reaches shows the chosen paper.
    void Apply();
    // Takes the sheet off the focused nail: one not yet tapped goes unapplied, one already tapped is
    // applied at once, so a tap is never lost. A paper already applied keeps flying away unless
    // `alsoApplied`.
    void Remove(bool alsoApplied = false);

private:
    // False for the rest of the frame after a press, so one tap chooses one paper.
    bool ready = true;
    engine::Routine ReadyNextFrame();
    bool ApplyOnFocusedNail(bool focused);
    MenuItemSelector& Menu() const;
};

}  // namespace game
