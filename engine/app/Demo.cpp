#include "engine/app/Demo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>

namespace engine {
namespace {

// Layout in world units; the camera shows 6.75 × 12 around the origin.
constexpr float CAMERA_SIZE = 6;
constexpr Vector3 SPRITE_ROW{0, 3.9f, 0};
constexpr float SPRITE_SPACING = 2.1f;
constexpr Vector3 MASKED_GROUP{-1.5f, 0.9f, 0};
constexpr Vector3 SPINNER{1.7f, 0.9f, 0};

const Color PINK = Color::FromHex("#FF6FAE");
const Color LAVENDER = Color::FromHex("#B69CFF");
const Color MINT = Color::FromHex("#6FE3C1");
const Color SKY = Color::FromHex("#6EC6FF");
const Color LEMON = Color::FromHex("#FFE066");
const Color PEACH = Color::FromHex("#FFB38A");
const Color CREAM = Color::FromHex("#FFF6FB");
const Color PLUM = Color::FromHex("#5B3A6E");

std::function<void()>& UiBuilder() {
    static std::function<void()> builder;
    return builder;
}

// A disc with a soft plum rim, anti-aliased over one texel.
TexturePtr DiscTexture(int size, Color fill, float rimTexels, const char* name) {
    auto t = std::make_shared<Texture2D>(size, size);
    t->name = name;
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            const float alpha = Mathf::Clamp01(r - d);
            Color c = d > r - rimTexels ? PLUM : fill;
            // A soft highlight in the upper left.
            const float h = Mathf::Clamp01(1 - std::hypot(x + 0.5f - r * 0.65f, y + 0.5f - r * 1.4f) / (r * 0.5f));
            c = Color::Lerp(c, Color::white(), h * 0.45f * (d < r - rimTexels ? 1.0f : 0.0f));
            c.a *= alpha;
            t->SetPixel(x, y, c);
        }
    return t;
}

TexturePtr CheckerTexture(int size, int cells, Color a, Color b) {
    auto t = std::make_shared<Texture2D>(size, size);
    t->name = "checker";
    t->filterMode = FilterMode::Point;
    const int cell = size / cells;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) t->SetPixel(x, y, ((x / cell + y / cell) % 2) ? a : b);
    return t;
}

TexturePtr StripesTexture(int size) {
    auto t = std::make_shared<Texture2D>(size, size);
    t->name = "stripes";
    const Color colours[] = {PINK, LEMON, MINT, SKY, LAVENDER};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) t->SetPixel(x, y, colours[((x + y) / 12) % 5]);
    return t;
}

TexturePtr GradientTexture() {
    auto t = std::make_shared<Texture2D>(1, 16);
    t->name = "background";
    for (int y = 0; y < 16; ++y) t->SetPixel(0, y, Color::Lerp(Color::FromHex("#FFE3F1"), CREAM, y / 15.0f));
    return t;
}

TexturePtr RoundedSquareTexture(int size, Color fill) {
    auto t = std::make_shared<Texture2D>(size, size);
    t->name = "rounded";
    const float radius = size * 0.25f, half = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float qx = std::max(std::fabs(x + 0.5f - half) - (half - radius), 0.0f);
            const float qy = std::max(std::fabs(y + 0.5f - half) - (half - radius), 0.0f);
            const float d = std::hypot(qx, qy);
            Color c = d > radius - 4 ? PLUM : fill;
            c.a = Mathf::Clamp01(radius - d);
            t->SetPixel(x, y, c);
        }
    return t;
}

// Turns its object about z at a steady rate.
class Spinner : public Behaviour {
public:
    ENGINE_CLONEABLE(Spinner)
    float degreesPerSecond = 90;
    void Update() override { transform()->Rotate({0, 0, degreesPerSecond * Time::deltaTime()}); }
};

// Sets off a sparkle burst at its position every `intervalSeconds`.
class SparkleFountain : public Behaviour {
public:
    ENGINE_CLONEABLE(SparkleFountain)
    float intervalSeconds = 1.5f;
    SpritePtr sparkle;
    void Start() override { Burst(); }
    void Update() override {
        sinceBurst += Time::deltaTime();
        if (sinceBurst >= intervalSeconds) Burst();
    }

private:
    void Burst() {
        sinceBurst = 0;
        GameObject* go = GameObject::Create("Sparkles", transform());
        auto* emitter = go->AddComponent<ParticleEmitter>();
        emitter->sprite = sparkle;
        emitter->burstCount = 18;
        emitter->startSize = 0.35f;
        emitter->endSize = 0.1f;
        emitter->SetSortingLayerName("DemoFront");
        emitter->colorOverLife = {LEMON, PINK, Color{LAVENDER.r, LAVENDER.g, LAVENDER.b, 0}};
    }
    float sinceBurst = 0;
};

void BuildCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->localPosition = {0, 0, -10};
    auto* camera = go->AddComponent<Camera>();
    camera->orthographicSize = CAMERA_SIZE;
    camera->backgroundColor = CREAM;
}

void BuildBackground() {
    GameObject* go = GameObject::Create("Background");
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Create(GradientTexture(), {0, 0, 1, 16}, {0.5f, 0.5f}, 1);
    go->transform()->localScale = {7, 12.0f / 16.0f, 1};
    r->sortingOrder = -100;
}

void BuildSpriteRow() {
    GameObject* row = GameObject::Create("Sprites");
    row->transform()->localPosition = SPRITE_ROW;
    const std::pair<const char*, TexturePtr> tiles[] = {
        {"Disc", DiscTexture(160, MINT, 8, "disc")},
        {"Checker", CheckerTexture(128, 4, PINK, Color::white())},
        {"Peach", DiscTexture(160, PEACH, 8, "peach")},
    };
    for (int i = 0; i < 3; ++i) {
        GameObject* go = GameObject::Create(tiles[i].first, row->transform());
        go->transform()->localPosition = {(i - 1) * SPRITE_SPACING, 0, 0};
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Create(tiles[i].second);
        r->sprite->name = tiles[i].first;
        go->AddComponent<BoxCollider2D>();
    }
    // The peach disc breathes: a looping scale clip with an event at its peak.
    auto* anim = row->transform()->GetChild(2)->gameObject()->AddComponent<Animator>();
    AnimationClip breathe;
    breathe.name = "breathe";
    breathe.loop = true;
    breathe.lengthSeconds = 1.6f;
    breathe.localScale = {{0, Vector3::one()}, {0.8f, {1.15f, 1.15f, 1}}, {1.6f, Vector3::one()}};
    breathe.color = {{0, Color::white()}, {0.8f, Color{1, 0.9f, 0.95f, 1}}, {1.6f, Color::white()}};
    anim->clips.push_back(breathe);
}

// Stripes seen through a disc mask; a second, overlapping mask clips only the front layer's dots.
void BuildMaskedGroup() {
    GameObject* group = GameObject::Create("MaskedGroup");
    group->transform()->localPosition = MASKED_GROUP;
    GameObject* maskObject = GameObject::Create("Mask", group->transform());
    auto* mask = maskObject->AddComponent<SpriteMask>();
    mask->sprite = Sprite::Create(DiscTexture(200, Color::white(), 0, "mask"));
    mask->SetRange("DemoMask", -32768, "DemoMask", 32767);

    GameObject* stripes = GameObject::Create("Stripes", group->transform());
    auto* sr = stripes->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(StripesTexture(300));
    sr->SetSortingLayerName("DemoMask");
    sr->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    stripes->AddComponent<Spinner>()->degreesPerSecond = -20;

    GameObject* ring = GameObject::Create("Ring", group->transform());
    auto* rr = ring->AddComponent<SpriteRenderer>();
    rr->sprite = Sprite::Create(DiscTexture(212, Color{1, 1, 1, 0}, 10, "ring"));
    rr->SetSortingLayerName("DemoMask");
    rr->sortingOrder = 5;
}

void BuildSpinner() {
    GameObject* go = GameObject::Create("Spinner");
    go->transform()->localPosition = SPINNER;
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Create(RoundedSquareTexture(150, LAVENDER));
    r->sprite->name = "Spinner";
    go->AddComponent<Spinner>();

    GameObject* fountain = GameObject::Create("SparkleFountain", go->transform()->parent());
    fountain->transform()->localPosition = SPINNER;
    fountain->AddComponent<SparkleFountain>()->sparkle = Sprite::Create(DiscTexture(24, Color::white(), -1, "sparkle"));
}

void BuildDemo(Scene&) {
    for (const char* layer : {"DemoMask", "DemoFront"}) SortingLayers::Add(layer);
    BuildCamera();
    BuildBackground();
    BuildSpriteRow();
    BuildMaskedGroup();
    BuildSpinner();
    if (UiBuilder()) UiBuilder()();
}

}  // namespace

void Demo::Register() { SceneManager::RegisterScene(SCENE, BuildDemo); }

void Demo::SetUiBuilder(std::function<void()> builder) { UiBuilder() = std::move(builder); }

}  // namespace engine
