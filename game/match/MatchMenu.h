#pragma once
// "MatchMenu": the twenty levels on the pages of a pager, the coin balance, and the doors to a
// level, the main menu and the gallery. CheckHandMatchComplete is a level's "won" mark.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Pager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class MatchMenu : public engine::Behaviour {
public:
    MatchMenu() = default;
    MatchMenu(const MatchMenu& other) = default;
    ENGINE_CLONEABLE(MatchMenu)

    static constexpr int PAGE_COUNT = 7, LEVELS_PER_PAGE = 3;
    static constexpr float PAGE_ANIMATION_STEP_SECONDS = 0.3f;
    // Characters the menu may pick for the level art; the last two are the pack characters.
    static constexpr int RANDOM_CHARACTER_COUNT = 7;

    engine::Ref<engine::Pager> snap;
    engine::Ref<engine::Slider> pageSlider;
    engine::Ref<engine::Text> coinAmmount;
    bool lockClick = false;
    bool isTapAnotherButton = false;
    static inline engine::Ref<MatchMenu> instance;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void NailMatchButtonClick(int index);
    void CharacterButtonClick();
    void GalleryButtonClick();
    void SwipeSound();
    void PageChange();

    // Back from the last page to `endPage`, once per run.
    engine::Routine PageAnimation(int endPage = 0);
    // The first level not won yet (0 when every level is won), and the page that shows it: the
    // menu opens there.
    static int FirstUnwonLevel();
    static int PageOf(int level) { return level / LEVELS_PER_PAGE; }
};

class CheckHandMatchComplete : public engine::Behaviour {
public:
    CheckHandMatchComplete() = default;
    CheckHandMatchComplete(const CheckHandMatchComplete& other) = default;
    ENGINE_CLONEABLE(CheckHandMatchComplete)

    int index = 0;  // the level, 0–19
    void Start() override;
    // Level `index` has been won in the saved game (false without a record or outside 0–19).
    static bool IsWon(int index);
};

}  // namespace game
