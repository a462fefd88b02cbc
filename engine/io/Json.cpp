/*
 * Turns outside JSON text into a document and reads typed values from it, collecting readable
 * problems instead of throwing. ParseJson turns the parser's exceptions into a message. A
 * JsonField then walks the document by key or index, building its path as it goes, and the getters
 * pass their type checks through Expect, which writes to the shared JsonProblems. Fields point
 * into the parsed document and the problem list, so both must outlive them.
 */
#include "engine/io/Json.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Thrown from the parse callback to stop the parser at once; it does not derive from
// std::exception, so it needs its own handler.
struct TooDeep {};

// nlohmann reports an overflowing number with its text but no position; find it in the input.
std::string OutOfRangeMessage(std::string_view text, const std::string& what) {
    const auto open = what.find('\''), close = what.rfind('\'');
    // The offending number stands between the first and last quote of the message. For the input
    // "[1, 1e999]" the token is 1e999, found at byte 4; without a token that occurs in the input,
    // the library's whole message is used.
    if (open != std::string::npos && close > open + 1) {
        const std::string token = what.substr(open + 1, close - open - 1);
        if (const auto at = text.find(token); at != std::string_view::npos)
            return fmt::format("number {} out of range at byte {}", token, at);
    }
    return "number out of range: " + what;
}

std::string_view TypeName(const Json& value) {
    // True for unsigned numbers too. 3.0 is stored as a float, so it is named "a number".
    if (value.is_number_integer()) return "an integer";
    if (value.is_number_float()) return "a number";
    if (value.is_string()) return "a string";
    if (value.is_boolean()) return "a boolean";
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    return "null";
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    auto fail = [&](std::string message) -> std::optional<Json> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    try {
        return Json::parse(text.begin(), text.end(), [](int depth, Json::parse_event_t, Json&) {
            // The outermost value has depth 0, so a value inside 64 nested arrays has depth 64 and
            // is refused. Returning true keeps the value.
            if (depth >= MAX_JSON_DEPTH) throw TooDeep{};  // `depth` counts the levels outside this one
            return true;
        });
    } catch (const Json::parse_error& e) {
        return fail(e.what());
    } catch (const Json::out_of_range& e) {
        return fail(OutOfRangeMessage(text, e.what()));
    } catch (const TooDeep&) {
        return fail(fmt::format("nested deeper than {} levels", MAX_JSON_DEPTH));
    } catch (const std::exception& e) {
        // Must stay the last handler: the library's exceptions derive from std::exception, and
        // would lose their own messages if this one came first.
        return fail(e.what());
    }
}

void JsonProblems::Add(const std::string& path, std::string_view problem) {
    std::string line = (path.empty() ? std::string("(top)") : path) + ": " + std::string(problem);
    // The same problem at the same path is kept once, so reading a field twice does not repeat it.
    if (std::find(list.begin(), list.end(), line) == list.end()) list.push_back(std::move(line));
}

std::string JsonProblems::First(std::string_view source) const {
    return list.empty() ? std::string() : fmt::format("{}: {}", source, list.front());
}

JsonField JsonField::operator[](std::string_view key) const {
    std::string path = where.empty() ? std::string(key) : where + "." + std::string(key);
    // A child of an absent value is absent too, and no problem is recorded until a required getter
    // asks for it.
    if (!value) return {nullptr, std::move(path), problems, quiet};
    if (!value->is_object()) {
        if (!quiet) Expect(false, "an object");
        // The wrong type is recorded once, at the parent; the child is quiet, and so is everything
        // below it, so one mistake does not bring a "missing" for each field under it.
        return {nullptr, std::move(path), problems, true};
    }
    auto found = value->find(key);
    return {found == value->end() ? nullptr : &*found, std::move(path), problems, quiet};
}

JsonField JsonField::operator[](std::size_t index) const {
    std::string path = fmt::format("{}[{}]", where, index);
    if (!value) return {nullptr, std::move(path), problems, quiet};
    if (!value->is_array()) {
        if (!quiet) Expect(false, "an array");
        return {nullptr, std::move(path), problems, true};
    }
    // An index past the end gives an absent field, just as an unknown key does.
    return {index < value->size() ? &(*value)[index] : nullptr, std::move(path), problems, quiet};
}

bool JsonField::Expect(bool ok, std::string_view expected) const {
    // A quiet field still returns false here, so its getter gives nullopt without adding a
    // problem.
    if (ok || quiet) return ok;
    if (!value) problems->Add(where, "missing");
    else problems->Add(where, fmt::format("must be {}, found {}", expected, TypeName(*value)));
    return false;
}

std::optional<std::string> JsonField::String() const {
    if (!Expect(value && value->is_string(), "a string")) return std::nullopt;
    return value->get<std::string>();
}

std::optional<double> JsonField::Number(double min, double max) const {
    if (!Expect(value && value->is_number(), "a number")) return std::nullopt;
    const double number = value->get<double>();
    // Both bounds are inclusive. NaN compares false with either of them, so only the isfinite test
    // can refuse it.
    if (!std::isfinite(number) || number < min || number > max) {
        Problem(fmt::format("{} is outside {} to {}", value->dump(), min, max));
        return std::nullopt;
    }
    return number;
}

std::optional<std::int64_t> JsonField::Integer(std::int64_t min, std::int64_t max) const {
    if (!Expect(value && value->is_number_integer(), "an integer")) return std::nullopt;
    // Unsigned values above the signed range would wrap on conversion; compare them as unsigned.
    const bool fits = value->is_number_unsigned()
                          ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) &&
                                value->get<std::int64_t>() >= min && value->get<std::int64_t>() <= max
                          : value->get<std::int64_t>() >= min && value->get<std::int64_t>() <= max;
    if (!fits) {
        Problem(fmt::format("{} is outside {} to {}", value->dump(), min, max));
        return std::nullopt;
    }
    return value->get<std::int64_t>();
}

std::optional<bool> JsonField::Bool() const {
    if (!Expect(value && value->is_boolean(), "a boolean")) return std::nullopt;
    return value->get<bool>();
}

bool JsonField::Object() const { return Expect(value && value->is_object(), "an object"); }

std::optional<std::size_t> JsonField::Array(std::size_t maxCount) const {
    if (!Expect(value && value->is_array(), "an array")) return std::nullopt;
    // Checked before the count is handed out, so a caller looping up to it makes at most
    // `maxCount` steps.
    if (value->size() > maxCount) {
        Problem(fmt::format("has {} elements, more than the {} allowed", value->size(), maxCount));
        return std::nullopt;
    }
    return value->size();
}

std::string JsonField::String(std::string_view fallback) const {
    // A JSON null is a present value: it goes on to the required getter, which records "found
    // null", and the fallback is still returned.
    if (!value) return std::string(fallback);
    return String().value_or(std::string(fallback));
}

double JsonField::Number(double fallback, double min, double max) const {
    // Two arguments select the required overload, which records a wrong type or range. The
    // fallback itself is not checked against the bounds.
    return value ? Number(min, max).value_or(fallback) : fallback;
}

std::int64_t JsonField::Integer(std::int64_t fallback, std::int64_t min, std::int64_t max) const {
    return value ? Integer(min, max).value_or(fallback) : fallback;
}

bool JsonField::Bool(bool fallback) const { return value ? Bool().value_or(fallback) : fallback; }

}  // namespace engine
