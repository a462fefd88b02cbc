// nivetta-bundle FOLDER OUTPUT: packs every PNG in FOLDER into a content bundle. Sprite names are
// the file names without ".png"; decimal names come first in numeric order, then the rest by name.
// Each picture is stored re-encoded for a quick decode (EncodeForBundle), several at once.
#include "engine/io/Files.h"
#include "engine/net/BundleWriter.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t MAX_PICTURE_BYTES = 64u << 20;

// Under ten digits means at most 999999999, which fits even a 32-bit long, so the std::stol calls
// in SpriteOrder can't overflow. A longer run of digits is sorted as text.
bool IsNumber(const std::string& text) {
    return !text.empty() && text.size() < 10 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool SpriteOrder(const std::string& a, const std::string& b) {
    const bool na = IsNumber(a), nb = IsNumber(b);
    if (na != nb) return na;
    // Compares by value, so "9" comes before "10". Equal values such as "7" and "007" fall back to
    // text order, which puts "007" first and keeps different names from comparing as equal.
    if (na) return std::stol(a) != std::stol(b) ? std::stol(a) < std::stol(b) : a < b;
    return a < b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER_OF_PNGS OUTPUT_BUNDLE\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
    if (error) {
        std::fprintf(stderr, "nivetta-bundle: cannot list %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    // The directory iterator gives no fixed order, so sorting here is what makes the order of the
    // assets repeatable.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return SpriteOrder(a.stem().string(), b.stem().string()); });

    std::vector<engine::BundleAsset> assets(files.size());
    std::vector<std::string> problems(files.size());
    // Shared ticket counter: each next++ hands out an index once, so a thread writes only to its
    // own slots in assets and problems and no lock is needed. Both vectors are sized beforehand
    // and must not grow while the threads run.
    std::atomic<std::size_t> next{0};
    const auto encode = [&] {
        for (std::size_t i; (i = next++) < files.size();) {
            assets[i].name = files[i].stem().string();
            const auto bytes = engine::ReadBinaryFile(files[i], MAX_PICTURE_BYTES, &problems[i]);
            if (!bytes) continue;
            if (auto encoded = engine::EncodeForBundle(*bytes, &problems[i])) assets[i].png = std::move(*encoded);
        }
    };
    {
        // The main thread encodes too, hence the minus one: 16 hardware threads clamp to 8 and
        // give 7 workers, while an unknown count of 0 clamps to 1 and gives none. The jthreads
        // join at the closing brace, so the results are complete before they are read below.
        std::vector<std::jthread> workers(std::clamp(std::thread::hardware_concurrency(), 1u, 8u) - 1);
        for (auto& worker : workers) worker = std::jthread(encode);
        encode();
    }
    // Reports the first problem in sprite order, whichever thread met it first, and stops before
    // any output is written.
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (problems[i].empty()) continue;
        std::fprintf(stderr, "nivetta-bundle: %s %s\n", files[i].c_str(), problems[i].c_str());
        return 1;
    }
    std::string problem;
    auto bundle = engine::BuildBundle(assets, &problem);
    if (!bundle || !engine::WriteFileAtomic(argv[2], *bundle, &problem)) {
        std::fprintf(stderr, "nivetta-bundle: %s\n", problem.c_str());
        return 1;
    }
    std::printf("nivetta-bundle: %zu sprites written to %s\n", assets.size(), argv[2]);
    return 0;
}
