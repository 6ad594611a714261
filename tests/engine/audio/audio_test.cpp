/*
 * Checks the audio service through its public calls, mostly on a headless device whose slots can
 * be looked into. The fixture writes a small catalogue, hands the device to the service and keeps
 * a plain pointer to it, so a test can compare what the service reports with what the device was
 * told. Time moves only when a test calls update, in steps of a sixtieth of a second, which makes
 * voice ends, fades and event frames exact. The service's event list serves as the record of what
 * started, paused, ended or was stopped.
 */
#include "engine/audio/audio.hpp"

#include "engine/backends/headless/headless_audio.hpp"
#include "engine/runtime/log.hpp"
#include "tests/engine/audio/audio_fixture.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::kGarbage;
using testing::kLong;
using testing::kLoop;
using testing::kMissing;
using testing::kShort;

constexpr double kFrame = 1.0 / 60.0;

// Inside engine, plain testing means engine::testing, so Google Test's own namespace needs the
// leading colons here.
class AudioTest : public ::testing::Test {
protected:
    // The default lets TEST_F construct the fixture without arguments; a derived fixture passes a
    // smaller count to make voices compete for slots.
    explicit AudioTest(int slots = 32) {
        auto device = std::make_unique<HeadlessAudioDevice>(slots);
        // Taken before the move, which leaves the local pointer null. The service owns the device
        // from then on, so device_ must not be used once audio_ is reset.
        device_ = device.get();
        audio_ = std::make_unique<Audio>(std::move(device));
        // The log has to be attached before the catalogue loads, or the lines about unusable files
        // would not reach it.
        audio_->set_log(&log_);
        testing::write_fixture(folder_);
        std::string error;
        // EXPECT rather than ASSERT, since ASSERT returns from the function and cannot be used in
        // a constructor.
        EXPECT_TRUE(audio_->load_catalogue(folder_.path(), error)) << error;
    }

    void step(int frames = 1) {
        // The number goes up before the update, so after step(4) on a new fixture the service
        // stands at frame 4.
        for (int i = 0; i < frames; ++i) audio_->update(++frame_, kFrame);
    }

    // The device slot a voice plays on, found by what the device is playing.
    int slot_of(int sound) const {
        // Gives the lowest matching slot, so the answer names one voice only while a single voice
        // plays that sound. Returns -1 when no slot does.
        for (int slot = 0; slot < device_->slot_count(); ++slot)
            if (device_->slot_sound(slot) == sound) return slot;
        return -1;
    }

    std::vector<std::string> event_names() const {
        std::vector<std::string> out;
        for (const SoundEvent& e : audio_->events()) out.push_back(e.event + " " + e.sound);
        return out;
    }

    // Members are destroyed in reverse order: the service goes before the log it points to and the
    // folder it loaded from.
    testing::SoundFolder folder_;
    Log log_;
    HeadlessAudioDevice* device_ = nullptr;
    std::unique_ptr<Audio> audio_;
    int frame_ = 0;
};

class SmallAudioTest : public AudioTest {
protected:
    SmallAudioTest() : AudioTest(4) {}
};

TEST_F(AudioTest, CatalogueLoadsAndBadFilesNeverPlay) {
    ASSERT_NE(audio_->sound(kLong), nullptr);
    EXPECT_EQ(audio_->sound(kLong)->name, "snd_long");
    EXPECT_DOUBLE_EQ(audio_->sound(kLong)->gain, 0.5);
    EXPECT_DOUBLE_EQ(audio_->sound(kShort)->seconds, 0.1);  // the WAV's own length
    EXPECT_EQ(audio_->find("snd_loop"), kLoop);
    EXPECT_EQ(audio_->find("snd_nothing"), -1);
    // Id 4 is a gap inside the catalogue and 99 lies past its end; both give null.
    EXPECT_EQ(audio_->sound(4), nullptr);
    EXPECT_EQ(audio_->sound(99), nullptr);

    // One log line per unusable file, naming it; those sounds stay listed but never start.
    int missing_lines = 0, garbage_lines = 0;
    for (const LogLine& line : log_.lines()) {
        missing_lines += line.text.find("sounds/missing.wav") != std::string::npos;
        garbage_lines += line.text.find("sounds/garbage.wav") != std::string::npos;
    }
    EXPECT_EQ(missing_lines, 1);
    EXPECT_EQ(garbage_lines, 1);
    // The casts give the list one element type, as enum values and plain ints would not deduce
    // together. The ids cover an absent file, an unreadable one, a gap and a negative id.
    for (int id : {int(kMissing), int(kGarbage), 4, -1}) {
        ASSERT_EQ(audio_->play(id, 80, false), kNoVoice) << id;
        EXPECT_FALSE(audio_->is_playing(id));
    }
    // A refused play leaves no event behind.
    EXPECT_TRUE(audio_->events().empty());
}

