/*
 * Zooms the enlarged finger and draws a round loupe above the brush while it is zoomed. Update
 * turns pinches and the wheel into SetZoom calls, which scale and move the target about a pivot;
 * ZoomStep and ZoomOut go through SetZoom too. ShowLoupe notes the brush point, which ZoomStep
 * later uses as its pivot, and has DrawLoupe compose skin, nail and paint layers into the loupe's
 * texture. The finger's rest position is taken whenever a zoom starts from level 1 and is put back
 * on return to 1.
 */
#include "game/design/Magnifier.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Palette.h"
#include "game/design/PaintManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {
namespace {

constexpr int RIM_PIXELS = 3;
constexpr engine::Color32 RIM{0x5B, 0x3A, 0x6E, 255};  // plum
constexpr engine::Color32 CLEAR{0, 0, 0, 0};

// `top` over `below`, straight alpha, `below` opaque.
engine::Color32 Over(engine::Color32 below, engine::Color32 top) {
    // Adding 127 before dividing rounds to the nearest value: t = 101 over b = 100 at alpha 128
    // gives 25628, plus 127 is 25755, and the result is 101. Alpha 0 returns `below` unchanged and
    // alpha 255 returns `top`.
    const int a = top.a;
    auto mix = [a](uint8_t b, uint8_t t) { return static_cast<uint8_t>((t * a + b * (255 - a) + 127) / 255); };
    return {mix(below.r, top.r), mix(below.g, top.g), mix(below.b, top.b), 255};
}

engine::Color32 Tinted(engine::Color32 picture, engine::Color tint) {
    // The product is rounded and then clamped, so a tint above 1 cannot wrap the byte: 200 times
    // 1.5 is 300 and becomes 255. The result is made opaque because Over expects an opaque lower
    // colour.
    auto times = [](uint8_t c, float t) { return static_cast<uint8_t>(std::clamp(std::lround(c * t), 0l, 255l)); };
    return {times(picture.r, tint.r), times(picture.g, tint.g), times(picture.b, tint.b), 255};
}

engine::Vector2 PointerWorld(engine::Vector2 screen) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return {};
    const engine::Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y};
}

}  // namespace

// The first magnifier to wake becomes the instance; later ones leave it in place. The sprite's
// pixels per unit are LOUPE_PIXELS / LOUPE_UNITS, so the loupe spans LOUPE_UNITS in the world
// whatever its texture's resolution. It stays hidden until ShowLoupe.
void Magnifier::Awake() {
    if (!instance) instance = this;
    loupeTexture = engine::Texture2D::Create(LOUPE_PIXELS, LOUPE_PIXELS);
    loupeTexture->filterMode = engine::FilterMode::Bilinear;
    loupeTexture->name = "Loupe";
    if (loupe) {
        const float size = static_cast<float>(LOUPE_PIXELS);
        loupe->sprite = engine::Sprite::Create(loupeTexture, {0, 0, size, size}, {0.5f, 0.5f}, size / LOUPE_UNITS);
        loupe->gameObject()->SetActive(false);
    }
    ShowBadge();
}

void Magnifier::OnDestroy() {
    // Only the registered magnifier clears the reference, so destroying another one leaves it
    // intact.
    if (instance.get() == this) instance = nullptr;
}

void Magnifier::SetZoom(float level, engine::Vector2 pivot) {
    if (!target) return;
    // NaN is the one value unequal to itself. It must be caught before the clamp, which would let
    // it through into the position and scale.
    if (!(level == level)) level = 1;  // NaN
    level = std::clamp(level, 1.0f, MAX_ZOOM);
    engine::Transform* t = target->transform();
    // Must run before the finger is moved. Going back to level 1 restores this position exactly,
    // so pans and rounding made while zoomed leave no drift.
    if (zoomLevel == 1) restPosition = t->position();
    if (level == 1) {
        t->SetPosition(restPosition);
    } else {
        // The finger's point under `pivot` stays under it: position = pivot − level × its offset at scale 1.
        const engine::Vector3 at = t->position();
        // Divides by the old zoom, so zoomLevel may change only after this. With the finger at x =
        // 0, zoom 1, pivot 2 and level 2, the offset is 2 and the finger moves to -2; the point
        // then lies at -2 + 2 × 2 = 2, still under the pivot.
        const engine::Vector2 local{(pivot.x - at.x) / zoomLevel, (pivot.y - at.y) / zoomLevel};
        t->SetPosition({pivot.x - local.x * level, pivot.y - local.y * level, at.z});
    }
    t->SetLocalScale({level, level, 1});
    zoomLevel = level;
    ShowBadge();
}

