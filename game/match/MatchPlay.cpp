/*
 * Plays one match level: the player copies a reference nail, first its colour, then one kind of
 * decoration per stage. Start builds hidden targets on the nails, and opening a finger resets the
 * stage state and loads that nail's reference. From then on Update calls CheckColorMatch when the
 * pointer is released, or CheckPieces each frame; both end in StageMet, which shows the next stage
 * or finishes the nail. The player's own pieces are reached through `hooks`. Targets and pieces
 * share one holder per nail and are told apart by MatchDataHolder.
 */
#include "game/match/MatchPlay.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/render/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/GameSortingLayers.h"
#include "game/core/SoundManager.h"
#include "game/match/LoadLevelData.h"
#include "game/match/MatchDataHolder.h"
#include "game/match/MatchPieces.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace match {

int TabOf(DesignItemType type) {
    switch (type) {
        case DesignItemType::PATTERN: return 3;
        case DesignItemType::WHITESTICKER: return 4;
        case DesignItemType::COLORSTICKER: return 5;
        default: return 6;
    }
}

// The inverse of TabOf: tabs 3, 4, 5, 6 give kinds 0, 3, 2, 1. Change both together, since
// CheckPieces picks its targets with one and its pieces with the other.
DesignItemType KindOfStage(int tab) { return static_cast<DesignItemType>(tab == 3 ? 0 : tab == 4 ? 3 : tab == 5 ? 2 : 1); }