TEST(AudioCatalogue, MissingOrBrokenCatalogueFailsNamingTheFile) {
    testing::SoundFolder folder;
    Audio audio(std::make_unique<HeadlessAudioDevice>());
    std::string error;
    // The folder exists but holds no sounds.json yet, so this is the missing-file case.
    EXPECT_FALSE(audio.load_catalogue(folder.path(), error));
    EXPECT_NE(error.find(folder.path() + "/sounds.json"), std::string::npos) << error;

    // Cut off inside the array, so the file opens but does not parse. The error is cleared first
    // so that the next check cannot pass on the old text.
    folder.write("sounds.json", std::string("{ \"sounds\": [ "));
    error.clear();
    EXPECT_FALSE(audio.load_catalogue(folder.path(), error));
    EXPECT_NE(error.find("sounds.json"), std::string::npos) << error;
    EXPECT_EQ(audio.play(0, 80, false), kNoVoice);
}

// The first four voices, at priorities 30, 10, 10 and 80, fill all four slots, so each later play
// must evict a voice or be refused.
TEST_F(SmallAudioTest, LowestPriorityOldestVoiceGivesWay) {
    const VoiceId a = audio_->play(kLong, 30, false);
    const VoiceId b = audio_->play(kLoop, 10, true);
    const VoiceId c = audio_->play(kLoop, 10, true);
    const VoiceId d = audio_->play(kLong, 80, false);
    ASSERT_NE(d, kNoVoice);

    const VoiceId e = audio_->play(kShort, 30, false);  // takes the older priority-10 voice
    EXPECT_FALSE(audio_->voice_playing(b));
    EXPECT_TRUE(audio_->voice_playing(c));
    const VoiceId f = audio_->play(kShort, 10, false);  // equal to the lowest: replaces it
    EXPECT_FALSE(audio_->voice_playing(c));
    // The lowest priority now playing is 10, held by f, so 5 and 9 are both refused and nothing is
    // stopped for them.
    EXPECT_EQ(audio_->play(kShort, 5, false), kNoVoice);  // below everything playing
    EXPECT_EQ(audio_->play(kShort, 9, false), kNoVoice);

    for (VoiceId v : {a, d, e, f}) EXPECT_TRUE(audio_->voice_playing(v));
    EXPECT_EQ(audio_->voices().size(), 4u);
    // An eviction is logged as a stop just before the start that caused it; the two refused plays
    // add nothing.
    EXPECT_EQ(event_names(), (std::vector<std::string>{"start snd_long", "start snd_loop", "start snd_loop", "start snd_long",
                                                       "stop snd_loop", "start snd_short", "stop snd_loop", "start snd_short"}));

    // A voice that has ended frees its slot without evicting anyone.
    step(6);
    EXPECT_FALSE(audio_->voice_playing(e));
    EXPECT_NE(audio_->play(kShort, 1, false), kNoVoice);
    EXPECT_TRUE(audio_->voice_playing(a));
}

