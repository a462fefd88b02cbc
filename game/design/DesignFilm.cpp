/*
 * Turns the steps of a design into a compact byte stream and back, and replays them on in-memory
 * nails and items. During editing FilmRecorder appends points to open strokes; when a step ends it
 * replays them on a shadow canvas and adds pictures or an item list where that differs from the
 * design. DecodeFilm checks ranges and lengths before it returns a film, and FilmPlayer feeds the
 * steps to a canvas of its own, some units per frame. Both use FilmCanvas, so a change in how it
 * paints affects what is recorded as well as what is shown.
 */
#include "game/design/DesignFilm.h"

#include "engine/io/Image.h"
#include "engine/io/Log.h"

#include <algorithm>
#include <cstring>

namespace game {
namespace {

constexpr char MAGIC[6] = {'N', 'V', 'F', 'I', 'L', 'M'};
// The reader takes versions 1 up to this number and refuses higher ones. Raise it for changes that
// older readers must refuse; a mere new step kind can be skipped by them, but not once the number
// has gone up.
constexpr std::uint32_t VERSION = 1;
// Bounds a stroke's radius and layer sides on reading; twice this bounds its point coordinates.
constexpr int MAX_SIDE = 8192;

// Seven bits go into each byte, lowest first, with the top bit set while more follow. 300 is 2 ×
// 128 + 44, so it is written as 0xAC (44 with the top bit) and 0x02; zero still takes one byte.
void PutVar(std::vector<std::byte>& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<std::byte>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<std::byte>(v));
}
// Folds the sign into the lowest bit so that small negative numbers stay short: 3 becomes 6 and -3
// becomes 5, where a plain cast of -3 would take ten bytes. The shift by 63 gives all ones for a
// negative value and zero otherwise.
void PutSigned(std::vector<std::byte>& out, std::int64_t v) {
    PutVar(out, (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}
void PutBytes(std::vector<std::byte>& out, std::span<const std::byte> bytes) {
    PutVar(out, bytes.size());
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// A reader that never goes past the end of its bytes.
struct Reader {
    std::span<const std::byte> bytes;
    std::size_t at = 0, base = 0;  // `base`: where these bytes start in the file, for messages
    std::string* error = nullptr;
    // Returns false so that a caller can fail and report in one statement. The position is that of
    // the next unread byte, counted from the start of the file even when the reader covers an
    // inner frame.
    bool Fail(const std::string& what) {
        if (error) *error = what + " at byte " + std::to_string(base + at);
        return false;
    }
    bool Var(std::uint64_t& v) {
        v = 0;
        // Shifts run from 0 to 63, so ten bytes are the limit. Without it a long run of bytes with
        // the top bit set would shift by more than 63, which C++ leaves undefined.
        for (int shift = 0; shift < 64; shift += 7) {
            if (at >= bytes.size()) return Fail("the file ends inside a number");
            const auto b = static_cast<std::uint8_t>(bytes[at++]);
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return Fail("a number too long");
    }
    bool Int(std::int32_t& v, std::int64_t lo, std::int64_t hi) {
        std::uint64_t u = 0;
        if (!Var(u)) return false;
        // Undoes PutSigned: 5 gives 2 xor -1, which is -3, and 6 gives 3 xor 0, which is 3. The
        // range is tested while the value still has 64 bits, so the cast to 32 cannot wrap for
        // limits that fit in 32.
        const auto s = static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1);
        if (s < lo || s > hi) return Fail("a value " + std::to_string(s) + " out of range");
        v = static_cast<std::int32_t>(s);
        return true;
    }
    bool Size(std::size_t& v, std::size_t most) {
        std::uint64_t u = 0;
        if (!Var(u)) return false;
        // The limit is tested before a caller allocates or slices by this count, and v is not
        // written when the test fails.
        if (u > most) return Fail("a count of " + std::to_string(u));
        v = static_cast<std::size_t>(u);
        return true;
    }
    // Hands out a view into the reader's bytes, not a copy, so it is valid no longer than they
    // are.
    bool Bytes(std::span<const std::byte>& out) {
        std::size_t size = 0;
        if (!Size(size, bytes.size() - std::min(at, bytes.size()))) return false;
        out = bytes.subspan(at, size);
        at += size;
        return true;
    }
};

void PutColour(std::vector<std::byte>& out, engine::Color32 c) {
    for (std::uint8_t v : {c.r, c.g, c.b, c.a}) out.push_back(static_cast<std::byte>(v));
}

// The order of the fields is the file format, and DecodeStep must read them in the same order. The
// kind is not written here: EncodeFilm puts it in front of the frame, where a reader can see it
// before the body.
void EncodeStep(std::vector<std::byte>& out, const FilmStep& step) {
    switch (step.kind) {
        case FilmStep::Kind::Stroke: {
            const FilmStroke& s = step.stroke;
            for (std::int32_t v : {s.finger, s.layer, static_cast<std::int32_t>(s.kind), s.radius, s.width, s.height}) PutSigned(out, v);
            PutColour(out, s.colour);
            PutVar(out, s.points.size());
            // Points are kept as distances from the one before, the first from (0, 0). (100, 50)
            // then (103, 49) is written as 100, 50, 3, -1; the last pair takes one byte per
            // number, while 103 itself would take two.
            engine::Vector2Int last{0, 0};
            for (const engine::Vector2Int& p : s.points) {
                PutSigned(out, static_cast<std::int64_t>(p.x) - last.x);
                PutSigned(out, static_cast<std::int64_t>(p.y) - last.y);
                last = p;
            }
            break;
        }
        case FilmStep::Kind::Picture:
            PutSigned(out, step.finger);
            PutBytes(out, step.picture);
            break;
        case FilmStep::Kind::Items:
            PutVar(out, step.itemsFrom);
            PutVar(out, step.itemCount);
            PutVar(out, step.items.size());
            for (const KeptItem& item : step.items) PutBytes(out, EncodeKeptItem(item));
            break;
        case FilmStep::Kind::Tool: PutSigned(out, step.tool); break;
    }
}

// The caller sets step.kind first, as it selects the fields to read. After a false return the step
// may be half filled and must be dropped.
bool DecodeStep(Reader& in, FilmStep& step) {
    switch (step.kind) {
        case FilmStep::Kind::Stroke: {
            FilmStroke& s = step.stroke;
            std::int32_t kind = 0;
            if (!in.Int(s.finger, 0, KeptDesign::NAIL_COUNT - 1) || !in.Int(s.layer, 0, 1) || !in.Int(kind, 0, 3) ||
                !in.Int(s.radius, 0, MAX_SIDE) || !in.Int(s.width, 1, MAX_SIDE) || !in.Int(s.height, 1, MAX_SIDE))
                return false;
            s.kind = static_cast<FilmStroke::Kind>(kind);
            // The colour is four raw bytes read without Var, so it needs a length test of its own.
            if (in.bytes.size() - in.at < 4) return in.Fail("the file ends inside a colour");
            std::uint8_t c[4];
            for (std::uint8_t& v : c) v = static_cast<std::uint8_t>(in.bytes[in.at++]);
            s.colour = {c[0], c[1], c[2], c[3]};
            std::size_t count = 0;
            if (!in.Size(count, DesignFilm::MAX_POINTS)) return false;
            s.points.resize(count);
            engine::Vector2Int last{0, 0};
            for (engine::Vector2Int& p : s.points) {
                std::int32_t dx = 0, dy = 0;
                if (!in.Int(dx, -2 * MAX_SIDE, 2 * MAX_SIDE) || !in.Int(dy, -2 * MAX_SIDE, 2 * MAX_SIDE)) return false;
                p = {last.x + dx, last.y + dy};
                // Deltas within range can still add up to a far point, so the sum is tested too.
                // As last and the delta are each within 16384, the sum is at most 32768 and cannot
                // overflow an int.
                if (std::abs(p.x) > 2 * MAX_SIDE || std::abs(p.y) > 2 * MAX_SIDE) return in.Fail("a stroke point far off the nail");
                last = p;
            }
            return true;
        }
        case FilmStep::Kind::Picture: {
            std::span<const std::byte> png;
            if (!in.Int(step.finger, 0, KeptDesign::NAIL_COUNT - 1) || !in.Bytes(png)) return false;
            // Copies the bytes out, because png only views the caller's buffer and the step may
            // outlive it.
            step.picture.assign(png.begin(), png.end());
            return true;
        }
        case FilmStep::Kind::Items: {
            std::size_t from = 0, count = 0, changed = 0;
            if (!in.Size(from, KeptDesign::MAX_ITEMS) || !in.Size(count, KeptDesign::MAX_ITEMS) ||
                !in.Size(changed, KeptDesign::MAX_ITEMS))
                return false;
            // The changed entries must lie inside the final list: from 3 with 2 changed fits a
            // count of 5 but not one of 4.
            if (from + changed > count) return in.Fail("items past the list's end");
            step.itemsFrom = static_cast<std::uint32_t>(from);
            step.itemCount = static_cast<std::uint32_t>(count);
            step.items.resize(changed);
            for (KeptItem& item : step.items) {
                std::span<const std::byte> frame;
                if (!in.Bytes(frame)) return false;
                std::string why;
                std::optional<KeptItem> read = DecodeKeptItem(frame, &why);
                if (!read) return in.Fail("an unreadable item (" + why + ")");
                item = std::move(*read);
            }
            return true;
        }
        case FilmStep::Kind::Tool: return in.Int(step.tool, 0, 1 << 16);
    }
    return in.Fail("a step of unknown kind");
}

// Must match the values of FilmStep::Kind. DecodeFilm skips a kind outside this range without an
// error, so a new kind has to be let in here as well as handled in DecodeStep.
bool Known(std::uint64_t kind) { return kind >= 1 && kind <= 4; }

std::vector<std::byte> EncodePicture(const KeptNail& nail) {
    engine::PngOptions options;
    options.dropOpaqueAlpha = false;  // the picture comes back byte for byte
    options.compressionLevel = 6;
    options.filterRows = true;
    std::span<const std::uint8_t> rgba(reinterpret_cast<const std::uint8_t*>(nail.pixels.data()), nail.pixels.size() * 4);
    return engine::EncodePng(rgba, nail.width, nail.height, options);
}

}  // namespace

std::vector<std::byte> EncodeFilm(const DesignFilm& film) {
    std::vector<std::byte> out;
    for (char c : MAGIC) out.push_back(static_cast<std::byte>(c));
    PutVar(out, VERSION);
    PutVar(out, film.steps.size());
    // A step's length goes before its bytes, so the body is built in full first. Clearing the
    // buffer for the next step keeps its memory.
    std::vector<std::byte> body;
    for (const FilmStep& step : film.steps) {
        body.clear();
        EncodeStep(body, step);
        PutVar(out, static_cast<std::uint64_t>(step.kind));
        PutBytes(out, body);
    }
    return out;
}

std::optional<DesignFilm> DecodeFilm(std::span<const std::byte> bytes, std::string* error) {
    Reader in{bytes, 0, 0, error};
    if (bytes.size() < sizeof MAGIC || std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0) {
        in.Fail("not a film file");
        return std::nullopt;
    }
    in.at = sizeof MAGIC;
    std::uint64_t version = 0;
    std::size_t count = 0;
    if (!in.Var(version)) return std::nullopt;
    if (version < 1 || version > VERSION) {
        in.Fail("a film of version " + std::to_string(version));
        return std::nullopt;
    }
    if (!in.Size(count, DesignFilm::MAX_STEPS)) return std::nullopt;
    DesignFilm film;
    // The count is a mere claim until the steps are read, so the file's size caps the memory
    // reserved: a 40-byte file that claims a million steps gets room for 40.
    film.steps.reserve(std::min<std::size_t>(count, bytes.size()));
    for (std::size_t i = 0; i < count; ++i) {
        std::uint64_t kind = 0;
        std::span<const std::byte> frame;
        if (!in.Var(kind)) return std::nullopt;
        const std::size_t frameAt = in.at;
        if (!in.Bytes(frame)) return std::nullopt;
        if (!Known(kind)) continue;  // written by a later version
        FilmStep step;
        step.kind = static_cast<FilmStep::Kind>(kind);
        // The base is where the frame's content starts, just after its length. With frameAt 20, a
        // one-byte length and a 10-byte frame, in.at is 31 and the base comes to 21.
        Reader inner{frame, 0, frameAt + (in.at - frameAt - frame.size()), error};
        if (!DecodeStep(inner, step)) return std::nullopt;
        // Leftover bytes mean that writer and reader disagree about the step's fields, so the
        // whole film is refused.
        if (inner.at != frame.size()) {
            inner.Fail("unexpected bytes after a step");
            return std::nullopt;
        }
        film.steps.push_back(std::move(step));
    }
    if (in.at != bytes.size()) {
        in.Fail("unexpected bytes after the last step");
        return std::nullopt;
    }
    return film;
}

std::filesystem::path FilmPathFor(const std::filesystem::path& designPath) {
    std::filesystem::path path = designPath;
    path.replace_extension(".film");
    return path;
}

// The finger is used as an index without a test; DecodeStep and FilmRecorder::BrushStep keep it in
// range.
void FilmCanvas::BrushStep(const FilmStroke& stroke, std::size_t i) {
    if (i >= stroke.points.size()) return;
    KeptNail& nail = frame.nails[static_cast<std::size_t>(stroke.finger)];
    const std::size_t area = static_cast<std::size_t>(stroke.width) * static_cast<std::size_t>(stroke.height);
    // A nail whose pixel count differs from the stroke's layer, such as one with no paint yet,
    // starts again fully transparent.
    if (nail.pixels.size() != area) {
        nail.width = stroke.width;
        nail.height = stroke.height;
        nail.pixels.assign(area, engine::Color32{0, 0, 0, 0});
    }
    const bool drawing = i > 0;
    const engine::Vector2Int p = stroke.points[i], q = drawing ? stroke.points[i - 1] : p;
    const engine::Color32 colour = stroke.colour;
    std::span<engine::Color32> pixels = nail.pixels;
    const bool onTop = stroke.layer == 1;
    // Over the base, the paint shows as the flattening makes it: mostly opaque paint replaces the
    // base, made opaque; faint paint mixes with it (MergePaint's rule, taken whole for those).
    const bool faint = onTop && colour.a > 0 && colour.a < 128;
    // On layer 1, paint of alpha 200 lands with alpha 255, alpha 60 goes through MergePaint and
    // alpha 0 changes nothing. On layer 0 the colour is stored with the alpha it has.
    const engine::Color32 shown = onTop && colour.a >= 128 ? engine::Color32{colour.r, colour.g, colour.b, 255} : colour;
    BrushPixels(stroke.width, stroke.height, p, q, stroke.radius, drawing, [&](std::size_t at) {
        engine::Color32& px = pixels[at];
        switch (stroke.kind) {
            case FilmStroke::Kind::Colour:
                if (faint)
                    MergePaint(std::span<engine::Color32>(&px, 1), std::span<const engine::Color32>(&colour, 1));
                else if (!onTop || colour.a != 0)
                    px = shown;
                break;
            case FilmStroke::Kind::Eraser: if (!onTop) px.a = 0; break;
            // What these reveal is not in the film: the step's picture follows.
            case FilmStroke::Kind::Gradient:
            case FilmStroke::Kind::Stencil: px = {colour.r, colour.g, colour.b, 255}; break;
        }
    });
}

bool FilmCanvas::Apply(const FilmStep& step) {
    switch (step.kind) {
        case FilmStep::Kind::Stroke:
            for (std::size_t i = 0; i < step.stroke.points.size(); ++i) BrushStep(step.stroke, i);
            return true;
        case FilmStep::Kind::Picture: {
            KeptNail& nail = frame.nails[static_cast<std::size_t>(step.finger)];
            // An empty picture means a nail without pixels; StepEnded records it when the shown
            // nail has none.
            if (step.picture.empty()) {
                nail = {};
                return true;
            }
            std::string error;
            std::optional<engine::PixelImage> image = engine::DecodePng(step.picture, &error);
            if (!image) {
                engine::LogError("A picture of the film cannot be read: " + error);
                return false;
            }
            nail.width = image->width;
            nail.height = image->height;
            nail.pixels.resize(image->pixels.size() / 4);
            std::memcpy(nail.pixels.data(), image->pixels.data(), nail.pixels.size() * 4);
            return true;
        }
        case FilmStep::Kind::Items: {
            std::vector<KeptItem>& items = frame.items;
            // Resizing first drops removed entries or makes room for added ones; the tail is then
            // overwritten. Going from [A, B, C] to [A, C] is recorded as itemsFrom 1, itemCount 2
            // and the items [C].
            items.resize(step.itemCount);
            for (std::size_t i = 0; i < step.items.size() && step.itemsFrom + i < items.size(); ++i)
                items[step.itemsFrom + i] = step.items[i];
            return true;
        }
        case FilmStep::Kind::Tool: return true;
    }
    return false;
}

FilmRecorder& FilmRecorder::Live() {
    static FilmRecorder recorder;
    return recorder;
}

// Replays the given film so that recording goes on from what it shows. These steps are then
// counted as applied, or StepEnded would paint them a second time.
void FilmRecorder::Reset(DesignFilm film, const KeptDesign* kept) {
    recorded = std::move(film);
    shadow = {};
    for (const FilmStep& step : recorded.steps) shadow.Apply(step);
    appliedSteps = recorded.steps.size();
    openStroke.fill(-1);
    items = shadow.frame.items;
    if (kept) StepEnded(*kept);  // a film that does not end on the kept design is brought to it
}

void FilmRecorder::BrushStep(int finger, int layer, FilmStroke::Kind kind, int radius, engine::Color32 colour, int width,
                             int height, engine::Vector2Int p, bool starts) {
    if (finger < 0 || finger >= KeptDesign::NAIL_COUNT || width <= 0 || height <= 0) return;
    std::int32_t& open = openStroke[static_cast<std::size_t>(finger)];
    // The open stroke is held as an index because push_back can move the steps in memory. Fingers
    // have separate open strokes, so their points may alternate. Radius, colour and layer are
    // taken only when a stroke is opened. A full stroke goes on in a new step, whose first point
    // is a disc of its own.
    if (starts || open < 0 || recorded.steps[static_cast<std::size_t>(open)].stroke.points.size() >= DesignFilm::MAX_POINTS) {
        if (recorded.steps.size() >= DesignFilm::MAX_STEPS) return;
        FilmStep step;
        step.stroke = {finger, layer, kind, radius, width, height, colour, {}};
        open = static_cast<std::int32_t>(recorded.steps.size());
        recorded.steps.push_back(std::move(step));
    }
    recorded.steps[static_cast<std::size_t>(open)].stroke.points.push_back(p);
}

void FilmRecorder::ToolOpened(int tool) {
    if (recorded.steps.size() >= DesignFilm::MAX_STEPS) return;
    FilmStep step;
    step.kind = FilmStep::Kind::Tool;
    step.tool = tool;
    recorded.steps.push_back(std::move(step));
}

void FilmRecorder::StepEnded(const KeptDesign& design) {
    // Strokes are closed before they are applied: a point added to an applied step would never
    // reach the shadow.
    openStroke.fill(-1);
    for (; appliedSteps < recorded.steps.size(); ++appliedSteps) shadow.Apply(recorded.steps[appliedSteps]);
    for (int f = 0; f < KeptDesign::NAIL_COUNT; ++f) {
        const KeptNail& shown = design.nails[static_cast<std::size_t>(f)];
        KeptNail& mine = shadow.frame.nails[static_cast<std::size_t>(f)];
        if (shown.width == mine.width && shown.height == mine.height && shown.pixels == mine.pixels) continue;
        FilmStep step;
        step.kind = FilmStep::Kind::Picture;
        step.finger = f;
        if (!shown.pixels.empty()) step.picture = EncodePicture(shown);
        recorded.steps.push_back(std::move(step));
        // Takes over the shown nail without decoding the picture just made. If the shadow kept its
        // old pixels, the next step would find the same difference and record the picture again.
        mine = shown;
    }
    if (design.items != items) {
        // The front that both lists share is left out. Adding D to [A, B, C] records D alone, with
        // itemsFrom 3 and itemCount 4; changing A records the whole list.
        std::size_t from = 0;
        while (from < items.size() && from < design.items.size() && items[from] == design.items[from]) ++from;
        std::size_t to = design.items.size();
        FilmStep step;
        step.kind = FilmStep::Kind::Items;
        step.itemsFrom = static_cast<std::uint32_t>(from);
        step.itemCount = static_cast<std::uint32_t>(to);
        step.items.assign(design.items.begin() + static_cast<std::ptrdiff_t>(from), design.items.end());
        recorded.steps.push_back(std::move(step));
        items = design.items;
        shadow.frame.items = items;
    }
    // The shadow already shows the pictures and items added above, so they count as applied and
    // are not replayed.
    appliedSteps = recorded.steps.size();
}

// There are at least two frames because Frame divides by frameCount - 1. A stroke without points
// adds no units.
FilmPlayer::FilmPlayer(DesignFilm f, int count) : film(std::move(f)), frameCount(std::max(count, 2)) {
    for (const FilmStep& s : film.steps) totalUnits += s.kind == FilmStep::Kind::Stroke ? s.stroke.points.size() : 1;
}

const FilmFrame& FilmPlayer::Frame(int k) {
    k = std::clamp(k, 0, frameCount - 1);
    // The canvas cannot take steps back, so an earlier frame is painted again from blank nails and
    // costs a replay from the start.
    if (k < at) {
        canvas = {};
        doneUnits = step = point = 0;
    }
    at = k;
    // Ten units over five frames give the goals 0, 2, 5, 7 and 10. Multiplying before dividing
    // makes the last frame reach totalUnits exactly.
    const std::size_t goal = totalUnits * static_cast<std::size_t>(k) / static_cast<std::size_t>(frameCount - 1);
    while (doneUnits < goal && step < film.steps.size()) {
        const FilmStep& s = film.steps[step];
        if (s.kind == FilmStep::Kind::Stroke) {
            if (point < s.stroke.points.size()) {
                canvas.BrushStep(s.stroke, point++);
                ++doneUnits;
                continue;
            }
            // Leaving a finished stroke costs no unit; point goes back to zero so that the next
            // stroke begins at its first point.
            point = 0;
            ++step;
            continue;
        }
        canvas.Apply(s);
        ++doneUnits;
        ++step;
    }
    return canvas.frame;
}

}  // namespace game
