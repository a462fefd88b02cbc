// The window as the desktop drives it, headless: pause and focus hold the mixer, the full-screen
// keys, and the size and full-screen state kept in the preferences.
#include "engine/app/Application.h"
#include "engine/app/Window.h"
#include "engine/audio/AudioBackend.h"
#include "engine/input/Input.h"
#include "engine/io/Preferences.h"
#include "tests/support/EngineTest.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine::testing {
namespace {

// One second of a mono 16-bit 440 Hz tone as WAV bytes.
std::vector<std::byte> Tone() {
    // As many samples as the rate per second makes exactly one second.
    constexpr uint32_t RATE = 22050, SAMPLES = RATE;
    // A 44-byte header, then two bytes for each sample.
    std::vector<std::byte> wav(44 + SAMPLES * 2);
    size_t at = 0;
    // Appends at the running offset without a bounds check, so the pieces below must add up to
    // exactly the size allocated above.
    auto bytes = [&](const void* p, size_t n) {
        std::memcpy(wav.data() + at, p, n);
        at += n;
    };
    // Copies the integer in the host's byte order, which matches WAV's little-endian fields on a
    // little-endian machine.
    auto u32 = [&](uint32_t v) { bytes(&v, 4); };
    auto u16 = [&](uint16_t v) { bytes(&v, 2); };
    bytes("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 − 8 = 36, plus 44100 bytes of samples, is
    // 44136.
    u32(36 + SAMPLES * 2);
    bytes("WAVEfmt ", 8);
    u32(16);
    // Format 1 is plain PCM; the 1 after it is the channel count.
    u16(1);
    u16(1);
    u32(RATE);
    // Bytes per second: 22050 frames of 2 bytes are 44100. The next two fields are the bytes per
    // frame and the bits per sample.
    u32(RATE * 2);
    u16(2);
    u16(16);
    bytes("data", 4);
    u32(SAMPLES * 2);
    for (uint32_t i = 0; i < SAMPLES; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / RATE))));
    return wav;
}

// An application with an open headless window and one decoded sound, made anew for each test. The
// data folder is declared before the application, so it exists first and is removed last, after
// the application that uses it is gone.
class WindowTest : public ::testing::Test {
protected:
    WindowTest() {
        std::string error;
        auto options = ParseRunOptions({"--headless", "--size", "90x160", "--data-dir", data.path().string()}, error);
        app = std::make_unique<Application>(*options);
        // A constructor cannot use ASSERT, so the result is kept and the tests assert it before
        // they touch the window.
        opened = app->OpenDisplay(error);
        EXPECT_TRUE(opened) << error;
        sound = audio::Decode(Tone(), "tone").sound;
        EXPECT_TRUE(sound);
    }
    // The hold belongs to the mixer, not to this fixture; a test that ended while held would leave
    // the next one silent.
    ~WindowTest() override { audio::HoldAll(false); }
    // Posts the whole group before pumping once, so the signals are handled together and only
    // their final effect is seen.
    void Signal(std::initializer_list<PlatformSignal> signals) {
        for (PlatformSignal s : signals) app->window()->Post(s);
        app->PumpEvents();
    }
    TempFolder data;
    std::unique_ptr<Application> app;
    bool opened = false;
    std::shared_ptr<audio::DecodedSound> sound;
};