TEST_F(AudioTest, VoicesEndAfterTheirLengthLoopsNever) {
    const VoiceId once = audio_->play(kShort, 80, false);  // 0.1 s = 6 frames
    const VoiceId looping = audio_->play(kShort, 80, true);
    step(5);
    EXPECT_TRUE(audio_->voice_playing(once));
    step(1);
    EXPECT_FALSE(audio_->voice_playing(once));
    EXPECT_TRUE(audio_->is_playing(kShort));  // the loop is still an instance of it
    // 600 frames are 10 s, about a hundred passes of the 0.1 s sound.
    step(600);
    EXPECT_TRUE(audio_->voice_playing(looping));
    EXPECT_LT(audio_->voice_position(looping), 0.1);  // wrapped round, not run on
    // Two starts and one end: passing the loop point adds no event.
    ASSERT_EQ(audio_->events().size(), 3u);
    EXPECT_EQ(audio_->events()[2].event, "end");
    EXPECT_EQ(audio_->events()[2].frame, 6);

    // A sound started again on every frame while it plays never overlaps.
    int starts = 0;
    // 30 frames are 0.5 s, half of kLong, so the first start is still playing at the last check.
    for (int i = 0; i < 30; ++i) {
        if (!audio_->is_playing(kLong)) starts += audio_->play(kLong, 80, false) != kNoVoice;
        step();
    }
    EXPECT_EQ(starts, 1);
}

TEST_F(AudioTest, PauseHoldsVoicesAndResumeContinuesWhereTheyStopped) {
    const VoiceId music = audio_->play(kLong, 80, true);
    step(3);
    const VoiceId effect = audio_->play(kShort, 80, false);
    // The fade to silence takes 60 frames, and only 3 of them pass before the pause.
    audio_->set_voice_gain(music, 0.0, 1000);
    step(3);
    const double gain_at_pause = audio_->voice_gain(music);
    audio_->pause_all();
    // Two seconds go by, twenty times the effect's length, yet no position or fade may move.
    step(120);
    EXPECT_TRUE(audio_->is_playing(kShort));  // paused, and would have ended long ago otherwise
    EXPECT_TRUE(audio_->voice_playing(music));
    EXPECT_NEAR(audio_->voice_position(music), 6 * kFrame, 1e-9);
    EXPECT_DOUBLE_EQ(audio_->voice_gain(music), gain_at_pause);  // fades hold too
    // Must come before the click below, which plays kLong as well and would make slot_of
    // ambiguous.
    EXPECT_TRUE(device_->slot_paused(slot_of(kLong)));

    // A sound started during the pause plays; resuming leaves it alone.
    const VoiceId click = audio_->play(kLong, 80, false);
    step(2);
    audio_->resume_all();
    step(2);
    // Music ran 6 frames before the pause and 2 after, 8 in all; the effect ran 3 + 2 = 5. The
    // click was never held, so it has 2 + 2 = 4.
    EXPECT_NEAR(audio_->voice_position(music), 8 * kFrame, 1e-9);
    EXPECT_NEAR(audio_->voice_position(effect), 5 * kFrame, 1e-9);
    EXPECT_NEAR(audio_->voice_position(click), 4 * kFrame, 1e-9);
    EXPECT_LT(audio_->voice_gain(music), gain_at_pause);
    step(1);
    EXPECT_FALSE(audio_->voice_playing(effect));  // 0.1 s of play in all

    int pauses = 0, resumes = 0;
    for (const SoundEvent& e : audio_->events()) {
        pauses += e.event == "pause";
        resumes += e.event == "resume";
    }
    // One event for each voice held, music and effect; the click started later and gets neither.
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(resumes, 2);
}

TEST_F(AudioTest, FadeReachesItsTargetAfterItsTimeAndNotBefore) {
    audio_->set_master_gain(1.5);
    const VoiceId music = audio_->play(kLong, 80, true);
    audio_->set_voice_gain(music, 0.25, 0);  // at once
    EXPECT_DOUBLE_EQ(audio_->voice_gain(music), 0.25);
    const int slot = slot_of(kLong);
    EXPECT_DOUBLE_EQ(device_->output_gain(slot), 0.25 * 0.5 * 1.5);  // voice x mix gain x master

    audio_->set_voice_gain(music, 0.9, 500);  // 30 frames
    step(15);
    // Half of the way from 0.25 to 0.9: 0.25 + 0.65 / 2 = 0.575.
    EXPECT_NEAR(audio_->voice_gain(music), 0.575, 1e-9);
    step(14);
    EXPECT_LT(audio_->voice_gain(music), 0.9);
    step(1);
    EXPECT_DOUBLE_EQ(audio_->voice_gain(music), 0.9);
    EXPECT_DOUBLE_EQ(device_->output_gain(slot), 0.9 * 0.5 * 1.5);
    // Updates after the end must not carry the gain past its target.
    step(10);
    EXPECT_DOUBLE_EQ(audio_->voice_gain(music), 0.9);

    // A new fade starts from wherever the voice is now.
    audio_->set_voice_gain(music, 0.5, 500);
    step(15);
    // Halfway from 0.9 down to 0.5 is 0.7.
    EXPECT_NEAR(audio_->voice_gain(music), 0.7, 1e-9);

    // Gain changes on stopped or unknown voices do nothing.
    audio_->stop_voice(music);
    audio_->set_voice_gain(music, 1.0, 0);
    audio_->set_voice_gain(kNoVoice, 1.0, 100);
    EXPECT_EQ(audio_->voice_gain(music), 0.0);
    EXPECT_FALSE(audio_->voice_playing(music));
}

