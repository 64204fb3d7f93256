#pragma once
// Sound through SDL_mixer. One-shots overlap on a pool of channels (the oldest gives way when all
// are busy); each source's own voice (loops) has a channel of its own, so its volume can
// change while it plays. Clips are decoded on first play and kept, and so is every pitch asked
// for, in steps of a hundredth; a loop is let go once nothing plays it. With no sound device the
// game runs silently.
//
// Music (Ogg Vorbis files) is streamed instead: SDL_mixer decodes it a buffer at a time as it
// mixes, on the mixing thread (in the browser, the audio callback between frames), so a tune costs
// its decoder's state where a decoded minute would cost twenty megabytes. SDL_mixer streams one
// tune at a time; the source that asked last has it. The limiter and pausing cover it as well.
//
// Channels are mixed in floats, so their sum never clamps; a true-peak limiter then holds the
// output under CEILING_DBTP. A burst of one clip (a shower of coins) plays as a few staggered
// copies: at most MAX_COPIES at once, each starting STAGGER_SECONDS after the last.
#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/AudioBackend.h"
#include "platform/sdl/PcmResampler.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlSubsystem.h"
#include "platform/sdl/TruePeakLimiter.h"

namespace eng {
class AssetArrivals;
}

namespace sdl {

class MixerAudio final : public eng::AudioBackend {
public:
    static constexpr int CHANNELS = 32;
    static constexpr int VOICE_CHANNELS = 4;  // channels 0..3; the rest play one-shots
    static constexpr float MIN_PITCH = 0.25f;
    static constexpr float MAX_PITCH = 4.0f;
    static constexpr double CEILING_DBTP = -1.2;  // a little under -1 dBTP: the margin of a 4x peak search
    static constexpr int MAX_COPIES = 3;
    // Pitched copies one clip keeps: rubbing asks for a random pitch each stroke, forty hundredths
    // of five clips, which kept all would hold some 18 MB. One more lets the least recently used go.
    static constexpr std::size_t PITCHES_KEPT = 8;
    static constexpr double STAGGER_SECONDS = 0.05;
    static constexpr double GIVE_WAY_SECONDS = 0.025;  // the fade of a one-shot that gives way to its source's next

    enum class Start {
        Now,
        // At Open(): a window opens its sound device after its first frame shows, as the device
        // can keep a start waiting; what the game plays before that starts then.
        AtOpen,
    };

    explicit MixerAudio(Start start = Start::Now);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Opens the sound device if it was not tried yet, and starts what was asked for meanwhile.
    void Open();
    bool Enabled() const { return open; }
    const PcmResampler::Format& DeviceFormat() const { return format; }

    void PlayOneShot(std::uint64_t source, const std::string& sourceName, const eng::AudioClip& clip, float volume,
                     float pitch, int voices) override;
    void Play(std::uint64_t source, const std::string& sourceName, const eng::AudioClip& clip, float volume,
              float pitch, bool loop) override;
    void Stop(std::uint64_t source) override;
    void SetVolume(std::uint64_t source, float volume) override;

    // A clip whose file is still being fetched is not played: a one-shot is dropped, and a source's
    // own voice (a band's music) starts at the first StartArrived after the file came.
    void SetArrivals(const eng::AssetArrivals* fetching) { arrivals = fetching; }
    void StartArrived();

    // Holds every channel where it is (music, loops, one-shots) and carries on from there; a sound
    // started while paused waits too. A game that stops its time must not keep sounding.
    void SetPaused(bool paused);
    bool Paused() const { return paused; }
    // The player closed the window: the sound stops now, and the process exit, not this call,
    // takes down SDL's audio subsystem. Afterwards the mixer plays nothing.
    void CloseForExit();

