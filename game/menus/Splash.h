#pragma once
// The two start-up screens: the version screen that moves on to "Splash" after 2 s, and the
// "Splash" screen with the first-run welcome pop-up (age group, terms, privacy), the camera
// permission pop-ups and the play button.
#include "engine/core/Component.h"

#include <map>
#include <string>

namespace engine {
class Text;
}

namespace game {

// "50" when timesPlayed ≥ 51, "40" when ≥ 41, … "5" when ≥ 6, otherwise "2".
std::string SessionCountBucket(int timesPlayed);

class FirstSplash : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(FirstSplash)
    static inline const std::string APP_VERSION = NIVETTA_APP_VERSION;
    engine::Ref<engine::Text> version;
    void Start() override;

private:
    engine::Routine ShowVersionThenSplash();
};

class Splash : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(Splash)
    static inline const std::string TERMS_KEY = "termsacepted";

    engine::Ref<engine::GameObject> welcomePop;
    engine::Ref<engine::GameObject> yesBtn;
    // The tick on each age button (by the text it passes), shown on the chosen one.
    std::map<std::string, engine::Ref<engine::GameObject>> ageChosenMarks;
    engine::Ref<engine::GameObject> firstTimeDenyPop;
    engine::Ref<engine::GameObject> allTimeDenyPop;
    std::string ageHolder;

    void Start() override;
    void Age(const std::string& age);
    void AcceptTerms();
    void PrivacyPolicy();
    void PlayButtonClick();
    void GotoAppsSetting();
    void PermissionPop();
};

// Marks its own object to survive scene changes.
class DoNotDestroy : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(DoNotDestroy)
    void Awake() override;
};

// The welcome panel of the alternative home screen: blocks taps behind it while it settles in.
class Welcome : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(Welcome)
    void Start() override;
    void Close();
    void OpenPolicy();

private:
    engine::Routine BlockTapsWhileOpening();
};

}  // namespace game
