// The program end to end: the demo card driven by a script, headless, with a screenshot.
#include "engine/io/Files.h"
#include "engine/render/Png.h"
#include "tests/support/EngineTest.h"

#include <cstdio>
#include <fstream>

namespace engine::testing {
namespace {

// What a run left behind: its exit code, or -1 when it could not be started or did not exit by
// itself, and its stdout and stderr together.
struct RunResult {
    int status;
    std::string output;
};

// Runs the program through the shell and waits for it to end. Only the program's path is quoted
// here, so callers put quotes around the paths inside `arguments`.
RunResult RunProgram(const std::string& arguments) {
    // The SDL variables let it run without a display or sound device. Joining stderr to stdout
    // lets the tests search error messages in `output`.
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") + NIVETTA_PROGRAM + "' " + arguments + " 2>&1";
    RunResult result{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    // fgets hands over at most 511 characters at a time; longer lines arrive in pieces and are
    // joined by the append. Reading to the end before pclose keeps the program from stalling on a
    // full pipe.
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
    // pclose returns a wait status, not the exit code. The code can be taken out only after a
    // normal exit; a run ended by a signal counts as -1.
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The temporary stream closes at the end of the statement, so the script is complete on disk
// before the program starts.
void WriteScript(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// The screenshot is 270 × 480, a quarter of the 1080 × 1920 canvas; pixel rows count from the bottom.
Color32 CanvasPixel(const Texture2D& shot, float canvasX, float canvasYFromTop) {
    // Canvas (990, 1400) becomes pixel (247, 129): 990 / 4 is cut to 247, and 479 - 350 flips the
    // row. The 479 ties this helper to a shot 480 pixels high.
    return shot.GetPixel32(static_cast<int>(canvasX / 4), 479 - static_cast<int>(canvasYFromTop / 4));
}

// One run plays the whole script, and the checks then read the files it wrote: pictures for what
// was drawn, JSON for the state of the scene, and the log.
TEST(DemoScript, DrivesTheCardAndScreenshotsWhatItShows) {
    TempFolder dir;
    // The order of steps matters: pressed.json is dumped between `down` and `up` to catch the
    // button while held, and the wait before the screenshot gives the drags time to settle.
    WriteScript(dir / "demo.txt", "# the test card\n"
                                  "expect-scene demo\n"
                                  "wait 0.5\n"
                                  "tap-on Sprites/Disc\n"
                                  "drag-on Spinner 100 0 0.2\n"
                                  "down 300 1700\n"  // the colour button, held
                                  "dump-scene " + (dir / "pressed.json") + "\n"
                                  "up 300 1700\n"
                                  "drag-on SpinSpeed/HandleArea/Knob 0 -300 0.3\n"
                                  "drag-on Pages -500 0 0.2\n"
                                  "wait 0.5\n"
                                  "key escape\n"
                                  "screenshot " + (dir / "card.png") + "\n"
                                  "dump-scene " + (dir / "scene.json") + "\n"
                                  "dump-texture Check* " + (dir / "checker.png") + "\n"
                                  "dump-log " + (dir / "log.txt") + "\n");
    // The pixel positions checked below are worked out for 270x480, so a change of size means
    // working them out again.
    const RunResult run = RunProgram("--headless --demo --size 270x480 --seed 7 --data-dir '" + (dir / "data") + "' --script '" + (dir / "demo.txt") + "'");
    // Stops here on a failed run, since the files read below may then be missing; the program's
    // output tells why.
    ASSERT_EQ(run.status, 0) << run.output;

    std::string error;
    TexturePtr card = LoadPictureFile(dir / "card.png", &error);
    ASSERT_TRUE(card) << error;
    ASSERT_EQ(card->width(), 270);
    ASSERT_EQ(card->height(), 480);
    // Camera size 6: 40 pixels per unit, origin at (135, 240). The disc at (−2.1, 3.9) was mint; one
    // tap of the button turned it pink.
    const Color32 disc = card->GetPixel32(135 - 84, 240 + 156 - 10);
    // The sample lies at pixel (51, 386): -2.1 × 40 = -84 across, 3.9 × 40 = 156 up, then 10 below
    // the disc's centre. Pink is high in red and low in green.
    EXPECT_GT(disc.r, 230);
    EXPECT_LT(disc.g, 160);
    EXPECT_EQ(disc.a, 255);  // opaque scene, opaque capture
    // Inside the masked disc at (−1.5, 0.9) the stripes show; just outside its rim only the background.
    const Color32 inside = card->GetPixel32(135 - 60, 240 + 36);
    // The same row as the inside sample at (75, 276), but 50 pixels or 1.25 units further left.
    const Color32 outside = card->GetPixel32(135 - 60 - 50, 240 + 36);
    EXPECT_NE(inside, outside);
    EXPECT_GT(outside.r, 240);
    EXPECT_GT(outside.b, 230);
    // The slider went up from 3 to 8: its pink fill now reaches past the middle of the track.
    const Color32 track = CanvasPixel(*card, 990, 1400);
    EXPECT_GT(track.r, 230);
    EXPECT_LT(track.g, 160);
    // The pager shows its second, mint page.
    const Color32 page = CanvasPixel(*card, 300, 1200);
    EXPECT_GT(page.g, page.r) << "page 2 is mint";

    auto pressed = ReadTextFile(dir / "pressed.json");
    ASSERT_TRUE(pressed);
    // The JSON is searched as text: the first "scale" after the button's name is taken as its own,
    // so the dump has to write the name before the scale. The canvas's 0.25 is 270 / 1080.
    const size_t button = pressed->find("\"name\": \"ChangeColor\"");
    ASSERT_NE(button, std::string::npos);
    const size_t scale = pressed->find("\"scale\"", button);
    ASSERT_NE(scale, std::string::npos);
    // World scale: 0.92 under the canvas's 0.25.
    EXPECT_NE(pressed->substr(scale, 40).find("0.23"), std::string::npos) << "held down, the button shrinks";

    auto scene = ReadTextFile(dir / "scene.json");
    ASSERT_TRUE(scene);
    EXPECT_NE(scene->find("\"MaskedGroup\""), std::string::npos);
    EXPECT_NE(scene->find("\"sortingLayer\": \"DemoMask\""), std::string::npos);
    EXPECT_NE(scene->find("\"text\": \"Taps: 1\""), std::string::npos);
    EXPECT_NE(scene->find("\"value\": 8.0"), std::string::npos);
    // Pages count from 0, so 1 is the second page.
    EXPECT_NE(scene->find("\"page\": 1"), std::string::npos);
    TexturePtr checker = LoadPictureFile(dir / "checker.png", &error);
    ASSERT_TRUE(checker) << error;
    EXPECT_EQ(checker->width(), 128);
    auto logText = ReadTextFile(dir / "log.txt");
    ASSERT_TRUE(logText);
    EXPECT_NE(logText->find("scene 'demo' loaded"), std::string::npos);
}

TEST(DemoScript, FailingStepsNameTheirLineAndExitNonZero) {
    struct Case { const char* script; const char* message; };
    const Case cases[] = {
        {"frames 2\njump 3 4\n", "script.txt:2: unknown step 'jump'"},
        {"tap 10\n", "script.txt:1: 'tap' takes 2 argument(s)"},
        {"wait soon\n", "script.txt:1: 'soon' is not a number"},
        {"frames 1\n\n# nothing\ntap-on NoSuchThing\n", "script.txt:4: no active object 'NoSuchThing'"},
        {"dump-save out.json\n", "script.txt:1: nothing has been saved yet"},
        {"expect-scene Menu\n", "script.txt:1: the active scene is 'demo', not 'Menu'"},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case keeps saves from one run out of the next, which the
        // dump-save case depends on.
        TempFolder dir;
        WriteScript(dir / "script.txt", c.script);
        const RunResult run = RunProgram("--headless --demo --size 90x160 --data-dir '" + (dir / "data") + "' --script '" + (dir / "script.txt") + "'");
        // A run that crashed gives -1, which is non-zero too, so the message is checked as well.
        EXPECT_NE(run.status, 0) << c.script;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    EXPECT_NE(RunProgram("--headless --script /no/such/script.txt").output.find("cannot read the script"), std::string::npos);
}

}  // namespace
}  // namespace engine::testing
