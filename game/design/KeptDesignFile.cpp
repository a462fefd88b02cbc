/*
 * Writes a design to bytes and reads it back, refusing damaged input with a reason and an offset.
 * The layout is the magic, the version, three picks, each nail's size and pixels and the progress
 * numbers; version 2 adds length-framed items, the tattoo name, the allowances and the ring count.
 * Nothing in the bytes names a field, so the encoder and the decoder must keep the same order, and
 * a change of layout needs a new version. Reading goes through Reader, whose position moves
 * forward only past bytes that are there.
 */
#include "game/design/KeptDesignFile.h"

#include "engine/io/Compat.h"
#include "engine/io/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace game {
namespace {

// Eight characters with no closing zero, compared as raw bytes. Changing any of them makes
// existing files unreadable.
constexpr char MAGIC[8] = {'N', 'V', 'D', 'E', 'S', 'I', 'G', 'N'};
// 1: nails and progress; 2: and the items, tattoo, allowances and rings.
constexpr std::uint32_t VERSION = 2;
// Far above a nail's picture (218 × 383), far below what could exhaust memory.
constexpr std::uint32_t MAX_SIDE = 1024;

// Low byte first on every machine: 1024 is written as 00 04 00 00.
void Put32(std::vector<std::byte>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>((v >> (8 * i)) & 0xFF));
}

void PutFloat(std::vector<std::byte>& out, float v) { Put32(out, engine::compat::BitCast<std::uint32_t>(v)); }
// The length comes first and no closing zero follows, so a three-letter name takes 7 bytes.
void PutText(std::vector<std::byte>& out, const std::string& text) {
    Put32(out, static_cast<std::uint32_t>(text.size()));
    for (char c : text) out.push_back(static_cast<std::byte>(c));
}

// A reader that never goes past the end: a short file reads as a failure with its offset.
struct Reader {
    // `at` must stay at or below the size of `bytes`: the checks subtract it from that size, and a
    // larger value would wrap round to a huge remainder.
    std::span<const std::byte> bytes;
    std::size_t at = 0;
    std::string* error;
    // Returns false so that a check can fail and return in one statement. The offset is where
    // reading stands, which for a refused value is just after it.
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
    // The cast brings negative numbers back: -1 is stored as FF FF FF FF.
    bool GetInt(std::int32_t& v) {
        std::uint32_t u = 0;
        if (!Get32(u)) return false;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    // NaN and infinities are refused here, so no item gets a position, scale or colour made of
    // them.
    bool GetFloat(float& v) {
        std::uint32_t u = 0;
        if (!Get32(u)) return false;
        v = engine::compat::BitCast<float>(u);
        return std::isfinite(v) || Fail("a number that is not finite");
    }
    bool GetText(std::string& text, std::size_t most) {
        std::uint32_t size = 0;
        if (!Get32(size)) return false;
        // The length is held against the caller's limit before any text is copied, so a damaged
        // length can't ask for a huge string.
        if (size > most) return Fail("a name of " + std::to_string(size) + " bytes");
        if (bytes.size() - at < size) return Fail("the file ends inside a name");
        text.assign(reinterpret_cast<const char*>(&bytes[at]), size);
        at += size;
        return true;
    }
};

// An item takes 104 bytes plus its picture name: four integers, the name's length and 21 floats.
// GetItem reads the same fields in the same order, so both lists must change together.
void PutItem(std::vector<std::byte>& out, const KeptItem& item) {
    for (std::int32_t v : {item.place, item.kind, item.twinId, item.sortingOrder}) Put32(out, static_cast<std::uint32_t>(v));
    // A name over the limit is written empty rather than cut, since a cut name could match another
    // picture. GetItem refuses an item without a picture, so such an item is dropped on loading.
    PutText(out, item.picture.size() <= KeptItem::MAX_PICTURE_NAME ? item.picture : std::string());
    for (float v : {item.rect.x, item.rect.y, item.rect.width, item.rect.height, item.pivot.x, item.pivot.y, item.pixelsPerUnit,
                    item.position.x, item.position.y, item.position.z, item.scale.x, item.scale.y, item.scale.z, item.rotation.x,
                    item.rotation.y, item.rotation.z, item.rotation.w, item.color.r, item.color.g, item.color.b, item.color.a})
        PutFloat(out, v);
}

bool GetItem(Reader& in, KeptItem& item) {
    if (!in.GetInt(item.place) || !in.GetInt(item.kind) || !in.GetInt(item.twinId) || !in.GetInt(item.sortingOrder)) return false;
    if (item.place < 0 || item.place > KeptItem::ON_HAND) return in.Fail("an item on place " + std::to_string(item.place));
    // DIMONDS is taken as the highest kind; a kind added after it would be refused until this
    // bound moves.
    if (item.kind < 0 || item.kind > static_cast<std::int32_t>(DesignItemType::DIMONDS)) return in.Fail("an item of kind " + std::to_string(item.kind));
    if (!in.GetText(item.picture, KeptItem::MAX_PICTURE_NAME)) return false;
    if (item.picture.empty()) return in.Fail("an item without a picture");
    for (float* v : {&item.rect.x, &item.rect.y, &item.rect.width, &item.rect.height, &item.pivot.x, &item.pivot.y, &item.pixelsPerUnit,
                     &item.position.x, &item.position.y, &item.position.z, &item.scale.x, &item.scale.y, &item.scale.z, &item.rotation.x,
                     &item.rotation.y, &item.rotation.z, &item.rotation.w, &item.color.r, &item.color.g, &item.color.b, &item.color.a})
        if (!in.GetFloat(*v)) return false;
    // Zero and negative sizes are both refused.
    if (!(item.pixelsPerUnit > 0) || !(item.rect.width > 0) || !(item.rect.height > 0)) return in.Fail("an item picture of no size");
    return true;
}

}  // namespace

