/*
 * Builds a test scene wholly in code, drawing its sprite textures texel by texel and loading only
 * the widget art as resources. The scene builder adds the sorting layers first, then the world
 * objects, and the UI last, because the widgets need pointers to what came before. From then on
 * the two halves meet only in event listeners: a tap recolours the disc, the slider sets the
 * spinner's speed and the toggle enables the fountain. Those listeners hold plain pointers, so the
 * disc, spinner and fountain must live as long as the widgets that drive them.
 */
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
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Palette.h"
#include "engine/ui/Pager.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"

#include <cmath>
#include <string>
#include <memory>

namespace engine {
namespace {

// Layout in world units; the camera shows 6.75 × 12 around the origin.
constexpr float CAMERA_SIZE = 6;
constexpr Vector3 SPRITE_ROW{0, 3.9f, 0};
constexpr float SPRITE_SPACING = 2.1f;
constexpr Vector3 MASKED_GROUP{-1.5f, 0.9f, 0};
constexpr Vector3 SPINNER{1.7f, 0.9f, 0};

constexpr Color PINK = palette::CANDY_PINK;
using palette::CREAM, palette::LAVENDER, palette::LEMON, palette::MINT, palette::PEACH, palette::PLUM, palette::SKY;

// The UI in canvas units of the 1080 × 1920 reference; points are centres, measured from the top
// left. The world's sprites fill the band from 200 to 1060, the widgets the band below it.
constexpr Vector2 TITLE_AT{540, 110};
constexpr Vector2 TITLE_SIZE{1000, 140};
constexpr Vector2 PAGER_AT{470, 1290};
// Centred on x 470, the pager spans 50 to 890, which leaves it clear of the slider's knob, whose
// left edge is at 990 − 60 = 930.
constexpr Vector2 PAGER_SIZE{840, 340};
constexpr float PAGE_INSET = 14;  // keeps each page's rim and shadow inside the clip
constexpr float PANEL_BORDER = 64;
// The pager ends at 1290 + 170 = 1460 and the dots start at 1500 − 22 = 1478, so a change to
// either height needs the other checked.
constexpr float DOTS_Y = 1500;
constexpr float DOT_SIZE = 44;
constexpr float DOT_SPACING = 70;
constexpr Vector2 BUTTON_AT{300, 1700};
constexpr Vector2 PILL_SIZE{500, 140};
// Half the pill's height, so the fixed corners meet and only the middle stretches, sideways; a
// change of height needs a matching change here.
constexpr float PILL_BORDER = 70;
constexpr float PILL_FACE_LIFT = 8;
constexpr Vector2 TOGGLE_AT{720, 1680};
constexpr Vector2 TOGGLE_SIZE{150, 150};
constexpr Vector2 SLIDER_AT{990, 1480};
constexpr Vector2 TRACK_SIZE{80, 760};
// Half the track's width, which keeps its ends round while only the length stretches.
constexpr float TRACK_BORDER = 40;
constexpr float KNOB_SIZE = 120;
constexpr float SLIDER_DEGREES_PER_STEP = 30;
// Three steps of 30 give 90° per second, the same as the spinner's own default.
constexpr int SLIDER_START = 3;
constexpr float PRESSED_SCALE = 0.92f;
constexpr float LABEL_SIZE = 56;

// A disc with a soft plum rim, anti-aliased over one texel.
TexturePtr DiscTexture(int size, Color fill, float rimTexels, const char* name) {
    // Works from each texel's distance to the centre: a rim of 8 on a 160 disc covers distances 72
    // to 80. A rim of 0 leaves no visible plum, since the texels beyond the radius have zero
    // alpha.
    auto t = std::make_shared<Texture2D>(size, size);
    t->name = name;
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The added half measures from the texel's centre, which keeps the disc symmetric.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // Falls from 1 to 0 over the last texel: with a radius of 80, a distance of 79.5 gives
            // 0.5, and anything past 80 gives 0.
            const float alpha = Mathf::Clamp01(r - d);
            Color c = d > r - rimTexels ? PLUM : fill;
            if (d < r - rimTexels) {
                // A soft white highlight in the upper left, laid over the fill (which may be clear).
                const float h = 0.45f * Mathf::Clamp01(1 - std::hypot(x + 0.5f - r * 0.65f, y + 0.5f - r * 1.4f) / (r * 0.5f));
                // White at strength h composited over the fill. On a clear fill with h = 0.4 the
                // alpha becomes 0.4 and the colour pure white; on an opaque fill the alpha stays
                // 1.
                const float a = h + c.a * (1 - h);
                // Dividing by the combined alpha undoes its weighting of the colour. Where fill
                // and highlight are both absent it is zero, so the texel is left as it was.
                if (a > 0) c = {(h + c.r * c.a * (1 - h)) / a, (h + c.g * c.a * (1 - h)) / a, (h + c.b * c.a * (1 - h)) / a, a};
            }
            // Applied last, so that rim, fill and highlight all fade alike at the edge.
            c.a *= alpha;
            t->SetPixel(x, y, c);
        }
    return t;
}

// The cell count must lie between 1 and the size, or the cell width comes out as zero and the loop
// divides by it. Texel (0, 0) takes the second colour, as its cell indices add up to an even
// number.
TexturePtr CheckerTexture(int size, int cells, Color a, Color b) {
    auto t = std::make_shared<Texture2D>(size, size);
    t->name = "checker";
    // Keeps the cell borders hard when the sprite is scaled.
    t->filterMode = FilterMode::Point;
    const int cell = size / cells;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) t->SetPixel(x, y, ((x / cell + y / cell) % 2) ? a : b);
    return t;
}

