#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "FakeArrivals.h"
#include "QuietLog.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/ScopedEnv.h"
#include "platform/sdl/AudioDriverChoice.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/PcmResampler.h"

namespace {

// Half a second of a 440 Hz tone in 16-bit stereo at 44.1 kHz.
std::vector<Uint8> Tone(int frames = 22050) {
    // A frame is two 16-bit samples, so four bytes: 22050 frames take 88200 bytes.
    std::vector<Uint8> pcm(static_cast<std::size_t>(frames) * 4);
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<Sint16>(8000 * std::sin(2 * std::numbers::pi * 440 * i / 44100.0));
        // Both channels carry the same value, at bytes 4i and 4i + 2 of the buffer.
        for (int ch = 0; ch < 2; ++ch) std::memcpy(&pcm[static_cast<std::size_t>(i) * 4 + ch * 2], &v, 2);
    }
    return pcm;
}

void Put32(std::ofstream& out, std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); }
void Put16(std::ofstream& out, std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); }

// The test runner starts several copies of this suite at once: each writes its own file, or one
// copy could load a tone that another is rewriting.
std::filesystem::path WriteWav(const char* name, const std::vector<Uint8>& pcm) {
    const auto file = std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name);
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus the
    // samples. Three seconds of tone give 529200 + 36 = 529236.
    Put32(out, 36 + static_cast<std::uint32_t>(pcm.size()));
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 2);
    Put32(out, 44100);
    // Bytes per second, 176400, followed by the bytes in a frame and the bits in a sample. The
    // three must agree with the channel count and rate above.
    Put32(out, 44100 * 4);
    Put16(out, 4);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, static_cast<std::uint32_t>(pcm.size()));
    out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(pcm.size()));
    // The stream closes on return, so the file is complete before a caller loads it.
    return file;
}

TEST(PcmResampler, PitchChangesTheLengthByItsRatio) {
    const sdl::PcmResampler::Format format;  // 16-bit stereo, 44.1 kHz
    const std::vector<Uint8> tone = Tone();
    const double frames = static_cast<double>(tone.size()) / format.FrameBytes();
    for (float pitch : {2.0f, 0.5f, 1.5f, 1.0f}) {
        const std::vector<Uint8> out = sdl::PcmResampler::Resample(tone, format, pitch);
        ASSERT_EQ(out.size() % format.FrameBytes(), 0u);
        const double ratio = static_cast<double>(out.size()) / format.FrameBytes() / frames;
        // The tolerance scales with the expected length: pitch 2 must give 0.5 within 0.01, pitch
        // 0.5 must give 2 within 0.04.
        EXPECT_NEAR(ratio, 1.0 / pitch, 0.02 / pitch) << "pitch " << pitch;
        // The tone's end made it through the filter: the last tenth is not silence.
        double energy = 0;
        for (std::size_t i = out.size() * 9 / 10; i + 1 < out.size(); i += 2) {
            Sint16 v;
            std::memcpy(&v, &out[i], 2);
            energy += std::abs(v);
        }
        // The last tenth holds size / 20 samples, so this is their mean height. A sine of height
        // 8000 averages about 5100, far above the 1000 asked for.
        EXPECT_GT(energy / (out.size() / 20.0), 1000) << "pitch " << pitch;
    }
}

// The mixer's limiter can only hold down what SDL has not already clamped: channels summed in
// floats must keep their sum above full scale.
TEST(MixerFormat, SdlSumsFloatChannelsWithoutClamping) {
    float mix[2] = {0.8f, -0.8f};
    const float add[2] = {0.8f, -0.8f};
    SDL_MixAudioFormat(reinterpret_cast<Uint8*>(mix), reinterpret_cast<const Uint8*>(add), AUDIO_F32SYS, sizeof mix,
                       SDL_MIX_MAXVOLUME);
    EXPECT_FLOAT_EQ(mix[0], 1.6f);
    EXPECT_FLOAT_EQ(mix[1], -1.6f);
}

class MixerTest : public QuietLogTest {
protected:
    void SetUp() override { ASSERT_TRUE(audio.Enabled()) << "the suite runs with SDL_AUDIODRIVER=dummy"; }
    sdl::MixerAudio audio;
    // Long enough that no one-shot ends while a test still counts the playing channels.
    const std::filesystem::path tone = WriteWav("icerub-tone.wav", Tone(44100 * 3));
    eng::AudioClip clip{"Sound/Tone", tone};
    // Other clips of the same sound: the mixer limits copies of one clip, not of one sound file.
    std::vector<eng::AudioClip> Others(int n) const {
        std::vector<eng::AudioClip> others;
        for (int i = 0; i < n; ++i) others.push_back({"Sound/Tone" + std::to_string(i), tone});
        return others;
    }
};

