/*
 * Creates the objects that carry the game's managers, together with a hidden loading canvas and
 * the parental gate. BuildPersistentManagers is the entry point, and scene builders call it before
 * making their own objects, so it can run again while earlier managers are still alive. The
 * GameManager comes before the loading canvas because the canvas is parented to it and stored in
 * its loadingCanvas field. The canvas's picture gets its sprite only when the canvas is enabled.
 */
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Resources.h"
#include "game/core/AdManager.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/ShareManager.h"
#include "game/core/SoundManager.h"
#include "game/scenes/StartupScenes.h"
#include "game/ui/Notice.h"
#include "game/ui/ParentalGate.h"
#include "game/ui/SceneKit.h"

namespace game::scenes {
namespace {

// Puts the loading picture on the canvas the first time it shows.
class LoadingPicture : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(LoadingPicture)
    engine::Ref<engine::Image> picture;
    // Does its work once: after a successful load the sprite is set and later enables return at
    // once. The null test covers an enable that comes before `picture` is assigned. If the load
    // fails, the lavender fill stays and the next enable tries again; white is set only with a
    // sprite, so the picture shows in its own colours.
    void OnEnable() override {
        if (!picture || picture->sprite) return;
        picture->SetSprite(engine::Resources::LoadSprite("UI/Loading"));
        if (picture->sprite) picture->SetColor(engine::Color::white());
    }
};

constexpr int LOADING_CANVAS_ORDER = 1000;  // above every scene's canvases

void BuildLoadingCanvas(GameManager& manager) {
    engine::Canvas* canvas = kit::MakeCanvas("loadingCanvas", LOADING_CANVAS_ORDER, manager.transform());
    // The picture is decoded when the canvas first shows (LoadingPicture), not at start-up.
    engine::Image* picture = kit::MakeImage("Loading", canvas->transform(), "", kit::CENTER, {}, {1080, 1920}, kit::LAVENDER);
    canvas->gameObject()->AddComponent<LoadingPicture>()->picture = picture;
    static_cast<engine::RectTransform*>(picture->transform())->Stretch();
    picture->raycastTarget = true;  // nothing behind it can be tapped while it is up
    canvas->gameObject()->SetActive(false);
    manager.loadingCanvas = canvas->gameObject();
}

void BuildSoundManager() {
    engine::GameObject* go = engine::GameObject::Create("SoundManager");
    // The three sources are already on the object when SoundManager is added to it.
    for (int i = 0; i < 3; ++i) go->AddComponent<engine::AudioSource>();
    auto* sound = go->AddComponent<SoundManager>();
    sound->LoadDefaultClips();
    // Relies on a new SoundManager not yet being `instance` at this point. Were it set during
    // AddComponent, the first one would also return here and get no sparkles.
    if (SoundManager::instance) return;  // this copy removes itself; it needs no particles
    engine::GameObject* sparkles = engine::GameObject::CreateTemplate("partical", /*persistent=*/true);
    auto* emitter = sparkles->AddComponent<engine::ParticleEmitter>();
    emitter->sprite = engine::Resources::LoadSprite("Particles/sparkle");
    emitter->burstCount = 30;
    // Each sparkle goes from lemon to pink and ends at zero alpha, so it fades out and does not
    // vanish abruptly.
    emitter->colorOverLife = {kit::LEMON, kit::CANDY_PINK, engine::Color{1, 1, 1, 0}};
    sound->partical = sparkles;
}

}  // namespace

void BuildPersistentManagers() {
    engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
    engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
    auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    BuildLoadingCanvas(*manager);
    BuildSoundManager();
    engine::GameObject::Create("ShareManager")->AddComponent<ShareManager>();
    engine::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    ParentalGate::Install();
    engine::GameObject::Create("SavesWatcher")->AddComponent<SavesWatcher>();
}

}  // namespace game::scenes