// Texels with the same x + y share a colour, which makes the stripes diagonal. Each is 12 texels
// wide along a row: x + y = 30 gives index 2, mint. The 5 must match the number of colours.
TexturePtr StripesTexture(int size) {
    auto t = std::make_shared<Texture2D>(size, size);
    t->name = "stripes";
    const Color colours[] = {PINK, LEMON, MINT, SKY, LAVENDER};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) t->SetPixel(x, y, colours[((x + y) / 12) % 5]);
    return t;
}

// One texel wide, since the colour changes only with y. Dividing by 15 rather than 16 makes the
// last row exactly cream, the colour the camera clears to.
TexturePtr GradientTexture() {
    auto t = std::make_shared<Texture2D>(1, 16);
    t->name = "background";
    for (int y = 0; y < 16; ++y) t->SetPixel(0, y, Color::Lerp(Color::FromHex("#FFE3F1"), CREAM, y / 15.0f));
    return t;
}

// Measures each texel's distance from an inner square that is smaller by the corner radius, which
// rounds the corners and leaves the sides straight. At size 150 the radius is 37.5 and the inner
// square reaches 37.5 from the centre.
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
            // Replaces the fill's own alpha. At size 150, the middle of the right edge has d = 37
            // and gets 0.5, while the corner texel has d of about 52 and vanishes.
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
    // Scaled by the frame's time, so the speed doesn't depend on the frame rate: 90° per second
    // over a 0.02 s frame is 1.8°. A negative rate turns the other way.
    void Update() override { transform()->Rotate({0, 0, degreesPerSecond * Time::deltaTime()}); }
};

// Sets off a sparkle burst at its position every `intervalSeconds`.
class SparkleFountain : public Behaviour {
public:
    ENGINE_CLONEABLE(SparkleFountain)
    float intervalSeconds = 1.5f;
    // Passed on to the emitter of each burst, so it has to be set before the first one in Start.
    SpritePtr sparkle;
    void Start() override { Burst(); }
    void Update() override {
        sinceBurst += Time::deltaTime();
        // The timer restarts from zero instead of carrying the excess over, so a long frame sets
        // off one burst, not several to catch up.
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
        // The last colour is lavender with zero alpha, so particles fade out while keeping their
        // hue.
        emitter->colorOverLife = {LEMON, PINK, Color{LAVENDER.r, LAVENDER.g, LAVENDER.b, 0}};
    }
    float sinceBurst = 0;
};

void BuildCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    // Set back along z, so that the sprites at z = 0 lie in front of the camera.
    go->transform()->SetLocalPosition({0, 0, -10});
    auto* camera = go->AddComponent<Camera>();
    camera->orthographicSize = CAMERA_SIZE;
    camera->backgroundColor = CREAM;
}

