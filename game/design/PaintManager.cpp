#include "game/design/PaintManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "game/core/SoundManager.h"
#include "game/design/AllNails.h"
#include "game/design/DesignFilm.h"
#include "game/design/DesignHistory.h"
#include "game/design/LiveDesign.h"
#include "game/design/Magnifier.h"
#include "game/design/MirrorBrushMode.h"
#include "game/design/NailLayers.h"
#include "game/design/Pointer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace game {
namespace {

// Far outside any texture yet safe to truncate to int.
constexpr float PIXEL_LIMIT = 16777216.0f;
// Moves below this many screen pixels keep the painting sound from restarting.
constexpr float SOUND_MOVE_PIXELS = 0.2f;

// A ray of zero length tests just the point under the pointer. Without a main camera the result is
// an empty hit.
engine::RaycastHit2D CastAtPointer() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return {};
    const engine::Vector2 screen = engine::Input::mousePosition();
    const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return engine::Physics2D::Raycast({world.x, world.y}, {0, 0});
}

}  // namespace

void PaintManager::OnEnable() { TakePictureFromSprite(); }

void PaintManager::TakePictureFromSprite() {
    spriteRend = GetComponent<engine::SpriteRenderer>();
    // Enabled again on its own picture, the layer keeps what it knows of where it was painted.
    if (!spriteRend || !spriteRend->sprite || spriteRend->sprite->texture != m_Texture || !m_Texture) paintedArea.reset();
    // Dropped before the checks, so a layer without a picture ends up with no texture. Start,
    // BrushStep and Update test for that and do nothing.
    m_Texture.reset();
    if (!spriteRend || !spriteRend->sprite || !spriteRend->sprite->texture) {
        engine::LogError("Paint layer " + gameObject()->name + " has no picture to paint on");
        return;
    }
    const engine::SpritePtr source = spriteRend->sprite;
    const engine::Texture2D& picture = *source->texture;
    // Strokes write into the texture, so the layer needs its own; painting on the source would
    // change everything else that shows it.
    m_Texture = engine::Texture2D::Create(picture.width(), picture.height());
    m_Texture->name = gameObject()->name;
    m_Texture->filterMode = engine::FilterMode::Bilinear;
    m_Texture->wrapMode = engine::WrapMode::Clamp;
    const auto pixels = picture.GetPixels32();
    m_Colors.assign(pixels.begin(), pixels.end());
    spriteRect = source->rect;
    spritePixelsPerUnit = source->pixelsPerUnit;
    UploadAll();
}

void PaintManager::Start() {
    if (!m_Texture) return;
    // A fresh layer shows nothing but keeps its picture's colours, which a gradient reveals.
    if (!holdsMergedWork && !prepared) {
        for (engine::Color32& c : m_Colors) c.a = 0;
        // An empty box means it is known that nothing is painted, while an unset one means the
        // painted area is unknown.
        paintedArea = PixelRect{};
    }
    // MakeReady may already have run Start on a hidden nail. This flag keeps a later Start from
    // wiping what was painted there in the meantime.
    prepared = true;
    UploadAll();
    // The pointer is tested against this collider, and its bounds are what map a touch to a pixel.
    if (!GetComponent<engine::BoxCollider2D>()) gameObject()->AddComponent<engine::BoxCollider2D>();
}

// Safe to repeat: a layer already showing its own texture is not copied again, and a prepared one
// is not cleared again.
void PaintManager::MakeReady() {
    const bool showsOwnTexture = m_Texture && spriteRend && spriteRend->sprite && spriteRend->sprite->texture == m_Texture;
    if (!showsOwnTexture) TakePictureFromSprite();
    if (!m_Texture || prepared) return;
    Start();
}

void PaintManager::OnMouseDown() {
    const engine::Vector2 pointer = engine::Input::mousePosition();
    // Used only for the painting sound, which starts once the pointer has moved far enough from
    // here.
    startpos = {pointer.x, pointer.y, 0};
}

void PaintManager::OnDisable() {
    // A layer switched off in the middle of a stroke gets no further Update to notice the release,
    // so the stroke is recorded here.
    if (Drawing) FinishStroke();
    Drawing = false;
}

void PaintManager::FinishStroke() {
    const PixelRect rect = strokeRect;
    // Cleared before the checks, so a second call for the same stroke finds an empty box and
    // records nothing.
    strokeRect = {};
    if (rect.empty() || !m_Texture || !spriteRend || strokeBefore.size() != m_Colors.size()) return;
    if (DesignHistory* history = live::History())
        history->RecordPixels(*spriteRend, rect, CopyRect(strokeBefore, m_Texture->width(), rect));
}