std::vector<std::byte> EncodeKeptItem(const KeptItem& item) {
    std::vector<std::byte> out;
    PutItem(out, item);
    return out;
}

// The bytes must hold exactly one item; anything left over is a failure, not the start of another.
std::optional<KeptItem> DecodeKeptItem(std::span<const std::byte> bytes, std::string* error) {
    Reader in{bytes, 0, error};
    KeptItem item;
    if (!GetItem(in, item)) return std::nullopt;
    if (in.at != bytes.size()) {
        in.Fail("unexpected bytes after an item");
        return std::nullopt;
    }
    return item;
}

std::vector<std::byte> EncodeDesign(const KeptDesign& design) {
    std::vector<std::byte> out;
    // The magic and four 32-bit numbers make 24 bytes, and each nail adds 8 plus 4 per pixel:
    // 333,984 for one of 218 × 383. The rest is not counted, so the buffer may still grow.
    std::size_t size = sizeof MAGIC + 4 * 4;
    for (const KeptNail& nail : design.nails) size += 8 + nail.pixels.size() * 4;
    out.reserve(size);
    for (char c : MAGIC) out.push_back(static_cast<std::byte>(c));
    Put32(out, VERSION);
    Put32(out, static_cast<std::uint32_t>(design.nailShape));
    Put32(out, static_cast<std::uint32_t>(design.skinTone));
    Put32(out, static_cast<std::uint32_t>(design.background));
    for (const KeptNail& nail : design.nails) {
        // A nail whose pixel count doesn't match its sides is written as 0 × 0, which the decoder
        // reads as a nail without pixels. Writing its sides anyway would shift everything read
        // after it.
        const bool whole = nail.width > 0 && nail.height > 0 &&
                           nail.pixels.size() == static_cast<std::size_t>(nail.width) * static_cast<std::size_t>(nail.height);
        Put32(out, whole ? static_cast<std::uint32_t>(nail.width) : 0);
        Put32(out, whole ? static_cast<std::uint32_t>(nail.height) : 0);
        if (!whole) continue;
        const std::size_t at = out.size();
        out.resize(at + nail.pixels.size() * 4);
        std::memcpy(&out[at], nail.pixels.data(), nail.pixels.size() * 4);
    }
    // Cut to the limit because the decoder refuses a whole file that exceeds it; the items below
    // are cut for the same reason.
    const std::size_t count = std::min(design.progress.size(), KeptDesign::MAX_PROGRESS);
    Put32(out, static_cast<std::uint32_t>(count));
    for (std::size_t i = 0; i < count; ++i) Put32(out, static_cast<std::uint32_t>(design.progress[i]));
    const std::size_t items = std::min(design.items.size(), KeptDesign::MAX_ITEMS);
    Put32(out, static_cast<std::uint32_t>(items));
    for (std::size_t i = 0; i < items; ++i) {
        const std::size_t frame = out.size();
        // A placeholder for the item's length, filled in once the item is written. `frame` is an
        // offset and not a pointer because PutItem may move the buffer. The length leaves out its
        // own 4 bytes: an item with a 10-byte name grows the buffer by 118 and is stored as 114.
        Put32(out, 0);
        PutItem(out, design.items[i]);
        const auto length = static_cast<std::uint32_t>(out.size() - frame - 4);
        for (int b = 0; b < 4; ++b) out[frame + static_cast<std::size_t>(b)] = static_cast<std::byte>((length >> (8 * b)) & 0xFF);
    }
    PutText(out, design.tattoo.size() <= KeptItem::MAX_PICTURE_NAME ? design.tattoo : std::string());
    for (const auto& finger : design.allowances)
        for (std::int32_t left : finger) Put32(out, static_cast<std::uint32_t>(left));
    Put32(out, static_cast<std::uint32_t>(design.rings));
    return out;
}

