#pragma once
// Writes one object of a flat serializable class as a complete record stream: header, library,
// class with members and types, the member values, message end.
#include "engine/io/nrbf/NrbfRecord.h"

#include <cstddef>
#include <vector>

namespace engine::nrbf {

// Root object id 1, library id 2, string objects numbered 3, 4, … in order of appearance; null
// strings are null records. Ill-formed UTF-8 in names or strings is written as U+FFFD.
// Throws std::invalid_argument for a Decimal whose text is not a decimal number.
std::vector<std::byte> Write(const ClassRecord& record);

}  // namespace engine::nrbf
