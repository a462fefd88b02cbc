/*
 * Drives the hand design scene from setup to the saved picture: it applies the chosen nail shape,
 * skin tone and background, swaps between the whole hand and one enlarged finger, and lets sliders
 * reshape the item last tapped. Awake and Start make the first picks, and only then does Start let
 * picks become undo steps. A pick updates the sprites and the stored choice, then goes through
 * RecordPick; NextButtonClick later reads the stored choices to dress the finger. Taps set
 * changableObject, which the slider handlers change and ignore when it is null. Pictures and film
 * are passed to the capture member, while leaving photo mode may first go through a question that
 * remembers the destination.
 */
#include "game/design/HandItemSelector.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Png.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteMask.h"
#include "engine/tween/Tween.h"
#include "game/content/DownloadedContent.h"
#include "game/core/AdManager.h"
#include "game/core/GameManager.h"
#include "game/core/ShopCatalog.h"
#include "game/core/SoundManager.h"
#include "game/design/AllNails.h"
#include "game/design/DesignHistory.h"
#include "game/design/DesignKeeper.h"
#include "game/design/LiveDesign.h"
#include "game/design/Magnifier.h"
#include "game/design/MenuItemSelector.h"
#include "game/design/TakePhotoFromCamera.h"
#include "game/ui/Thumbnail.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {
namespace {

constexpr float ENTER_SECONDS = 0.5f, TAB_MOVE_SECONDS = 0.2f;
constexpr float TOOL_BUMP_SECONDS = 0.1f;
constexpr engine::Vector3 TOOL_BUMP_SCALE{0.65f, 0.65f, 1}, TOOL_REST_SCALE{0.6f, 0.6f, 1};

// Reads the selected character at the time of the call, so character 2 with index 5 gives
// "BG/2/5".
std::string BackgroundPath(int index) {
    return "BG/" + std::to_string(Constant::SELECTEDCHARACTER) + "/" + std::to_string(index);
}

// Backgrounds are screen-sized, so they stay out of the resource cache: the scene holds only the one
// on screen, and the buttons hold small copies. Those after the built-in ones were downloaded.
engine::TexturePtr LoadBackground(int index) {
    // Indices run on from the built-in backgrounds into the downloaded ones, so BACKGROUND_COUNT
    // itself means downloaded item 0. A missing download gives a null texture.
    if (index >= HandItemSelector::BACKGROUND_COUNT) {
        const engine::SpritePtr downloaded = DownloadedContent::Get().ExtraItem(ContentKind::Bg, index - HandItemSelector::BACKGROUND_COUNT);
        return downloaded ? downloaded->texture : nullptr;
    }
    return engine::LoadPictureFile(engine::Folders::assetPicture(BackgroundPath(index)));
}

constexpr int THUMBNAIL_STEP = 6;  // 1080 × 1920 → 180 × 320, still sharp on a 140 px button

// Null stands both for an index outside the list and for an empty entry, so callers need a single
// test. The pointer is borrowed: the list's Ref is not copied.
template <typename T> T* At(const std::vector<engine::Ref<T>>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

engine::SpritePtr SpriteAt(const std::vector<engine::SpritePtr>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)];
}

void SetChildActive(engine::GameObject& parent, int child, bool value) {
    if (parent.transform()->childCount() > child) parent.transform()->GetChild(child)->gameObject()->SetActive(value);
}

// The children are found by position, so reordering them in the scene breaks the callers. Too few
// children gives null, which callers test along with a missing component.
template <typename T> T* ChildComponent(engine::GameObject& parent, int child) {
    if (parent.transform()->childCount() <= child) return nullptr;
    return parent.transform()->GetChild(child)->gameObject()->GetComponent<T>();
}

void PlayHandComing() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayHandCommingSound();
}

}  // namespace

// Positions and scales for this kind of body, read through Body(). The entries of defaultSkinTone
// are indexed by character, so character 2 starts with tone 5. Designated initialisers must stay
// in the order in which DesignBody declares its fields.
const HandItemSelector::DesignBody HandItemSelector::HAND_BODY{
    .restY = HAND_Y,
    .raisedY = HAND_RAISED_Y,
    .leaveY = OFF_SCREEN_Y,
    .defaultSkinTone = {0, 0, 5, 1, 2, 2, 1, 2, 1},
    .posedHands = true,
    .firstShotY = -2,
    .secondShotAt = {-0.35f, -2.3f, 0},
    .secondShotScale = 0.66f,
    .thirdShotX = 2.8f,
    .thirdExitX = 10,
    .closedAt = {},
};

