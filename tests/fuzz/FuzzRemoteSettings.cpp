// Any remote settings text is fetched as the game fetches it: a success with values to read, or a
// failure with a reason.
#include "engine/io/Log.h"
#include "engine/net/MainThreadQueue.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/AnalyticsPlatform.h"
#include "engine/platform/Settings.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Built once and kept for the whole process. The queue is declared before the web client and the
// analytics because both are constructed with it; members are destroyed in reverse order, so it
// also outlives them.
struct Fixture {
    std::string file;
    engine::MainThreadQueue mainThread;
    std::unique_ptr<engine::WebClient> web;
    std::unique_ptr<engine::LocalAnalytics> analytics;

    Fixture() {
        engine::SetConsoleLogging(false);
        std::string folder = (std::filesystem::temp_directory_path() / "nivetta-fuzz-remote-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the string itself, so the paths below can be built only
        // after it.
        if (!mkdtemp(folder.data())) std::abort();
        file = folder + "/remote.json";
        engine::Settings settings;
        settings.remoteSettings = file;
        settings.analyticsFile = folder + "/analytics.jsonl";
        engine::WebClientOptions options;
        options.offline = true;  // file:// still works
        web = std::make_unique<engine::WebClient>(options, mainThread);
        analytics = std::make_unique<engine::LocalAnalytics>(settings, *web, mainThread);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture f;
    {
        // The inner scope closes the stream, so the input is written out before the fetch; trunc
        // leaves no tail of a longer earlier input.
        std::ofstream out(f.file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    bool fetched = false;
    engine::FetchStatus status = engine::FetchStatus::Pending;
    // The callback writes to locals by reference, so this function must not return before it has
    // run; a timeout aborts instead.
    f.analytics->Remote().Fetch(0, [&](engine::FetchStatus s) {
        fetched = true;
        status = s;
    });
    // Turns a callback that never comes into an abort after about 5 s instead of an endless wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!fetched && std::chrono::steady_clock::now() < deadline) {
        f.mainThread.WaitForWork(std::chrono::milliseconds(50));
        f.mainThread.RunPending();
    }
    if (!fetched || status == engine::FetchStatus::Pending) std::abort();
    if (status == engine::FetchStatus::Failure) {
        // A failed fetch ends here, so activation and the reads after it follow only a success.
        if (f.analytics->Remote().lastFetchError().empty()) std::abort();
        return 0;
    }
    bool activated = false;
    f.analytics->Remote().Activate([&] { activated = true; });
    while (!activated) f.mainThread.RunPending();
    (void)f.analytics->Remote().GetString("admob_bannerId");
    (void)f.analytics->Remote().GetString("admob_interestitialId");
    return 0;
}
