#pragma once
// Writes and reads the saved game as one file, "/savedGame.dat" in the persistent data folder: one
// object of the binary record format, class "GameData" of the build's library.
#include "game/core/GameData.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class DataHelper {
public:
    static inline const std::string FILE_NAME = "/savedGame.dat";
    // Files larger than this are not a saved game (the record is about 4 KB).
    static constexpr std::size_t MAX_FILE_BYTES = 1u << 20;

    static std::string FilePath();

    // Writes the whole record to a temporary file beside the saved game and renames it over the
    // old one, so the file always holds either the old or the new record. A failure is logged as
    // an error; the in-memory record stays valid and the next save writes it whole again.
    static bool Save(const GameData& data);
    // The record in the file; the default record when there is none. A file that cannot be read
    // as the record is kept aside as "savedGame.dat.damaged-<date-time>" and the default is used.
    static GameData Load();

    // The file's bytes for `data`, with the library named `libraryName` (the settings' name).
    static std::vector<std::byte> Serialize(const GameData& data, std::string_view libraryName);
    // The record in `bytes`, or nullopt with the reason (byte offset, member) in `error`.
    static std::optional<GameData> Deserialize(std::span<const std::byte> bytes, std::string& error);
    // The library name of the running build (the settings), or the default one without a world.
    static std::string LibraryName();
};

}  // namespace game
