// A scripted run of the game with a content server up, ours and Debian's lighttpd: a fresh start
// downloads the bundles and the tattoo palette puts a downloaded tattoo on the hand.
#include "tests/support/EngineTest.h"
#include "tests/support/Loopback.h"
#include "tools/content-server/ContentServer.h"

#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as empty text, which then fails in the JSON parser or shows
// as a blank log.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first object named `name` in a scene dump, depth first; null when there is none.
const nlohmann::json* Find(const nlohmann::json& node, const std::string& name) {
    if (node.is_object() && node.value("name", "") == name) return &node;
    // An array is searched as a list of nodes. An object is searched through "children", or,
    // lacking that, through "roots" or "objects"; if it holds both of these, "objects" is the one
    // used.
    const nlohmann::json* children = node.is_array() ? &node : (node.contains("children") ? &node["children"] : nullptr);
    if (!children && node.is_object())
        for (const char* key : {"roots", "objects"})
            if (node.contains(key)) children = &node[key];
    if (children)
        for (const auto& child : *children)
            if (const nlohmann::json* found = Find(child, name)) return found;
    return nullptr;
}

// Starts a lighttpd on a free port of 127.0.0.1 serving `root` with the configuration kept in the
// repository; stopped when this goes. `url` stays empty when lighttpd is missing or does not start.
class Lighttpd {
public:
    Lighttpd(const fs::path& root, const fs::path& state) {
        if (std::system("command -v lighttpd >/dev/null 2>&1") != 0) return;
        const int port = engine::testing::FreePort();
        const fs::path config = state / "lighttpd.conf";
        std::ofstream(config) << "var.root = \"" << root.string() << "\"\nvar.port = " << port << "\nvar.state = \"" << state.string()
                              << "\"\ninclude \"" << NIVETTA_LIGHTTPD_CONF << "\"\n";
        pid = ::fork();
        if (pid == 0) {
            ::execlp("lighttpd", "lighttpd", "-D", "-f", config.c_str(), nullptr);
            ::_exit(127);
        }
        for (int i = 0; i < 500 && url.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (engine::testing::Accepts(port)) url = "http://127.0.0.1:" + std::to_string(port);
        }
    }
    ~Lighttpd() {
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
    std::string url;

private:
    pid_t pid = -1;
};

// A fresh start against the server at `url`: the four bundles are downloaded and verified (their flags
// are saved only then), the first downloaded item of each kind sits in its palette, and a downloaded
// tattoo is put on the hand.
void ExpectAFreshStartShowsEveryBundle(const std::string& url) {
    engine::testing::TempFolder out;
    std::string script = ReadText(NIVETTA_CONTENT_SCRIPTS "/downloaded_tattoo.txt");
    for (size_t at; (at = script.find("OUTDIR")) != std::string::npos;) script.replace(at, 6, out.path().string());
    std::ofstream(out / "run.script") << script;
    std::ofstream(out / "settings.json") << nlohmann::json{{"contentServer", url}}.dump();
    fs::create_directories(out / "data");
    const std::string command = std::string(NIVETTA_EXE) + " --headless --start-scene MainMenu --script " + (out / "run.script") +
                                " --data-dir " + (out / "data") + " --settings " + (out / "settings.json") + " > " + (out / "log.txt") + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadText(out / "log.txt");

    const auto save = nlohmann::json::parse(ReadText(out / "menu_save.json"));
    for (const char* flag : {"isPatternDownloadComplete", "isTattoDownloadComplete", "isBgDownloadComplete", "isStencilDownloadComplete"})
        EXPECT_EQ(save.value(flag, false), true) << flag;
    const auto scene = nlohmann::json::parse(ReadText(out / "scene.json"));
    // The first button of each palette past the built-in items (README: patterns from 43, tattoos
    // from 27, backgrounds from 8, stencils from 10).
    for (const char* name : {"CreateSticker#43", "TattoBtnClick#27", "ActiveSpecificBG#8", "SelectStencil#10"})
        EXPECT_TRUE(Find(scene, name)) << name << " is missing: its bundle was not read";
    // Bundle sprites keep their bundle names: patterns 4 … 15, tattoos 5 … 14.
    const nlohmann::json* firstPattern = Find(scene, "CreateSticker#43");
    ASSERT_TRUE(firstPattern);
    const nlohmann::json* picture = Find(*firstPattern, "Picture");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->value("sprite", ""), "4");
    const nlohmann::json* firstDownloaded = Find(scene, "TattoBtnClick#27");
    ASSERT_TRUE(firstDownloaded);
    EXPECT_EQ(firstDownloaded->value("sprite", ""), "5");
    // Built-in tattoos carry their resource path.
    const nlohmann::json* tattoo = Find(scene, "tattoImage");
    ASSERT_TRUE(tattoo);
    const std::string shown = tattoo->value("sprite", "");
    EXPECT_TRUE(!shown.empty() && shown.find_first_not_of("0123456789") == std::string::npos && std::stoi(shown) >= 5 && std::stoi(shown) <= 14)
        << "the hand shows '" << shown << "'";
    EXPECT_GT(fs::file_size(out / "tattoo.png"), 0u);
    if (::testing::Test::HasFailure()) std::cerr << ReadText(out / "log.txt");
}

}  // namespace

TEST(ContentRun, AFreshStartShowsEveryBundleFromOurServer) {
    contentserver::ContentServer server({NIVETTA_CONTENT_ROOT, "127.0.0.1", 0}, [](const std::string&) {});
    std::string error;
    ASSERT_TRUE(server.Bind(&error)) << error;
    server.Start();
    ExpectAFreshStartShowsEveryBundle(server.Url());
}

// The content tree as the build lays it out, on a web server we did not write.
TEST(ContentRun, AFreshStartShowsEveryBundleFromLighttpd) {
    engine::testing::TempFolder state;
    Lighttpd server(NIVETTA_CONTENT_ROOT, state.path());
    if (server.url.empty()) GTEST_SKIP() << "lighttpd is not installed (scripts/install-deps)";
    ExpectAFreshStartShowsEveryBundle(server.url);
}