void BuildBackground() {
    GameObject* go = GameObject::Create("Background");
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Create(GradientTexture(), {0, 0, 1, 16}, {0.5f, 0.5f}, 1);
    // At one unit per texel the sprite is 1 × 16; the scale makes it 7 × 12, the full height of
    // the view and slightly more than its 6.75 width.
    go->transform()->SetLocalScale({7, 12.0f / 16.0f, 1});
    r->sortingOrder = -100;
}

// Returns the renderer of the disc the button recolours.
SpriteRenderer* BuildSpriteRow() {
    GameObject* row = GameObject::Create("Sprites");
    row->transform()->SetLocalPosition(SPRITE_ROW);
    // Order matters: the code after the loop fetches the disc as child 0 and the peach as child 2.
    const std::pair<const char*, TexturePtr> tiles[] = {
        {"Disc", DiscTexture(160, Color::white(), 0, "disc")},  // tinted; its outline is a child
        {"Checker", CheckerTexture(128, 4, PINK, Color::white())},
        {"Peach", DiscTexture(160, PEACH, 8, "peach")},
    };
    for (int i = 0; i < 3; ++i) {
        GameObject* go = GameObject::Create(tiles[i].first, row->transform());
        // Centres the row on its parent: x is −2.1, 0 and 2.1.
        go->transform()->SetLocalPosition({(i - 1) * SPRITE_SPACING, 0, 0});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Create(tiles[i].second);
        r->sprite->name = tiles[i].first;
        go->AddComponent<BoxCollider2D>();
    }
    auto* disc = row->transform()->GetChild(0)->gameObject()->GetComponent<SpriteRenderer>();
    disc->color = MINT;
    // The outline stays plum whatever the disc's tint.
    auto* outline = GameObject::Create("Outline", disc->transform())->AddComponent<SpriteRenderer>();
    // A clear fill leaves just the rim and highlight, in a sprite of its own that the disc's tint
    // doesn't reach.
    outline->sprite = Sprite::Create(DiscTexture(160, Color::clear(), 8, "outline"));
    outline->sortingOrder = 1;
    // The peach disc breathes: a looping scale clip with an event at its peak.
    auto* anim = row->transform()->GetChild(2)->gameObject()->AddComponent<Animator>();
    AnimationClip breathe;
    breathe.name = "breathe";
    breathe.loop = true;
    breathe.lengthSeconds = 1.6f;
    // The first and last keys are equal, so the loop restarts without a jump.
    breathe.localScale = {{0, Vector3::one()}, {0.8f, {1.15f, 1.15f, 1}}, {1.6f, Vector3::one()}};
    breathe.color = {{0, Color::white()}, {0.8f, Color{1, 0.9f, 0.95f, 1}}, {1.6f, Color::white()}};
    // The clip is copied in, so it has to be complete by this point.
    anim->clips.push_back(breathe);
    return disc;
}

// Stripes seen through a disc mask; a second, overlapping mask clips only the front layer's dots.
void BuildMaskedGroup() {
    GameObject* group = GameObject::Create("MaskedGroup");
    group->transform()->SetLocalPosition(MASKED_GROUP);
    GameObject* maskObject = GameObject::Create("Mask", group->transform());
    auto* mask = maskObject->AddComponent<SpriteMask>();
    mask->sprite = Sprite::Create(DiscTexture(200, Color::white(), 0, "mask"));
    // The limits span the whole signed 16-bit range, so the mask covers any order within its
    // layer.
    mask->SetRange("DemoMask", -32768, "DemoMask", 32767);

    GameObject* stripes = GameObject::Create("Stripes", group->transform());
    auto* sr = stripes->AddComponent<SpriteRenderer>();
    // Half the side is 150 texels and the mask's radius is 100, so the turning square fills the
    // mask at every angle.
    sr->sprite = Sprite::Create(StripesTexture(300));
    sr->SetSortingLayerName("DemoMask");
    sr->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    stripes->AddComponent<Spinner>()->degreesPerSecond = -20;

    GameObject* ring = GameObject::Create("Ring", group->transform());
    auto* rr = ring->AddComponent<SpriteRenderer>();
    // The rim runs from 96 to 106 texels out and so straddles the mask's edge at 100, hiding the
    // cut. The ring sets no mask interaction, unlike the stripes.
    rr->sprite = Sprite::Create(DiscTexture(212, Color{1, 1, 1, 0}, 10, "ring"));
    rr->SetSortingLayerName("DemoMask");
    rr->sortingOrder = 5;
}

