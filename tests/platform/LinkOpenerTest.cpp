/*
 * Checks which addresses LinkOpener accepts and how it starts the opener program for them. A
 * recording program takes the opener's place and writes down its parent process and arguments, so
 * the tests can see what was really started. Refused addresses and openers that fail to start must
 * both make Open return false and log an error.
 */
#include "engine/platform/LinkOpener.h"

#include "ArgvRecording.h"
#include "TempFolder.h"
#include "engine/io/Log.h"

using namespace engine;
using engine::testing::ArgvRecording;

class LinkOpenerTest : public engine::testing::TempFolderTest {};

TEST_F(LinkOpenerTest, OnlyHttpsAndStoreLinksAreAllowed) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://www.nivetta.example/privacy-policy", true},
        {"HTTPS://www.nivetta.example", true},
        {"http://www.nivetta.example", false},
        {"mailto:hello@nivetta.example?subject=Hi%20there", false},
        {"privacy-policy.html", false},
        {"../settings.json", false},
        {"market://details?id=com.nivetta.game", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;end", false},
        {"fb://page/123", true},
        {"fb:page/123", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"", false},
        {"https:evil", false},
        {"market:", false},
        {"https://x.example/a b", false},
        {"https://x.example/\n--version", false},
    };
    for (const Case& c : cases) EXPECT_EQ(LinkOpener::IsAllowed(c.url), c.allowed) << c.url;
}

TEST_F(LinkOpenerTest, RefusedLinksAreLoggedAndNothingIsStarted) {
    ArgvRecording recording(root);
    LinkOpener opener(ArgvRecording::Program());
    LogCapture log;
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_TRUE(log.ContainsError("link not opened: \"file:///etc/passwd\" (the scheme \"file\" is not opened)"));
    // A wrongly started program would run on its own and need a moment to write its record, so
    // checking at once could miss it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(recording.Ran());
}

TEST_F(LinkOpenerTest, TheAddressIsOneArgumentOfTheOpenerWithNoShellBetween) {
    ArgvRecording recording(root);
    LinkOpener opener(ArgvRecording::Program());
    const std::string marker = (root / "shell-ran").string();
    // Each of these would run a command if a shell ever read the address.
    const std::string url = "https://x.example/?a=1;touch%20" + marker + "&b=$(touch${IFS}" + marker + ")&c=`touch${IFS}" + marker + "`|x";
    ASSERT_TRUE(opener.Open(url));
    auto recorded = recording.Read();
    ASSERT_TRUE(recorded);
    // The recorder leaves out its own program name, so a single entry equal to the address proves
    // it was neither split nor expanded.
    EXPECT_EQ(recorded->arguments, std::vector<std::string>{url});
    EXPECT_EQ(recorded->parent, static_cast<long>(getpid()));  // started by this process, not by a shell
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(LinkOpenerTest, AnOpenerThatCannotStartIsReported) {
    // The address itself is allowed, so the failure can only come from starting the missing
    // program.
    LinkOpener opener((root / "no-such-opener").string());
    LogCapture log;
    EXPECT_FALSE(opener.Open("https://x.example"));
    EXPECT_TRUE(log.ContainsError("could not start"));
}