engine::SpriteRenderer* PictureOf(engine::GameObject* go, DesignItemType type) {
    if (!go) return nullptr;
    engine::Transform* t = go->transform();
    if (type == DesignItemType::PATTERN) t = t->childCount() ? t->GetChild(0) : nullptr;
    return t ? t->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace match

using match::KindOfStage;
using match::PictureOf;
using match::TabOf;

namespace {

using match::MatchItem;

constexpr int TAB_PATTERNS = 3;
constexpr float SPARKLE_SCALE = 2.5f, SPARKLE_SECONDS = 0.35f;

// A copy of `source` under `parent` filled from `item`: the picture, its tint, size and place.
MatchDataHolder* MakeReferencePiece(const engine::GameObject* source, engine::Transform* parent, const MatchItem& item,
                                    int characterNumber, const engine::TexturePtr& colorBar, float alpha,
                                    const std::string& layer = {}) {
    engine::GameObject* copy = engine::Instantiate(source, parent);
    auto* data = copy->GetComponent<MatchDataHolder>();
    if (!data) data = copy->AddComponent<MatchDataHolder>();
    data->itemType = item.itemType;
    data->itemSize = item.size;
    data->itemColorIndex = item.colorIndex;
    data->itemIndexNumber = item.indexNumber;
    data->itemPosition = item.position;
    copy->transform()->SetLocalPosition(item.position);
    if (engine::SpriteRenderer* picture = PictureOf(copy, item.itemType)) {
        picture->sprite = match::ItemSprite(item, characterNumber);
        if (!layer.empty()) picture->SetSortingLayerName(layer);
        picture->transform()->SetLocalScale(engine::Vector3::one() * item.size);
        engine::Color tint = item.colorIndex >= 0 ? LoadLevelData::Tint(colorBar, item.colorIndex) : engine::Color::white();
        tint.a = alpha;
        picture->color = tint;
    }
    // Left hidden until ShowStage reaches its kind. Turning it on there runs OnEnable, which
    // clears the claim.
    copy->SetActive(false);
    return data;
}

}  // namespace

void MatchPlay::Awake() {
    if (!instance) instance = this;
    level = Constant::SELECTEDLEVELDATA;
    if (AnalyticsManager::instance) AnalyticsManager::instance->LogEventSceneName(SCREEN_VIEW, std::string(SCREEN_VIEW));
    fingureColorDataHolder.resize(match::NAIL_PIXELS);
}

void MatchPlay::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void MatchPlay::Start() {
    if (hooks.setSkinTone) hooks.setSkinTone(match::LevelSkinTone(level));
    if (progressSlider) progressSlider->SetValueWithoutNotify(0);
    BuildTargets();
}

void MatchPlay::BuildTargets() {
    if (!design || !hooks.decorationHolder) return;
    for (int f = 0; f < match::NAIL_COUNT; ++f) {
        engine::GameObject* holder = hooks.decorationHolder(f);
        if (!holder) continue;
        for (const MatchItem& item : design->nails[static_cast<size_t>(f)].items) {
            const engine::GameObject* source = targetTemplates[static_cast<size_t>(item.itemType)].get();
            if (source) MakeReferencePiece(source, holder->transform(), item, design->characterNumber, colorBarImage, TARGET_GHOST_ALPHA);
        }
    }
}

void MatchPlay::Update() {
    if (hooks.lockNail)
        for (int f = 0; f < match::NAIL_COUNT; ++f) hooks.lockNail(f, isComplete[static_cast<size_t>(f)]);
    const bool open = hooks.fingerViewOpen && hooks.fingerViewOpen();
    // The reference hand stays out of the photographs of the player's hand.
    if (handRef) handRef->SetActive(!open && (!hooks.handViewShown || hooks.handViewShown()));
    if (fingureRef) fingureRef->SetActive(open);
    // Only the step from closed to open loads a nail; loading on each frame would keep setting the
    // stage back to colour and lose the player's progress.
    if (open && !wasFingerOpen) LoadColorDataRespectToFingure(Constant::SELECTEDFINGERID);
    wasFingerOpen = open;
    if (!open || openFinger < 0 || isNailComplete) return;
    if (stage == STAGE_COLOUR && engine::Input::GetMouseButtonUp(0))
        CheckColorMatch();
    else if (stage >= TAB_PATTERNS && stage < STAGE_DONE)
        CheckPieces();
}

// Starts the nail over, so opening a finger again begins at the colour even if part of it was done
// before. fingureColorDataHolder receives the reference pixels, which are both drawn as the hint
// and compared in CheckColorMatch.
void MatchPlay::LoadColorDataRespectToFingure(int f) {
    if (!design || f < 0 || f >= match::NAIL_COUNT) return;
    openFinger = f;
    isNailComplete = false;
    const match::MatchNail& nail = design->nails[static_cast<size_t>(f)];
    totals = match::TotalsOf(nail);
    stage = STAGE_COLOUR;
    metPieces.clear();
    tintStarted.clear();
    SetTintReference(-1);
    pieceSeenAt.clear();
    workingPiece = 0;
    engine::TexturePtr texture;
    if (nail.solid && nail.colorIndex < static_cast<int>(solidColor.size())) {
        std::fill(fingureColorDataHolder.begin(), fingureColorDataHolder.end(), solidColor[static_cast<size_t>(nail.colorIndex)]);
    } else if (auto image = engine::Resources::LoadTexture(match::NailImagePath(nail));
               image && image->width() == match::NAIL_WIDTH && image->height() == match::NAIL_HEIGHT) {
        // A picture of another size is refused above, because assign takes over its pixel count
        // and the buffer would no longer fit the 218 × 383 texture.
        const auto pixels = image->GetPixels32();
        fingureColorDataHolder.assign(pixels.begin(), pixels.end());
    } else {
        engine::LogError("Match level " + std::to_string(level) + ": no nail picture " + match::NailImagePath(nail));
        std::fill(fingureColorDataHolder.begin(), fingureColorDataHolder.end(), engine::Color32{});
    }
    texture = engine::Texture2D::Create(match::NAIL_WIDTH, match::NAIL_HEIGHT, fingureColorDataHolder);
    texture->Apply();
    if (nailColorHint) nailColorHint->sprite = engine::Sprite::Create(texture);
    // The number on the colour's button under the reference: two pinks (or two glitters) that look
    // alike still differ here.
    if (colorNumber) colorNumber->SetText(std::to_string(nail.solid ? nail.colorIndex + 1 : match::NumberInTab(nail.colorIndex)));
    if (hintObjectHolder) {
        engine::Transform* hints = hintObjectHolder->transform();
        for (int i = hints->childCount() - 1; i >= 0; --i) engine::Destroy(hints->GetChild(i)->gameObject());
        for (const MatchItem& item : nail.items) {
            const engine::GameObject* source = targetTemplates[static_cast<size_t>(item.itemType)].get();
            if (source) MakeReferencePiece(source, hints, item, design->characterNumber, colorBarImage, 1, HAND_FRONT_LAYER);
        }
    }
    // `true` reaches hidden targets too. Hiding those still shown from an earlier visit makes
    // ShowStage's SetActive a real switch-on, which clears their partnerInstanceId through
    // OnEnable.
    if (engine::GameObject* holder = hooks.decorationHolder ? hooks.decorationHolder(f) : nullptr)
        for (MatchDataHolder* target : holder->GetComponentsInChildren<MatchDataHolder>(true)) target->gameObject()->SetActive(false);
    if (hooks.selectFirstLayer) hooks.selectFirstLayer(nail.solid, nail.IsGlitter());
}

match::ColorCheck MatchPlay::CheckColorMatch() {
    const std::span<const engine::Color32> base = hooks.basePixels ? hooks.basePixels() : std::span<const engine::Color32>{};
    const std::span<const engine::Color32> top = hooks.topPixels ? hooks.topPixels() : std::span<const engine::Color32>{};
    const match::ColorCheck result = match::CheckColorMatch(base, top, fingureColorDataHolder);
    if (!result.matched) {
        if (result.stoppedEarly) engine::Log("match not found");
        return result;
    }
    engine::Log("match found");
    // The base layer takes the reference's own pixels before StageMet moves on, since the later
    // stages do not test the colour again.
    if (hooks.replaceBasePixels) hooks.replaceBasePixels(fingureColorDataHolder);
    StageMet();
    return result;
}

// Counts in `remaining` the targets CheckPieces has to see met: with three gems and two white
// stickers, tab 6 gives 3. Targets of other kinds are hidden, while hints of earlier stages stay
// on, as the hint loop only switches on.
void MatchPlay::ShowStage(int tab) {
    stage = tab;
    remaining = 0;
    if (hooks.openTab) hooks.openTab(tab);
    engine::GameObject* holder = hooks.decorationHolder ? hooks.decorationHolder(openFinger) : nullptr;
    if (holder)
        for (MatchDataHolder* target : holder->GetComponentsInChildren<MatchDataHolder>(true)) {
            const bool ofStage = TabOf(target->itemType) == tab;
            target->gameObject()->SetActive(ofStage);
            remaining += ofStage;
        }
    if (tab == TAB_PATTERNS) remaining = std::min(remaining, 1);  // the first pattern met ends the stage
    if (hintObjectHolder)
        for (MatchDataHolder* hint : hintObjectHolder->GetComponentsInChildren<MatchDataHolder>(true))
            if (TabOf(hint->itemType) == tab) hint->gameObject()->SetActive(true);
}

void MatchPlay::StageMet() {
    if (SoundManager::instance) SoundManager::instance->PlayMatchingSound();
    if (stageSparkle) {
        // A star pops up on the reference nail and goes again.
        stageSparkle->SetActive(true);
        stageSparkle->transform()->SetLocalScale(engine::Vector3::zero());
        // The callback may run after the sparkle object is gone, so it holds a Ref it can test and
        // not a bare pointer.
        engine::Ref<engine::GameObject> star(stageSparkle.get());
        engine::tween::Scale(stageSparkle->transform(), SPARKLE_SCALE, SPARKLE_SECONDS).SetLoops(2, engine::LoopType::Yoyo).OnComplete([star] {
            if (star) star->SetActive(false);
        });
    }
    // The colour stage passes 0 to ask for the first decorating stage; the others pass their own
    // tab. A negative answer means no stage is left on this nail.
    const int next = match::NextStageTab(totals, stage == STAGE_COLOUR ? 0 : stage);
    if (next < 0) {
        const bool decorated = stage != STAGE_COLOUR;
        stage = STAGE_DONE;
        isNailComplete = true;
        // Colour-only nails go back on their own; decorated ones show their progress first.
        if (decorated && progressPanel)
            StartCoroutine([](MatchPlay* self) -> engine::Routine {
                // The lambda captures nothing and gets `self` as a parameter, because a coroutine
                // keeps its parameters in its own frame, while captures would die with the
                // temporary lambda during the wait.
                co_await engine::WaitForSeconds(FINISH_WAIT_SECONDS);
                self->progressPanel->SetActive(true);
                self->StartCoroutine(self->Anim());
            }(this));
        else
            StartCoroutine(DelayOnHandButtonClick());
        return;
    }
    ShowStage(next);
}

// A new piece pops in from nothing to its size; until it has, its scale is not the player's choice.
bool MatchPlay::Settling(int pieceId) {
    // The clock starts when a piece is first seen here, so that call returns true whatever the
    // piece's real age; later calls measure from that time.
    const float now = engine::Time::time();
    auto seen = std::find_if(pieceSeenAt.begin(), pieceSeenAt.end(), [pieceId](const auto& p) { return p.first == pieceId; });
    if (seen == pieceSeenAt.end()) {
        pieceSeenAt.emplace_back(pieceId, now);
        return true;
    }
    return now - seen->second < PIECE_SETTLE_SECONDS;
}

// Ids are kept, not pointers, so an entry can outlast its piece without pointing at freed memory.
// `piece` must not be null.
bool MatchPlay::IsMet(const engine::GameObject* piece) const {
    return std::find(metPieces.begin(), metPieces.end(), piece->GetInstanceID()) != metPieces.end();
}

// With isBlock the piece becomes the one being worked on and the others are held; without it they
// may move again and workingPiece returns to 0. That much is set before the early return, so it
// holds even without a holder.
void MatchPlay::BlockOtherObject(engine::GameObject* piece, bool isBlock) {
    workingPiece = isBlock && piece ? piece->GetInstanceID() : 0;
    if (hooks.blockNewPieces) hooks.blockNewPieces(isBlock);
    engine::GameObject* holder = hooks.decorationHolder ? hooks.decorationHolder(openFinger) : nullptr;
    if (!holder || !hooks.setPieceMovable) return;
    engine::Transform* t = holder->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::GameObject* other = t->GetChild(i)->gameObject();
        // Targets are not the player's to move, and met pieces are passed over because releasing
        // them would undo their freeze.
        if (other == piece || other->GetComponent<MatchDataHolder>() || IsMet(other)) continue;
        hooks.setPieceMovable(other, !isBlock);
    }
}