// The first selector to register stays; a later one does not replace it while it is set.
void HandItemSelector::RegisterInstance() {
    if (!instance) instance = this;
}

void HandItemSelector::Awake() {
    RegisterInstance();
    live::InstallSceneLookup();
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayGameplayBackgroundMusic();
    Constant::PAINTBRASHSIZE = 12;
    // In photo mode the drawn hand is not switched on here; CameraButtonClick opens the camera
    // panel from Start instead.
    if (!Constant::isCameraSelected && hand) hand->SetActive(true);
    ChangeBgIcon();
    ActiveSpecificBG(0);
}

void HandItemSelector::Start() {
    if (AdManager* ads = AdManager::instance.get()) ads->Showinterstitial();
    // Shape 1 is the second in the list, as indices start at 0. This also sets
    // Constant::SELECTEDNAIL, replacing a choice left from an earlier visit.
    ActiveSpecificNail(1);
    ChangeDefaultHandRespectToCharacter();
    patternColor = {0, 0, 0, 1};
    // Stays false until ColorChange runs, which tells the starting black apart from a colour the
    // player picked.
    designColourChosen = false;
    for (const auto& tab : allItemHolder)
        if (tab) tab->SetActive(false);
    PlayHandComing();
    if (Constant::isCameraSelected)
        CameraButtonClick();
    else
        HandSelected();
    // Set last on purpose: RecordPick does nothing while this is false, so the nail shape and skin
    // tone applied above do not become steps that undo could take back.
    picksAreSteps = true;
}

void HandItemSelector::CameraButtonClick() {
    MenuItemSelector* menu = live::ToolMenu();
    // Without a camera panel there would be nothing to photograph with, so the scene falls back to
    // the drawn hand rather than staying empty.
    if (!menu || !menu->cameraPannel) {
        engine::LogError("This scene has no camera photo panel; designing the drawn hand");
        HandSelected();
        return;
    }
    if (menu->handRef) menu->handRef->SetActive(true);
    if (menu->cameraHand) menu->cameraHand->SetActive(true);
    menu->cameraPannel->SetActive(true);
}

void HandItemSelector::HandSelected() {
    if (hand) {
        hand->SetActive(true);
        engine::tween::MoveY(hand->transform(), Body().restY, ENTER_SECONDS);
    }
    if (handPanel) handPanel->SetActive(true);
}

void HandItemSelector::ChangeBgIcon() {
    for (int i = 0; i < static_cast<int>(allBgIcon.size()); ++i)
        if (engine::Image* icon = At(allBgIcon, i)) icon->SetSprite(Thumbnail(LoadBackground(i), THUMBNAIL_STEP));
}

// Child 1 of a background button is its tick. All ticks are cleared before one is set, so an index
// without a button leaves none showing.
void HandItemSelector::TikOnBgButton(int index) {
    for (const auto& icon : allBgIcon)
        if (icon) SetChildActive(*icon->gameObject(), 1, false);
    if (engine::Image* icon = At(allBgIcon, index)) SetChildActive(*icon->gameObject(), 1, true);
}

// Undo and redo run the same pick method again with the old or the new index, so sprites, ticks
// and the stored choice change together. Going from tone 2 to tone 5, undo calls
// ActiveSpecificHand(2) and redo calls ActiveSpecificHand(5). Picking the current value again adds
// no step.
void HandItemSelector::RecordPick(int before, int after, void (HandItemSelector::*pick)(int)) {
    DesignHistory* history = live::History();
    if (!picksAreSteps || before == after || !history) return;
    // The steps hold a Ref and test it, so one replayed after this selector is gone does nothing.
    engine::Ref<HandItemSelector> self(this);
    history->RecordChange([self, pick, before] { if (self) ((*self).*pick)(before); },
                          [self, pick, after] { if (self) ((*self).*pick)(after); });
}

void HandItemSelector::ActiveSpecificBG(int index) {
    const int previous = selectedBackground;
    selectedBackground = index;
    TikOnBgButton(index);
    if (bgImage) {
        engine::TexturePtr full = LoadBackground(index);
        // A picture that cannot be loaded clears the background instead of leaving the previous
        // one under the new tick.
        bgImage->sprite = full ? engine::Sprite::Create(full) : nullptr;
    }
    RecordPick(previous, index, &HandItemSelector::ActiveSpecificBG);
}