TEST_F(AudioTest, StopSoundStopsEveryInstanceAndNothingElse) {
    // The two loops have different priorities, to show that stopping goes by sound alone.
    const VoiceId first = audio_->play(kLoop, 10, true);
    const VoiceId second = audio_->play(kLoop, 30, true);
    const VoiceId other = audio_->play(kLong, 80, false);
    audio_->stop_sound(kLoop);
    EXPECT_FALSE(audio_->is_playing(kLoop));
    EXPECT_FALSE(audio_->voice_playing(first));
    EXPECT_FALSE(audio_->voice_playing(second));
    EXPECT_TRUE(audio_->voice_playing(other));
    EXPECT_EQ(slot_of(kLoop), -1);  // the device stopped them too

    audio_->stop_all();
    EXPECT_TRUE(audio_->voices().empty());
    EXPECT_EQ(event_names(), (std::vector<std::string>{"start snd_loop", "start snd_loop", "start snd_long", "stop snd_loop",
                                                       "stop snd_loop", "stop snd_long"}));
}

TEST_F(AudioTest, ReleasingAnEmitterStopsItsVoices) {
    const VoiceId plain = audio_->play(kLong, 80, false);
    VoiceId on_emitter = kNoVoice;
    // Kept outside the block so that the id can be tried again after its emitter is gone.
    EmitterId id = kNoEmitter;
    {
        Emitter emit = audio_->create_emitter(100, 100);
        id = emit.id();
        on_emitter = audio_->play_on(id, kLoop, 10, true);
        ASSERT_TRUE(audio_->voice_playing(on_emitter));
        EXPECT_EQ(audio_->voices().back().emitter, id);

        Emitter moved = std::move(emit);  // ownership moves, the emitter stays
        EXPECT_FALSE(emit.valid());
        EXPECT_TRUE(audio_->voice_playing(on_emitter));
    }
    // The closing brace destroyed moved, the owner by then, and that released the emitter and
    // stopped its voice.
    EXPECT_FALSE(audio_->voice_playing(on_emitter));
    EXPECT_TRUE(audio_->voice_playing(plain));
    EXPECT_EQ(audio_->emitter_count(), 0u);
    // A released id is refused, so the last event is still the stop from the release.
    EXPECT_EQ(audio_->play_on(id, kLoop, 10, true), kNoVoice);
    EXPECT_EQ(audio_->events().back().event, "stop");
    EXPECT_EQ(audio_->events().back().sound, "snd_loop");

    // An emitter that outlives the service is harmless.
    Emitter late = audio_->create_emitter(0, 0);
    audio_.reset();
    late.set_position(5, 5);
    late.reset();
}

