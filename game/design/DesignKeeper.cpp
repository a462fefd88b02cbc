#include "game/design/DesignKeeper.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/net/BackgroundWorker.h"
#include "game/design/DesignHistory.h"
#include "game/design/HandItemSelector.h"
#include "game/design/LiveDesign.h"
#include "game/design/MenuItemSelector.h"
#include "game/design/PaintManager.h"
#include "game/design/PaintMerge.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <system_error>

namespace game {
namespace {

constexpr char MAGIC[8] = {'N', 'V', 'D', 'E', 'S', 'I', 'G', 'N'};
constexpr std::uint32_t VERSION = 1;
// Far above a nail's picture (218 × 383), far below what could exhaust memory.
constexpr std::uint32_t MAX_SIDE = 1024;
constexpr std::size_t MAX_FILE_BYTES = 64u << 20;

void Put32(std::vector<std::byte>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>((v >> (8 * i)) & 0xFF));
}

// A reader that never goes past the end: a short file reads as a failure with its offset.
struct Reader {
    std::span<const std::byte> bytes;
    std::size_t at = 0;
    std::string* error;
    bool Fail(const std::string& what) {
        if (error) *error = what + " at byte " + std::to_string(at);
        return false;
    }
    bool Get32(std::uint32_t& v) {
        if (bytes.size() - at < 4) return Fail("the file ends early");
        v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes[at + static_cast<std::size_t>(i)]) << (8 * i);
        at += 4;
        return true;
    }
};

engine::SpriteRenderer* BaseOf(MenuItemSelector& menu, int finger) { return menu.oldSprite[static_cast<std::size_t>(finger)].get(); }

}  // namespace

std::vector<std::byte> EncodeDesign(const KeptDesign& design) {
    std::vector<std::byte> out;
    std::size_t size = sizeof MAGIC + 4 * 4;
    for (const KeptNail& nail : design.nails) size += 8 + nail.pixels.size() * 4;
    out.reserve(size);
    for (char c : MAGIC) out.push_back(static_cast<std::byte>(c));
    Put32(out, VERSION);
    Put32(out, static_cast<std::uint32_t>(design.nailShape));
    Put32(out, static_cast<std::uint32_t>(design.skinTone));
    Put32(out, static_cast<std::uint32_t>(design.background));
    for (const KeptNail& nail : design.nails) {
        const bool whole = nail.width > 0 && nail.height > 0 &&
                           nail.pixels.size() == static_cast<std::size_t>(nail.width) * static_cast<std::size_t>(nail.height);
        Put32(out, whole ? static_cast<std::uint32_t>(nail.width) : 0);
        Put32(out, whole ? static_cast<std::uint32_t>(nail.height) : 0);
        if (!whole) continue;
        const std::size_t at = out.size();
        out.resize(at + nail.pixels.size() * 4);
        std::memcpy(&out[at], nail.pixels.data(), nail.pixels.size() * 4);
    }
    const std::size_t count = std::min(design.progress.size(), KeptDesign::MAX_PROGRESS);
    Put32(out, static_cast<std::uint32_t>(count));
    for (std::size_t i = 0; i < count; ++i) Put32(out, static_cast<std::uint32_t>(design.progress[i]));
    return out;
}

