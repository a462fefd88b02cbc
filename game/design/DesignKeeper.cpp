/*
 * Moves a design between the live scene and its file. Start hooks Keep to the history's onChanged,
 * so a finished step, undo or redo makes Capture copy picks, nail pixels, items and counts into a
 * KeptDesign, which Writer saves on a worker under a rising sequence number. On the next start the
 * decoded file waits in `found` until GoOn restores it or NewDesign puts it aside. The film of the
 * design travels beside it, in a file whose path is derived from the design's.
 */
#include "game/design/DesignKeeper.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/io/Compat.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/io/SaveHealth.h"
#include "engine/net/BackgroundWorker.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/design/DesignFilm.h"
#include "game/design/DesignHistory.h"
#include "game/design/Gems.h"
#include "game/design/LiveDesign.h"
#include "game/design/AllNailsMode.h"
#include "game/design/ItemCounts.h"
#include "game/design/MenuItemSelector.h"
#include "game/design/PaintManager.h"
#include "game/design/PaintMerge.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <system_error>

namespace game {
namespace {

engine::SpriteRenderer* BaseOf(MenuItemSelector& menu, int finger) { return menu.oldSprite[static_cast<std::size_t>(finger)].get(); }

}  // namespace


// Held by shared_ptr and captured by each job, so a write can finish after the keeper is
// destroyed. `latest` and `latestFilm` point to const copies that are replaced, not edited, so the
// worker can read one while the main thread makes the next.
struct DesignKeeper::Writer {
    std::filesystem::path path;
    std::mutex writing;          // one write at a time; guards writtenSeq
    std::uint64_t writtenSeq = 0;
    // Main thread only.
    std::shared_ptr<const KeptDesign> latest;
    std::shared_ptr<const DesignFilm> latestFilm;
    std::uint64_t latestSeq = 0, sentSeq = 0;
    bool inFlight = false;

    // Writes `design` unless a newer one is already on disk (a copy written by WriteNow may overtake a
    // worker's older one; the older then stays unwritten).
    void Write(const KeptDesign& design, const DesignFilm* film, std::uint64_t seq) {
        std::lock_guard lock(writing);
        // With copy 5 written by WriteNow while the worker still waits with copy 4, the worker
        // finds 4 <= 5 and leaves the newer file alone.
        if (seq <= writtenSeq) return;
        std::string error;
        // The film first: a design on disk always has a film at least as new beside it.
        if (film && !engine::WriteFileAtomic(FilmPathFor(path), EncodeFilm(*film), &error))
            engine::LogError("Could not keep the design's film beside " + path.string() + ": " + error);
        const bool written = engine::WriteFileAtomic(path, EncodeDesign(design), &error);
        // After a failed write the number stays where it was, so WriteNow can try the same copy
        // again.
        if (written) writtenSeq = seq;
        else engine::LogError("Could not keep the design in " + path.string() + ": " + error);
        engine::SaveHealth::Report(engine::SavedThing::KeptDesign, written);
    }