TEST_F(MixerTest, PitchedCopiesAreMadeOncePerStepAndKeepTheLengthRatio) {
    Mix_Chunk* normal = audio.ChunkFor(clip, 1.0f);
    Mix_Chunk* octave = audio.ChunkFor(clip, 2.0f);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(octave, nullptr);
    // Both chunks share one format, so their byte lengths compare as durations.
    EXPECT_NEAR(static_cast<double>(octave->alen) / normal->alen, 0.5, 0.01);
    // Copies are kept by pitch in hundredths: 2.001 and 2.0 both come to 200, while 1.1 comes to
    // 110 and needs a copy of its own.
    EXPECT_EQ(audio.ChunkFor(clip, 2.001f), octave) << "the same hundredth reuses the copy";
    EXPECT_NE(audio.ChunkFor(clip, 1.1f), octave);
}

// Rubbing picks a pitch at random for each stroke: the copies kept must stay few, and one that
// still sounds must never be freed under the mixing thread (the sanitizers would see it).
TEST_F(MixerTest, AClipKeepsAFewPitchedCopiesAndNeverDropsOneThatPlays) {
    audio.PlayOneShot(1, "rub", clip, 1.0f, 0.5f, 0);
    Mix_Chunk* playing = audio.ChunkFor(clip, 0.5f);
    Mix_Chunk* recent = nullptr;
    for (int i = 0; i < 40; ++i) {
        Mix_Chunk* made = audio.ChunkFor(clip, 0.7f + 0.01f * float(i));
        if (i == 38) recent = made;
    }
    EXPECT_EQ(audio.PitchedCopies(clip), sdl::MixerAudio::PITCHES_KEPT);
    EXPECT_EQ(audio.ChunkFor(clip, 0.5f), playing) << "the playing copy was let go";
    EXPECT_EQ(audio.ChunkFor(clip, 1.08f), recent) << "a recent copy was let go before older ones";
}

TEST_F(MixerTest, OneShotsOverlapAndAVoiceFollowsItsVolume) {
    const std::vector<eng::AudioClip> others = Others(3);
    for (int i = 0; i < 3; ++i) audio.PlayOneShot(7, "sfx", others[std::size_t(i)], 0.5f, 1.0f + 0.1f * i, 0);
    EXPECT_EQ(audio.PlayingChannels(), 3);

    audio.Play(42, "bgm", clip, 0.25f, 1.0f, true);
    const int voice = audio.VoiceChannelOf(42);
    ASSERT_GE(voice, 0);
    ASSERT_LT(voice, sdl::MixerAudio::VOICE_CHANNELS);
    EXPECT_EQ(Mix_Volume(voice, -1), 32);
    audio.SetVolume(42, 1.0f);
    EXPECT_EQ(Mix_Volume(voice, -1), MIX_MAX_VOLUME);
    EXPECT_EQ(audio.PlayingChannels(), 4);
    audio.Play(42, "bgm", clip, 1.0f, 1.0f, true);
    EXPECT_EQ(audio.PlayingChannels(), 4) << "playing again replaces the source's own sound";
    audio.Stop(42);
    EXPECT_EQ(Mix_Playing(voice), 0);
}

