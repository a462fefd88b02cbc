// A scripted run of the game with the content server up: a fresh start downloads the bundles and the
// tattoo palette puts a downloaded tattoo on the hand.
#include "tests/support/EngineTest.h"
#include "tools/content-server/ContentServer.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>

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

}  // namespace

TEST(ContentRun, AFreshStartShowsADownloadedTattooInTheTattooPalette) {
    engine::testing::TempFolder out;
    // Port 0 lets the system pick a free port, so the address is known only after Bind and is
    // handed to the game through settings.json.
    contentserver::ContentServer server({NIVETTA_CONTENT_ROOT, "127.0.0.1", 0}, [](const std::string&) {});
    std::string error;
    ASSERT_TRUE(server.Bind(&error)) << error;
    server.Start();

    std::string script = ReadText(NIVETTA_CONTENT_SCRIPTS "/downloaded_tattoo.txt");
    // Searches from the beginning after each replacement, so the output path must not contain
    // OUTDIR itself or the loop would not end.
    for (size_t at; (at = script.find("OUTDIR")) != std::string::npos;) script.replace(at, 6, out.path().string());
    std::ofstream(out / "run.script") << script;
    std::ofstream(out / "settings.json") << nlohmann::json{{"contentServer", server.Url()}}.dump();
    fs::create_directories(out / "data");
    // The paths go into the shell command without quotes and so must not contain spaces. Both
    // output streams end up in log.txt.
    const std::string command = std::string(NIVETTA_EXE) + " --headless --start-scene MainMenu --script " + (out / "run.script") +
                                " --data-dir " + (out / "data") + " --settings " + (out / "settings.json") + " > " + (out / "log.txt") + " 2>&1";
    // Blocks until the game exits, so the files it writes are complete before they are read below.
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadText(out / "log.txt");

    const auto save = nlohmann::json::parse(ReadText(out / "menu_save.json"));
    // A flag missing from the save counts as false and fails.
    for (const char* flag : {"isPatternDownloadComplete", "isTattoDownloadComplete", "isBgDownloadComplete", "isStencilDownloadComplete"})
        EXPECT_EQ(save.value(flag, false), true) << flag;
    const auto scene = nlohmann::json::parse(ReadText(out / "scene.json"));
    const nlohmann::json* firstDownloaded = Find(scene, "TattoBtnClick#27");
    ASSERT_TRUE(firstDownloaded);
    EXPECT_EQ(firstDownloaded->value("sprite", ""), "5");  // bundle sprites keep their bundle names
    // Built-in tattoos carry their resource path; the bundle's are named 5 … 14.
    const nlohmann::json* tattoo = Find(scene, "tattoImage");
    ASSERT_TRUE(tattoo);
    const std::string shown = tattoo->value("sprite", "");
    // The order matters: the empty and digits-only tests come first, so stoi never sees a resource
    // path, on which it would throw. "7" passes, while "15" is outside the bundle's range.
    EXPECT_TRUE(!shown.empty() && shown.find_first_not_of("0123456789") == std::string::npos && std::stoi(shown) >= 5 && std::stoi(shown) <= 14)
        << "the hand shows '" << shown << "'";
    EXPECT_GT(fs::file_size(out / "tattoo.png"), 0u);
    // Prints the game's log only when one of the checks above has failed.
    if (::testing::Test::HasFailure()) std::cerr << ReadText(out / "log.txt");
}
