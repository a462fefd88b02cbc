/*
 * Runs the level-choice screen: it opens the pager at the first unwon level, keeps the coin text
 * current and leads on to other scenes. What the next scene needs, such as the chosen level, is
 * written to Constant before LoadScene is called. Pager and slider follow each other through
 * SwipeSound and PageChange. CheckHandMatchComplete reads the won flags, which also decide the
 * opening page.
 */
#include "game/match/MatchMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/core/AdManager.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/Constant.h"
#include "game/core/GameManager.h"
#include "game/core/ShopCatalog.h"
#include "game/core/SoundManager.h"
#include "game/match/MatchDesign.h"

#include <cmath>
#include <string>

namespace game {

void MatchMenu::Awake() {
    if (!instance) instance = this;
    Constant::SELECTEDCHARACTER = engine::Random::Range(0, RANDOM_CHARACTER_COUNT);
    if (AdManager::instance) AdManager::instance->ShowBanner();
}

void MatchMenu::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// If the first unwon level is 7, its page is 7 / 3 = 2, and the first visit steps through pages 6,
// 5, 4, 3, 2 with 0.3 s after each. handScrollAnim is kept on GameManager, so later visits go
// straight to the page.
void MatchMenu::Start() {
    const int firstUnwonPage = PageOf(FirstUnwonLevel());
    if (GameManager::instance && !GameManager::instance->handScrollAnim) {
        GameManager::instance->handScrollAnim = true;
        StartCoroutine(PageAnimation(firstUnwonPage));
    } else if (snap) {
        snap->GoToPage(firstUnwonPage, false);
    }
    if (AnalyticsManager::instance) AnalyticsManager::instance->LogEventSceneName("Match Menu", std::string("Match Menu"));
    if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic();
}

void MatchMenu::Update() {
    if (coinAmmount && GameManager::instance && GameManager::instance->gameData)
        coinAmmount->SetText(std::to_string(GameManager::instance->gameData->totalCoin));
}

int MatchMenu::FirstUnwonLevel() {
    for (int level = 0; level < match::LEVEL_COUNT; ++level)
        if (!CheckHandMatchComplete::IsWon(level)) return level;
    return 0;
}

engine::Routine MatchMenu::PageAnimation(int endPage) {
    for (int page = PAGE_COUNT - 1; page >= endPage; --page) {
        if (snap) snap->GoToPage(page);
        co_await engine::WaitForSeconds(PAGE_ANIMATION_STEP_SECONDS);
    }
}

void MatchMenu::NailMatchButtonClick(int index) {
    if (lockClick) return;
    // Taken before the load starts, so a second tap cannot change the chosen level.
    lockClick = true;
    Constant::SELECTEDLEVELDATA = index;
    if (GameManager::instance) GameManager::instance->LoadScene(Constant::MATCHGAMEPLAY);
}

void MatchMenu::CharacterButtonClick() {
    if (isTapAnotherButton) return;
    isTapAnotherButton = true;
    if (GameManager::instance) GameManager::instance->LoadScene(Constant::MAINMENU);
}

void MatchMenu::GalleryButtonClick() {
    if (isTapAnotherButton) return;
    isTapAnotherButton = true;
    Constant::BackFromGallery = std::string(Constant::MATCHMENU);
    if (GameManager::instance) GameManager::instance->LoadScene(Constant::GALLERY);
}

void MatchMenu::SwipeSound() {
    // The slider is set without its change notice, so that following the pager does not ask for a
    // page move in turn.
    if (snap && pageSlider) pageSlider->SetValueWithoutNotify(static_cast<float>(snap->CurrentPage()));
    if (SoundManager::instance) SoundManager::instance->PlaySwipeSound();
}

void MatchMenu::PageChange() {
    if (snap && pageSlider) snap->GoToPage(static_cast<int>(std::trunc(pageSlider->value())));
}

bool CheckHandMatchComplete::IsWon(int index) {
    if (index < 0 || index >= match::LEVEL_COUNT || !GameManager::instance || !GameManager::instance->gameData) return false;
    // Level 7 looks up "hand7MatchComplete"; a null flag counts as not won.
    const bool* flag = UnlockFlag(*GameManager::instance->gameData, "hand" + std::to_string(index) + "MatchComplete");
    return flag && *flag;
}

void CheckHandMatchComplete::Start() {
    // An index out of range leaves the object as it is, shown or hidden.
    if (index < 0 || index >= match::LEVEL_COUNT) return;
    gameObject()->SetActive(IsWon(index));
}

}  // namespace game
