// The sound player opens the audio device through the sound module, which it
// loads when it is made (after the window's first frame); without the module
// the game runs silent after one warning that names the module's path.
#include "frontend/sound/SoundPlayer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/media/AudioSystem.h"
#include "support/LogLines.h"
#include "support/ScopedVariable.h"

namespace frontend {
namespace {

class SoundPlayerTest : public ::testing::Test {
protected:
    SoundPlayerTest() { log.setKeepLines(true); }

    std::vector<std::string> warnings() const {
        return logLinesAtLevel(log, engine::LogLevel::Warning);
    }

    // SDL's silent driver: a device that opens on any machine.
    const ScopedVariable audioDriver{"SDL_AUDIODRIVER", "dummy"};
    engine::Log log;
};

TEST_F(SoundPlayerTest, TheSoundModuleOpensTheDeviceAndPlays) {
    SoundPlayer player(log);
    EXPECT_TRUE(player.available());
    EXPECT_EQ(warnings(), std::vector<std::string>{});
    engine::AudioSystem audio(log);
    player.play(engine::PlayedSound{0, "ClickSound", "", 1.0f, 0.0f});
    player.followMixers(audio);
}

TEST_F(SoundPlayerTest, WithoutTheSoundModuleTheGameRunsSilentAfterOneWarning) {
    SoundPlayer player(log, "/nonexistent/snakegrid-modules");
    EXPECT_FALSE(player.available());
    player.play(engine::PlayedSound{0, "ClickSound", "", 1.0f, 0.0f});
    EXPECT_EQ(warnings(),
              std::vector<std::string>{
                  "no audio device (module snakegrid-sound not loaded: "
                  "/nonexistent/snakegrid-modules/snakegrid-sound.so: cannot open "
                  "shared object file: No such file or directory): the game runs silent"});
}

TEST(SoundPlayer, MixerDecibelsBecomeAVolume) {
    struct Case {
        float decibels;
        float gain;
    };
    for (const Case& level : {Case{0.0f, 1.0f}, Case{-6.0206f, 0.5f}, Case{-20.0f, 0.1f},
                              Case{-40.0f, 0.01f}, Case{-79.9f, 0.000101f}, Case{-80.0f, 0.0f},
                              Case{-120.0f, 0.0f}, Case{6.0f, 1.0f}, Case{std::nanf(""), 0.0f}}) {
        EXPECT_NEAR(SoundPlayer::gainFromDecibels(level.decibels), level.gain, 1e-5f)
            << level.decibels;
    }
}

}  // namespace
}  // namespace frontend
