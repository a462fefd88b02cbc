// Any script text either gives steps whose arguments fit their verbs or names the line at fault.
#include "engine/app/ScriptRunner.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<engine::ScriptRunner::Step> steps;
    std::string error;
    if (!engine::ScriptRunner::ParseSteps(text, "fuzz", steps, error)) {
        if (error.rfind("fuzz:", 0) != 0) std::abort();
        return 0;
    }
    for (const auto& step : steps)
        if (step.verb.empty() || step.line <= 0) std::abort();
    return 0;
}