namespace {

// The part a version 2 file adds. An item frame that reads wrong is skipped and logged; only a file
// that ends early or holds impossible counts fails as a whole.
bool DecodeItems(Reader& in, KeptDesign& design) {
    std::uint32_t count = 0;
    if (!in.Get32(count)) return false;
    if (count > KeptDesign::MAX_ITEMS) return in.Fail("a design of " + std::to_string(count) + " items");
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t length = 0;
        if (!in.Get32(length)) return false;
        if (in.bytes.size() - in.at < length) return in.Fail("the file ends inside an item");
        std::string why;
        // The item gets a reader limited to its own frame, with its own error text, so a bad item
        // can't run into the next one or leave a message for a file that loads.
        Reader frame{in.bytes.subspan(in.at, length), 0, &why};
        KeptItem item;
        // An item that ends before its frame does is skipped as well; `why` is then empty, and the
        // log line supplies its own reason.
        if (GetItem(frame, item) && frame.at == length)
            design.items.push_back(std::move(item));
        else
            engine::LogError("Item " + std::to_string(i) + " of the kept design is skipped: " +
                             (why.empty() ? "unexpected bytes after it" : why));
        // Moves by the stored length however far the frame was read, so the next item starts in
        // the right place after a skipped one.
        in.at += length;
    }
    if (!in.GetText(design.tattoo, KeptItem::MAX_PICTURE_NAME)) return false;
    for (auto& finger : design.allowances)
        for (std::int32_t& left : finger)
            if (!in.GetInt(left)) return false;
    if (!in.GetInt(design.rings)) return false;
    // Set only once the whole part has been read, which tells a version 2 design with no items
    // from a version 1 file that never held them.
    design.hasItems = true;
    return true;
}

}  // namespace

std::optional<KeptDesign> DecodeDesign(std::span<const std::byte> bytes, std::string* error) {
    Reader in{bytes, 0, error};
    // The size is tested first, so that the comparison never reads past a shorter input.
    if (bytes.size() < sizeof MAGIC || std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0) {
        in.Fail("not a kept design");
        return std::nullopt;
    }
    in.at = sizeof MAGIC;
    std::uint32_t version = 0, shape = 0, skin = 0, background = 0;
    if (!in.Get32(version)) return std::nullopt;
    if (version < 1 || version > VERSION) {
        in.Fail("unknown version " + std::to_string(version));
        return std::nullopt;
    }
    if (!in.Get32(shape) || !in.Get32(skin) || !in.Get32(background)) return std::nullopt;
    KeptDesign design;
    // The picks are not checked for range here; HandLooks::Restore passes over those it can't use.
    design.nailShape = static_cast<std::int32_t>(shape);
    design.skinTone = static_cast<std::int32_t>(skin);
    design.background = static_cast<std::int32_t>(background);
    for (KeptNail& nail : design.nails) {
        std::uint32_t width = 0, height = 0;
        if (!in.Get32(width) || !in.Get32(height)) return std::nullopt;
        // Either both sides are zero, for a nail without pixels, or neither is. The limit also
        // caps what is allocated below at 1024 × 1024 pixels, or 4 MiB a nail.
        if ((width == 0) != (height == 0) || width > MAX_SIDE || height > MAX_SIDE) {
            in.Fail("a nail of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
            return std::nullopt;
        }
        const std::size_t count = std::size_t{width} * height;
        // Checked before the resize, so a short file fails without first allocating pixels it
        // doesn't hold.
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
    // A version 1 file ends after the progress numbers, so its items, tattoo, allowances and rings
    // keep their defaults.
    if (version >= 2 && !DecodeItems(in, design)) return std::nullopt;
    // Leftover bytes mean that the layout was misread or the file is damaged, so the whole design
    // is refused.
    if (in.at != bytes.size()) {
        in.Fail("unexpected bytes after the last nail");
        return std::nullopt;
    }
    return design;
}

}  // namespace game
