// Any settings text gives settings: what cannot be read keeps its default and is logged.
#include "engine/io/Log.h"
#include "engine/platform/Settings.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::SetConsoleLogging(false), true);
    (void)quiet;
    const engine::Settings settings = engine::ParseSettings(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    (void)settings.AnalyticsFilePath();
    return 0;
}
