// Contact sheets for review: every picture of a family as a thumbnail on a soft checkerboard, so
// white-on-transparent art stays visible, with its resource path under it.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <thread>

#include "Draw.h"
#include "Generator.h"
#include "engine/io/Files.h"
#include "engine/io/Image.h"

namespace artgen {

namespace {

// A grid cell is 220 wide and 220 + 26 high, the extra strip holding the label, so ten columns
// make a sheet 2200 px wide.
constexpr int CELL = 220;
constexpr int LABEL = 26;
constexpr int MAX_COLUMNS = 10;

// Paints the whole box in one colour, then gathers the darker squares into one path and fills it
// once. The clip trims the last squares: a 212 px box holds 13.25 steps of 16, so the fourteenth
// is cut.
void Checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    SetColour(cr, Hex(0xCDBFDD));
    cairo_paint(cr);
    SetColour(cr, Hex(0xB9A9CC));
    const int step = 16;
    for (int j = 0; j * step < h; ++j) {
        // Odd rows start one square further in, which staggers the pattern.
        for (int i = (j % 2); i * step < w; i += 2) cairo_rectangle(cr, x + i * step, y + j * step, step, step);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

// A written picture (PNG or WebP) as a Cairo surface: premultiplied ARGB, top row first.
cairo_surface_t* ReadBack(const std::filesystem::path& path) {
    std::string problem;
    std::optional<engine::PixelImage> image;
    if (auto bytes = engine::ReadBinaryFile(path, engine::MAX_PICTURE_FILE_BYTES, &problem)) image = engine::DecodeImage(*bytes, &problem);
    // Thrown before a surface exists, so there is nothing to release; the worker in WriteSheets
    // catches it and keeps the text.
    if (!image) throw std::runtime_error("contact sheet: cannot read back " + path.string() + ": " + problem);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image->width, image->height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Cairo chooses the row length in bytes, so rows are stepped by the stride and not by width *
    // 4.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image->height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < image->width; ++x) {
            // Flips the picture: surface row 0 takes source row height - 1.
            const std::uint8_t* p = image->Pixel(x, image->height - 1 - y);
            const unsigned a = p[3];
            // Rounded integer premultiply. With a = 255 the value comes back unchanged, with a = 0
            // it is 0, and c = 200 with a = 128 gives 25727 / 255 = 100.
            auto pre = [a](unsigned c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
        }
    }
    // Cairo must be told that the pixels were written behind its back before the surface is used
    // as a source.
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Needs at least one picture, or columns would be 0 and the division for rows would fail.
// WriteSheets guarantees it, because a family enters its map only together with a first file.
void WriteSheet(const Output& output, const std::string& family, const std::vector<OutputFile>& pictures) {
    const int columns = std::min<int>(MAX_COLUMNS, static_cast<int>(pictures.size()));
    // Rounds up: 23 pictures in 10 columns give (23 + 9) / 10 = 3 rows.
    const int rows = static_cast<int>((pictures.size() + columns - 1) / columns);
    Canvas sheet(columns * CELL, rows * (CELL + LABEL) + 60);
    cairo_t* cr = sheet.Cr();
    SetColour(cr, CREAM);
    cairo_paint(cr);
    DrawText(cr, family, sheet.Width() / 2.0, 30, 30, PLUM, 0);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const OutputFile& f = pictures[i];
        // The grid starts below the 60 px title strip. Picture 12 of a ten-column sheet lands in
        // column 2, row 1, at x = 440, y = 306.
        const double x = static_cast<double>(i % columns) * CELL, y = 60 + static_cast<double>(i / columns) * (CELL + LABEL);
        Checker(cr, x + 4, y + 4, CELL - 8, CELL - 8);
        cairo_surface_t* img = ReadBack(output.Root() / f.path);
        // The smaller ratio fits both sides into 208 px, and small art is enlarged: 1080 x 1920
        // scales by 0.108, 180 x 180 by 1.16.
        const double scale = std::min((CELL - 12.0) / f.width, (CELL - 12.0) / f.height);
        cairo_save(cr);
        cairo_translate(cr, x + (CELL - f.width * scale) / 2, y + (CELL - f.height * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, img, 0, 0);
        // The filter belongs to the source pattern, so it can only be set after the surface has
        // become the source.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(img);
        std::string label = f.path.substr(0, f.path.rfind('.'));
        // Keeps the end of a long label, where the number that tells pictures apart stands.
        // "Tools/StencilSpongePressing" has 27 characters and becomes
        // "…ols/StencilSpongePressing".
        if (label.size() > 26) label = "…" + label.substr(label.size() - 25);
        DrawText(cr, label, x + CELL / 2.0, y + CELL + LABEL / 2.0 - 2, 15, PLUM, 0);
    }
    // A separate Output on the same root records the sheet, so the one the workers share stays
    // const and its file list is not changed while they read from it.
    Output sheets(output.Root());
    sheets.SavePicture("sheets/" + family, "sheets", sheet);
}

}  // namespace

// Groups the pictures by family, sorts each group, then lets several threads take families from a
// shared counter until none is left.
void WriteSheets(const Output& output, unsigned threads) {
    std::map<std::string, std::vector<OutputFile>> byFamily;
    for (const OutputFile& f : output.Files()) {
        // Sheets are left out, so a sheet is not shown as a thumbnail on another one.
        if ((f.kind == "png" || f.kind == "webp") && f.family != "sheets") byFamily[f.family].push_back(f);
    }
    // Numbers in natural order, so "Ring/10" follows "Ring/9".
    auto natural = [](const OutputFile& a, const OutputFile& b) {
        std::size_t i = 0, j = 0;
        const std::string &x = a.path, &y = b.path;
        while (i < x.size() && j < y.size()) {
            if (std::isdigit(static_cast<unsigned char>(x[i])) && std::isdigit(static_cast<unsigned char>(y[j]))) {
                std::size_t ei = i, ej = j;
                while (ei < x.size() && std::isdigit(static_cast<unsigned char>(x[ei]))) ++ei;
                while (ej < y.size() && std::isdigit(static_cast<unsigned char>(y[ej]))) ++ej;
                // Both runs of digits are compared as numbers. Equal numbers move both positions
                // on, and the comparison continues behind them.
                const long nx = std::stol(x.substr(i, ei - i)), ny = std::stol(y.substr(j, ej - j));
                if (nx != ny) return nx < ny;
                i = ei;
                j = ej;
            } else {
                if (x[i] != y[j]) return x[i] < y[j];
                ++i;
                ++j;
            }
        }
        // One path is used up here, so the one with less left over sorts first; equal paths give
        // false, as std::sort requires.
        return x.size() - i < y.size() - j;
    };
    for (auto& [family, list] : byFamily) std::sort(list.begin(), list.end(), natural);
    std::vector<std::pair<std::string, std::vector<OutputFile>>> work(byFamily.begin(), byFamily.end());
    std::atomic<std::size_t> next{0};
    // One slot for each family, written only by the thread that drew its index, so no lock is
    // needed. An exception leaving a pool thread would end the program, hence the catch in the
    // worker.
    std::vector<std::string> errors(work.size());
    auto worker = [&] {
        // The atomic increment hands each index to exactly one thread.
        for (std::size_t i = next++; i < work.size(); i = next++) {
            try {
                WriteSheet(output, work[i].first, work[i].second);
            } catch (const std::exception& e) {
                errors[i] = e.what();
            }
        }
    };
    // With threads = 0 the hardware count is used, which may itself be 0, so the result is raised
    // to at least 1. Eight threads for three families come down to 3.
    const unsigned n = std::max(1u, std::min<unsigned>(threads ? threads : std::thread::hardware_concurrency(),
                                                         static_cast<unsigned>(work.size())));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread runs the worker as well.
    for (unsigned t = 1; t < n; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
    // Read only after the joins, when all slots are final. The first message in family order is
    // thrown; the other sheets have been attempted by then.
    for (const std::string& e : errors) {
        if (!e.empty()) throw std::runtime_error(e);
    }
}

}  // namespace artgen
