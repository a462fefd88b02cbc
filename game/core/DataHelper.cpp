/*
 * Saving and loading walk the same member table, so names, order and types in the file come from
 * one place. Save turns the record into bytes, writes them and reports the outcome. Load reverses
 * this, and a file that fails to read or parse is set aside before the default record is returned.
 */
#include "game/core/DataHelper.h"

#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/SaveHealth.h"
#include "engine/io/nrbf/NrbfReader.h"
#include "engine/io/nrbf/NrbfWriter.h"
#include "game/core/GameServices.h"

#include <ctime>
#include <filesystem>

namespace game {
namespace fs = std::filesystem;

// FILE_NAME brings its own leading slash, so the folder is joined by plain concatenation.
std::string DataHelper::FilePath() { return engine::Folders::persistentDataPath() + FILE_NAME; }

std::string DataHelper::LibraryName() {
    // The services are asked only while a world exists; otherwise a default Settings, built once,
    // supplies the name.
    if (engine::World::current()) return GameServices::Get().settings().libraryName;
    static const engine::Settings defaults;
    return defaults.libraryName;
}

std::vector<std::byte> DataHelper::Serialize(const GameData& data, std::string_view libraryName) {
    engine::nrbf::ClassRecord record;
    record.className = "GameData";
    record.libraryName = engine::nrbf::LibraryDisplayName(libraryName);
    record.members.reserve(GAMEDATA_MEMBER_COUNT);
    // Each table entry holds one of several member pointer types; visit picks the matching one, so
    // the value is stored with the field's own type.
    for (const GameDataMember& m : GameDataMembers())
        std::visit([&](auto field) { record.members.push_back({std::string(m.name), engine::nrbf::Value(data.*field)}); }, m.field);
    return engine::nrbf::Write(record);
}

std::optional<GameData> DataHelper::Deserialize(std::span<const std::byte> bytes, std::string& error) {
    const engine::nrbf::ReadResult read = engine::nrbf::Read(bytes);
    if (!read) {
        error = read.error.ToString();
        return std::nullopt;
    }
    const engine::nrbf::ClassRecord& record = *read.record;
    if (record.className != "GameData") {
        error = "the file holds a '" + record.className + "', not a GameData";
        return std::nullopt;
    }
    // Filled member by member in a local, so a failure halfway returns nullopt and no half-read
    // record gets out.
    GameData data;
    const auto& members = GameDataMembers();
    for (size_t i = 0; i < members.size(); ++i) {
        const GameDataMember& m = members[i];
        // Files this game wrote keep the members in order; others are searched by name.
        const engine::nrbf::Member* found =
            i < record.members.size() && record.members[i].name == m.name ? &record.members[i] : record.Find(m.name);
        // A missing member has no default: a file lacking even one table entry is refused whole,
        // so adding an entry also affects files saved before it.
        if (!found) {
            error = "member '" + std::string(m.name) + "' is missing";
            return std::nullopt;
        }
        // The lambda cannot return from Deserialize, so it passes its result out through this
        // flag. get_if needs the exact type: a 32-bit integer where a bool belongs is refused, not
        // converted.
        bool matches = false;
        std::visit(
            [&](auto field) {
                using T = std::decay_t<decltype(data.*field)>;
                if (const T* value = std::get_if<T>(&found->value)) {
                    data.*field = *value;
                    matches = true;
                }
            },
            m.field);
        if (!matches) {
            error = "member '" + std::string(m.name) + "' is not of type " + std::string(ToString(m.type));
            return std::nullopt;
        }
    }
    return data;
}

bool DataHelper::Save(const GameData& data) {
    const std::vector<std::byte> bytes = Serialize(data, LibraryName());
    std::string error;
    const bool written = engine::WriteFileAtomic(FilePath(), bytes, &error);
    if (!written) engine::LogError("the game could not be saved to {}: {}", FilePath(), error);
    // Reported after success as well as failure, so the health state also learns when saving works
    // again.
    engine::SaveHealth::Report(engine::SavedThing::Record, written);
    return written;
}

namespace {

// Only moves the file and logs; Load returns the default record whether or not the move succeeded.
void SetAside(const fs::path& path, const std::string& reason) {
    std::string error;
    if (auto aside = engine::SetFileAside(path, &error))
        engine::LogError("the saved game {} cannot be read ({}); kept as {} and starting from a new record",
                         path.string(), reason, *aside);
    else
        engine::LogError("the saved game {} cannot be read ({}) and could not be kept aside: {}; starting from a new record",
                         path.string(), reason, error);
}

}  // namespace

GameData DataHelper::Load() {
    const fs::path path = FilePath();
    std::error_code ec;
    // With an error code, exists does not throw; a check that fails counts as no file and gives
    // the default record.
    if (!fs::exists(path, ec)) return GameData{};
    std::string problem;
    // The limit is 1,048,576 bytes; a failed read leaves its reason in problem, which goes into
    // the log line.
    const auto bytes = engine::ReadBinaryFile(path, MAX_FILE_BYTES, &problem);
    if (!bytes) {
        SetAside(path, problem);
        return GameData{};
    }
    std::string error;
    if (auto data = Deserialize(*bytes, error)) return *data;
    SetAside(path, error);
    return GameData{};
}

}  // namespace game
