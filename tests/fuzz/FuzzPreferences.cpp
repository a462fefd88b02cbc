// Any preferences file gives preferences: an unreadable one is logged and the defaults are used;
// a value of the wrong kind reads as its default.
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string folder = [] {
        engine::SetConsoleLogging(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "nivetta-fuzz-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        engine::Folders::SetPersistentDataPath(pattern);
        return pattern;
    }();
    {
        std::ofstream out(folder + "/prefs.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::PlayerPrefs::Reload();
    // What the game reads at start: the terms answer and a character's unlock date.
    (void)engine::PlayerPrefs::GetInt("termsacepted", 0);
    (void)engine::PlayerPrefs::GetString("character3", "");
    (void)engine::PlayerPrefs::HasKey("character3");
    engine::PlayerPrefs::SetInt("termsacepted", 1);
    if (engine::PlayerPrefs::GetInt("termsacepted", 0) != 1) std::abort();
    return 0;
}