void HandItemSelector::ChangeDefaultHandRespectToCharacter() {
    const int character = Constant::SELECTEDCHARACTER;
    // A character outside the table, or one whose entry is negative, keeps the current skin tone.
    if (character < 0 || character >= static_cast<int>(Body().defaultSkinTone.size())) return;
    if (const int tone = Body().defaultSkinTone[static_cast<size_t>(character)]; tone >= 0) ActiveSpecificHand(tone);
}

void HandItemSelector::ActiveSpecificNail(int index) {
    const engine::SpritePtr shape = SpriteAt(allNailImage, index);
    const engine::SpritePtr shadow = SpriteAt(allNailShado, index);
    // Checked before anything is changed, so a bad index leaves the nails, the buttons and
    // SELECTEDNAIL agreeing on the old shape. A missing shadow is not refused; it only empties the
    // shadow sprite.
    if (!shape) {
        engine::LogError("No nail shape " + std::to_string(index));
        return;
    }
    // The drawn hand's nails and the photo's nails are dressed together, so both sets carry the
    // same shape whichever mode is in use.
    for (const auto* list : {&allFingerNail, &allFingerNailOfRealHand}) {
        for (const auto& nail : *list) {
            if (!nail) continue;
            nail->sprite = shape;
            // The mask in child 1 must follow the nail's outline, otherwise masked artwork would
            // still be cut to the old shape.
            if (auto* mask = ChildComponent<engine::SpriteMask>(*nail->gameObject(), 1)) mask->sprite = shape;
            if (auto* shade = ChildComponent<engine::SpriteRenderer>(*nail->gameObject(), 2)) shade->sprite = shadow;
        }
    }
    for (const auto& button : nailFrameColor)
        if (button) button->SetColor(engine::Color::white());
    if (engine::Image* button = At(nailFrameColor, index)) button->SetColor({0.7f, 0.7f, 0.7f, 1});
    // The old index has to be read before it is overwritten, since RecordPick needs both to build
    // the undo step.
    const int previous = Constant::SELECTEDNAIL;
    Constant::SELECTEDNAIL = index;
    RecordPick(previous, index, &HandItemSelector::ActiveSpecificNail);
}

void HandItemSelector::ActiveSpecificHand(int index) {
    // An unknown tone returns before any colour or tick changes. Past this check the stored
    // SELECTEDHAND is a valid index into allHandColorCode.
    if (index < 0 || static_cast<size_t>(index) >= allHandColorCode.size()) {
        engine::LogError("No skin tone " + std::to_string(index));
        return;
    }
    const engine::Color tone = allHandColorCode[static_cast<size_t>(index)];
    if (handImage) handImage->color = tone;
    for (const auto* posed : {&handWithStyle, &handWithStyle2})
        if (*posed && Body().posedHands)
            if (auto* renderer = (*posed)->GetComponent<engine::SpriteRenderer>()) renderer->color = tone;
    const int previous = Constant::SELECTEDHAND;
    Constant::SELECTEDHAND = index;
    for (const auto& tick : tikIconOnHandColor)
        if (tick) tick->SetActive(false);
    if (engine::GameObject* tick = At(tikIconOnHandColor, index)) tick->SetActive(true);
    RecordPick(previous, index, &HandItemSelector::ActiveSpecificHand);
}

void HandItemSelector::HideRingSliderPanel() { SetRingSliderPanelActive(false); }

// Switches the slider's parent, so whatever shares that panel appears and disappears with the
// slider.
void HandItemSelector::SetRingSliderPanelActive(bool value) {
    if (scaleSliderOfRing)
        if (engine::Transform* panel = scaleSliderOfRing->transform()->parent()) panel->gameObject()->SetActive(value);
}

// Null clears the selection and leaves the panel as it was. For a ring, the slider is set to its
// present scale, so the next drag starts from the current size instead of jumping.
void HandItemSelector::SelectRingByTapping(engine::GameObject* go) {
    changableObject = go;
    if (!go) return;
    SetRingSliderPanelActive(true);
    if (scaleSliderOfRing) scaleSliderOfRing->SetValue(go->transform()->localScale().x);
}

