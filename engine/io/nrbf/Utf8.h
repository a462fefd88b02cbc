#pragma once
// UTF-8 checks used by the record reader and writer.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::nrbf {

// Length of the well-formed sequence starting at text[0], or 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view text, char32_t* codePoint = nullptr);
// Offset of the first ill-formed byte, or nullopt when the whole text is well formed.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view text);
// Replaces every ill-formed byte with U+FFFD.
std::string SanitizeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace engine::nrbf
