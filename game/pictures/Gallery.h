#pragma once
// The gallery scene's controller: a thumbnail for every saved picture, a full-size preview, delete
// with confirmation and share. Every card is there at once; only the cards on and near the screen
// have their pictures read and decoded (on the engine's worker threads, a few at a time), and at
// most MAX_THUMBNAILS_KEPT decoded thumbnails are kept: the ones scrolled away longest let theirs
// go and read them again when they come back, so a gallery of thousands costs what fifty do.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/pictures/GalleryPictures.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class Gallery : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(Gallery)

    static constexpr std::size_t MAX_THUMBNAILS_KEPT = 50;
    static constexpr int MAX_DECODES_AT_ONCE = 6;
    // Cards within this many viewport heights above or below it count as near the screen.
    static constexpr float NEAR_SCREEN_VIEWPORTS = 1.0f;
    static constexpr float TILT_DEGREES = 15;
    static constexpr float SHARE_LOCK_SECONDS = 2;
    // Thumbnails keep a reduced copy: a 1080 × 1920 picture becomes 360 × 640.
    static constexpr int THUMBNAIL_MAX_WIDTH = 360, THUMBNAIL_MAX_HEIGHT = 640;

    static inline engine::Ref<Gallery> instance;

    engine::Ref<engine::Transform> screenshotContainer;
    engine::Ref<engine::GameObject> galleryImagePrefab;
    engine::Ref<engine::GameObject> showGalleryImagePreviewPannel;
    engine::Ref<engine::GameObject> emptyText;
    engine::Ref<engine::GameObject> deleteconferm;
    std::string deletedImagePath;
    engine::Ref<engine::Image> showGalleryImagePreview;
    std::vector<engine::Ref<engine::GameObject>> allImage;
    std::int32_t imageIndex = 0;
    bool shareIsInProcess = false;

    // Shown on a thumbnail and in the preview for a file that holds no usable picture.
    engine::SpritePtr noPictureSprite;
    // The picture's place in the preview: the preview image is fitted inside it, keeping the
    // picture's proportions. Zero leaves the image's size alone.
    engine::Vector2 previewBox;
    // Optional: the confirmation's copy of the picture that would be deleted.
    engine::Ref<engine::Image> deleteconfermPicture;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    engine::Routine LoadImages();
    void ShowSelectedImage(engine::SpritePtr image, const std::string& imagePath, std::int32_t imageIndex);
    void ConfermationPop();
    void CloseConfermationPop();
    void DeleteSelectedImage();
    void ShareImage();
    void ShareBool();
    void BackFromGalleryImageShowPannel();
    void BackButtonClick();

    bool IsPreviewOpen() const;
    // Thumbnail decodes that have arrived (decoded or found unusable), a picture read again counted again.
    int PicturesArrived() const { return arrivedCount; }
    // Decoded thumbnails held now (at most MAX_THUMBNAILS_KEPT, unless more are on and near the screen).
    std::size_t ThumbnailsKept() const { return keptCount; }
    // Whether every card on and near the screen shows its picture (or the no-picture sign).
    bool NearCardsFilled() const { return nearFilled; }
    // Frames of films the preview has shown.
    int FilmFramesShown() const { return filmFramesShown; }

private:
    enum class PictureState { Waiting, Shown, Unusable };
    struct Decodes;  // shared with the worker jobs

    static void ReadInBackground(const std::shared_ptr<Decodes>& shared, const std::string& path, int maxWidth, int maxHeight,
                                 std::function<void(GalleryPicture&)> arrived);
    void StartThumbnailDecode(std::size_t index, const std::string& path);
    void ThumbnailArrived(std::size_t index, GalleryPicture picture);
    void ApplyThumbnail(std::size_t index);
    void StartPreviewDecode();
    // The preview plays a film's frames while it shows that film.
    engine::Routine PlayPreviewFilm(std::vector<std::byte> film, std::uint64_t request);
    void SetPreviewSprite(const engine::SpritePtr& sprite);
    void ShowEmptyWhenNothingLeft();

    // One per file, by thumbnail index; a picture that arrives before its thumbnail waits here.
    struct Slot {
        std::string path;
        PictureState state = PictureState::Waiting;
        engine::SpritePtr sprite;
        bool decoding = false;
        std::uint64_t lastNear = 0;  // the pass that last found the card on or near the screen
    };
    void LetFarThumbnailsGo();
    std::shared_ptr<Decodes> decodes;
    std::vector<Slot> slots;
    int arrivedCount = 0, filmFramesShown = 0;
    int decodesRunning = 0;
    std::size_t keptCount = 0;
    std::uint64_t pass = 0;
    bool nearFilled = false;
    engine::Rect lastContent, lastView;  // what the last pass saw
    int lastArrived = -1;
    std::uint64_t previewRequest = 0;
    engine::Vector2 confermBox;  // the confirmation picture's box as the scene built it  // tells an old full-size decode from the current one
};

}  // namespace game