void Magnifier::Reset() {
    pinching = false;
    hasBrushPoint = false;
    HideLoupe();
    // Skipped at level 1, because Update calls Reset on every frame in which the target is hidden.
    // The empty pivot is unused on the way back to 1.
    if (zoomLevel != 1) SetZoom(1, {});
}

void Magnifier::ZoomStep() {
    // Steps land on whole levels, and a step past MAX_ZOOM wraps to 1. The 0.01 absorbs float
    // error: a sum of 2.995 still becomes 3, while 2.7, possible after a pinch, becomes 2.
    const float next = zoomLevel + ZOOM_STEP > MAX_ZOOM + 0.01f ? 1.0f : std::floor(zoomLevel + ZOOM_STEP + 0.01f);
    engine::Vector2 pivot = lastBrushWorld;
    if (!hasBrushPoint && nailPicture) {
        const engine::Vector3 centre = nailPicture->transform()->position();
        pivot = {centre.x, centre.y};
    }
    SetZoom(next, pivot);
}

void Magnifier::ZoomOut() { SetZoom(1, {}); }

void Magnifier::ShowBadge() {
    if (zoomBadge) zoomBadge->SetActive(zoomLevel > 1);
    if (zoomOutButton) zoomOutButton->SetActive(zoomLevel > 1);
    if (zoomNumber) zoomNumber->SetText(std::to_string(static_cast<int>(std::lround(zoomLevel))));
}

// Shrinks the radius in texture pixels as the finger grows, so the brush keeps about the same size
// on the screen: 9 pixels at zoom 4 is 2.25 and becomes 2. While zoomed the result is at least 1.
int Magnifier::BrushRadius(int pixelsAtOneTimes) const {
    if (zoomLevel <= 1) return pixelsAtOneTimes;
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelsAtOneTimes) / zoomLevel)));
}

