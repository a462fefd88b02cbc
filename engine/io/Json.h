#pragma once
// JSON for the whole project is nlohmann-json; this header names it once, and offers the checked
// way to read outside JSON: ParseJson never throws, and JsonField reads typed values by path,
// recording "path: problem" instead of throwing or asserting.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Json = nlohmann::json;

// Deeper nesting than this is refused: printing and comparing values recurse once per level.
constexpr int MAX_JSON_DEPTH = 64;

// Parses outside text without throwing; on failure `error` says where and why (a byte offset for
// syntax errors and numbers out of range, the depth for nesting too deep).
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// What went wrong while reading one document, each problem as "path: problem".
class JsonProblems {
public:
    void Add(const std::string& path, std::string_view problem);
    bool empty() const { return list.empty(); }
    const std::vector<std::string>& all() const { return list; }
    // The first problem, prefixed with `source` ("Hand/layout.json: hand.nails[0].x: missing").
    std::string First(std::string_view source) const;

private:
    std::vector<std::string> list;
};

// A place in a parsed document: the value there, if any, and its path ("hand.nails[2].x").
// Required getters record "missing" or a wrong type and give nullopt; getters with a fallback give
// the fallback quietly when the value is absent and record a problem when it is present but wrong.
class JsonField {
public:
    JsonField(const Json& root, JsonProblems& problems) : value(&root), problems(&problems) {}

    JsonField operator[](std::string_view key) const;
    JsonField operator[](std::size_t index) const;

    const std::string& path() const { return where; }
    bool present() const { return value != nullptr; }
    const Json* raw() const { return value; }

    // Required values.
    std::optional<std::string> String() const;
    std::optional<double> Number(double min = -std::numeric_limits<double>::max(),
                                 double max = std::numeric_limits<double>::max()) const;
    std::optional<std::int64_t> Integer(std::int64_t min = std::numeric_limits<std::int64_t>::min(),
                                        std::int64_t max = std::numeric_limits<std::int64_t>::max()) const;
    std::optional<bool> Bool() const;
    // True when the value is an object; records the problem otherwise.
    bool Object() const;
    // The element count of an array of at most `maxCount` elements; records the problem otherwise.
    std::optional<std::size_t> Array(std::size_t maxCount = 1u << 16) const;

    // Optional values.
    std::string String(std::string_view fallback) const;
    double Number(double fallback, double min, double max) const;
    std::int64_t Integer(std::int64_t fallback, std::int64_t min, std::int64_t max) const;
    bool Bool(bool fallback) const;

    // Records a problem at this place, for checks the getters cannot express.
    void Problem(std::string_view problem) const { problems->Add(where, problem); }

private:
    JsonField(const Json* value, std::string where, JsonProblems* problems, bool quiet)
        : value(value), where(std::move(where)), problems(problems), quiet(quiet) {}

    const Json* value;
    std::string where;
    JsonProblems* problems;
    bool quiet = false;  // under a parent of the wrong type, which was reported already

    bool Expect(bool ok, std::string_view expected) const;
};

}  // namespace engine
