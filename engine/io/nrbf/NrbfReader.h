#pragma once
// Reads one object of a flat serializable class from a record stream. Accepts what the format
// allows for such an object — library records before any object or reference, string members as
// strings, nulls or references to strings defined earlier or later in the stream — and stops at
// the message end; bytes after it are ignored. Anything else is rejected with the offset and reason.
#include "engine/io/nrbf/NrbfRecord.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace engine::nrbf {

struct ReadLimits {
    // Member references can repeat one long string many times; this caps what they can add up to.
    std::size_t maxTotalStringBytes = 16u << 20;
};

struct ReadResult {
    std::optional<ClassRecord> record;
    ReadError error;  // meaningful only when record is empty
    std::size_t endOffset = 0;  // just past the message-end record on success

    explicit operator bool() const { return record.has_value(); }
};

ReadResult Read(std::span<const std::byte> data, const ReadLimits& limits = {});
ReadResult Read(std::string_view data, const ReadLimits& limits = {});

}  // namespace engine::nrbf
