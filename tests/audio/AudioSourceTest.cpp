/*
 * Plays short generated tones through AudioSource and checks what it reports as game time is
 * stepped forward. The fixture writes two WAV files, points the assets path at them and gives one
 * speaker object a source with the half-second clip. Tests then start, pause or stop sounds,
 * advance time with StepSeconds and read isPlaying and time.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/GameObject.h"
#include "engine/io/Files.h"
#include "tests/support/EngineTest.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// A mono 16-bit PCM WAV of a 440 Hz tone.
void WriteWav(const std::string& path, double seconds, int rate = 22050) {
    // The fraction is cut off: 0.5 s at 22050 Hz gives 11025 samples, so 22050 bytes of data.
    const auto samples = static_cast<uint32_t>(seconds * rate);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    // Bytes go out in memory order, which matches WAV's little-endian fields on a little-endian
    // host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    // A peak of 8000 fits in int16_t. The cast goes through the signed type first because
    // converting a negative double straight to unsigned is undefined.
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / rate))));
}

class AudioSourceTest : public testing::EngineTest {
protected:
    AudioSourceTest() {
        // The path and files must be in place before Load, which is given the name without
        // "assets" or ".wav".
        Folders::SetAssetsPath(data / "assets");
        WriteWav(data / "assets/Sounds/half.wav", 0.5);
        WriteWav(data / "assets/Sounds/short.wav", 0.2);
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->clip = AudioClip::Load("Sounds/half");
    }
    AudioSource* source;
};

TEST_F(AudioSourceTest, ClipLoadsByResourcePathWithItsLength) {
    ASSERT_NE(source->clip, nullptr);
    EXPECT_NEAR(source->clip->length(), 0.5, 0.01);
    EXPECT_EQ(AudioClip::Load("Sounds/half"), source->clip) << "a loaded clip is shared";
}

TEST_F(AudioSourceTest, MissingOrBrokenClipIsNullAndLogged) {
    EXPECT_EQ(AudioClip::Load("Sounds/nothing"), nullptr);
    EXPECT_TRUE(log.ContainsError("Sounds/nothing"));

    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load reads it.
    std::ofstream(data / "assets/Sounds/broken.ogg") << "not a sound";
    EXPECT_EQ(AudioClip::Load("Sounds/broken"), nullptr);
    EXPECT_TRUE(log.ContainsError("broken.ogg"));

    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlaysForTheClipLengthInGameTime) {
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    StepSeconds(0.45);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.45, 0.02);
    StepSeconds(0.1);
    EXPECT_FALSE(source->isPlaying());

    source->Play();  // plays again from the start
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);
}

TEST_F(AudioSourceTest, LoopPlaysUntilStopped) {
    source->loop = true;
    source->Play();
    StepSeconds(2.1);
    EXPECT_TRUE(source->isPlaying());
    // 2.1 s is four full passes of 0.5 s plus 0.1 s.
    EXPECT_NEAR(source->time(), 0.1, 0.02);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceInTheClip) {
    source->Play();
    StepSeconds(0.3);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // The pause outlasts the whole clip, so a clock that kept running would show here.
    StepSeconds(1);
    EXPECT_NEAR(source->time(), 0.3, 0.02);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    StepSeconds(0.15);
    EXPECT_TRUE(source->isPlaying());
    StepSeconds(0.1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheClipAndStopWithIt) {
    auto blip = AudioClip::Load("Sounds/short");
    // Play was not called, so isPlaying must count one-shots too.
    source->PlayOneShot(blip);
    EXPECT_TRUE(source->isPlaying());
    StepSeconds(0.25);
    EXPECT_FALSE(source->isPlaying()) << "a one-shot lasts its own clip";

    source->Play();
    source->PlayOneShot(blip);
    source->PlayOneShot(blip);
    source->Play();  // restarting the clip leaves the one-shots alone
    // Had either 0.2 s one-shot survived Stop, isPlaying would still be true.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SourcesOnOneObjectAreIndependent) {
    auto* music = source->gameObject()->AddComponent<AudioSource>();
    music->clip = AudioClip::Load("Sounds/short");
    music->loop = true;
    music->Play();
    source->Play();
    // 0.6 s is past the end of both clips, so looping alone keeps the music going.
    StepSeconds(0.6);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(music->isPlaying());
    music->gameObject()->SetActive(false);
    EXPECT_FALSE(music->isPlaying()) << "deactivating stops the sound";
}

}  // namespace
}  // namespace engine
