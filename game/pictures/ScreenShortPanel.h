#pragma once
// The share screen after a capture: the captured pictures as pages, each with its own background,
// frame and stickers, stepped through with the forward and backward buttons. Saving and sharing
// read the page it shows.
//
// The pages are world sprites, so the share-screen camera can photograph one whole; each sits under
// its page of the pager `snap` (which only lays the pages out and glides between them).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pager.h"
#include "game/core/DesignSeam.h"
#include "game/ui/PictureList.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

class ScreenShortPanel : public engine::Behaviour, public SharePages {
public:
    ScreenShortPanel() = default;
    ScreenShortPanel(const ScreenShortPanel& other) = default;
    ENGINE_CLONEABLE(ScreenShortPanel)

    static constexpr int PAGE_COUNT = 5;
    // Children of a page's background node that are part of the page; stickers come after them.
    static constexpr int FIXED_PAGE_CHILDREN = 4;
    static constexpr float DELAY_SECONDS = 0.35f;
    static constexpr int FIRST_STICKER_ORDER = 10;

    std::vector<engine::Ref<engine::GameObject>> allItem;
    std::vector<engine::Ref<engine::GameObject>> allBGTikIcon, allFrameTikIcon;
    std::vector<engine::Ref<engine::SpriteRenderer>> bgImage, frameImage;
    // On each page's frame object: the frame's outline, inside which the background and the
    // picture show (nothing of them past its rounded corners or above its edge).
    std::vector<engine::Ref<engine::SpriteMask>> frameShape;
    engine::Ref<engine::GameObject> stickerPrefab;
    PictureList stickerImage;
    std::vector<engine::SpritePtr> menuSelectedImage, menuNonSelectedImage;
    engine::Ref<engine::Pager> snap;
    engine::Ref<engine::Image> defaltBgIcon;
    engine::Ref<engine::Button> forword, backword, save, share;
    std::vector<engine::Ref<engine::Image>> menuImage;
    std::int32_t activeBg1 = 0, activeBg2 = 0, activeBg3 = 0, activeBg4 = 0, activeBg5 = 0;
    std::int32_t activeFrame1 = 0, activeFrame2 = 0, activeFrame3 = 0, activeFrame4 = 0, activeFrame5 = 0;
    engine::SpritePtr defaultBg;
    std::int32_t indexCounter = 0;
    std::int32_t numberOfImage = 4;
    // The screen view's name sent when the share screen opens ("Share Screen" its class).
    std::string screenViewName = "Custom Gameplay";

    // The world node holding the pages, shown while the panel is up.
    engine::Ref<engine::GameObject> pageStage;
    // One page in world units; backgrounds, frames and the captured pictures are fitted to it.
    engine::Vector2 pageSize{5, 6.25f};

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

    // Bound to the panel's buttons.
    void ActiveSpecificItem(int index);
    void ChangeBG(int index);
    void ChangeFrame(int index);
    void ChangeFilter(int index);
    void CreateSticker(int index);
    void ForwordButtonClick();
    void BackwordButtonClick();

    void ChangeBgTik();
    engine::Routine Delay();

    // Puts `camera` over the page being edited, showing exactly that page.
    void AimAtCurrentPage(engine::Camera& camera) const override;
    // The node holding page `page`'s background renderer, its frame and its stickers.
    engine::Transform* PageNode(int page) const;
    // The picture at resource `path` as a sprite the size of a page; pages showing the same
    // picture share it. Null (logged) when there is no such picture.
    engine::SpritePtr PagePicture(const std::string& path);
    // The middle of `full` cut to the page's shape and sized to a page.
    engine::SpritePtr PageCut(const engine::SpritePtr& full) const;
    // The area a frame picture encloses: its opaque pixels and its window, as an opaque shape of the
    // same size (null for a null frame: then the whole page shows).
    static engine::SpritePtr FrameOutline(const engine::SpritePtr& frame);

private:
    std::int32_t* ActiveBg(int page);
    std::int32_t* ActiveFrame(int page);
    void PlacePages();
    void SetFrame(int page, engine::SpritePtr frame);
    engine::SpritePtr PageFill() const;  // a mask letting the whole page show
    static void ShowOnly(const std::vector<engine::Ref<engine::GameObject>>& marks, int index);

    std::map<std::string, std::weak_ptr<engine::Sprite>> pagePictures;
    std::map<const engine::Sprite*, engine::SpritePtr> frameOutlines;  // by frame picture, while it is shown
    engine::SpritePtr defaultBgSource;  // the scene background defaultBg was cut from
    int stickerOrder = FIRST_STICKER_ORDER;
};

}  // namespace game
