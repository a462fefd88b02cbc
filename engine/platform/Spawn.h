#pragma once
// Starts a program with the given arguments exactly as they are: no shell sees them.
#include <string>
#include <vector>

namespace engine {

// `program` is looked up on PATH when it has no '/'. The child is reaped in the background.
bool SpawnDetached(const std::string& program, const std::vector<std::string>& arguments, std::string* error = nullptr);

}  // namespace engine