void HandItemSelector::ScaleChangeOfRing() {
    if (!changableObject || !scaleSliderOfRing) return;
    const float v = scaleSliderOfRing->value();
    // A ring keeps a z scale of 1, while ScaleChange and ScaleChangeOfNail scale all three axes.
    changableObject->transform()->SetLocalScale({v, v, 1});
}

// The random pick comes before the tab handling and goes through the ordinary pick methods, so it
// can be undone like a tap on a button. The upper bound of Range is exclusive, which is why a list
// size can be passed and the result used as an index. A filled randomNailShapes limits the shapes
// drawn, and random backgrounds come from the built-in ones only.
void HandItemSelector::ActiveSpecificItem(int index) {
    // A fresh random pick on every tap, also when the tab is already open.
    if (index == TAB_HAND_COLOURS)
        ActiveSpecificHand(engine::Random::Range(0, SKIN_TONE_COUNT));
    else if (index == TAB_NAIL_SHAPES)
        ActiveSpecificNail(randomNailShapes.empty()
                               ? engine::Random::Range(0, NAIL_SHAPE_COUNT)
                               : randomNailShapes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(randomNailShapes.size())))]);
    else if (index == TAB_BACKGROUNDS)
        ActiveSpecificBG(engine::Random::Range(0, BACKGROUND_COUNT));
    // Tapping the open tab ends here: it has already had its new random pick, and the tabs, the
    // ring slider and the hand stay as they are.
    if (index == lastIndex) return;
    lastIndex = index;
    for (const auto& tab : allItemHolder)
        if (tab) tab->SetActive(false);
    if (engine::GameObject* tab = At(allItemHolder, index)) tab->SetActive(true);
    HideRingSliderPanel();
    if (!hand) return;
    // One tab lifts the hand to raisedY. The others bring it back to restY, but not in photo mode,
    // where they leave the drawn hand where it is.
    if (index == TAB_RAISES_HAND)
        engine::tween::MoveY(hand->transform(), Body().raisedY, TAB_MOVE_SECONDS);
    else if (!Constant::isCameraSelected)
        engine::tween::MoveY(hand->transform(), Body().restY, TAB_MOVE_SECONDS);
}

void HandItemSelector::EnableOneNailHolder() {
    MenuItemSelector* menu = live::ToolMenu();
    if (!menu) return;
    // Both holders of each finger are hidden first, so only the selected finger's drawing and
    // stickers can show on the enlarged nail. An invalid finger id leaves them all hidden.
    for (int i = 0; i < MenuItemSelector::FINGER_COUNT; ++i) {
        if (menu->nailDrawingHolder[static_cast<size_t>(i)]) menu->nailDrawingHolder[static_cast<size_t>(i)]->SetActive(false);
        if (menu->stickerAndGemsHolder[static_cast<size_t>(i)]) menu->stickerAndGemsHolder[static_cast<size_t>(i)]->SetActive(false);
    }
    const int f = Constant::SELECTEDFINGERID;
    if (f < 0 || f >= MenuItemSelector::FINGER_COUNT) return;
    if (menu->nailDrawingHolder[static_cast<size_t>(f)]) menu->nailDrawingHolder[static_cast<size_t>(f)]->SetActive(true);
    if (menu->stickerAndGemsHolder[static_cast<size_t>(f)]) menu->stickerAndGemsHolder[static_cast<size_t>(f)]->SetActive(true);
}

// Moves from the whole hand to the enlarged finger, which is dressed from the stored tone and
// shape at this moment. Picks made on the hand therefore reach the finger only through this call.
void HandItemSelector::NextButtonClick() {
    HideRingSliderPanel();
    EnableOneNailHolder();
    if (MenuItemSelector* menu = live::ToolMenu())
        if (menu->cameraHand) menu->cameraHand->SetActive(false);
    if (!finger) return;
    finger->SetActive(true);
    // The finger's children are skin, nail, mask and shadow at 0 to 3. On the hand the nail is the
    // parent object itself, so there the mask is child 1 and the shadow child 2.
    if (auto* skin = ChildComponent<engine::SpriteRenderer>(*finger, 0))
        if (Constant::SELECTEDHAND >= 0 && static_cast<size_t>(Constant::SELECTEDHAND) < allHandColorCode.size())
            skin->color = allHandColorCode[static_cast<size_t>(Constant::SELECTEDHAND)];
    const engine::SpritePtr shape = SpriteAt(allNailImage, Constant::SELECTEDNAIL);
    if (auto* nail = ChildComponent<engine::SpriteRenderer>(*finger, 1)) nail->sprite = shape;
    if (auto* mask = ChildComponent<engine::SpriteMask>(*finger, 2)) mask->sprite = shape;
    if (auto* shadow = ChildComponent<engine::SpriteRenderer>(*finger, 3)) shadow->sprite = SpriteAt(allNailShado, Constant::SELECTEDNAIL);
}