void PaintManager::RecordBrushStep(engine::Vector2Int p) const {
    const int finger = Constant::SELECTEDFINGERID;
    if (!live::ToolMenu() || finger < 0 || finger >= NailLayers::FINGER_COUNT) return;
    engine::GameObject* holder = live::NailDrawingHolder(finger);
    int layer = -1;
    for (int child : {0, 1})
        if (NailLayers::LayerAt(holder, child) == this) layer = child;
    if (layer < 0) return;
    // The stencil's colour is chosen on the scene; the one it had last is close enough for the film.
    const auto kind = static_cast<FilmStroke::Kind>(static_cast<int>(imageType));
    FilmRecorder::Live().BrushStep(finger, layer, kind, erSize, penColor, m_Texture->width(), m_Texture->height(), p, !Drawing);
}

void PaintManager::UploadAll() {
    m_Texture->SetPixels32(m_Colors);
    m_Texture->Apply();
    // The sprite is new but wraps the same texture, so comparing the sprite's texture with
    // m_Texture tells whether the layer still shows its own picture.
    spriteRend->sprite = engine::Sprite::Create(m_Texture, spriteRect, {0.5f, 0.5f}, spritePixelsPerUnit);
    dirty = {};
}

void PaintManager::UploadDirty() {
    // Outside the changed box the texture already equals the array, so copying the box is the
    // same as writing the whole array.
    if (!dirty.empty()) {
        const int width = m_Texture->width();
        std::span<engine::Color32> target = m_Texture->PixelData();
        const size_t run = static_cast<size_t>(dirty.Width()) * sizeof(engine::Color32);
        for (int y = dirty.yMin; y < dirty.yMax; ++y) {
            // Rows are stored one after another. In a texture 100 wide, a box from x 10 to 30
            // starts row 2 at index 210 and copies 20 colours.
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(dirty.xMin);
            std::memcpy(&target[at], &m_Colors[at], run);
        }
    }
    // Only the changed box goes to the GPU (all of the texture when it is not there yet).
    m_Texture->Apply(engine::RectInt{dirty.xMin, dirty.yMin, dirty.Width(), dirty.Height()});
    dirty = {};
}

// For changes made to the colour array outside a brush step. The box joins any still waiting for
// upload, and the stroke's own box is untouched, so nothing is recorded for undo here.
void PaintManager::ShowChanged(const PixelRect& rect) {
    dirty = dirty.Union(rect);
    UploadDirty();
}

engine::Vector2Int PaintManager::PointerPixel(engine::Vector2 point, const engine::Bounds& colliderBounds) const {
    const engine::Vector2 size = colliderBounds.size();
    const float width = static_cast<float>(m_Texture ? m_Texture->width() : 0);
    const float height = static_cast<float>(m_Texture ? m_Texture->height() : 0);
    auto truncate = [](float v) {
        // A collider of zero width can give 0 times infinity, which is NaN and has no defined
        // conversion to int. Infinities are caught by the clamp.
        if (!(v == v)) return 0;  // NaN
        return static_cast<int>(std::clamp(v, -PIXEL_LIMIT, PIXEL_LIMIT));
    };
    // With bounds starting at x 2 and 4 wide over a texture of 200, the point 3 gives (3 − 2) × 50
    // = pixel 50. The point 1 gives −50: positions off the texture are kept, so a brush centred
    // outside can still reach the edge.
    return {truncate((point.x - colliderBounds.min.x) * (width / size.x)),
            truncate((point.y - colliderBounds.min.y) * (height / size.y))};
}