TEST_F(WindowTest, FocusLossAndMinimisingHoldTheMixerUntilBothAreOver) {
    ASSERT_TRUE(opened && sound);
    using S = PlatformSignal;
    struct Case {
        std::vector<S> signals;
        bool held;
    };
    // The rows run in order on one window, each starting from the state the last one left. Focus
    // and minimising are separate states, not a count: two losses of focus are undone by a single
    // gain.
    const Case cases[] = {
        {{S::FocusLost}, true},
        {{S::FocusGained}, false},
        {{S::Minimised}, true},
        {{S::Restored}, false},
        {{S::Minimised, S::FocusLost, S::Restored}, true},  // back on screen but still not focused
        {{S::FocusGained}, false},
        {{S::FocusLost, S::FocusLost, S::FocusGained}, false},
    };
    const audio::Voice music = audio::Play(sound, 1, true);
    const audio::Voice pausedByGame = audio::Play(sound, 1, true);
    ASSERT_TRUE(music && pausedByGame);
    audio::Pause(pausedByGame);
    for (const Case& c : cases) {
        for (S s : c.signals) app->window()->Post(s);
        app->PumpEvents();
        EXPECT_EQ(audio::held(), c.held);
        EXPECT_EQ(audio::IsPaused(music), c.held) << "after " << c.signals.size() << " signals";
        EXPECT_TRUE(audio::IsPaused(pausedByGame)) << "a voice the game paused stays paused";
    }
    // The last row ends with focus gained and the window restored, so the application must be back
    // to normal before the next part.
    EXPECT_FALSE(app->isPaused());
    EXPECT_TRUE(app->isFocused());

    // Sound started or resumed while away waits for the window to come back.
    Signal({S::FocusLost});
    const audio::Voice chime = audio::Play(sound, 1, false);
    // This lifts the game's own pause, but the voice still reports paused while the mixer is held,
    // and plays once focus returns.
    audio::Resume(pausedByGame);
    EXPECT_TRUE(audio::IsPaused(chime));
    EXPECT_TRUE(audio::IsPaused(pausedByGame));
    Signal({S::FocusGained});
    EXPECT_FALSE(audio::IsPaused(chime));
    EXPECT_FALSE(audio::IsPaused(pausedByGame));
    EXPECT_FALSE(audio::IsPaused(music));
}

TEST_F(WindowTest, F11AndAltEnterToggleFullScreenAndTheGameNeverSeesThem) {
    ASSERT_TRUE(opened);
    Window& window = *app->window();
    EXPECT_FALSE(window.fullScreen());
    Signal({PlatformSignal::F11});
    EXPECT_TRUE(window.fullScreen());
    Signal({PlatformSignal::AltEnter});
    EXPECT_FALSE(window.fullScreen());
    // Three toggles from a window go on, off, on; dropping or merging repeated keys in one pump
    // would end differently.
    Signal({PlatformSignal::AltEnter, PlatformSignal::F11, PlatformSignal::F11});
    EXPECT_TRUE(window.fullScreen());
    // Input is looked at after a frame has run, when a Return passed on by mistake would show.
    app->loop().Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return)) << "Alt+Enter is not a Return for the game";
}

TEST_F(WindowTest, PlacementIsRememberedAndImplausibleSizesAreNot) {
    const WindowPlacement fallback{540, 960, false};
    WindowPlacement{700, 1200, true}.Remember();
    PlayerPrefs::Reload();
    // The display is 2160 high here so that 1200 fits; the reload before it makes the placement
    // come back from the stored preferences.
    const WindowPlacement back = WindowPlacement::Remembered(fallback, 1920, 1080 * 2);
    EXPECT_EQ(back.width, 700);
    EXPECT_EQ(back.height, 1200);
    EXPECT_TRUE(back.fullScreen);

    // A usable size of 0 × 0 means the display is unknown, and the saved size is then taken as it
    // is. A bad side rejects the pair: −5 × 900 gives 540 × 960, not 540 × 900.
    struct Case { int width, height, usableW, usableH, expectW, expectH; };
    for (auto [w, h, uw, uh, ew, eh] : {Case{700, 1200, 0, 0, 700, 1200},      // display unknown
                                        Case{700, 1200, 1920, 1080, 540, 960},  // taller than the display
                                        Case{0, 0, 1920, 1080, 540, 960},       // never saved
                                        Case{-5, 900, 1920, 1080, 540, 960},
                                        Case{400, 12, 1920, 1080, 540, 960}}) {
        WindowPlacement{w, h, false}.Remember();
        const WindowPlacement p = WindowPlacement::Remembered(fallback, uw, uh);
        EXPECT_EQ(p.width, ew) << w << "x" << h << " on " << uw << "x" << uh;
        EXPECT_EQ(p.height, eh) << w << "x" << h << " on " << uw << "x" << uh;
        EXPECT_FALSE(p.fullScreen);
    }
}

}  // namespace
}  // namespace engine::testing