void HandItemSelector::HandButtonClick() {
    MenuItemSelector* menu = live::ToolMenu();
    // The tap is ignored until the stencil is ready, before any tool or panel has been touched.
    if (menu && !menu->isStencilReady) return;
    if (menu && menu->stencilObjectHolder) {
        engine::LogError("remove stencil");
        engine::Destroy(menu->stencilObjectHolder.get());
    }
    if (menu) menu->RemoveNailPaper(true);
    // The finger leaves at its own size.
    if (Magnifier* magnifier = Magnifier::instance.get()) magnifier->Reset();
    if (stencilIdelTool) stencilIdelTool->SetActive(false);
    if (stencilPaintingTool) stencilPaintingTool->SetActive(false);
    for (const auto& tab : allItemHolder)
        if (tab) tab->SetActive(false);
    if (menu) menu->GetReadyForMergeTexture(true);
    if (paintPanel) paintPanel->SetActive(false);
    if (realHandImage) {
        realHandImage->transform()->SetLocalScale({2.5f, 2.5f, 2});
        realHandImage->transform()->SetPosition({0, 0, 0});
    }
    if (!finger) return;
    engine::Ref<HandItemSelector> self(this);
    // The return runs as a chain: the finger slides off the screen, the hand is switched on and
    // slides in, and only then do its panel and nail taps come back. The finger is switched off in
    // the callback because hiding it earlier would cut its exit short.
    engine::tween::MoveY(finger->transform(), OFF_SCREEN_Y, ENTER_SECONDS).OnComplete([self] {
        // The slide takes half a second, during which the scene may close, so each callback tests
        // self before using it.
        if (!self) return;
        MenuItemSelector* tools = live::ToolMenu();
        if (Constant::isCameraSelected) {
            if (tools && tools->cameraHand) tools->cameraHand->SetActive(true);
            self->ActiveDeactiveRealHandNail(true);
        } else if (self->hand) {
            self->hand->SetActive(true);
        }
        if (self->finger) self->finger->SetActive(false);
        PlayHandComing();
        if (!self->hand) return;
        // The drawn hand is moved in photo mode as well, and the panel and nail taps wait for this
        // move in both modes.
        engine::tween::MoveY(self->hand->transform(), self->Body().restY, ENTER_SECONDS).OnComplete([self] {
            if (!self) return;
            if (self->handPanel) self->handPanel->SetActive(true);
            self->nailColliderEvent.Invoke(true);
        });
    });
}

void HandItemSelector::GoToMainMenu() {
    if (AdManager* ads = AdManager::instance.get()) ads->HideBanner();
    if (GameManager* manager = GameManager::instance.get()) manager->LoadScene(Constant::MAINMENU);
}

namespace {

// The photo mode past its camera preview: the photo is taken and its nails are on it.
bool PhotoInUse() {
    if (!Constant::isCameraSelected) return false;
    MenuItemSelector* menu = live::ToolMenu();
    // While the camera panel is open there is no finished photo to lose. A missing menu or panel
    // counts as no photo too.
    return menu && menu->cameraPannel && !menu->cameraPannel->activeSelf();
}

}  // namespace

// The back key undoes the innermost state first: painting returns to the hand, a stopped camera
// picture is retaken, a photo in use brings up the question, and only then does the scene leave
// for the main menu. One press takes one of these steps, and a press during painting is used up
// even if HandButtonClick refuses it.
void HandItemSelector::LeaveByBackKey() {
    if (paintPanel && paintPanel->activeSelf()) {
        HandButtonClick();
        return;
    }
    if (MenuItemSelector* menu = live::ToolMenu(); menu && menu->cameraPannel && menu->cameraPannel->activeSelf())
        if (auto* photo = menu->cameraPannel->GetComponent<TakePhotoFromCamera>(); photo && photo->stop) {
            photo->RedoPhoto();  // as the retake button
            return;
        }
    if (AskBeforeDroppingPhoto(std::string(Constant::MAINMENU))) return;
    GoToMainMenu();
}

