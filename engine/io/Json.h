#pragma once
// JSON for the whole project is nlohmann-json; this header names it once.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::json;

// Parses outside text without throwing; on failure `error` says where and why.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

}  // namespace engine
