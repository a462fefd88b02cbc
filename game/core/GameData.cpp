/*
 * Converts the saved record to and from JSON through one table of names, types and member
 * pointers, generated from the member list in the header so that both directions agree on names.
 * Writing visits the table in order and puts each value under its name. Reading walks the JSON
 * keys instead, looks each one up in the table and checks the value's type before storing it. It
 * fills a local record and hands it back only when every key has passed, so a failed read gives no
 * half-filled record.
 */
#include "game/core/GameData.h"

#include <fmt/format.h>

#include <limits>

namespace game {

const std::array<GameDataMember, GAMEDATA_MEMBER_COUNT>& GameDataMembers() {
#define GAMEDATA_INT(n) GameDataMember{#n, GameDataType::Int32, &GameData::n},
#define GAMEDATA_BOOL(n) GameDataMember{#n, GameDataType::Boolean, &GameData::n},
#define GAMEDATA_STR(n) GameDataMember{#n, GameDataType::String, &GameData::n},
    // GAMEDATA_MEMBER_COUNT has to match the list. Too many entries do not compile, but a count
    // set too high does, and leaves trailing entries with an empty name and a null member pointer.
    static const std::array<GameDataMember, GAMEDATA_MEMBER_COUNT> members{
        GAMEDATA_MEMBERS(GAMEDATA_INT, GAMEDATA_BOOL, GAMEDATA_STR)};
#undef GAMEDATA_INT
#undef GAMEDATA_BOOL
#undef GAMEDATA_STR
    return members;
}

std::string_view ToString(GameDataType type) {
    switch (type) {
    case GameDataType::Int32: return "Int32";
    case GameDataType::Boolean: return "Boolean";
    case GameDataType::String: return "String";
    }
    return "unknown";
}

nlohmann::ordered_json ToJson(const GameData& data) {
    // The ordered JSON type keeps insertion order, so the table's order becomes the output's
    // order; the plain type would sort the names.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const GameDataMember& m : GameDataMembers()) {
        std::visit(
            [&](auto field) {
                const auto& value = data.*field;
                using T = std::decay_t<decltype(value)>;
                // Strings are the only optional members, and a missing one is written as an
                // explicit null, so its name still appears in the output.
                if constexpr (std::is_same_v<T, std::optional<std::string>>)
                    out[std::string(m.name)] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
                else
                    out[std::string(m.name)] = value;
            },
            m.field);
    }
    return out;
}

std::optional<GameData> GameDataFromJson(const engine::Json& json, std::string& error) {
    if (!json.is_object()) {
        error = "the saved record must be a JSON object of member names and values";
        return std::nullopt;
    }
    GameData data;
    for (const auto& item : json.items()) {
        const std::string& key = item.key();
        const engine::Json& value = item.value();
        const GameDataMember* member = nullptr;
        for (const GameDataMember& m : GameDataMembers())
            if (m.name == key) member = &m;
        if (!member) {
            error = fmt::format("'{}' is not a member of the saved record", key);
            return std::nullopt;
        }
        bool ok = true;
        std::visit(
            [&](auto field) {
                auto& target = data.*field;
                using T = std::decay_t<decltype(target)>;
                if constexpr (std::is_same_v<T, bool>) {
                    ok = value.is_boolean();
                    if (ok) target = value.get<bool>();
                } else if constexpr (std::is_same_v<T, std::int32_t>) {
                    // True for signed and unsigned whole numbers but not for floating-point ones,
                    // so 3.0 is refused.
                    ok = value.is_number_integer();
                    if (ok) {
                        // Unsigned JSON numbers above INT64_MAX would wrap when read as signed.
                        if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                            ok = false;
                        } else {
                            // The value fits 64 signed bits by now, so the range can be tested
                            // before narrowing: -2147483648 is stored, -2147483649 fails the lower
                            // bound.
                            const auto n = value.get<std::int64_t>();
                            ok = n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max();
                            if (ok) target = static_cast<std::int32_t>(n);
                        }
                    }
                } else {
                    ok = value.is_string() || value.is_null();
                    // Null empties the member, while "" is kept as a present but empty text.
                    if (ok) target = value.is_null() ? std::nullopt : std::optional<std::string>(value.get<std::string>());
                }
            },
            member->field);
        // A return inside the visitor would leave only the lambda, so the result comes out through
        // `ok`.
        if (!ok) {
            const char* wanted = member->type == GameDataType::Int32     ? "a whole number within 32 bits"
                                 : member->type == GameDataType::Boolean ? "true or false"
                                                                         : "text or null";
            error = fmt::format("'{}' must be {}, not {}", key, wanted, value.dump());
            return std::nullopt;
        }
    }
    return data;
}

}  // namespace game