// True means the question is now showing and the caller must not leave; LeavePhotoMode finishes
// the trip using photoLeavesFor. False means there is no photo in use or no popup to ask with, so
// the caller leaves at once.
bool HandItemSelector::AskBeforeDroppingPhoto(std::string leavesFor) {
    if (!PhotoInUse() || !dropPhotoPop) return false;
    photoLeavesFor = std::move(leavesFor);
    dropPhotoPop->SetActive(true);
    return true;
}

void HandItemSelector::CloseDropPhotoPop() {
    if (dropPhotoPop) dropPhotoPop->SetActive(false);
}

void HandItemSelector::LeavePhotoMode() {
    if (dropPhotoPop) dropPhotoPop->SetActive(false);
    // Calls GoToGallery rather than OpenGallery, which would put the same question again. Any
    // destination other than the gallery ends at the main menu.
    if (photoLeavesFor == Constant::GALLERY)
        GoToGallery();
    else
        GoToMainMenu();
}

void HandItemSelector::OpenGallery() {
    if (AskBeforeDroppingPhoto(std::string(Constant::GALLERY))) return;
    GoToGallery();
}

void HandItemSelector::GoToGallery() {
    if (AdManager* ads = AdManager::instance.get()) ads->HideBanner();
    // Noted before the load, while the active scene is still this one, so BackFromGallery names
    // the scene to return to.
    Constant::BackFromGallery = engine::SceneManager::GetActiveScene().name;
    if (GameManager* manager = GameManager::instance.get()) manager->LoadScene(Constant::GALLERY);
}

void HandItemSelector::DisableEnableSlider(bool scale, bool rotation, bool color) {
    if (scaleSlider) scaleSlider->gameObject()->SetActive(scale);
    if (rotationSlider) rotationSlider->gameObject()->SetActive(rotation);
    if (colorSlider) colorSlider->gameObject()->SetActive(color);
}

void HandItemSelector::SelectObjectByTapping(engine::GameObject* go, DesignItemType type) {
    changableObject = go;
    if (!go) return;
    // The type decides which sliders make sense: a pattern gets scale and colour, a white sticker
    // gets all three, and other items get scale and rotation without colour.
    switch (type) {
        case DesignItemType::PATTERN: DisableEnableSlider(true, false, true); break;
        case DesignItemType::WHITESTICKER: DisableEnableSlider(true, true, true); break;
        default: DisableEnableSlider(true, true, false); break;
    }
    // The sliders take over the item's present scale and angle, so the first drag continues from
    // how it looks now.
    if (scaleSlider) scaleSlider->SetValue(go->transform()->localScale().x);
    if (rotationSlider) rotationSlider->SetValue(go->transform()->eulerAngles().z);
}

// Remembers the item and its look before a slider edit, so that EndItemEdit can record the whole
// edit as one change rather than one for each slider movement. The item is kept apart from
// changableObject, which another tap may replace in the meantime.
void HandItemSelector::BeginItemEdit() {
    editedItem = changableObject;
    if (editedItem) editedItemLook = LookOf(*editedItem);
}

void HandItemSelector::EndItemEdit() {
    if (editedItem) RecordItemLook(*editedItem, editedItemLook);
    // Cleared so that a second end without a new begin records nothing.
    editedItem = nullptr;
}

void HandItemSelector::ScaleChange() {
    if (!changableObject || !scaleSlider) return;
    const float v = scaleSlider->value();
    changableObject->transform()->SetLocalScale({v, v, v});
    MatchTwins(*changableObject);
}

void HandItemSelector::RotationChange() {
    if (!changableObject || !rotationSlider) return;
    changableObject->transform()->SetEulerAngles({0, 0, rotationSlider->value()});
    MatchTwins(*changableObject);
}

