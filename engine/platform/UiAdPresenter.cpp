/*
 * Builds the ad placeholders on one canvas, made at the first call that needs it and kept across
 * scene loads. The banner strip is built once and then moved, shown or hidden, while the
 * interstitial and the consent card are built anew for each request and destroyed when closed or
 * answered. Their callbacks hold a Ref to their own card, so they can tell when it is gone, and
 * they destroy it before telling the caller.
 */
#include "engine/platform/UiAdPresenter.h"

#include "engine/io/Log.h"
#include "engine/render/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Palette.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace engine {
namespace {

constexpr Color PINK = palette::CANDY_PINK;
using palette::CREAM, palette::MINT, palette::PLUM;

GameObject* Element(const std::string& name, Transform* parent) { return MakeUiElement(name, parent)->gameObject(); }

// The cast is unchecked: go must have a RectTransform as its transform, as the objects from
// Element are expected to.
RectTransform* RectOf(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

Text* Label(Transform* parent, const std::string& name, const std::string& text, float size, Color color) {
    GameObject* go = Element(name, parent);
    RectOf(go)->Stretch();
    return AddUiText(go, text, size, color, true);
}

// The game's pill picture when it has one ("UI/Pill/mint"), else a flat `color` pill.
Button* PillButton(Transform* parent, const std::string& name, const std::string& text, Vector2 at, Color color,
                   std::function<void()> onClick, std::string_view pill = {}) {
    GameObject* go = Element(name, parent);
    RectOf(go)->AnchorAt({0.5f, 0}, at, {360, 130});
    Image* image = go->AddComponent<Image>();
    image->SetSprite(pill.empty() ? nullptr : Resources::LoadSprite(pill));
    // White leaves a loaded picture in its own colours. With no pill name, or no picture under it,
    // sprite is null and color fills the shape instead.
    image->SetColor(image->sprite ? Color::white() : color);
    auto* button = go->AddComponent<Button>();
    button->onClick.AddListener(std::move(onClick));
    Label(go->transform(), "Label", text, 56, Color::white());
    return button;
}

}  // namespace

UiAdPresenter::UiAdPresenter() = default;

UiAdPresenter::~UiAdPresenter() {
    if (canvas) Destroy(canvas.get());
}

void UiAdPresenter::EnsureCanvas() {
    if (canvas) return;
    GameObject* go = Element("AdsCanvas", nullptr);
    auto* c = go->AddComponent<Canvas>();
    c->SetSortingOrder(CANVAS_ORDER);
    DontDestroyOnLoad(go);
    canvas = go;
}

void UiAdPresenter::ShowBanner(const std::string& adUnit, BannerPosition position) {
    EnsureCanvas();
    if (!banner) {
        GameObject* strip = Element("AdBanner", canvas->transform());
        strip->AddComponent<Image>()->SetColor(CREAM);
        Label(strip->transform(), "Label", "Test ad", 44, PLUM);
        banner = strip;
    }
    const bool top = position == BannerPosition::Top;
    // Set on every call, not only when the strip is built, so a later call can move it to the
    // other edge. Anchor and pivot share the same y: at the top both are 1 and the strip hangs
    // down from the edge, at the bottom both are 0 and it rises from it.
    RectOf(banner.get())->AnchorAt({0.5f, top ? 1.0f : 0.0f}, {0, 0}, {1080, BANNER_HEIGHT});
    RectOf(banner.get())->SetPivot({0.5f, top ? 1.0f : 0.0f});
    banner->SetActive(true);
    Log("test banner shown for ad unit {}", adUnit);
}

void UiAdPresenter::HideBanner() {
    if (banner) banner->SetActive(false);
}

void UiAdPresenter::ShowInterstitial(const std::string& adUnit, std::function<void()> closed) {
    EnsureCanvas();
    if (interstitial) Destroy(interstitial.get());
    GameObject* shade = Element("AdInterstitial", canvas->transform());
    RectOf(shade)->Stretch();
    shade->AddComponent<Image>()->SetColor({PLUM.r, PLUM.g, PLUM.b, 0.6f});  // blocks taps to the game
    GameObject* card = Element("Card", shade->transform());
    RectOf(card)->AnchorAt({0.5f, 0.5f}, {0, 0}, {900, 1300});
    card->AddComponent<Image>()->SetColor(CREAM);
    Label(card->transform(), "Label", "Test ad", 72, PLUM);
    Ref<GameObject> self = shade;
    // The button gets its own copy of this function, so it keeps working whatever happens to the
    // member. The card is destroyed before closed runs, so closed may already ask for the next ad.
    closeInterstitial = [self, closed = std::move(closed)] {
        if (!self) return;  // closed once only
        Destroy(self.get());
        if (closed) closed();
    };
    PillButton(card->transform(), "CloseAd", "Close", {0, 80}, PINK, closeInterstitial);
    interstitial = shade;
    Log("test interstitial shown for ad unit {}", adUnit);
}

bool UiAdPresenter::CloseFullScreenAd() {
    if (!interstitial || !closeInterstitial) return false;
    // The function is moved to a local and the member cleared before the call, because closed may
    // show another interstitial and so assign closeInterstitial. Clearing it afterwards would wipe
    // the new ad's function, and running the member itself would replace a function while it runs.
    const std::function<void()> close = std::move(closeInterstitial);
    closeInterstitial = nullptr;
    close();
    return true;
}

void UiAdPresenter::ShowConsentForm(std::function<void(bool granted)> answered) {
    EnsureCanvas();
    if (consent) Destroy(consent.get());
    GameObject* shade = Element("AdConsent", canvas->transform());
    RectOf(shade)->Stretch();
    shade->AddComponent<Image>()->SetColor({PLUM.r, PLUM.g, PLUM.b, 0.6f});
    GameObject* card = Element("Card", shade->transform());
    RectOf(card)->AnchorAt({0.5f, 0.5f}, {0, 0}, {900, 900});
    Image* cardImage = card->AddComponent<Image>();
    cardImage->SetSprite(Resources::LoadSprite("UI/Popup"));
    if (!cardImage->sprite) cardImage->SetColor(CREAM);
    Label(card->transform(), "Label", "May we show ads? They are never personalised.", 56, PLUM);
    Ref<GameObject> self = shade;
    // Both buttons share this and differ only in the value they pass; either one takes down the
    // whole card, the other button included.
    auto answer = [self, answered](bool granted) {
        if (self) Destroy(self.get());
        if (answered) answered(granted);
    };
    // The centres are 400 apart and each pill is 360 wide, which leaves a gap of 40 between them.
    PillButton(card->transform(), "ConsentYes", "Yes", {-200, 80}, MINT, [answer] { answer(true); }, "UI/Pill/mint");
    PillButton(card->transform(), "ConsentNo", "No", {200, 80}, PINK, [answer] { answer(false); }, "UI/Pill/pink");
    consent = shade;
}

}  // namespace engine
