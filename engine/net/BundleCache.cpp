/*
 * Bundles are kept on disk in one folder per URL, each with a bundle file and a small check file
 * recording version, size, checksum and URL. Storing removes the old check, puts the bundle in
 * place and then writes the new check, so an interrupted store is a miss. Verify compares the
 * bundle with its check and deletes an entry that does not match. Calls that read or change
 * entries hold the shared mutex throughout.
 */
#include "engine/net/BundleCache.h"

#include "engine/io/Files.h"

#include <fmt/format.h>

#include <sstream>

#include <unistd.h>

#include <cerrno>

namespace engine {

// The running hash is passed in and returned, so data hashed in pieces gives the same result as in
// one go. Changing the arithmetic would orphan every stored folder and checksum.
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

// The file holds two lines: version 3 with 1024 bytes is "3 1024 " and sixteen hex digits, then
// the URL.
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
    // std::hex comes after the first two reads, so version and size are read as decimal and only
    // the checksum as hexadecimal.
    if (!(in >> check.version >> check.size >> std::hex >> check.checksum)) return std::nullopt;
    // Skips the newline after the checksum; without this getline would return an empty URL.
    in.get();
    std::getline(in, check.url);
    return check;
}

// The checksum of a file read in pieces of 1 MB; nullopt when it cannot be read.
std::optional<std::uint64_t> FileChecksum(const std::filesystem::path& path, std::uint64_t& size) {
    const int fd = OpenRegularFile(path);
    if (fd < 0) return std::nullopt;
    std::vector<std::byte> piece(1u << 20);
    // Hashing nothing yields the starting value, so an empty file gets the same checksum as empty
    // data in Store.
    std::uint64_t hash = Fnv1a64({});
    size = 0;
    for (;;) {
        const ssize_t got = ::read(fd, piece.data(), piece.size());
        // A signal interrupted the read before any data arrived, so it is simply tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        hash = Fnv1a64(std::span(piece.data(), static_cast<std::size_t>(got)), hash);
        size += static_cast<std::uint64_t>(got);
    }
    ::close(fd);
    return hash;
}

}  // namespace

std::filesystem::path BundleCache::DefaultFolder() { return std::filesystem::path(Folders::temporaryCachePath()) / "bundles"; }
BundleCache::BundleCache() : BundleCache(DefaultFolder()) {}
BundleCache::BundleCache(std::filesystem::path folder) : shared(std::make_shared<Shared>()) { shared->root = std::move(folder); }

std::filesystem::path BundleCache::EntryFolder(std::string_view url) const {
    // Sixteen hex digits give names of fixed length with no URL characters in the path. Two URLs
    // could share a hash, which is why the check file also records the URL.
    return shared->root / fmt::format("{:016x}", Fnv1a64(AsBytes(url)));
}

std::filesystem::path BundleCache::BundlePath(std::string_view url) const { return EntryFolder(url) / "bundle"; }

// Looks only at the check file, so a true result says nothing about the bundle's bytes; Verify
// tests those.
bool BundleCache::Contains(std::string_view url, std::uint32_t version) const {
    std::lock_guard lock(shared->mutex);
    auto check = ReadCheck(EntryFolder(url) / "check");
    return check && check->version == version && check->url == url;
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

// An empty result with problem left empty is a plain miss; with problem filled, the entry was bad
// and its removal has been attempted.
std::optional<std::filesystem::path> BundleCache::Verify(std::string_view url, std::uint32_t version, std::string* problem) {
    std::lock_guard lock(shared->mutex);
    if (problem) problem->clear();
    const std::filesystem::path folder = EntryFolder(url);
    std::error_code ignored;
    if (!std::filesystem::exists(folder / "check", ignored)) return std::nullopt;
    auto check = ReadCheck(folder / "check");
    // The entry stays on disk, since it may be intact for its own version; a later store for this
    // URL replaces it.
    if (check && check->url == url && check->version != version) return std::nullopt;  // another version: a miss

    std::string why;
    if (!check) {
        why = "its check file is unreadable";
    } else if (check->url != url) {
        why = "it belongs to another address";
    } else {
        // The size comparisons come before the checksum, so a truncated file is refused without
        // being read. file_size clears the error code on success, so the test below concerns this
        // call alone.
        const auto size = std::filesystem::file_size(folder / "bundle", ignored);
        // Counts the bytes actually hashed, compared again in case the file changed after its size
        // was taken.
        std::uint64_t read = 0;
        std::optional<std::uint64_t> checksum;
        if (ignored) why = "its bundle file is missing";
        else if (size != check->size) why = fmt::format("its bundle file is {} bytes, not {}", size, check->size);
        else if (size > MAX_BUNDLE_FILE_BYTES) why = fmt::format("its bundle file is more than the {} bytes allowed", MAX_BUNDLE_FILE_BYTES);
        else if (!(checksum = FileChecksum(folder / "bundle", read))) why = "its bundle file cannot be read";
        else if (read != check->size) why = fmt::format("its bundle file is {} bytes, not {}", read, check->size);
        else if (*checksum != check->checksum) why = "its checksum does not match";
    }
    if (why.empty()) return folder / "bundle";
    if (problem) *problem = why;
    // The whole folder goes, so the next Verify finds no check file and reports a plain miss.
    std::filesystem::remove_all(folder, ignored);
    return std::nullopt;
}

// The size and checksum are recorded as given, not recomputed from temp. The checksum must be
// Fnv1a64 over the whole content, or the next Verify will discard the entry.
bool BundleCache::StoreFile(std::string_view url, std::uint32_t version, const std::filesystem::path& temp, std::uint64_t size,
                            std::uint64_t checksum, std::string* error) {
    std::lock_guard lock(shared->mutex);
    const std::filesystem::path folder = EntryFolder(url);
    std::error_code ec;
    std::filesystem::remove(folder / "check", ec);
    // Overwrites the result of the removal above, so only a failure to create the folder is
    // reported; an existing folder is no error.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        if (error) *error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    // Returning here leaves the entry without a check file, so it reads as a miss.
    if (!CommitTemporaryFile(temp, folder / "bundle", error)) return false;
    const std::string check = fmt::format("{} {} {:016x}\n{}\n", version, size, checksum, url);
    return WriteFileAtomic(folder / "check", check, error);
}

void BundleCache::Drop(std::string_view url) {
    std::lock_guard lock(shared->mutex);
    std::error_code ignored;
    // Removing an entry that does not exist is not an error.
    std::filesystem::remove_all(EntryFolder(url), ignored);
}

}  // namespace engine
