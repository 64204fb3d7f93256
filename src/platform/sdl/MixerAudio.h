#pragma once
// Sound through SDL_mixer. One-shots overlap on a pool of channels (the oldest gives way when all
// are busy); each source's own voice (music, loops) has a channel of its own, so its volume can
// change while it plays. Clips are decoded on first play and kept, and so is every pitch asked
// for, in steps of a hundredth. With no sound device the game runs silently.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "engine/AudioBackend.h"
#include "platform/sdl/PcmResampler.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlSubsystem.h"

namespace sdl {

class MixerAudio final : public eng::AudioBackend {
public:
    static constexpr int CHANNELS = 32;
    static constexpr int VOICE_CHANNELS = 4;  // channels 0..3; the rest play one-shots
    static constexpr float MIN_PITCH = 0.25f;
    static constexpr float MAX_PITCH = 4.0f;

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
                     float pitch) override;
    void Play(std::uint64_t source, const std::string& sourceName, const eng::AudioClip& clip, float volume,
              float pitch, bool loop) override;
    void Stop(std::uint64_t source) override;
    void SetVolume(std::uint64_t source, float volume) override;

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
    int VoiceChannelOf(std::uint64_t source) const;

private:
    struct Pitched {
        std::vector<Uint8> pcm;  // the chunk plays straight from here
        ChunkPtr chunk;
    };
    struct Decoded {
        std::filesystem::path file;
        ChunkPtr chunk;  // null when decoding failed (reported once)
        std::map<int, Pitched> pitched;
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
    };
    void OpenDevice();
    Decoded& DecodedClip(const eng::AudioClip& clip);
    int ClaimVoice(std::uint64_t source);
    void CloseDevice();

    std::optional<SdlSubsystem> audioSystem;  // after the driver choice
    bool tried = false;                       // whether the device was asked for
    bool open = false;
    std::vector<Waiting> waiting;
    PcmResampler::Format format;
    std::map<const eng::AudioClip*, Decoded> clips;
    std::map<std::uint64_t, int> voices;  // source -> its channel
    bool reportedVoicesFull = false;
    bool paused = false;
};

}  // namespace sdl
