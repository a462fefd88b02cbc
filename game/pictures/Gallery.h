#pragma once
// The gallery scene's controller: a thumbnail for every saved picture, a full-size preview, delete
// with confirmation and share. Pictures are read and decoded on the engine's worker threads and
// put on their thumbnails as they arrive; the thumbnails themselves appear one by one at a fixed
// pace in the gallery's order, however the decodes finish.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/pictures/GalleryPictures.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

class Gallery : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(Gallery)

    static constexpr float THUMBNAIL_INTERVAL_SECONDS = 0.1f;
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
    // Thumbnails whose picture has arrived (decoded or found unusable).
    int PicturesArrived() const { return arrivedCount; }
    // Frames of films the preview has shown.
    int FilmFramesShown() const { return filmFramesShown; }

private:
    enum class PictureState { Waiting, Shown, Unusable };
    struct Decodes;  // shared with the worker jobs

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
    };
    std::shared_ptr<Decodes> decodes;
    std::vector<Slot> slots;
    int arrivedCount = 0, filmFramesShown = 0;
    std::uint64_t previewRequest = 0;
    engine::Vector2 confermBox;  // the confirmation picture's box as the scene built it  // tells an old full-size decode from the current one
};

}  // namespace game
