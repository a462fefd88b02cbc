#include "engine/app/ShippedFiles.h"

namespace engine {

namespace fs = std::filesystem;

std::optional<fs::path> FindShareFolder(const fs::path& programFolder, std::vector<fs::path>* looked) {
    for (const fs::path& candidate : {programFolder / "share" / "nivetta", programFolder.parent_path() / "share" / "nivetta"}) {
        const fs::path folder = candidate.lexically_normal();
        if (looked) looked->push_back(folder);
        std::error_code ec;
        // The manifest is written last by the art generator, so its presence means a whole set.
        if (fs::is_regular_file(folder / "assets" / "manifest.json", ec)) return folder;
    }
    return std::nullopt;
}

fs::path ProgramFolder(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argv0) self = fs::weakly_canonical(fs::absolute(argv0, ec), ec);
    return self.parent_path();
}

}  // namespace engine