// The two objects the widgets control, borrowed from the scene rather than owned.
struct SpinnerParts {
    Spinner* spinner;
    SparkleFountain* fountain;
};

SpinnerParts BuildSpinner() {
    GameObject* go = GameObject::Create("Spinner");
    go->transform()->SetLocalPosition(SPINNER);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Create(RoundedSquareTexture(150, LAVENDER));
    r->sprite->name = "Spinner";
    auto* spinner = go->AddComponent<Spinner>();

    // Created beside the spinner, not under it, so the bursts don't turn with it.
    GameObject* fountain = GameObject::Create("SparkleFountain", go->transform()->parent());
    fountain->transform()->SetLocalPosition(SPINNER);
    auto* sparkles = fountain->AddComponent<SparkleFountain>();
    // With a rim of −1 even the texels just past the edge keep the white fill instead of plum, so
    // filtering has no dark colour to pick up there.
    sparkles->sparkle = Sprite::Create(DiscTexture(24, Color::white(), -1, "sparkle"));
    return {spinner, sparkles};
}

// An element of `size` centred at `at`, measured from the parent's top-left corner.
RectTransform* PlaceAt(const char* name, Transform* parent, Vector2 at, Vector2 size) {
    RectTransform* rt = MakeUiElement(name, parent);
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({0, 1});
    // The layout constants count y downwards while the anchored position counts it upwards, hence
    // the sign: the title's 110 becomes −110.
    rt->SetAnchoredPosition({at.x, -at.y});
    rt->SetSizeDelta(size);
    return rt;
}

Image* AddImage(RectTransform* rt, const char* spritePath, Color color = Color::white()) {
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->SetSprite(Resources::LoadSprite(spritePath));
    image->SetColor(color);
    return image;
}

// Nine-sliced with the same fixed edge on every side.
Image* AddSliced(RectTransform* rt, const char* spritePath, float border, Color color = Color::white()) {
    Image* image = AddImage(rt, spritePath, color);
    image->SetType(Image::Type::Sliced);
    image->SetBorders(border, border, border, border);
    return image;
}

Text* AddText(RectTransform* rt, std::string text, float size, Color color = PLUM) {
    return AddUiText(rt->gameObject(), std::move(text), size, color, false);
}

// A label filling its parent.
Text* AddLabel(RectTransform* parent, const char* name, std::string text, float size, Color color = PLUM) {
    RectTransform* rt = MakeUiElement(name, parent);
    // Anchored to the whole parent, so the label needs no size of its own.
    rt->Stretch();
    return AddText(rt, std::move(text), size, color);
}

// The press answers at once: the element shrinks to 0.92 while held and punches back on release.
void AddPressScale(Selectable* selectable) {
    Transform* t = selectable->transform();
    selectable->onPointerDown.AddListener([t] {
        // A punch still running from the last release would go on writing the scale and undo the
        // shrink.
        tween::Kill(t);
        t->SetLocalScale({PRESSED_SCALE, PRESSED_SCALE, 1});
    });
    selectable->onPointerUp.AddListener([t] {
        // Back to full size first, so the punch swings around 1 and not around the pressed scale.
        t->SetLocalScale(Vector3::one());
        tween::PunchScale(t, {0.08f, 0.08f, 0}, 0.3f, 6, 0.5f);
    });
}

// Each tap gives the mint disc the next colour of the palette and counts itself on the label.
void BuildColourButton(RectTransform* canvas, SpriteRenderer* disc) {
    RectTransform* rt = PlaceAt("ChangeColor", canvas, BUTTON_AT, PILL_SIZE);
    AddSliced(rt, "UI/Pill/pink", PILL_BORDER);
    auto* button = rt->gameObject()->AddComponent<Button>();
    AddPressScale(button);
    // The pill's shadow sits below it, so its face is centred a little above the rectangle's centre.
    Text* label = AddLabel(rt, "tapCount", "Taps: 0", LABEL_SIZE + 8, Color::white());
    label->rectTransform()->SetAnchoredPosition({0, PILL_FACE_LIFT});
    // The count lives inside the listener, which is why the lambda is mutable.
    button->onClick.AddListener([disc, label, taps = 0]() mutable {
        static const Color cycle[] = {PINK, SKY, LEMON, LAVENDER, PEACH, MINT};
        // Uses the count before it goes up: the first tap gives pink and shows 1, the sixth gives
        // mint, the seventh pink again. Mint comes last because the disc starts out mint, so the
        // first tap shows a change.
        disc->color = cycle[taps % 6];
        label->SetText("Taps: " + std::to_string(++taps));
    });
}

