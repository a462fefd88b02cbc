// The program behind `main`: a window (or, with --headless, an off-screen context), then either a
// script replayed step by step or frames until the window closes.
#include "engine/app/Program.h"

#include "engine/app/Application.h"
#include "engine/app/Demo.h"
#include "engine/app/Monkey.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/ShippedFiles.h"
#include "engine/app/Window.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/SaveHealth.h"
#include "engine/io/UserFolders.h"

#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {
namespace {

// The reason on stderr and, where a window was asked for, in a message box; the exit status.
int CannotStart(const RunOptions& options, const std::string& reason) {
    std::fprintf(stderr, "nivetta: %s\n", reason.c_str());
    if (!options.headless) ShowStartFailure(reason);
    return 1;
}

}  // namespace

int RunProgram(int argc, char** argv) {
#if defined(__GLIBC__)
    // Blocks of 128 KiB and more (decoded pictures, GPU staging) get pages of their own, given back
    // when freed. Left alone, the allocator raises this bound to the largest block freed so far, and
    // later pictures land in the heap, whose freed middle is never returned.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ParseRunOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "nivetta: %s\n%s", error.c_str(), RunOptionsUsage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(RunOptionsUsage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("nivetta %s\n", ProgramVersion());
        return 0;
    }
    if (options->monkeySeconds && !options->script.empty()) {
        std::fputs("nivetta: --monkey and --script each drive the game; give one\n", stderr);
        return 2;
    }
    if (!options->script.empty() && !options->headless) {
        std::fputs("nivetta: --script runs headless; add --headless\n", stderr);
        return 2;
    }
    std::vector<std::filesystem::path> looked;
    const auto share = FindShareFolder(ProgramFolder(argc > 0 ? argv[0] : nullptr), &looked);
    if (!share) {
        std::string places;
        for (const auto& place : looked) places += "\n  " + place.string();
        return CannotStart(*options, "the game's pictures and sounds are missing; looked in:" + places);
    }
    Folders::SetAssetsPath((*share / "assets").string());
    Folders::SetStreamingAssetsPath((*share / "content").string());

    const FolderChoice data = ChooseDataFolder(UserEnvironment::Current(), options->dataDir);
    if (data.path.empty()) return CannotStart(*options, data.note);
    // A folder that cannot be written still plays: nothing is kept, and the game says so.
    const bool writable = CheckWritableFolder(data.path, error);
    if (!writable) {
        std::fprintf(stderr, "nivetta: saves cannot be kept: %s\nChoose a folder that can be written with --data-dir DIR\n",
                     error.c_str());
        SaveHealth::DataFolderUnwritable();
    }
    Folders::SetPersistentDataPath(data.path);
    if (!options->dataDir.empty()) options->dataDir = data.path;

    Demo::Register();
    // On the heap: in the browser it outlives `main` (RunWindow below).
    auto owned = std::make_unique<Application>(*options);
    Application& app = *owned;
    Log("nivetta {}: data in {}, shipped files in {}", ProgramVersion(), data.path, share->string());
    if (!writable) LogError("the data folder {} cannot be written ({}); playing without saving", data.path, error);
    if (!data.note.empty()) Log("data folder: {}", data.note);

    // Scripts are checked before anything runs, so a typo costs no start-up.
    ScriptRunner runner(app);
    if (!options->script.empty() && !runner.Load(options->script, error)) {
        std::fprintf(stderr, "nivetta: %s\n", error.c_str());
        return 1;
    }
    if (!app.OpenDisplay(error)) {
        if (!options->headless) return CannotStart(*options, error);
        LogError("no off-screen graphics, running without drawing: {}", error);
    }

    // The game's first scene unless --start-scene names another; without a game, the test card.
    const std::string first = options->startScene.empty() ? std::string(Demo::SCENE) : options->startScene;
    if (!SceneManager::HasScene(first)) return CannotStart(*options, "no scene named '" + first + "'");
    app.world().LoadSceneNow(first);

    if (options->monkeySeconds) {
        Monkey monkey(app, options->seed.value_or(1));
        monkey.Run(*options->monkeySeconds);
        std::fputs(monkey.Report().c_str(), stdout);
        return monkey.errorCount() == 0 ? 0 : 1;
    }
    if (!options->script.empty()) {
        const bool ok = runner.Run(error);
        if (!ok) std::fprintf(stderr, "nivetta: %s\n", error.c_str());
        return ok ? 0 : 1;
    }
    if (options->headless) {
        const int frames = app.RunHeadless(options->frames < 0 ? 120 : options->frames);
        Log("headless run finished after {} frames ({:.2f} s of game time)", frames, app.world().clock.time);
        return 0;
    }
    if (app.RunWindow() < 0) (void)owned.release();  // the page's frames use it from now on
    return 0;
}

}  // namespace engine