bool PaintManager::BrushStep(engine::Vector2 point, const engine::Bounds& colliderBounds) {
    if (!m_Texture || colliderBounds.size().x <= 0 || colliderBounds.size().y <= 0) return false;
    const int W = m_Texture->width();
    const int H = m_Texture->height();
    const engine::Vector2Int p = PointerPixel(point, colliderBounds);
    if (!Drawing) {
        lastPos = p;
        strokeBefore.assign(m_Colors.begin(), m_Colors.end());
        strokeRect = {};
    }
    const engine::Vector2Int q = lastPos;
    RecordBrushStep(p);
    bool stopped = false, stencilColourReady = false;
    auto paintPixel = [&](std::size_t i) {
        if (stopped) return;
        switch (imageType) {
            case ImageType::colorImage: m_Colors[i] = penColor; break;
            case ImageType::gradientImage: m_Colors[i].a = 255; break;
            case ImageType::Eraser: m_Colors[i].a = 0; break;
            case ImageType::Stencil: {
                if (!stencilColourReady) {
                    const std::optional<live::DesignColour> design = live::CurrentDesignColour();
                    if (!design) {
                        stopped = true;
                        return;
                    }
                    penColor = engine::Color32::From(design->colour);
                    stencilColourReady = true;
                }
                if (i >= m_colorsStencil.size()) {
                    stopped = true;
                    return;
                }
                const uint8_t stencilAlpha = m_colorsStencil[i].a;
                if (stencilAlpha != 255) m_Colors[i] = {penColor.r, penColor.g, penColor.b, static_cast<uint8_t>(255 - stencilAlpha)};
                break;
            }
        }
    };
    auto took = [&](const PixelRect& box) {
        if (box.empty()) return;
        strokeRect = strokeRect.Union(box);
        dirty = dirty.Union(box);
        if (paintedArea) paintedArea = paintedArea->Union(box);
    };
    took(BrushPixels(W, H, p, q, erSize, Drawing, paintPixel));
    // The mirror brush: the same capsule reflected across the nail's long axis, the texture's
    // middle column, in the same step (so one stroke is one undo step). Its box's columns move one
    // on, so that it holds the mirror image of the unmirrored box. The film records the first half
    // only; the nail's picture after the step brings the mirrored half in.
    if (const MirrorBrushMode* mirror = live::ToolMenuPart<MirrorBrushMode>(); mirror && mirror->IsOn() && !stopped) {
        auto mirrored = [W](engine::Vector2Int v) { return engine::Vector2Int{W - 1 - v.x, v.y}; };
        took(BrushPixels(W, H, mirrored(p), mirrored(q), erSize, Drawing, paintPixel, 1));
    }
    if (stopped) return false;
    lastPos = p;
    UploadDirty();
    return true;
}

void PaintManager::Update() {
    if (live::ShopIsOpen()) return;
    if (!m_Texture) return;
    SoundManager* sound = SoundManager::instance.get();

    if (engine::Input::GetMouseButtonUp(0)) {
        hit = CastAtPointer();
        if (hit) {
            if (partical) {
                engine::GameObject* burst = engine::Instantiate(partical.get(), nullptr);
                burst->transform()->SetPosition({hit.point.x, hit.point.y, 0});
                burst->transform()->SetRotation(engine::Quaternion::identity());
            }
            if (sound) {
                sound->PlayParticalSound();
                sound->StopColoringSound();
            }
        }
        if (imageType == ImageType::Stencil) live::ShowStencilTool(false);
    }
    // Two fingers pinch the magnifier; they do not paint.
    if (!engine::Input::GetMouseButton(0) || engine::Input::touchCount() >= 2) {
        if (Drawing) FinishStrokeOnAllNails(*this);
        Drawing = false;
        return;
    }
    hit = CastAtPointer();
    // A press on a button over the nail (undo, redo) is the button's, not the start of a stroke.
    if (!Drawing && PointerOverUI()) return;
    if (hit && hit.collider->gameObject()->name == gameObject()->name) {
        hasPainted = true;
        Magnifier* magnifier = Magnifier::instance.get();
        erSize = magnifier ? magnifier->BrushRadius(Constant::PAINTBRASHSIZE) : Constant::PAINTBRASHSIZE;
        PaintStrokeOnAllNails(*this, hit.point, hit.collider->bounds());
        Drawing = true;
        if (magnifier) magnifier->ShowLoupe(*this, PointerPixel(hit.point, hit.collider->bounds()), hit.point);
        const engine::Vector2 pointer = engine::Input::mousePosition();
        if (std::abs(pointer.x - startpos.x) > SOUND_MOVE_PIXELS || std::abs(pointer.y - startpos.y) > SOUND_MOVE_PIXELS) {
            if (sound) {
                if (imageType == ImageType::Eraser || imageType == ImageType::Stencil)
                    sound->PlayEraseSound();
                else
                    sound->PlayColorFillSound();
            }
            startpos = {pointer.x, pointer.y, 0};
        }
    }
    if (imageType == ImageType::Stencil && hit) live::ShowStencilTool(true, {hit.point.x, hit.point.y, 0});
}

}  // namespace game