// Vertical, bottom to top: the spinner turns 30° per second per step.
void BuildSpeedSlider(RectTransform* canvas, Spinner* spinner) {
    RectTransform* track = PlaceAt("SpinSpeed", canvas, SLIDER_AT, TRACK_SIZE);
    AddSliced(track, "UI/Slider/Track", TRACK_BORDER);
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->direction = Slider::Direction::BottomToTop;
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;

    // The knob's centre travels a knob's height less than the track, so it never overhangs.
    RectTransform* area = MakeUiElement("HandleArea", track);
    area->Stretch();
    // Comes after Stretch to shorten the stretched area: 760 − 120 leaves 640 units of travel, or
    // 64 per step.
    area->SetSizeDelta({0, -KNOB_SIZE});
    RectTransform* fill = MakeUiElement("Fill", area);
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 0});
    // A knob's height even with both anchors at the bottom, so the fill still reaches the end of
    // the track, 60 units below the area.
    fill->SetSizeDelta({0, KNOB_SIZE});
    // Lets presses on the fill go through to the track, which carries the slider.
    AddSliced(fill, "UI/Slider/Track", TRACK_BORDER, PINK)->raycastTarget = false;
    RectTransform* knob = MakeUiElement("Knob", area);
    knob->SetAnchorMin({0.5f, 0});
    knob->SetAnchorMax({0.5f, 0});
    knob->SetSizeDelta({KNOB_SIZE, KNOB_SIZE});
    AddImage(knob, "UI/Slider/Knob");
    slider->fillRect = fill;
    slider->handleRect = knob;

    // The negative y places the number 50 units above the track's top edge.
    RectTransform* valueRect = PlaceAt("speedValue", track, {TRACK_SIZE.x / 2, -50}, {160, 90});
    Text* value = AddText(valueRect, "", LABEL_SIZE + 16);
    slider->onValueChanged.AddListener([spinner, value](float v) {
        spinner->degreesPerSecond = v * SLIDER_DEGREES_PER_STEP;
        value->SetText(std::to_string(static_cast<int>(v)));
    });
    // Follows the listener, so a change raised here reaches it and sets the spinner's speed and
    // the number shown.
    slider->SetValue(SLIDER_START);
}

// A round mint swatch with a tick: sparkles on or off.
void BuildSparkleToggle(RectTransform* canvas, SparkleFountain* fountain) {
    RectTransform* rt = PlaceAt("SparklesToggle", canvas, TOGGLE_AT, TOGGLE_SIZE);
    AddImage(rt, "UI/Swatch", MINT);
    auto* toggle = rt->gameObject()->AddComponent<Toggle>();
    AddPressScale(toggle);
    RectTransform* tick = MakeUiElement("Tick", rt);
    tick->SetSizeDelta({96, 96});
    Image* tickImage = AddImage(tick, "UI/Tick");
    // The tick lies over the swatch and would otherwise take the presses meant for the toggle.
    tickImage->raycastTarget = false;
    toggle->graphic = tickImage;
    // Measured from the swatch's corner: x 75 is its middle, y 195 is 45 below its lower edge.
    RectTransform* caption = PlaceAt("sparklesLabel", rt, {TOGGLE_SIZE.x / 2, TOGGLE_SIZE.y + 45}, {300, 70});
    AddText(caption, "Sparkles", LABEL_SIZE - 8);
    toggle->onValueChanged.AddListener([fountain](bool on) { fountain->SetEnabled(on); });
    toggle->SetIsOn(true);
}

