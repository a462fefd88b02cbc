#pragma once
// The match scene's own part, beside the design scene it is built on: the level's reference, the
// stages of each opened nail (its colour, then patterns, white stickers, colour stickers and gems,
// each only when the reference has it), the progress over the five nails, the reward and the
// leave confirmation. The design scene is reached only through `hooks`, set by the scene builder.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/match/MatchCheck.h"
#include "game/match/MatchDesign.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace game {

class MatchDataHolder;

class MatchPlay : public engine::Behaviour {
public:
    MatchPlay() = default;
    MatchPlay(const MatchPlay& other) = default;
    ENGINE_CLONEABLE(MatchPlay)

    static constexpr float FINISH_WAIT_SECONDS = 1, PROGRESS_WAIT_SECONDS = 1;
    static constexpr float SNAP_DISTANCE = 0.45f;  // a piece this near its target (holder units) overlaps it
    static constexpr float SNAP_SECONDS = 0.2f;
    static constexpr int RESET_SLIDER_VALUE = 10;
    // Every finger's allowance of each decoration kind when a nail starts.
    static constexpr int NAIL_ALLOWANCE = 15;
    static constexpr const char* SCREEN_VIEW = "Match Gameplay";  // its name and class, here and on the share screen
    static constexpr float TARGET_GHOST_ALPHA = 0.4f;
    // A placed piece takes part once it has popped in (the palettes' pop-in lasts 0.3 s).
    static constexpr float PIECE_SETTLE_SECONDS = 0.35f;
    static constexpr int STAGE_COLOUR = 0, STAGE_DONE = 7;
    // The clips of the reference hints: at rest, coming into view, going back.
    static constexpr const char *HINT_REST = "rest", *HINT_FORWARD = "forword", *HINT_BACKWARD = "backword";
    // The large reference finger beside the player's, before an unfinished nail is left.
    static constexpr const char* HINT_COMPARE = "compare";
    static constexpr float PULSE_SECONDS = 0.45f, PULSE_ALPHA = 0.35f, PULSE_SCALE = 1.25f;

    struct Hooks {
        std::function<bool()> fingerViewOpen;
        // The hand view's controls are up (not while the hand is photographed or the share screen shows).
        std::function<bool()> handViewShown;
        std::function<engine::GameObject*(int finger)> decorationHolder;
        // The focused finger's base layer and the layer painted over it; empty when there is none.
        std::function<std::span<const engine::Color32>()> basePixels, topPixels;
        std::function<void(std::span<const engine::Color32>)> replaceBasePixels;
        std::function<void(int tab)> openTab;
        // The first paint layer of an opened nail: a solid colour, else gradient 0 or glitter 12.
        std::function<void(bool solid, bool glitter)> selectFirstLayer;
        std::function<void()> returnToHand;
        std::function<void(int finger)> resetNail;
        std::function<void(int finger, bool locked)> lockNail;
        std::function<void(int tone)> setSkinTone;
        std::function<void()> loadMatchMenu;
        std::function<void()> celebrate;  // the matching sound with its sparkle
        std::function<void()> reward;     // the coin sounds
        // The kind of a placed piece; without it every piece counts as the open stage's kind.
        std::function<std::optional<DesignItemType>(const engine::GameObject* piece)> pieceKind;
        // The palette number of a placed piece's picture; -1 when it has none.
        std::function<int(const engine::GameObject* piece)> pieceNumber;
        // The design colour's slider position as a whole number, and its reset: the slider at
        // RESET_SLIDER_VALUE, the design colour black.
        std::function<int()> paintSliderValue;
        std::function<void()> resetDesignColour;
        // Shows the scale and the colour slider (each hidden when false).
        std::function<void(bool scale, bool colour)> showSliders;
        // Marks the reference's tint on the colour slider; -1 takes the mark away.
        std::function<void(int colorIndex)> showTintMark;
        // The open nail holds the player's work: paint or a placed piece.
        std::function<bool(int finger)> nailTouched;
        // The paint layers of a finger (its paint holder's children), base first.
        std::function<std::vector<engine::SpriteRenderer*>(int finger)> paintLayers;
        // The player's large finger moves aside (true) for the reference to stand beside it, and back.
        std::function<void(bool sideBySide)> compareNails;
        // A placed piece can (true) or cannot be moved and touched: its drag behaviour and collider.
        std::function<void(engine::GameObject* piece, bool movable)> setPieceMovable;
        // The piece the scale and colour sliders act on, with the sliders of its kind shown.
        std::function<void(engine::GameObject* piece, DesignItemType kind)> selectPiece;
        // The decoration palettes place no new piece while blocked.
        std::function<void(bool blocked)> blockNewPieces;
        // The brush leaves the nail alone while the large reference finger is brought into view.
        std::function<void(bool paused)> pausePainting;
        // Taps on the hand's nails are ignored while the reference hand is brought into view.
        std::function<void(bool blocked)> blockNailTaps;
        // The player's hand goes out of the large reference hand's way (true) and comes back.
        std::function<void(bool inView)> makeRoomForReferenceHand;
        std::function<void()> progressChanged;  // a nail was finished or wiped on the way back to the hand
    } hooks;

