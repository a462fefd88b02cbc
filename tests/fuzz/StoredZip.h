/*
 * Builds an archive in memory in the order the zip format needs: the local header, name and data
 * of each entry, then the central directory, then the end record. One pass over the entries fills
 * both the output and a separate directory buffer, which is appended once the local part is
 * complete.
 */
#pragma once
// A zip archive of stored (uncompressed) entries with correct CRCs, so a fuzzed entry reaches the
// reader behind the archive instead of failing libzip's checks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fuzz {

// The zip format's CRC-32 (reflected, polynomial 0xEDB88320).
inline std::uint32_t Crc32(const std::string& data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : data) {
        crc ^= byte;
        // The subtraction gives all ones when the low bit is 1 and zero otherwise, so the
        // polynomial is applied only when a 1 is shifted out.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline std::vector<std::byte> StoredZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::vector<std::byte> out, directory;
    // Writes the low byte first, as zip fields need: 0x04034b50 in 4 bytes becomes 50 4b 03 04.
    const auto put = [](std::vector<std::byte>& to, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) to.push_back(static_cast<std::byte>((value >> (8 * i)) & 0xFF));
    };
    const auto text = [](std::vector<std::byte>& to, const std::string& s) {
        for (char c : s) to.push_back(static_cast<std::byte>(c));
    };
    for (const auto& [name, data] : entries) {
        const std::uint32_t crc = Crc32(data);
        const auto size = static_cast<std::uint32_t>(data.size());
        // Taken before the header is written, so the directory entry points at the start of its
        // own local header.
        const auto offset = static_cast<std::uint32_t>(out.size());
        put(out, 0x04034b50, 4);  // local header
        put(out, 20, 2), put(out, 0, 2), put(out, 0, 2), put(out, 0, 2), put(out, 0x21, 2);
        put(out, crc, 4), put(out, size, 4), put(out, size, 4);
        put(out, static_cast<std::uint32_t>(name.size()), 2), put(out, 0, 2);
        text(out, name);
        text(out, data);
        put(directory, 0x02014b50, 4);  // central directory entry
        put(directory, 20, 2), put(directory, 20, 2), put(directory, 0, 2), put(directory, 0, 2), put(directory, 0, 2);
        put(directory, 0x21, 2);
        put(directory, crc, 4), put(directory, size, 4), put(directory, size, 4);
        put(directory, static_cast<std::uint32_t>(name.size()), 2), put(directory, 0, 2), put(directory, 0, 2);
        put(directory, 0, 2), put(directory, 0, 2), put(directory, 0, 4), put(directory, offset, 4);
        text(directory, name);
    }
    // With one entry named a.png that holds 3 bytes, the local part is 30 + 5 + 3 = 38 bytes, so
    // the directory starts at 38.
    const auto directoryOffset = static_cast<std::uint32_t>(out.size());
    out.insert(out.end(), directory.begin(), directory.end());
    put(out, 0x06054b50, 4);  // end of central directory
    put(out, 0, 2), put(out, 0, 2);
    put(out, static_cast<std::uint32_t>(entries.size()), 2), put(out, static_cast<std::uint32_t>(entries.size()), 2);
    put(out, static_cast<std::uint32_t>(directory.size()), 4), put(out, directoryOffset, 4), put(out, 0, 2);
    return out;
}

}  // namespace fuzz