void HandItemSelector::ColorChange() {
    if (!colorSlider || !colorBarImage) return;
    // The slider value is a pixel column of the colour bar with its fraction dropped, so 17.9
    // reads column 17.
    const int x = static_cast<int>(std::trunc(colorSlider->value()));
    // Quantised to 8 bits (halves to even), then back to floats.
    const engine::Color c = engine::Color32::From(colorBarImage->GetPixel(x, COLOR_BAR_ROW)).ToColor();
    // With no item selected the colour is still kept below, as patternColor and on the stencil
    // tool's viewer.
    if (changableObject)
        if (auto* renderer = changableObject->GetComponent<engine::SpriteRenderer>()) {
            renderer->color = c;
            MatchTwins(*changableObject);
        }
    if (stencilToolColorViewer)
        if (auto* renderer = stencilToolColorViewer->GetComponent<engine::SpriteRenderer>()) renderer->color = c;
    patternColor = c;
    designColourChosen = true;
    paintSliderValue = x;
    // A drag can call this many times in a row, so playToolAnim blocks a new bump until the
    // running one is over. The tool grows to 0.65 and settles at 0.6, taking 0.1 seconds each way.
    if (playToolAnim && stencilIdelTool) {
        playToolAnim = false;
        engine::Ref<HandItemSelector> self(this);
        engine::Ref<engine::GameObject> tool(stencilIdelTool);
        engine::tween::Scale(stencilIdelTool->transform(), TOOL_BUMP_SCALE, TOOL_BUMP_SECONDS).OnComplete([self, tool] {
            // If the tool has gone after the first half, the second tween never starts, so the
            // flag must be given back here or the bump would never play again.
            if (!tool) {
                if (self) self->playToolAnim = true;
                return;
            }
            engine::tween::Scale(tool->transform(), TOOL_REST_SCALE, TOOL_BUMP_SECONDS).OnComplete([self] {
                if (self) self->playToolAnim = true;
            });
        });
    }
}

void HandItemSelector::SelectNailByTapping(engine::GameObject* go) {
    changableObject = go;
    if (!go) return;
    if (scaleSliderofNail) scaleSliderofNail->SetValue(go->transform()->localScale().x);
    if (rotationSliderofNail) {
        // The slider starts at a fixed 30 whatever the nail's angle, unlike the scale slider
        // above. Its value is not the angle itself: RotationChangeOfNail converts it with
        // NailRotationForSlider.
        rotationSliderofNail->SetValue(30);
        if (engine::Transform* panel = rotationSliderofNail->transform()->parent()) panel->gameObject()->SetActive(true);
    }
}

void HandItemSelector::ScaleChangeOfNail() {
    if (!changableObject || !scaleSliderofNail) return;
    const float v = scaleSliderofNail->value();
    changableObject->transform()->SetLocalScale({v, v, v});
}

void HandItemSelector::RotationChangeOfNail() {
    if (!changableObject || !rotationSliderofNail) return;
    changableObject->transform()->SetEulerAngles({0, 0, NailRotationForSlider(rotationSliderofNail->value())});
}

// Ends the one-nail placing state of ActiveSpecificRealHandNail: full colour and working colliders
// come back on each nail, whether result shows or hides them.
void HandItemSelector::ActiveDeactiveRealHandNail(bool result) {
    for (const auto& nail : allFingerNailOfRealHand) {
        if (!nail) continue;
        nail->gameObject()->SetActive(result);
        nail->color = engine::Color::white();
        if (auto* collider = nail->GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
    }
}

// With number 2, the third nail is opaque and can be touched, while the others drop to 0.4 opacity
// and lose their colliders, so a drag cannot catch a neighbour. A number matching no nail leaves
// all of them faint and untouchable.
void HandItemSelector::ActiveSpecificRealHandNail(bool result, int number) {
    constexpr engine::Color FAINT{1, 1, 1, 0.4f};
    for (int i = 0; i < static_cast<int>(allFingerNailOfRealHand.size()); ++i) {
        engine::SpriteRenderer* nail = allFingerNailOfRealHand[static_cast<size_t>(i)].get();
        if (!nail) continue;
        nail->gameObject()->SetActive(result);
        const bool placing = i == number;
        nail->color = placing ? engine::Color::white() : FAINT;
        if (auto* collider = nail->GetComponent<engine::Collider2D>()) collider->SetEnabled(placing);
    }
}

// The starting place of nail i on the photo, for an upright or a mirrored hand. The tables are not
// exact mirror images: nail 0 is at (1.9, 1.3) in one and (-2, 1.2) in the other, so a change to
// one does not carry over. An index outside 0 to 4 gives a default vector.
engine::Vector3 HandItemSelector::RealHandNailPosition(int i, bool result) {
    static constexpr engine::Vector2 UPRIGHT[5] = {{1.9f, 1.3f}, {0.85f, 3.42f}, {0, 4}, {-1.14f, 3.7f}, {-2, 2}};
    static constexpr engine::Vector2 MIRRORED[5] = {{-2, 1.2f}, {-0.92f, 3.42f}, {0, 4}, {1.16f, 3.47f}, {2, 2.3f}};
    if (i < 0 || i >= 5) return {};
    const engine::Vector2 p = (result ? UPRIGHT : MIRRORED)[i];
    return {p.x, p.y, 1};
}

void HandItemSelector::ChangeRealHandNailPositionOnFlip(bool result) {
    for (int i = 0; i < static_cast<int>(allFingerNailOfRealHand.size()); ++i)
        if (engine::SpriteRenderer* nail = allFingerNailOfRealHand[static_cast<size_t>(i)].get())
            nail->transform()->SetLocalPosition(RealHandNailPosition(i, result));
}

void HandItemSelector::SwipeSound() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySwipeSound();
}