// Each pass sorts the holder's children into targets and settled pieces of this stage, then takes
// each piece as far as it can get: claim a target, fit the size, fit the tint where the kind has
// one, be met. Progress is kept between frames in partnerInstanceId, workingPiece, tintStarted and
// metPieces, so a pass that stops early is taken up again by the next.
void MatchPlay::CheckPieces() {
    engine::GameObject* holder = hooks.decorationHolder ? hooks.decorationHolder(openFinger) : nullptr;
    if (!holder) return;
    const DesignItemType kind = KindOfStage(stage);
    engine::Transform* t = holder->transform();
    std::vector<MatchDataHolder*> targets;
    std::vector<engine::GameObject*> pieces;
    bool workingPieceThere = false;
    for (int i = 0; i < t->childCount(); ++i) {
        engine::GameObject* child = t->GetChild(i)->gameObject();
        if (!child->activeSelf()) continue;
        if (auto* target = child->GetComponent<MatchDataHolder>()) {
            if (TabOf(target->itemType) == stage) targets.push_back(target);
            continue;
        }
        if (IsMet(child)) continue;
        if (hooks.pieceKind && hooks.pieceKind(child) != kind) continue;
        workingPieceThere |= child->GetInstanceID() == workingPiece;
        if (Settling(child->GetInstanceID())) continue;
        pieces.push_back(child);
    }
    // A piece that went while it was being worked on (its nail was reset) blocks nothing any more.
    if (workingPiece != 0 && !workingPieceThere) BlockOtherObject(nullptr, false);
    for (engine::GameObject* piece : pieces) {
        // While one piece is being worked on, the others wait. A pattern's claim does not set
        // workingPiece, so this holds back stickers and gems.
        if (workingPiece != 0 && piece->GetInstanceID() != workingPiece) continue;
        engine::SpriteRenderer* picture = PictureOf(piece, kind);
        if (!picture) continue;
        const int pieceId = piece->GetInstanceID();
        const int number = hooks.pieceNumber ? hooks.pieceNumber(piece) : -1;
        for (MatchDataHolder* target : targets) {
            if (!target->gameObject()->activeSelf()) continue;
            const bool near = kind == DesignItemType::PATTERN ||
                              (piece->transform()->localPosition() - target->transform()->localPosition()).magnitude() <= SNAP_DISTANCE;
            // Distance counts for a new claim only: a target that already holds this piece goes on
            // being worked even if the piece is farther off.
            if (target->partnerInstanceId != pieceId && !near) continue;
            // Read before ClaimTarget, after which the target may hold this piece's id and the
            // first touch could no longer be told from later frames.
            const bool fresh = target->partnerInstanceId == 0;
            // A target is held by the first piece of its picture number that touches it.
            if (!match::ClaimTarget(target->partnerInstanceId, target->itemIndexNumber, pieceId, number)) continue;
            if (fresh) {
                if (SoundManager::instance) SoundManager::instance->PlayMatchingSound();
                if (kind == DesignItemType::PATTERN) {
                    // The pattern stays where it is; no new piece until it is sized and tinted.
                    if (hooks.blockNewPieces) hooks.blockNewPieces(true);
                } else {
                    // Snapped onto its target and held there while its size (and tint) is worked.
                    engine::tween::LocalMove(piece->transform(), target->transform()->localPosition(), SNAP_SECONDS);
                    if (hooks.setPieceMovable) hooks.setPieceMovable(piece, false);
                    BlockOtherObject(piece, true);
                }
                if (hooks.selectPiece) hooks.selectPiece(picture->gameObject(), kind);
                // Size first: the colour slider comes once the size is right.
                if (hooks.showSliders) hooks.showSliders(true, false);
            }
            // Ends the search for this piece until the next frame. Going on to the next target
            // could let it claim a second one of the same number while this one is unfinished.
            if (!match::SizesMatch(target->itemSize, picture->transform()->localScale().x)) break;
            const bool tinted = kind == DesignItemType::PATTERN || kind == DesignItemType::WHITESTICKER;
            // tintStarted makes this step run once per piece, when its size first fits. Otherwise
            // the sound would repeat and a white sticker's slider would be reset on each frame,
            // before the player could reach the tint.
            if (tinted && std::find(tintStarted.begin(), tintStarted.end(), pieceId) == tintStarted.end()) {
                tintStarted.push_back(pieceId);
                if (SoundManager::instance) SoundManager::instance->PlayMatchingSound();
                // A white sticker's tint starts from the slider's reset place, and is tested in this same step.
                if (kind == DesignItemType::WHITESTICKER && hooks.resetDesignColour) hooks.resetDesignColour();
                if (hooks.showSliders) hooks.showSliders(false, true);
                SetTintReference(target->itemColorIndex);
            }
            if (tinted && !match::TintMatches(target->itemColorIndex, hooks.paintSliderValue ? hooks.paintSliderValue() : 0)) break;
            // Met: the piece stays where it is, frozen, and the target's ghost goes.
            metPieces.push_back(pieceId);
            if (hooks.setPieceMovable) hooks.setPieceMovable(piece, false);
            // The snap move may still be running if the size fitted at once, so the piece is put
            // on the exact place here.
            if (kind != DesignItemType::PATTERN) piece->transform()->SetLocalPosition(target->transform()->localPosition());
            target->gameObject()->SetActive(false);
            BlockOtherObject(piece, false);
            if (SoundManager::instance) SoundManager::instance->PlayMatchingSound();
            if (hooks.showSliders) hooks.showSliders(false, false);
            SetTintReference(-1);
            if (kind == DesignItemType::PATTERN && hooks.resetDesignColour) hooks.resetDesignColour();
            // With two gems, the first one met brings the count from 2 to 1 and the stage goes on;
            // the second brings it to 0 and ends it.
            if (--remaining <= 0) {
                // Pieces of this kind that met nothing are taken away; allowances are not given back.
                for (engine::GameObject* other : pieces)
                    if (other != piece) engine::Destroy(other);
                if (kind == DesignItemType::PATTERN)
                    for (MatchDataHolder* rest : targets) rest->gameObject()->SetActive(false);
                StageMet();
                // The loops must not go on: `pieces` and `targets` belong to the stage that has
                // ended, some of the pieces have just been destroyed, and StageMet may have
                // changed `stage` and `remaining`.
                return;
            }
            // One piece meets one target; without this a met piece could go on to claim the next.
            break;
        }
    }
}

void MatchPlay::SetTintReference(int colorIndex) {
    tintReference = colorIndex;
    if (hooks.showTintMark) hooks.showTintMark(colorIndex);
}

// With no tint being worked on (tintReference −1) the slider's value passes unchanged; otherwise
// SettledTint works it out from the value and the wanted column.
float MatchPlay::SettleColorSlider(float value) const {
    return tintReference < 0 ? value : match::SettledTint(value, tintReference);
}

}  // namespace game