    // The decoded clip at this pitch, made on first use; null when the clip cannot be decoded.
    Mix_Chunk* ChunkFor(const eng::AudioClip& clip, float pitch);
    int PlayingChannels() const;
    // The source whose tune streams now (paused or not), 0 for none.
    std::uint64_t StreamingSource() const;
    // Whether a source's Play streams this clip rather than decoding it whole.
    static bool Streams(const eng::AudioClip& clip);
    int DecodedClips() const { return int(clips.size()); }
    std::size_t PitchedCopies(const eng::AudioClip& clip) const;
    // Whether the channel's sound has given way to its source's next one (fading or faded out).
    bool GivenWay(int channel) const;
    int VoiceChannelOf(std::uint64_t source) const;

private:
    struct Pitched {
        std::vector<Uint8> pcm;  // the chunk plays straight from here
        ChunkPtr chunk;
        long long lastUse = 0;
    };
    struct Decoded {
        std::filesystem::path file;
        ChunkPtr chunk;  // null when decoding failed (reported once)
        std::map<int, Pitched> pitched;
        long long lastStart = -1;  // frames mixed when its latest copy started, -1 for never
        bool loop = false;         // played as a loop: let go once nothing plays it
        bool Owns(const Mix_Chunk* c) const;
    };
    // A sound asked for before the device opened.
    struct Waiting {
        std::uint64_t source;
        std::string sourceName;
        const eng::AudioClip* clip;
        float volume;
        float pitch;
        bool voice;  // Play (the source's own channel) rather than PlayOneShot
        bool loop;
        int voices;
    };
    void OpenDevice();
    static void LimitOutput(int channel, void* stream, int len, void* self);
    // SDL_mixer's own fades run on the wall clock; this one counts the frames it mixes.
    static void FadeOut(int channel, void* stream, int len, void* self);
    // Whether one more copy of the clip may start now; if so, its start is counted.
    bool MayStartCopy(Decoded& decoded);
    // Makes room for one more of the source's one-shots when it may only have `voices`.
    void GiveWay(std::uint64_t source, int voices);
    // Halts the channel, and lets its loop go if nothing else plays it and it is not `next`.
    void ReleaseLoop(int channel, const eng::AudioClip* next);
    Decoded& DecodedClip(const eng::AudioClip& clip);
    bool OnTheWay(const eng::AudioClip& clip) const;
    // Lets the least recently used of the clip's pitched copies go, but never one that plays.
    void KeepFewPitches(Decoded& decoded);
    bool ChunkPlays(const Mix_Chunk* chunk) const;
    void PlayTune(std::uint64_t source, const eng::AudioClip& clip, float volume, bool loop);
    void StopTune(std::uint64_t source);
    int ClaimVoice(std::uint64_t source);
    void CloseDevice();

    std::optional<SdlSubsystem> audioSystem;  // after the driver choice
    bool tried = false;                       // whether the device was asked for
    bool open = false;
    std::vector<Waiting> waiting;
    std::vector<Waiting> arriving;  // voices whose files were still on their way
    const eng::AssetArrivals* arrivals = nullptr;
    PcmResampler::Format format;
    std::map<const eng::AudioClip*, Decoded> clips;
    struct Tune {
        std::uint64_t source = 0;
        MusicPtr music;
    };
    std::optional<Tune> tune;
    std::set<std::filesystem::path> unplayableTunes;  // each told once
    bool reportedTwoTunes = false;
    std::map<std::uint64_t, int> voices;                 // source -> its channel
    std::map<std::uint64_t, std::vector<int>> oneShots;  // source -> its limited one-shots' channels, oldest first
    std::optional<TruePeakLimiter> limiter;
    std::atomic<long long> mixedFrames{0};  // the output's clock, advanced by the mixing thread
    // Frames of fade left on each channel, -1 for none; the mixing thread counts them down.
    std::array<std::atomic<int>, CHANNELS> fadeLeft;
    int fadeFrames = 1;
    bool reportedVoicesFull = false;
    long long pitchUses = 0;
    bool paused = false;
};

}  // namespace sdl