    int level = 0;
    std::optional<match::MatchDesign> design;
    std::vector<engine::Color32> solidColor;      // the palette, as the paint uses it
    engine::TexturePtr colorBarImage;
    // The reference nail beside the large finger, its palette number and its decorations.
    engine::Ref<engine::SpriteRenderer> nailColorHint;
    engine::Ref<engine::GameObject> hintObjectHolder;
    engine::Ref<engine::Text> colorNumber;
    engine::Ref<engine::GameObject> stageSparkle;  // shown for a moment when a stage is met
    // The reference hand (shown in the hand view) and the large reference finger (in the finger view).
    engine::Ref<engine::GameObject> handRef, fingureRef;
    // Bring the reference finger, resp. hand, into view ("forword") and back ("backword"); while one
    // is in view its cover takes the next tap anywhere to send it back.
    engine::Ref<engine::Animator> nailRefHint, handRefHint;
    engine::Ref<engine::GameObject> nailRefCover, handRefCover;
    bool isNailRefTap = false, isHandRefTap = false;
    // One target template per kind: a sprite renderer (a pattern's on its first child) and a MatchDataHolder.
    std::array<engine::Ref<engine::GameObject>, 4> targetTemplates;  // by DesignItemType 0–3
    engine::Ref<engine::Slider> progressSlider, progressAnimationSlider;
    engine::Ref<engine::GameObject> progressPanel, leaveConfermationPopup, coinPop;
    // Before an unfinished nail is wiped: the reference beside the player's nail, what differs
    // pulsing on both and as the icon of its tool tab (`stageIcons`, by tab), try again or go on.
    engine::Ref<engine::GameObject> paintingLeavePop;
    engine::Ref<engine::Image> differingLayerIcon;
    std::array<engine::SpritePtr, STAGE_DONE> stageIcons{};

    std::vector<engine::Color32> fingureColorDataHolder;
    match::StageTotals totals;
    int stage = STAGE_COLOUR;  // the tool tab of the stage being worked, STAGE_DONE when finished
    int openFinger = -1;
    // The colour index the piece being tinted must reach, marked on the colour slider; -1: none.
    int tintReference = -1;
    bool isNailComplete = false;
    std::array<bool, match::NAIL_COUNT> isComplete{};
    int NailMatchingProgress = 0;
    static inline engine::Ref<MatchPlay> instance;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The nail `f` opened: its reference colour, the hint and the first stage.
    void LoadColorDataRespectToFingure(int f);
    // The colour stage: compares the painted nail with the reference; on a match the next stage opens.
    match::ColorCheck CheckColorMatch();
    // The decoration stage: pieces near a free target with their picture snap onto it, and meet it
    // once their size (and a tint's column) is right.
    void CheckPieces();
    void HandButtonClick();
    void PlayNailRefTapAnimation();
    void PlayHandRefTapAnimation();
    // While one piece is being sized or tinted on its target, no other piece can be moved, matched
    // or added; unblocking frees every piece that has not met its target.
    void BlockOtherObject(engine::GameObject* piece, bool isBlock);
    // The colour slider moved to `value`: where its knob settles while a tint is being matched.
    float SettleColorSlider(float value) const;
    void HandButtnClickFromNextBtn();
    // The pop-up of an unfinished nail: show it; go on painting; wipe the nail (one undo step) and
    // go back to the hand.
    void ShowWhatDiffers();
    void ClosePaintingLeavePop();
    void TryAgain();
    void GoToMainMenu();
    void GoToMainMenu2();
    // The back key with no pop-up open: a reference in view goes back, the finger view returns to
    // the hand as the hand button does, the hand view leaves as the home button does.
    void LeaveByBackKey();
    void CloseCoinPop();
    void CheckMatchingInfo();
    engine::Routine CheckNailMatchingProgress();
    engine::Routine DelayOnHandButtonClick();
    engine::Routine Anim();

private:
    void BuildTargets();
    void ShowStage(int tab);
    void SetTintReference(int colorIndex);
    void PulseDifferingLayer();
    void StopPulses();
    bool resetConfirmed = false;
    std::vector<std::pair<engine::Ref<engine::SpriteRenderer>, engine::Color>> pulsedColours;
    std::vector<std::pair<engine::Ref<engine::Transform>, engine::Vector3>> pulsedScales;
    void StageMet();
    bool IsMet(const engine::GameObject* piece) const;
    bool Settling(int pieceId);
    int remaining = 0;  // targets of the current decoration stage still to meet
    std::vector<int> metPieces;  // instance ids of the open nail's pieces that met their target
    std::vector<int> tintStarted;  // instance ids of the open nail's pieces whose tint is being matched
    int workingPiece = 0;        // instance id of the piece being sized or tinted on its target; 0: none
    std::vector<std::pair<int, float>> pieceSeenAt;  // instance id, game time the open nail's piece was first seen
    bool wasFingerOpen = false;
    bool leaving = false;
};

}  // namespace game
