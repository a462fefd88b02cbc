// nivetta-bundle FOLDER OUTPUT: packs every PNG in FOLDER into a content bundle. Sprite names are
// the file names without ".png"; decimal names come first in numeric order, then the rest by name.
#include "engine/io/Files.h"
#include "engine/net/BundleWriter.h"
#include "engine/net/Image.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

bool IsNumber(const std::string& text) {
    return !text.empty() && text.size() < 10 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool SpriteOrder(const std::string& a, const std::string& b) {
    const bool na = IsNumber(a), nb = IsNumber(b);
    if (na != nb) return na;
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
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return SpriteOrder(a.stem().string(), b.stem().string()); });

    std::vector<engine::BundleAsset> assets;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        engine::BundleAsset asset{path.stem().string(), {}};
        asset.png.resize(bytes.size());
        std::transform(bytes.begin(), bytes.end(), asset.png.begin(), [](char c) { return static_cast<std::byte>(c); });
        std::string problem;
        if (!in.good() && !in.eof()) problem = "cannot be read";
        else if (!engine::DecodePngImage(asset.png, &problem)) problem = "is not a usable PNG: " + problem;
        if (!problem.empty()) {
            std::fprintf(stderr, "nivetta-bundle: %s %s\n", path.c_str(), problem.c_str());
            return 1;
        }
        assets.push_back(std::move(asset));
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