void HandItemSelector::NailClickStatus(bool value) { nailColliderEvent.Invoke(value); }

// The capture and its share screen, carried out by the capture helper.
void HandItemSelector::OpenScreenShortPannel() { capture.Open(*this); }
engine::Routine HandItemSelector::TakeScreenShort() { return capture.TakeScreenShort(*this); }
engine::Routine HandItemSelector::TakeScreenShortOfRealHand() { return capture.TakeScreenShortOfRealHand(*this); }
engine::SpritePtr HandItemSelector::ToSprite2D(bool isShareScreen) { return capture.ToSprite2D(*this, isShareScreen); }
void HandItemSelector::SaveImage() { capture.Save(*this); }
void HandItemSelector::ShareImageBeforeSave() { capture.Share(*this); }

void HandItemSelector::SaveFinished(bool written) {
    if (!written) {
        // The notice of an earlier save may still be up, and it must not show beside the failure
        // popup.
        if (savePanel) savePanel->SetActive(false);
        if (saveFailedPop) saveFailedPop->SetActive(true);
        return;
    }
    // The first save of a finished design earns coins, shown on the notice.
    const bool rewarded = DesignKeeper::ClaimSavedDesignReward();
    if (rewarded && GameManager::instance && GameManager::instance->gameData) {
        GameManager::instance->gameData->totalCoin += DESIGN_SAVED_COINS;
        // The coins are written out at once rather than left for a later save.
        GameManager::instance->SaveGameData();
        engine::Log("A finished design saved to the gallery: +{} coins", DESIGN_SAVED_COINS);
        if (SoundManager* sound = SoundManager::instance.get()) sound->PlayCoinSound();
    }
    // Set on each successful save, so a repeat save that earns nothing hides the coin line left
    // from the first.
    if (saveReward) saveReward->SetActive(rewarded);
    if (savePanel) savePanel->SetActive(true);
    Invoke([this] { DisableSavePanel(); }, SAVE_NOTICE_SECONDS);
}

void HandItemSelector::RetrySaveImage() {
    // Hidden before the new attempt, so that a failure reported straight away can bring the popup
    // up again.
    if (saveFailedPop) saveFailedPop->SetActive(false);
    SaveImage();
}

void HandItemSelector::CloseSaveFailedPop() {
    if (saveFailedPop) saveFailedPop->SetActive(false);
}
void HandItemSelector::CloseScreenShortPannel() { capture.Close(*this); }
void HandItemSelector::FilmButtonClick() { capture.PlayFilm(*this); }
void HandItemSelector::ShareBool() { shareIsInProcess = false; }
void HandItemSelector::DisableSavePanel() {
    if (savePanel) savePanel->SetActive(false);
}

// A paused app may be ended without notice: pictures asked for are on disk before it sleeps.
void HandItemSelector::OnApplicationPause(bool paused) {
    // Only going to sleep flushes; waking up calls this with false and does nothing.
    if (paused) HandCapture::FlushPictures();
}
// Quitting flushes as well, whether or not a pause came before it.
void HandItemSelector::OnApplicationQuit() { HandCapture::FlushPictures(); }

}  // namespace game