// Three pages behind a clip, and a dot per page that lights up for the page shown.
void BuildPager(RectTransform* canvas) {
    RectTransform* view = PlaceAt("Pages", canvas, PAGER_AT, PAGER_SIZE);
    view->gameObject()->AddComponent<Image>()->SetColor(Color::clear());  // catches swipes between the pages' panels
    view->gameObject()->AddComponent<RectMask>();
    auto* pager = view->gameObject()->AddComponent<Pager>();
    RectTransform* content = MakeUiElement("Content", view);
    pager->content = content;

    struct PageLook { const char* name; const char* icon; Color tint; const char* caption; };
    const PageLook pages[] = {
        {"Page1", "UI/Button/hand", PINK, "Page 1"},
        {"Page2", "UI/Button/gallery", MINT, "Page 2"},
        {"Page3", "UI/Button/shop", SKY, "Page 3"},
    };
    for (const PageLook& look : pages) {
        RectTransform* page = MakeUiElement(look.name, content);
        RectTransform* panel = MakeUiElement("Panel", page);
        panel->Stretch();
        // Takes the inset off both sides, so a page of 840 × 340 gets a panel of 812 × 312.
        panel->SetSizeDelta({-2 * PAGE_INSET, -2 * PAGE_INSET});
        AddSliced(panel, "UI/ItemCell", PANEL_BORDER, Color::Lerp(look.tint, Color::white(), 0.55f));
        // 170 − 14 = 156 is the middle of the 312-high panel. The icon ends at x 240 and the
        // caption starts at 290, so they don't overlap.
        AddImage(PlaceAt("Icon", panel, {150, PAGER_SIZE.y / 2 - PAGE_INSET}, {180, 180}), look.icon)->raycastTarget = false;
        Text* caption = AddText(PlaceAt("Caption", panel, {520, PAGER_SIZE.y / 2 - PAGE_INSET}, {460, 160}), look.caption, 96);
        caption->raycastTarget = false;
    }

    RectTransform* dots = PlaceAt("PageDots", canvas, {PAGER_AT.x, DOTS_Y}, {3 * DOT_SPACING, DOT_SIZE});
    std::vector<Image*> dotImages;
    // The count must match the pages above, as must the 3 in the strip's width. Dots sit at x 35,
    // 105 and 175 of 210, evenly about the pager's centre.
    for (int i = 0; i < 3; ++i) {
        RectTransform* dot = PlaceAt(("Dot" + std::to_string(i)).c_str(), dots, {DOT_SPACING * (i + 0.5f), DOT_SIZE / 2}, {DOT_SIZE, DOT_SIZE});
        // The first dot starts lit because no page change has been raised yet to colour it.
        dotImages.push_back(AddImage(dot, "UI/Swatch", i == 0 ? PINK : LAVENDER));
        dotImages.back()->raycastTarget = false;
    }
    // The list is captured by value, since the local vector is gone once this function returns.
    pager->onPageChanged.AddListener([dotImages](int page) {
        for (size_t i = 0; i < dotImages.size(); ++i) dotImages[i]->SetColor(static_cast<int>(i) == page ? PINK : LAVENDER);
    });
}

// The canvas comes first because each widget is placed under it and measured from its corner.
void BuildUi(SpriteRenderer* disc, SpinnerParts spinner) {
    RectTransform* canvas = MakeUiElement("Canvas", nullptr);
    canvas->gameObject()->AddComponent<Canvas>();
    AddText(PlaceAt("Title", canvas, TITLE_AT, TITLE_SIZE), "Nivetta test card", 96);
    BuildPager(canvas);
    BuildColourButton(canvas, disc);
    BuildSparkleToggle(canvas, spinner.fountain);
    BuildSpeedSlider(canvas, spinner.spinner);
}

void BuildDemo(Scene&) {
    // Has to precede the builders, as the mask, stripes, ring and sparkles refer to these layers
    // by name.
    for (const char* layer : {"DemoMask", "DemoFront"}) SortingLayers::Add(layer);
    BuildCamera();
    BuildBackground();
    SpriteRenderer* disc = BuildSpriteRow();
    BuildMaskedGroup();
    const SpinnerParts spinner = BuildSpinner();
    BuildUi(disc, spinner);
}

}  // namespace

// Passes the builder itself, so the scene's name must be registered before a run can start in it.
void Demo::Register() { SceneManager::RegisterScene(SCENE, BuildDemo); }

}  // namespace engine
