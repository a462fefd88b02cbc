#include "engine/net/BundleCache.h"

#include "engine/io/Files.h"

#include <fmt/format.h>

#include <sstream>

namespace engine {

std::uint64_t Fnv1a64(std::span<const std::byte> data, std::uint64_t hash) {
    for (std::byte b : data) {
        hash ^= static_cast<std::uint8_t>(b);
        hash *= 1099511628211ull;
    }
    return hash;
}

namespace {

std::span<const std::byte> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::byte*>(text.data()), text.size()};
}

struct CheckRecord {
    std::uint32_t version = 0;
    std::uint64_t size = 0;
    std::uint64_t checksum = 0;
    std::string url;
};

constexpr std::size_t MAX_CHECK_FILE_BYTES = 64u << 10;

std::optional<CheckRecord> ReadCheck(const std::filesystem::path& path) {
    auto text = ReadTextFile(path, nullptr, MAX_CHECK_FILE_BYTES);
    if (!text) return std::nullopt;
    std::istringstream in(*text);
    CheckRecord check;
    if (!(in >> check.version >> check.size >> std::hex >> check.checksum)) return std::nullopt;
    in.get();
    std::getline(in, check.url);
    return check;
}

}  // namespace

BundleCache::BundleCache() : BundleCache(std::filesystem::path(Folders::temporaryCachePath()) / "bundles") {}
BundleCache::BundleCache(std::filesystem::path folder) : shared(std::make_shared<Shared>()) { shared->root = std::move(folder); }

std::filesystem::path BundleCache::EntryFolder(std::string_view url) const {
    return shared->root / fmt::format("{:016x}", Fnv1a64(AsBytes(url)));
}

std::filesystem::path BundleCache::BundlePath(std::string_view url) const { return EntryFolder(url) / "bundle"; }

bool BundleCache::Contains(std::string_view url, std::uint32_t version) const {
    std::lock_guard lock(shared->mutex);
    auto check = ReadCheck(EntryFolder(url) / "check");
    return check && check->version == version && check->url == url;
}

std::optional<std::vector<std::byte>> BundleCache::Read(std::string_view url, std::uint32_t version, std::string* problem) {
    std::lock_guard lock(shared->mutex);
    if (problem) problem->clear();
    const std::filesystem::path folder = EntryFolder(url);
    std::error_code ignored;
    if (!std::filesystem::exists(folder / "check", ignored)) return std::nullopt;
    auto check = ReadCheck(folder / "check");
    if (check && check->url == url && check->version != version) return std::nullopt;  // another version: a miss

    std::string why;
    std::vector<std::byte> data;
    if (!check) {
        why = "its check file is unreadable";
    } else if (check->url != url) {
        why = "it belongs to another address";
    } else {
        const auto size = std::filesystem::file_size(folder / "bundle", ignored);
        std::string readError;
        if (ignored) why = "its bundle file is missing";
        else if (size != check->size) why = fmt::format("its bundle file is {} bytes, not {}", size, check->size);
        else if (auto bytes = ReadBinaryFile(folder / "bundle", MAX_BUNDLE_FILE_BYTES, &readError)) {
            data = std::move(*bytes);
            if (data.size() != check->size) why = fmt::format("its bundle file is {} bytes, not {}", data.size(), check->size);
            else if (Fnv1a64(data) != check->checksum) why = "its checksum does not match";
        } else {
            why = "its bundle file cannot be read: " + readError;
        }
    }
    if (why.empty()) return data;
    if (problem) *problem = why;
    std::filesystem::remove_all(folder, ignored);
    return std::nullopt;
}

bool BundleCache::Store(std::string_view url, std::uint32_t version, std::span<const std::byte> data, std::string* error) {
    std::lock_guard lock(shared->mutex);
    const std::filesystem::path folder = EntryFolder(url);
    std::error_code ignored;
    // The check file goes last and first: an entry without it, or with an old one, is never trusted.
    std::filesystem::remove(folder / "check", ignored);
    if (!WriteFileAtomic(folder / "bundle", data, error)) return false;
    const std::string check = fmt::format("{} {} {:016x}\n{}\n", version, data.size(), Fnv1a64(data), url);
    return WriteFileAtomic(folder / "check", check, error);
}

void BundleCache::Drop(std::string_view url) {
    std::lock_guard lock(shared->mutex);
    std::error_code ignored;
    std::filesystem::remove_all(EntryFolder(url), ignored);
}

}  // namespace engine