    static void Send(const std::shared_ptr<Writer>& self) {
        // One job at a time, and steps made meanwhile collapse into the newest. If copy 1 is being
        // written while 2 and 3 are made, both calls return here; when the job ends, sentSeq 1 is
        // below latestSeq 3, so 3 is sent and 2 is skipped. When the numbers are equal the chain
        // stops.
        if (self->inFlight || self->sentSeq >= self->latestSeq) return;
        self->inFlight = true;
        self->sentSeq = self->latestSeq;
        std::shared_ptr<const KeptDesign> design = self->latest;
        std::shared_ptr<const DesignFilm> film = self->latestFilm;
        const std::uint64_t seq = self->latestSeq;
        engine::BackgroundWorker::Default().Run([self, design, film, seq] { self->Write(*design, film.get(), seq); },
                                                [self] {
                                                    self->inFlight = false;
                                                    Send(self);
                                                });
    }
};

namespace {

// The preference that marks the kept design of this scene as rewarded for its first save.
std::string RewardedKey() { return "designRewarded." + DesignKeeper::KeptPath().filename().string(); }

// Whether the live design shows anything: a blank hand is not a finished design.
bool SomethingDesigned() {
    const KeptDesign design = DesignKeeper::Capture();
    // Nail shape, skin tone and background alone do not count as a design.
    for (const KeptNail& nail : design.nails)
        if (!nail.pixels.empty()) return true;
    return !design.items.empty() || !design.tattoo.empty();
}

}  // namespace

bool DesignKeeper::ClaimSavedDesignReward() {
    // The mark belongs to the file name: fileKey "duel" gives "designRewarded.duel.design". It is
    // removed wherever a new design starts, that is in NewDesign and in Start when no readable
    // file is found.
    const std::string key = RewardedKey();
    if (engine::PlayerPrefs::HasKey(key) || !SomethingDesigned()) return false;
    engine::PlayerPrefs::SetInt(key, 1);
    return true;
}

std::filesystem::path DesignKeeper::KeptPath() {
    // Depends on Awake having set `instance` and on the scene having filled in its fileKey; Start
    // stores the result in the writer, so later saves keep using that path.
    const std::string key = instance ? instance->fileKey : std::string();
    if (key.empty()) engine::LogError("No design keeper of this scene names its kept file");
    return std::filesystem::path(engine::Folders::persistentDataPath()) / "designs" / (key + ".design");
}

void DesignKeeper::Awake() {
    if (!instance) instance = this;
}

void DesignKeeper::Start() {
    writer = std::make_shared<Writer>();
    writer->path = KeptPath();
    if (MenuItemSelector* menu = live::ToolMenu()) {
        // The callback lives in the menu's history and may outlast this keeper, so it holds a
        // reference and checks it instead of capturing `this`.
        engine::Ref<DesignKeeper> self(this);
        menu->history.onChanged = [self] {
            if (self) self->Keep();
        };
    }
    FilmRecorder::Live().Reset();
    std::error_code ec;
    if (!std::filesystem::exists(writer->path, ec)) {
        engine::PlayerPrefs::DeleteKey(RewardedKey());  // nothing kept: a new design
        return;
    }
    std::string error;
    // `error` is shared by reading and decoding, so the message below names whichever of the two
    // failed; `found` stays empty in both cases.
    std::optional<std::vector<std::byte>> bytes = engine::ReadBinaryFile(writer->path, KeptDesign::MAX_FILE_BYTES, &error);
    if (bytes) found = DecodeDesign(*bytes, &error);
    if (!found) {
        std::string asideError;
        // Moved out of the way because the first finished step writes to this same path and would
        // replace the unreadable file.
        const std::optional<std::string> aside = engine::SetFileAside(writer->path, &asideError);
        engine::LogError("The kept design " + writer->path.string() + " cannot be read (" + error + "); " +
                         (aside ? "set aside as " + *aside : "could not set it aside: " + asideError) + "; a new design starts");
        engine::PlayerPrefs::DeleteKey(RewardedKey());
        return;
    }
    // Asked only once a readable file is known to exist. NewDesign then renames that file aside,
    // as if the player had pressed the button.
    if (startsAnew && startsAnew()) {
        NewDesign();
        return;
    }
    if (offer) offer->SetActive(true);
}

// The newest copy may still be waiting behind a worker's job, so destroying, pausing and quitting
// each write it directly. When several of these happen in a row, the later calls find the number
// already written and return.
void DesignKeeper::OnDestroy() { WriteNow(); }
void DesignKeeper::OnApplicationPause(bool paused) {
    if (paused) WriteNow();
}
void DesignKeeper::OnApplicationQuit() { WriteNow(); }

namespace {


// Returns a separate list because TakeAway unparents children while callers loop; walking the
// holder by index would then skip every second child. A null holder gives an empty list.
std::vector<engine::GameObject*> ChildrenOf(engine::GameObject* holder) {
    std::vector<engine::GameObject*> out;
    if (!holder) return out;
    for (int i = 0; i < holder->transform()->childCount(); ++i) out.push_back(holder->transform()->GetChild(i)->gameObject());
    return out;
}

// An item shown by `target`'s picture; false for one whose picture has no resource to come back
// from (a pattern without picture shows nothing anyway).
bool KeepItem(KeptDesign& design, engine::GameObject& item, engine::GameObject& target, std::int32_t place, DesignItemType kind, int twinId) {
    auto* renderer = target.GetComponent<engine::SpriteRenderer>();
    const engine::Sprite* sprite = renderer ? renderer->sprite.get() : nullptr;
    if (!sprite || !sprite->texture || sprite->texture->name.empty() || sprite->texture->name.size() > KeptItem::MAX_PICTURE_NAME) return false;
    // Added only after the checks above, so a false result leaves no half-filled entry in the
    // design.
    KeptItem& kept = design.items.emplace_back();
    kept.place = place;
    kept.kind = static_cast<std::int32_t>(kind);
    kept.twinId = twinId;
    kept.sortingOrder = renderer->sortingOrder;
    kept.picture = sprite->texture->name;
    kept.rect = sprite->rect;
    kept.pivot = sprite->pivot;
    kept.pixelsPerUnit = sprite->pixelsPerUnit;
    // Position comes from the item itself, but scale, rotation and colour come from `target`, the
    // object that carries the picture. PlaceItem writes them back to the same two objects, so both
    // sides must change together.
    kept.position = item.transform()->localPosition();
    kept.scale = target.transform()->localScale();
    kept.rotation = target.transform()->localRotation();
    kept.color = renderer->color;
    return true;
}

void CaptureItems(KeptDesign& design, MenuItemSelector& menu, const KeptItemTemplates& templates) {
    for (int f = 0; f < KeptDesign::NAIL_COUNT; ++f) {
        // Skips only this finger's items; its nail picture and allowances are still kept.
        if (templates.keepsItemsOn && !templates.keepsItemsOn(f)) continue;
        for (engine::GameObject* child : ChildrenOf(menu.stickerAndGemsHolder[static_cast<std::size_t>(f)].get())) {
            Gems* item = child->GetComponent<Gems>();
            if (!item || item->IsBeingDestroyed() || !child->activeSelf()) continue;
            engine::GameObject* target = item->SliderTarget();
            // While an item is popping in, its transform holds a passing size, so the item's own
            // `scale` replaces the one just captured. KeepItem must have returned true, or back()
            // would be another item's entry.
            if (target && KeepItem(design, *child, *target, f, item->itemType, item->twinId) && item->poppingIn)
                design.items.back().scale = item->scale;
        }
    }
    // The kind passed here is only a filler: ON_HAND as the place makes PlaceItem use the ring
    // template without looking at the kind.
    for (engine::GameObject* ring : ChildrenOf(templates.ringHolder.get()))
        if (ring->activeSelf()) KeepItem(design, *ring, *ring, KeptItem::ON_HAND, DesignItemType::PATTERN, 0);
    if (templates.tattoo)
        if (auto* tattoo = templates.tattoo->GetComponent<engine::SpriteRenderer>(); tattoo && menu.GetComponent<ItemCounts>()->TattooWorn() && tattoo->sprite)
            design.tattoo = tattoo->sprite->name;
    for (int f = 0; f < KeptDesign::NAIL_COUNT; ++f)
        for (int k = 0; k < KeptDesign::ALLOWANCE_KINDS; ++k)
            if (const std::int32_t* left = Constant::AllowanceCounter(ALLOWANCE_KINDS[static_cast<std::size_t>(k)], f))
                design.allowances[static_cast<std::size_t>(f)][static_cast<std::size_t>(k)] = *left;
    design.rings = menu.GetComponent<ItemCounts>()->Rings();
    // Tells a design that has no items from a file that says nothing about them. Restore clears
    // the scene's items only when this is true.
    design.hasItems = true;
}

// The film kept at `path`; an empty film (logged, the file set aside) when it cannot be read, so the
// film then starts at the kept design.
DesignFilm ReadFilm(const std::filesystem::path& path) {
    std::error_code ec;
    // A missing film is an ordinary case and is not logged; only a file that exists but fails to
    // read or decode is set aside.
    if (!std::filesystem::exists(path, ec)) return {};
    std::string error;
    std::optional<std::vector<std::byte>> bytes = engine::ReadBinaryFile(path, KeptDesign::MAX_FILE_BYTES, &error);
    std::optional<DesignFilm> film = bytes ? DecodeFilm(*bytes, &error) : std::nullopt;
    if (film) return std::move(*film);
    std::string asideError;
    const std::optional<std::string> aside = engine::SetFileAside(path, &asideError);
    engine::LogError("The kept film " + path.string() + " cannot be read (" + error + "); " +
                     (aside ? "set aside as " + *aside : "could not set it aside: " + asideError));
    return {};
}

// Hidden and unparented before Destroy, so a later walk of the holder no longer meets it.
// Allowances are not touched here, as RestoreItems sets them outright.
void TakeAway(engine::GameObject* item) {
    item->SetActive(false);
    item->transform()->SetParent(nullptr, false);
    engine::Destroy(item);
}

// Places `kept` anew from the scene's template of its kind; false (logged) when it cannot be.
bool PlaceItem(const KeptItem& kept, MenuItemSelector& menu, const KeptItemTemplates& templates) {
    const bool ring = kept.place == KeptItem::ON_HAND;
    // `kind` and `place` index the arrays directly, so they must be in range for a decoration:
    // kind 0 to 4 and place a finger number.
    engine::GameObject* prefab = ring ? templates.ring.get() : templates.decorations[static_cast<std::size_t>(kept.kind)].get();
    engine::GameObject* holder = ring ? templates.ringHolder.get() : menu.stickerAndGemsHolder[static_cast<std::size_t>(kept.place)].get();
    // A missing template, a missing holder and a missing picture all end as a null texture, so one
    // check covers the three before anything is created.
    engine::TexturePtr texture = prefab && holder ? engine::Resources::LoadTexture(kept.picture) : nullptr;
    if (!texture) {
        engine::LogError("A kept item (" + kept.picture + ") has no " + (prefab && holder ? "picture" : "place") + " in this scene; left out");
        return false;
    }
    engine::GameObject* copy = engine::Instantiate(prefab, holder->transform());
    engine::GameObject* target = copy;
    if (Gems* item = copy->GetComponent<Gems>()) {
        item->twinId = kept.twinId;
        item->keepsColour = true;
        target = item->SliderTarget();
    }
    // The position belongs to the copy, the look to `target`; for an object without Gems, such as
    // a plain ring, both are the same object.
    copy->transform()->SetLocalPosition(kept.position);
    target->transform()->SetLocalScale(kept.scale);
    target->transform()->SetLocalRotation(kept.rotation);
    if (auto* renderer = target->GetComponent<engine::SpriteRenderer>()) {
        renderer->sprite = engine::Sprite::Create(texture, kept.rect, kept.pivot, kept.pixelsPerUnit);
        renderer->sortingOrder = kept.sortingOrder;
        renderer->color = kept.color;
    }
    menu.GetComponent<AllNailsMode>()->NoteTwinNumber(kept.twinId);
    return true;
}

void RestoreItems(const KeptDesign& design, MenuItemSelector& menu, const KeptItemTemplates& templates) {
    // Only children with a Gems component are removed from the nails, so other objects under the
    // holders stay. This comes before placing, or the restored items would be taken away too.
    for (const auto& holder : menu.stickerAndGemsHolder)
        for (engine::GameObject* child : ChildrenOf(holder.get()))
            if (child->GetComponent<Gems>()) TakeAway(child);
    for (engine::GameObject* ring : ChildrenOf(templates.ringHolder.get())) TakeAway(ring);
    for (const KeptItem& item : design.items) PlaceItem(item, menu, templates);
    if (auto* tattoo = templates.tattoo ? templates.tattoo->GetComponent<engine::SpriteRenderer>() : nullptr) {
        tattoo->sprite = design.tattoo.empty() ? nullptr : engine::Resources::LoadSprite(design.tattoo);
        // Worn follows the loaded sprite, so a tattoo whose picture does not load counts as not
        // worn.
        menu.GetComponent<ItemCounts>()->SetTattooWorn(tattoo->sprite != nullptr);
    }
    // Counters are overwritten, not adjusted, because PlaceItem does not count what it places. A
    // finger or kind without a counter is skipped.
    for (int f = 0; f < KeptDesign::NAIL_COUNT; ++f)
        for (int k = 0; k < KeptDesign::ALLOWANCE_KINDS; ++k)
            if (std::int32_t* left = Constant::AllowanceCounter(ALLOWANCE_KINDS[static_cast<std::size_t>(k)], f))
                *left = design.allowances[static_cast<std::size_t>(f)][static_cast<std::size_t>(k)];
    menu.GetComponent<ItemCounts>()->SetRings(design.rings);
}

}  // namespace

KeptDesign DesignKeeper::Capture(const KeptItemTemplates& templates) {
    KeptDesign design;
    MenuItemSelector* menu = live::ToolMenu();
    if (const std::optional<live::HandPicks> picks = live::CurrentPicks()) {
        design.nailShape = picks->nailShape;
        design.skinTone = picks->skinTone;
        design.background = picks->background;
    }
    // Without a tool menu the result holds the picks at most, and hasItems is not set here.
    if (!menu) return design;
    for (int f = 0; f < KeptDesign::NAIL_COUNT; ++f) {
        engine::SpriteRenderer* base = BaseOf(*menu, f);
        if (!base) continue;
        const std::span<engine::Color32> pixels = LayerPixels(*base);
        const int width = LayerWidth(*base);
        // The width is tested first because the remainder would divide by zero. Only whole rows
        // pass: 4096 pixels at width 64 give height 64, while 4100 leave a remainder and the nail
        // is skipped.
        if (width <= 0 || pixels.empty() || pixels.size() % static_cast<std::size_t>(width) != 0) continue;
        KeptNail& nail = design.nails[static_cast<std::size_t>(f)];
        nail.width = width;
        nail.height = static_cast<int>(pixels.size() / static_cast<std::size_t>(width));
        nail.pixels.assign(pixels.begin(), pixels.end());
        // The layer being painted shows over the base: the kept picture is the two flattened.
        PaintManager* top = NailLayers::LayerAt(menu->nailDrawingHolder[static_cast<std::size_t>(f)].get(), 1);
        // Merges into the copy in `nail`, so the live layers stay separate. The merge goes pixel
        // by pixel over two arrays, hence the equal sizes.
        if (top && top->hasPainted && top->m_Colors.size() == nail.pixels.size()) MergePaint(nail.pixels, top->m_Colors);
    }
    CaptureItems(design, *menu, templates);
    return design;
}

void DesignKeeper::Keep() {
    // The writer exists only from Start on; a call before that has nowhere to save.
    if (!writer) return;
    KeptDesign design = Capture(templates);
    if (captureProgress) design.progress = captureProgress();
    FilmRecorder& film = FilmRecorder::Live();
    // Must run before `design` is moved into `latest` below. The film is then copied, so the
    // recorder can go on with the next step while the worker encodes this one.
    film.StepEnded(design);
    writer->latestFilm = std::make_shared<const DesignFilm>(film.film());
    writer->latest = std::make_shared<const KeptDesign>(std::move(design));
    // Raised after both copies are in place, so Send pairs the new number with the new design and
    // film.
    ++writer->latestSeq;
    Writer::Send(writer);
}

void DesignKeeper::WriteNow() {
    // Waits for a write the worker is doing; does nothing when the newest copy is on disk already.
    if (writer && writer->latest) writer->Write(*writer->latest, writer->latestFilm.get(), writer->latestSeq);
}

// Returns false with nothing changed when the menu or scene controller is missing. After that, a
// nail that does not fit is logged and the others still come back.
bool DesignKeeper::Restore(const KeptDesign& design, const KeptItemTemplates& templates) {
    MenuItemSelector* menu = live::ToolMenu();
    if (!menu || !live::SceneController()) return false;
    live::RestorePicks({design.nailShape, design.skinTone, design.background});
    NailLayers layers(menu->nailDrawingHolder, menu->oldSprite, menu->layer, menu->painterPrefab);
    bool allFit = true;
    for (int f = 0; f < KeptDesign::NAIL_COUNT; ++f) {
        const KeptNail& nail = design.nails[static_cast<std::size_t>(f)];
        // A nail kept without pixels leaves the scene's own nail as it is.
        if (nail.pixels.empty()) continue;
        if (!layers.RestoreBase(f, engine::Texture2D::Create(nail.width, nail.height, nail.pixels))) {
            engine::LogError("Nail " + std::to_string(f) + " of the kept design does not fit this scene's nails");
            allFit = false;
        }
    }
    // A file from before items were kept has none: the scene's allowances stay whole.
    if (design.hasItems) RestoreItems(design, *menu, templates);
    // Older steps hold pixels and calls that belong to the design just replaced; undoing them here
    // would mix the two.
    menu->history.Clear();
    live::RefreshHandNails();
    return allFit;
}

void DesignKeeper::GoOn() {
    if (offer) offer->SetActive(false);
    if (found) {
        // The next step writes the live design over the kept file: what did not come back must
        // not go with it.
        if (!Restore(*found, templates) && writer) KeepFileBeside();
        if (restoreProgress) restoreProgress(found->progress);
        // The recorder is handed a pointer into `found`, so this comes before the reset below.
        FilmRecorder::Live().Reset(writer ? ReadFilm(FilmPathFor(writer->path)) : DesignFilm{}, &*found);
    }
    found.reset();
}

void DesignKeeper::KeepFileBeside() {
    std::filesystem::path beside = writer->path;
    beside += ".previous";
    std::error_code ec;
    // Copied, not renamed, so the kept file also stays in its usual place until the next step
    // replaces it. An earlier ".previous" is overwritten.
    std::filesystem::copy_file(writer->path, beside, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        engine::LogError("Could not keep the kept design beside as " + beside.string() + ": " + ec.message());
    else
        engine::LogError("The kept design stays whole as " + beside.string());
}

void DesignKeeper::NewDesign() {
    if (offer) offer->SetActive(false);
    // With `found` empty, a later GoOn only hides the offer and restores nothing.
    found.reset();
    engine::PlayerPrefs::DeleteKey(RewardedKey());
    if (!writer) return;
    std::error_code ec;
    std::filesystem::path previous = writer->path;
    previous += ".previous";
    // "duel.design" becomes "duel.design.previous", replacing an older one, so a single earlier
    // design is kept. The path is then free for the first step of the new design.
    std::filesystem::rename(writer->path, previous, ec);
    if (ec) engine::LogError("Could not put the kept design aside: " + ec.message());
    // The film moves to the name derived from the renamed design, which keeps the two a pair. Its
    // result is not logged, since a design may have no film.
    std::filesystem::rename(FilmPathFor(writer->path), FilmPathFor(previous), ec);
    FilmRecorder::Live().Reset();
}

}  // namespace game