TEST_F(MixerTest, PausingHoldsEverySoundAndResumingCarriesOn) {
    audio.Play(1, "bgm", clip, 1.0f, 1.0f, true);
    audio.PlayOneShot(2, "sfx", clip, 1.0f, 1.0f, 0);
    audio.SetPaused(true);
    EXPECT_EQ(Mix_Paused(-1), 2);
    const eng::AudioClip other{"Sound/Other", tone};
    audio.PlayOneShot(2, "sfx", other, 1.0f, 1.5f, 0);
    EXPECT_EQ(Mix_Paused(-1), 3) << "a sound started while paused waits too";
    audio.SetPaused(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(audio.PlayingChannels(), 3);
}

TEST_F(MixerTest, ManyOneShotsNeverCrowdOutAVoice) {
    audio.Play(1, "bgm", clip, 1.0f, 1.0f, true);
    for (const eng::AudioClip& other : Others(sdl::MixerAudio::CHANNELS)) {
        audio.PlayOneShot(2, "sfx", other, 1.0f, 1.0f, 0);
    }
    EXPECT_EQ(audio.PlayingChannels(), sdl::MixerAudio::CHANNELS - sdl::MixerAudio::VOICE_CHANNELS + 1);
    EXPECT_EQ(Mix_Playing(audio.VoiceChannelOf(1)), 1);
}

// A shower of coins asks for one clip dozens of times within moments: alike copies started
// together would add up in step and be far too loud.
TEST_F(MixerTest, OneClipSoundsAsAFewCopiesAtMost) {
    for (int i = 0; i < 20; ++i) audio.PlayOneShot(1, "sfx", clip, 1.0f, 1.0f + 0.01f * float(i % 3), 0);
    EXPECT_GE(audio.PlayingChannels(), 1);
    EXPECT_LE(audio.PlayingChannels(), sdl::MixerAudio::MAX_COPIES);
}

// A source that may sound one at a time hands over: the one before fades out.
TEST_F(MixerTest, ASourceWithFewVoicesGivesWayToItsNextSound) {
    const std::vector<eng::AudioClip> others = Others(4);
    audio.PlayOneShot(9, "sfx", others[3], 1.0f, 1.0f, 0);
    for (int i = 0; i < 3; ++i) audio.PlayOneShot(8, "rub", others[std::size_t(i)], 1.0f, 1.0f, 1);
    int sounding = 0, fading = 0;
    for (int channel = 0; channel < sdl::MixerAudio::CHANNELS; ++channel) {
        if (!Mix_Playing(channel)) continue;
        (audio.GivenWay(channel) ? fading : sounding) += 1;
    }
    EXPECT_EQ(sounding, 2) << "the last of the limited source's and the other source's";
    EXPECT_LE(fading, 2);
}

TEST_F(MixerTest, MusicThatNothingPlaysIsLetGo) {
    const std::vector<eng::AudioClip> tunes = Others(2);
    audio.Play(1, "bgm", tunes[0], 1.0f, 1.0f, true);
    audio.Play(1, "bgm", tunes[0], 1.0f, 1.0f, true);
    EXPECT_EQ(audio.DecodedClips(), 1);
    audio.Play(1, "bgm", tunes[1], 1.0f, 1.0f, true);
    EXPECT_EQ(audio.DecodedClips(), 1) << "the first tune is let go";
    audio.PlayOneShot(2, "sfx", clip, 1.0f, 1.0f, 0);
    audio.Stop(1);
    EXPECT_EQ(audio.DecodedClips(), 1) << "one-shots are kept for their next play";
}

TEST_F(MixerTest, AnUnreadableClipIsReportedOnceAndPlaysNothing) {
    eng::Log::ClearRecent();
    const eng::AudioClip broken{"Sound/Broken", "/nonexistent/broken.wav"};
    audio.PlayOneShot(1, "sfx", broken, 1.0f, 1.0f, 0);
    audio.Play(1, "sfx", broken, 1.0f, 2.0f, true);
    EXPECT_EQ(audio.PlayingChannels(), 0);
    int reports = 0;
    for (const auto& line : eng::Log::Recent()) reports += line.text.find("Sound/Broken") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

// A band's tune comes in its own pack: asked for before it came, it starts once it has, at the
// volume last set; a one-shot asked for meanwhile is dropped, and a voice stopped meanwhile stays so.
TEST_F(MixerTest, MusicOnItsWayStartsOnceItHasCome) {
    const std::filesystem::path later =
        std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-later.wav");
    std::filesystem::remove(later);
    const eng::AudioClip tune{"Sound/Music/Later", later}, sting{"Sound/Later", later};
    FakeArrivals arrivals({later.filename().string()});
    audio.SetArrivals(&arrivals);
    audio.Play(1, "bgm", tune, 1.0f, 1.0f, true);
    audio.SetVolume(1, 0.5f);
    audio.Play(2, "loop", tune, 1.0f, 1.0f, true);
    audio.Stop(2);
    audio.PlayOneShot(3, "sfx", sting, 1.0f, 1.0f, 0);
    audio.StartArrived();
    EXPECT_EQ(audio.PlayingChannels(), 0);
    EXPECT_FALSE(eng::Log::Contains("Sound/Music/Later")) << "a tune on its way is no fault";

    std::filesystem::copy_file(tone, later);
    arrivals.Arrive();
    audio.StartArrived();
    EXPECT_EQ(audio.PlayingChannels(), 1) << "the tune, not the stopped loop or the dropped one-shot";
    const int music = audio.VoiceChannelOf(1);
    ASSERT_GE(music, 0);
    EXPECT_EQ(Mix_Volume(music, -1), MIX_MAX_VOLUME / 2);
    audio.StartArrived();
    EXPECT_EQ(audio.PlayingChannels(), 1) << "started once";
    std::filesystem::remove(later);
}

// The generated title tune: the real Ogg Vorbis file the game streams.
const std::filesystem::path TUNE = std::filesystem::path(ICERUB_TEST_ASSET_DIR) / "Sound/Music/Title.ogg";

TEST_F(MixerTest, ATuneStreamsAndFollowsItsSourcesVolumeAndPause) {
    const eng::AudioClip tune{"Sound/Music/Title", TUNE};
    ASSERT_TRUE(sdl::MixerAudio::Streams(tune));
    audio.Play(42, "bgm", tune, 0.25f, 1.0f, true);
    EXPECT_EQ(audio.StreamingSource(), 42u);
    EXPECT_EQ(audio.DecodedClips(), 0) << "a tune is never decoded whole";
    EXPECT_EQ(audio.VoiceChannelOf(42), -1);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    audio.SetVolume(42, 1.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    audio.SetVolume(7, 0.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME) << "another source's volume is its own";

    audio.SetPaused(true);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio.SetPaused(false);
    EXPECT_EQ(Mix_PausedMusic(), 0);

    audio.Stop(7);
    EXPECT_EQ(audio.StreamingSource(), 42u) << "only its own source stops a tune";
    audio.Play(42, "bgm", clip, 1.0f, 1.0f, true);
    EXPECT_EQ(audio.StreamingSource(), 0u) << "the source's next sound replaces its tune";
    EXPECT_EQ(Mix_Playing(audio.VoiceChannelOf(42)), 1);
    audio.Play(42, "bgm", tune, 1.0f, 1.0f, true);
    EXPECT_EQ(audio.VoiceChannelOf(42), -1) << "and its tune replaces its sound";
    EXPECT_EQ(audio.PlayingChannels(), 0);
    audio.Stop(42);
    EXPECT_EQ(audio.StreamingSource(), 0u);
}

// SDL_mixer streams one tune: the source that asked last has it, and the mix goes on.
TEST_F(MixerTest, ASecondTuneTakesTheStreamAndSaysSoOnce) {
    eng::Log::ClearRecent();
    const eng::AudioClip title{"Sound/Music/Title", TUNE};
    const eng::AudioClip band{"Sound/Music/Play/0", TUNE.parent_path() / "Play/0.ogg"};
    audio.Play(1, "title", title, 1.0f, 1.0f, true);
    audio.Play(2, "bgm", band, 1.0f, 1.0f, true);
    audio.Play(1, "title", title, 1.0f, 1.0f, true);
    EXPECT_EQ(audio.StreamingSource(), 1u);
    audio.Stop(2);
    EXPECT_EQ(audio.StreamingSource(), 1u) << "the source that lost the stream has nothing to stop";
    EXPECT_EQ(eng::Log::Recent().size(), 1u);
}

TEST_F(MixerTest, AMissingOrBrokenTuneIsReportedOnceAndPlaysSilence) {
    eng::Log::ClearRecent();
    const auto garbage = std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-icerub-broken.ogg");
    std::ofstream(garbage, std::ios::binary) << std::string(8192, 'x');
    const eng::AudioClip missing{"Sound/Music/Missing", "/nonexistent/tune.ogg"};
    const eng::AudioClip broken{"Sound/Music/Broken", garbage};
    for (const eng::AudioClip* tune : {&missing, &broken, &missing, &broken}) {
        audio.Play(1, "bgm", *tune, 1.0f, 1.0f, true);
        EXPECT_EQ(audio.StreamingSource(), 0u) << tune->path;
        EXPECT_EQ(audio.PlayingChannels(), 0) << tune->path;
    }
    int reports = 0;
    for (const auto& line : eng::Log::Recent()) reports += line.text.find("Sound/Music/") != std::string::npos;
    EXPECT_EQ(reports, 2) << "each fault once";
    const eng::AudioClip good{"Sound/Music/Title", TUNE};
    audio.Play(2, "title", good, 1.0f, 1.0f, true);
    audio.Play(1, "bgm", broken, 1.0f, 1.0f, true);
    EXPECT_EQ(audio.StreamingSource(), 2u) << "another source's broken tune does not silence this one";
    audio.Play(1, "bgm", good, 1.0f, 1.0f, true);
    EXPECT_EQ(audio.StreamingSource(), 1u) << "a good tune still plays after a broken one";
    std::filesystem::remove(garbage);
}

// A window opens its device after its first frame: what the game asked for until then starts
// then, as the last word of each source left it.
TEST(MixerStart, WhatPlaysBeforeTheDeviceOpensStartsWhenItDoes) {
    const QuietLog quiet;
    const eng::AudioClip clip{"Sound/Tone", WriteWav("icerub-tone-later.wav", Tone(44100 * 3))};
    sdl::MixerAudio audio(sdl::MixerAudio::Start::AtOpen);
    EXPECT_FALSE(audio.Enabled());
    audio.Play(1, "bgm", clip, 0.25f, 1.0f, true);
    audio.SetVolume(1, 0.5f);
    audio.Play(2, "loop", clip, 1.0f, 1.0f, true);
    audio.Stop(2);
    audio.Play(3, "voice", clip, 1.0f, 1.0f, false);
    audio.Play(3, "voice", clip, 1.0f, 1.5f, false);  // replaces the one before
    audio.PlayOneShot(4, "sfx", clip, 1.0f, 1.0f, 0);
    const eng::AudioClip other{"Sound/Other", clip.file};
    audio.PlayOneShot(4, "sfx", other, 1.0f, 1.2f, 0);
    const eng::AudioClip tune{"Sound/Music/Title", TUNE};
    audio.Play(5, "title", tune, 1.0f, 1.0f, true);
    EXPECT_EQ(audio.PlayingChannels(), 0);

    audio.Open();
    ASSERT_TRUE(audio.Enabled()) << "the suite runs with SDL_AUDIODRIVER=dummy";
    EXPECT_EQ(audio.PlayingChannels(), 4) << "the music, the last voice and both one-shots";
    const int music = audio.VoiceChannelOf(1);
    ASSERT_GE(music, 0);
    EXPECT_EQ(Mix_Volume(music, -1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(audio.VoiceChannelOf(2), -1);
    EXPECT_EQ(audio.StreamingSource(), 5u);
    audio.Open();
    EXPECT_EQ(audio.PlayingChannels(), 4) << "opening again starts nothing twice";
}

// Without a card ALSA would print its own errors before ours; SDL's list is kept in its order.
TEST(AudioDriverChoice, LeavesOutAlsaOnlyWhenThereIsNoCard) {
    const std::vector<std::string> sdlOrder{"pipewire", "pulseaudio", "alsa", "sndio", "disk", "dummy"};
    // sndio plays through ALSA on Linux and prints the same errors.
    EXPECT_EQ(sdl::AudioDriverChoice::Drivers(sdlOrder, true), std::nullopt) << "a card: SDL chooses";
    // The disk and dummy drivers go as well: they would open, but nobody would hear anything.
    EXPECT_EQ(sdl::AudioDriverChoice::Drivers(sdlOrder, false), "pipewire,pulseaudio");
    EXPECT_EQ(sdl::AudioDriverChoice::Drivers({"alsa", "dummy"}, false), "") << "nothing worth trying";
}

TEST(MixerFaults, NoSoundDeviceMeansSilenceAndOneLogLine) {
    const QuietLog quiet;
    eng::Log::SetVerbose(true);  // a machine without sound is normal: the line is info
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "no-such-sound-card");
        sdl::MixerAudio audio;
        const eng::AudioClip clip{"Sound/Tone", WriteWav("icerub-tone-silent.wav", Tone(100))};
        audio.PlayOneShot(1, "sfx", clip, 1.0f, 1.0f, 0);
        audio.Play(2, "bgm", clip, 1.0f, 1.0f, true);
        audio.SetVolume(2, 0.5f);
        audio.Stop(2);
        EXPECT_FALSE(audio.Enabled());
    }
    const auto lines = eng::Log::Recent();
    eng::Log::SetVerbose(false);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("silently"), std::string::npos) << lines[0].text;
}

}  // namespace