void Magnifier::Update() {
    if (!target || !target->activeInHierarchy()) {
        Reset();
        return;
    }
    if (!engine::Input::GetMouseButton(0)) HideLoupe();
    if (engine::Input::touchCount() >= 2) {
        HideLoupe();
        const engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
        // The lower bound of 1 keeps pinchStartDistance from being zero when it divides below.
        const float distance = std::max(1.0f, std::hypot(a.position.x - b.position.x, a.position.y - b.position.y));
        const engine::Vector2 middle = PointerWorld({(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2});
        // The first frame of a pinch only records its start; there is no earlier middle to pan
        // from yet.
        if (!pinching) {
            pinching = true;
            pinchStartDistance = distance;
            pinchStartZoom = zoomLevel;
        } else {
            // The fingers' middle drags the finger along, then the spread zooms about it.
            engine::Transform* t = target->transform();
            const engine::Vector3 at = t->position();
            // At level 1 the finger stays put, since SetZoom would otherwise take the shifted
            // place as its rest position.
            if (zoomLevel > 1) t->SetPosition({at.x + middle.x - lastPinchMiddle.x, at.y + middle.y - lastPinchMiddle.y, at.z});
            // Scales from the pinch's start and not from the last frame, so errors do not add up:
            // a start at zoom 1.5 and distance 100 gives 3 at distance 200, before SetZoom's
            // clamp.
            SetZoom(pinchStartZoom * distance / pinchStartDistance, middle);
        }
        lastPinchMiddle = middle;
        return;
    }
    pinching = false;
    const engine::Vector2 wheel = engine::Input::mouseScrollDelta();
    if (wheel.y != 0) SetZoom(zoomLevel + wheel.y * WHEEL_STEP, PointerWorld(engine::Input::mousePosition()));
}

void Magnifier::HideLoupe() {
    if (loupe && loupe->gameObject()->activeSelf()) loupe->gameObject()->SetActive(false);
}

void Magnifier::ShowLoupe(const PaintManager& layer, engine::Vector2Int pixel, engine::Vector2 world) {
    // Recorded even when no loupe is shown, so that the first ZoomStep from level 1 already zooms
    // about the last painted point.
    lastBrushWorld = world;
    hasBrushPoint = true;
    if (zoomLevel <= 1 || !loupe || !loupeTexture) {
        HideLoupe();
        return;
    }
    DrawLoupe(layer, pixel, loupeTexture->PixelData());
    loupeTexture->Apply();
    // Above the brush, kept on the screen.
    float x = world.x, y = world.y + LOUPE_LIFT_UNITS;
    // Half the loupe's size is kept inside the camera's left, right and top edges. The bottom
    // needs no test of its own here, as the loupe is lifted above the brush.
    if (engine::Camera* camera = engine::Camera::main()) {
        const float halfHeight = camera->orthographicSize, halfWidth = halfHeight * camera->aspect();
        const engine::Vector3 eye = camera->transform()->position();
        const float r = LOUPE_UNITS / 2;
        x = std::clamp(x, eye.x - halfWidth + r, eye.x + halfWidth - r);
        y = std::min(y, eye.y + halfHeight - r);
    }
    loupe->transform()->SetPosition({x, y, 0});
    if (!loupe->gameObject()->activeSelf()) loupe->gameObject()->SetActive(true);
}

// One loupe pixel shows one pixel of the layer's texture, centred on `pixel`. `out` must hold N ×
// N colours; if it is too small or the layer has no texture, nothing is written.
void Magnifier::DrawLoupe(const PaintManager& layer, engine::Vector2Int pixel, std::span<engine::Color32> out) const {
    constexpr int N = LOUPE_PIXELS, HALF = N / 2;
    if (out.size() < static_cast<size_t>(N * N) || !layer.m_Texture) return;
    const int width = layer.m_Texture->width(), height = layer.m_Texture->height();
    // The nail's layers bottom first, each as the picture it shows now.
    std::span<const engine::Color32> layers[2];
    int layerCount = 0;
    if (engine::Transform* holder = layer.transform()->parent())
        for (int i = 0; i < holder->childCount() && layerCount < 2; ++i) {
            auto* paint = holder->GetChild(i)->gameObject()->GetComponent<PaintManager>();
            const engine::Texture2D* shown = paint && paint->spriteRend && paint->spriteRend->sprite
                                                 ? paint->spriteRend->sprite->texture.get()
                                                 : nullptr;
            // Layers of another size are left out, because one index computed from this width
            // addresses all of them below.
            if (shown && shown->width() == width && shown->height() == height) layers[layerCount++] = shown->GetPixels32();
        }
    std::span<const engine::Color32> shape;
    int shapeWidth = 0, shapeHeight = 0;
    if (nailPicture && nailPicture->sprite && nailPicture->sprite->texture) {
        shape = nailPicture->sprite->texture->GetPixels32();
        shapeWidth = nailPicture->sprite->texture->width();
        shapeHeight = nailPicture->sprite->texture->height();
    }
    const engine::Color nailTint = nailPicture ? nailPicture->color : engine::Color::white();
    const engine::Color32 skin = engine::Color32::From(skinPicture ? skinPicture->color : engine::palette::PEACH);
    // The ring drawn from this takes pixels whose squared distance differs from the squared radius
    // by at most the radius. For radius 10 that is 90 to 110, or distances of about 9.5 to 10.5, a
    // line one pixel wide.
    const int brush = layer.erSize;
    for (int oy = 0; oy < N; ++oy)
        for (int ox = 0; ox < N; ++ox) {
            const int dx = ox - HALF, dy = oy - HALF, d2 = dx * dx + dy * dy;
            engine::Color32& target = out[static_cast<size_t>(oy * N + ox)];
            if (d2 > HALF * HALF) {
                target = CLEAR;
                continue;
            }
            if (d2 > (HALF - RIM_PIXELS) * (HALF - RIM_PIXELS)) {
                target = RIM;
                continue;
            }
            const int x = pixel.x + dx, y = pixel.y + dy;
            engine::Color32 c = skin;
            if (x >= 0 && x < width && y >= 0 && y < height) {
                // Without a nail picture, the whole area of the layer counts as nail.
                bool onNail = shape.empty();
                if (!shape.empty()) {
                    // The shape picture may have another resolution, so coordinates are scaled to
                    // it: y = 100 in a layer 256 high reads row 200 of a shape 512 high. Alpha
                    // below 128 counts as skin, and paint there is not shown.
                    const size_t s = static_cast<size_t>(y * shapeHeight / height) * static_cast<size_t>(shapeWidth) +
                                     static_cast<size_t>(x * shapeWidth / width);
                    if (s < shape.size() && shape[s].a >= 128) {
                        onNail = true;
                        c = Tinted(shape[s], nailTint);
                    }
                }
                if (onNail) {
                    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
                    for (int l = 0; l < layerCount; ++l)
                        if (i < layers[l].size()) c = Over(c, layers[l][i]);
                }
            }
            // The brush's reach, a thin ring.
            if (std::abs(d2 - brush * brush) <= brush) c = Over(c, {RIM.r, RIM.g, RIM.b, 160});
            target = c;
        }
}

}  // namespace game
