#include "engine/backends/openal/openal_audio.hpp"

#include "engine/audio/audio.hpp"
#include "tests/engine/audio/audio_fixture.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The listener the game sets up faces into the screen with screen-up as up;
// OpenAL's "right" is then at x up. A sound at a larger world x must land on
// that side, and one lower on screen (larger world y) below the listener.
TEST(OpenALSpace, WorldRightIsListenerRightAndWorldDownIsDown) {
    const double at[3] = {0, 0, -1000}, up[3] = {0, 1, 0};
    const double right[3] = {at[1] * up[2] - at[2] * up[1], at[2] * up[0] - at[0] * up[2], at[0] * up[1] - at[1] * up[0]};
    const auto listener = openal_position(100, 100, 0);
    const auto to_the_right = openal_position(150, 100, 0);
    const auto below = openal_position(100, 150, 0);
    const auto dot = [&](const std::array<float, 3>& p, const double* axis) {
        return (p[0] - listener[0]) * axis[0] + (p[1] - listener[1]) * axis[1] + (p[2] - listener[2]) * axis[2];
    };
    EXPECT_GT(dot(to_the_right, right), 0);
    EXPECT_LT(dot(below, up), 0);
    EXPECT_DOUBLE_EQ(dot(below, right), 0);
}

// This may run on a machine without sound: the device either opens (a real
// or silent output) and plays, or fails with a reason. Neither may crash.
TEST(OpenALDevice, OpensAndPlaysOrFailsCleanly) {
    std::string error;
    std::unique_ptr<AudioDevice> device = open_openal_device(error);
    if (!device) {
        EXPECT_FALSE(error.empty());
        GTEST_SKIP() << "no audio output here: " << error;
    }
    EXPECT_GT(device->slot_count(), 0);

    testing::SoundFolder folder;
    testing::write_fixture(folder);
    Audio audio(std::move(device));
    ASSERT_TRUE(audio.load_catalogue(folder.path(), error)) << error;
    audio.set_master_gain(0.0);  // keep the test silent on a real machine
    audio.set_falloff_linear();
    audio.set_listener_position(0, 0, 0);
    audio.set_listener_orientation(0, 0, -1000, 0, 1, 0);
    Emitter emit = audio.create_emitter(40, 0);
    emit.set_falloff(8, 128, 1.5);
    const VoiceId hum = audio.play_on(emit.id(), testing::kLoop, 10, true);
    const VoiceId plain = audio.play(testing::kLong, 80, false);
    EXPECT_TRUE(audio.voice_playing(hum));
    EXPECT_TRUE(audio.voice_playing(plain));
    audio.pause_all();
    EXPECT_TRUE(audio.is_playing(testing::kLoop));
    audio.resume_all();
    audio.set_voice_gain(plain, 0.5, 100);
    audio.update(1, 1.0 / 60);
    emit.reset();
    EXPECT_FALSE(audio.voice_playing(hum));
    audio.stop_all();
    EXPECT_FALSE(audio.is_playing(testing::kLong));
}

}  // namespace
}  // namespace engine