std::optional<KeptDesign> DecodeDesign(std::span<const std::byte> bytes, std::string* error) {
    Reader in{bytes, 0, error};
    if (bytes.size() < sizeof MAGIC || std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0) {
        in.Fail("not a kept design");
        return std::nullopt;
    }
    in.at = sizeof MAGIC;
    std::uint32_t version = 0, shape = 0, skin = 0, background = 0;
    if (!in.Get32(version)) return std::nullopt;
    if (version != VERSION) {
        in.Fail("unknown version " + std::to_string(version));
        return std::nullopt;
    }
    if (!in.Get32(shape) || !in.Get32(skin) || !in.Get32(background)) return std::nullopt;
    KeptDesign design;
    design.nailShape = static_cast<std::int32_t>(shape);
    design.skinTone = static_cast<std::int32_t>(skin);
    design.background = static_cast<std::int32_t>(background);
    for (KeptNail& nail : design.nails) {
        std::uint32_t width = 0, height = 0;
        if (!in.Get32(width) || !in.Get32(height)) return std::nullopt;
        if ((width == 0) != (height == 0) || width > MAX_SIDE || height > MAX_SIDE) {
            in.Fail("a nail of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
            return std::nullopt;
        }
        const std::size_t count = std::size_t{width} * height;
        if ((bytes.size() - in.at) / 4 < count) {
            in.Fail("the file ends inside a nail's pixels");
            return std::nullopt;
        }
        nail.width = static_cast<int>(width);
        nail.height = static_cast<int>(height);
        nail.pixels.resize(count);
        if (count) std::memcpy(nail.pixels.data(), &bytes[in.at], count * 4);
        in.at += count * 4;
    }
    std::uint32_t count = 0;
    if (!in.Get32(count)) return std::nullopt;
    if (count > KeptDesign::MAX_PROGRESS) {
        in.Fail("a progress of " + std::to_string(count) + " numbers");
        return std::nullopt;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t value = 0;
        if (!in.Get32(value)) return std::nullopt;
        design.progress.push_back(static_cast<std::int32_t>(value));
    }
    if (in.at != bytes.size()) {
        in.Fail("unexpected bytes after the last nail");
        return std::nullopt;
    }
    return design;
}

struct DesignKeeper::Writer {
    std::filesystem::path path;
    std::mutex writing;          // one write at a time; guards writtenSeq
    std::uint64_t writtenSeq = 0;
    // Main thread only.
    std::shared_ptr<const KeptDesign> latest;
    std::uint64_t latestSeq = 0, sentSeq = 0;
    bool inFlight = false;

    // Writes `design` unless a newer one is already on disk (a copy written by WriteNow may overtake a
    // worker's older one; the older then stays unwritten).
    void Write(const KeptDesign& design, std::uint64_t seq) {
        std::lock_guard lock(writing);
        if (seq <= writtenSeq) return;
        std::string error;
        if (engine::WriteFileAtomic(path, EncodeDesign(design), &error))
            writtenSeq = seq;
        else
            engine::LogError("Could not keep the design in " + path.string() + ": " + error);
    }

    static void Send(const std::shared_ptr<Writer>& self) {
        if (self->inFlight || self->sentSeq >= self->latestSeq) return;
        self->inFlight = true;
        self->sentSeq = self->latestSeq;
        std::shared_ptr<const KeptDesign> design = self->latest;
        const std::uint64_t seq = self->latestSeq;
        engine::BackgroundWorker::Default().Run([self, design, seq] { self->Write(*design, seq); },
                                                [self] {
                                                    self->inFlight = false;
                                                    Send(self);
                                                });
    }
};

std::filesystem::path DesignKeeper::KeptPath() {
    std::string key = engine::SceneManager::GetActiveScene().name;
    if (key == Constant::MATCHGAMEPLAY) key += "-" + std::to_string(Constant::SELECTEDLEVELDATA);
    if (key == Constant::GAMEPLAY && Constant::isCameraSelected) key += "-photo";
    return std::filesystem::path(engine::Folders::persistentDataPath()) / "designs" / (key + ".design");
}

void DesignKeeper::Start() {
    writer = std::make_shared<Writer>();
    writer->path = KeptPath();
    if (MenuItemSelector* menu = live::ToolMenu()) {
        engine::Ref<DesignKeeper> self(this);
        menu->history.onChanged = [self] {
            if (self) self->Keep();
        };
    }
    std::error_code ec;
    if (!std::filesystem::exists(writer->path, ec)) return;
    std::string error;
    std::optional<std::vector<std::byte>> bytes = engine::ReadBinaryFile(writer->path, MAX_FILE_BYTES, &error);
    if (bytes) found = DecodeDesign(*bytes, &error);
    if (!found) {
        std::string asideError;
        const std::optional<std::string> aside = engine::SetFileAside(writer->path, &asideError);
        engine::LogError("The kept design " + writer->path.string() + " cannot be read (" + error + "); " +
                         (aside ? "set aside as " + *aside : "could not set it aside: " + asideError) + "; a new design starts");
        return;
    }
    if (offer) offer->SetActive(true);
}

void DesignKeeper::OnDestroy() { WriteNow(); }
void DesignKeeper::OnApplicationPause(bool paused) {
    if (paused) WriteNow();
}
void DesignKeeper::OnApplicationQuit() { WriteNow(); }

KeptDesign DesignKeeper::Capture() {
    KeptDesign design;
    MenuItemSelector* menu = live::ToolMenu();
    HandItemSelector* scene = live::SceneController();
    if (scene) {
        design.nailShape = Constant::SELECTEDNAIL;
        design.skinTone = Constant::SELECTEDHAND;
        design.background = scene->selectedBackground;
    }
    if (!menu) return design;
    for (int f = 0; f < KeptDesign::NAIL_COUNT; ++f) {
        engine::SpriteRenderer* base = BaseOf(*menu, f);
        if (!base) continue;
        const std::span<engine::Color32> pixels = LayerPixels(*base);
        const int width = LayerWidth(*base);
        if (width <= 0 || pixels.empty() || pixels.size() % static_cast<std::size_t>(width) != 0) continue;
        KeptNail& nail = design.nails[static_cast<std::size_t>(f)];
        nail.width = width;
        nail.height = static_cast<int>(pixels.size() / static_cast<std::size_t>(width));
        nail.pixels.assign(pixels.begin(), pixels.end());
        // The layer being painted shows over the base: the kept picture is the two flattened.
        PaintManager* top = NailLayers::LayerAt(menu->nailDrawingHolder[static_cast<std::size_t>(f)].get(), 1);
        if (top && top->hasPainted && top->m_Colors.size() == nail.pixels.size()) MergePaint(nail.pixels, top->m_Colors);
    }
    return design;
}

void DesignKeeper::Keep() {
    if (!writer) return;
    KeptDesign design = Capture();
    if (captureProgress) design.progress = captureProgress();
    writer->latest = std::make_shared<const KeptDesign>(std::move(design));
    ++writer->latestSeq;
    Writer::Send(writer);
}

void DesignKeeper::WriteNow() {
    // Waits for a write the worker is doing; does nothing when the newest copy is on disk already.
    if (writer && writer->latest) writer->Write(*writer->latest, writer->latestSeq);
}

void DesignKeeper::Restore(const KeptDesign& design) {
    MenuItemSelector* menu = live::ToolMenu();
    HandItemSelector* scene = live::SceneController();
    if (!menu || !scene) return;
    scene->picksAreSteps = false;
    if (design.nailShape >= 0 && design.nailShape < HandItemSelector::NAIL_SHAPE_COUNT) scene->ActiveSpecificNail(design.nailShape);
    if (design.skinTone >= 0 && design.skinTone < HandItemSelector::SKIN_TONE_COUNT) scene->ActiveSpecificHand(design.skinTone);
    if (design.background >= 0 && static_cast<std::size_t>(design.background) < scene->allBgIcon.size())
        scene->ActiveSpecificBG(design.background);
    scene->picksAreSteps = true;
    NailLayers layers(menu->nailDrawingHolder, menu->oldSprite, menu->layer, menu->painterPrefab);
    for (int f = 0; f < KeptDesign::NAIL_COUNT; ++f) {
        const KeptNail& nail = design.nails[static_cast<std::size_t>(f)];
        if (nail.pixels.empty()) continue;
        if (!layers.RestoreBase(f, engine::Texture2D::Create(nail.width, nail.height, nail.pixels)))
            engine::LogError("Nail " + std::to_string(f) + " of the kept design does not fit this scene's nails");
    }
    menu->history.Clear();
    live::RefreshHandNails();
}

void DesignKeeper::GoOn() {
    if (offer) offer->SetActive(false);
    if (found) {
        Restore(*found);
        if (restoreProgress) restoreProgress(found->progress);
    }
    found.reset();
}

void DesignKeeper::NewDesign() {
    if (offer) offer->SetActive(false);
    found.reset();
    if (!writer) return;
    std::error_code ec;
    std::filesystem::path previous = writer->path;
    previous += ".previous";
    std::filesystem::rename(writer->path, previous, ec);
    if (ec) engine::LogError("Could not put the kept design aside: " + ec.message());
}

}  // namespace game