TEST_F(AudioTest, EmitterSoundsFallOffWithDistanceFromTheListener) {
    audio_->set_falloff_linear();
    audio_->set_listener_position(100, 100, 0);
    audio_->set_listener_orientation(0, 0, -1000, 0, 1, 0);
    Emitter lava = audio_->create_emitter(100, 148);  // 48 px below the listener
    lava.set_falloff(8, 128, 1.5);
    const VoiceId hum = audio_->play_on(lava.id(), kLoop, 10, true);
    const VoiceId plain = audio_->play(kShort, 80, false);

    // The distance is 48, so the gain is 1 - 1.5 * (48 - 8) / (128 - 8) = 0.5. Mix gain and master
    // are both 1, so the device shows the same figure.
    EXPECT_NEAR(audio_->distance_gain(hum), 0.5, 1e-12);
    EXPECT_NEAR(device_->output_gain(slot_of(kLoop)), 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(audio_->distance_gain(plain), 1.0);

    // Now 88 px away: 1 - 1.5 * 80 / 120 = 0. No update runs in between, so the device must hear
    // of the move at once.
    lava.set_position(100 + 88, 100);  // moving the emitter moves its playing voice
    EXPECT_DOUBLE_EQ(audio_->distance_gain(hum), 0.0);
    EXPECT_DOUBLE_EQ(device_->output_gain(slot_of(kLoop)), 0.0);
    // 2 px from the emitter, inside the reference distance of 8, where the gain is full.
    audio_->set_listener_position(190, 100, 0);
    EXPECT_DOUBLE_EQ(audio_->distance_gain(hum), 1.0);
    EXPECT_DOUBLE_EQ(device_->output_gain(slot_of(kLoop)), 1.0);
}

TEST_F(AudioTest, UntilSetLinearTheFalloffIsTheInverseModel) {
    audio_->set_listener_position(0, 0, 0);
    Emitter emit = audio_->create_emitter(30, 40);  // 50 px away
    emit.set_falloff(10, 1000, 1);
    const VoiceId v = audio_->play_on(emit.id(), kLoop, 30, true);
    EXPECT_EQ(audio_->falloff_model(), FalloffModel::inverse_clamped);
    // Inverse model: 10 / (10 + 1 * (50 - 10)) = 0.2.
    EXPECT_NEAR(audio_->distance_gain(v), 10.0 / 50.0, 1e-12);
    audio_->set_falloff_linear();
    // Changing the model acts on the voice already playing: 1 - (50 - 10) / (1000 - 10), about
    // 0.96.
    EXPECT_NEAR(audio_->distance_gain(v), 1 - 40.0 / 990.0, 1e-12);
    EXPECT_NEAR(device_->output_gain(slot_of(kLoop)), 1 - 40.0 / 990.0, 1e-12);
}

TEST_F(AudioTest, EventsRecordFrameLoopAndPriority) {
    step(4);  // frame 4
    audio_->play(kLoop, 10, true);
    step();   // frame 5
    audio_->pause_all();
    audio_->resume_all();
    audio_->stop_sound(kLoop);
    ASSERT_EQ(audio_->events().size(), 4u);
    const std::vector<std::string> kinds{"start", "pause", "resume", "stop"};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const SoundEvent& e = audio_->events()[i];
        EXPECT_EQ(e.event, kinds[i]);
        // An event carries the frame of the latest update, so the three calls after the second
        // step all share frame 5.
        EXPECT_EQ(e.frame, i == 0 ? 4 : 5);
        EXPECT_EQ(e.sound, "snd_loop");
        EXPECT_TRUE(e.loop);
        EXPECT_EQ(e.priority, 10);
    }
}

TEST_F(AudioTest, EventLogStaysBounded) {
    // 30000 rounds of a start and a stop make 60000 events, three times the limit checked below.
    // The newest must be kept, so the last one is still a stop.
    for (int i = 0; i < 30000; ++i) {
        audio_->play(kShort, 80, false);
        audio_->stop_sound(kShort);
    }
    EXPECT_LE(audio_->events().size(), 20000u);
    EXPECT_EQ(audio_->events().back().event, "stop");
}

TEST(AudioWithoutDevice, NullDevicePlaysNothingAndNeverCrashes) {
    testing::SoundFolder folder;
    testing::write_fixture(folder);
    Audio audio(nullptr);
    Log log;
    audio.set_log(&log);
    std::string error;
    // Without a device the catalogue still loads and emitters can be made; only starting a voice
    // is refused.
    EXPECT_TRUE(audio.load_catalogue(folder.path(), error));
    EXPECT_EQ(audio.play(kShort, 80, false), kNoVoice);
    Emitter emit = audio.create_emitter(0, 0);
    EXPECT_EQ(audio.play_on(emit.id(), kShort, 30, false), kNoVoice);
    audio.set_master_gain(1.5);
    audio.set_falloff_linear();
    audio.set_listener_position(1, 2, 0);
    audio.pause_all();
    audio.resume_all();
    audio.update(1, kFrame);
    EXPECT_TRUE(audio.voices().empty());
}

}  // namespace
}  // namespace engine
