/*
 * Turns the game's play, stop and volume requests into work on SDL_mixer channels. Until the
 * device has been tried, requests collect in a waiting list; Open then sends them, in order,
 * through the same Play and PlayOneShot. From then on a play gets its chunk from the clip cache,
 * picks a channel, halts it, sets the volume and starts the chunk. When no device opened, the
 * chunk lookup yields null, and each play ends there in silence.
 */
#include "platform/sdl/MixerAudio.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/sdl/AudioDriverChoice.h"

namespace sdl {

namespace {

constexpr int FREQUENCY = 44100;
constexpr int BUFFER_FRAMES = 1024;
constexpr int ONE_SHOT_GROUP = 1;
constexpr int PITCH_STEPS = 100;  // pitched copies are made per hundredth

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

MixerAudio::MixerAudio(Start start) {
    if (start == Start::Now) Open();
}

void MixerAudio::Open() {
    // The flag is set before the replay below; otherwise Play and PlayOneShot would put each sound
    // back on the waiting list. It also makes a second call do nothing, even after a failed
    // attempt.
    if (std::exchange(tried, true)) return;
    OpenDevice();
    for (const Waiting& w : std::exchange(waiting, {})) {
        if (w.voice) {
            Play(w.source, w.sourceName, *w.clip, w.volume, w.pitch, w.loop);
        } else {
            PlayOneShot(w.source, w.sourceName, *w.clip, w.volume, w.pitch);
        }
    }
}

// The steps depend on each other and the chain stops at the first failure: SDL picks its audio
// driver when the subsystem starts, so the driver choice comes first.
void MixerAudio::OpenDevice() {
    const char* problem = nullptr;
    if (!AudioDriverChoice::Apply()) {
        problem = "no sound card and no sound server";
    } else if (!audioSystem.emplace(SDL_INIT_AUDIO).Ok()) {
        problem = audioSystem->Error().c_str();
    } else if (Mix_OpenAudioDevice(FREQUENCY, AUDIO_S16SYS, 2, BUFFER_FRAMES, nullptr, 0) != 0) {
        problem = Mix_GetError();
    }
    if (problem) {
        eng::Log::Info(std::string("no sound device (") + problem + "); the game runs silently");
        return;
    }
    open = true;
    Mix_Init(MIX_INIT_OGG);
    int frequency = FREQUENCY;
    Uint16 deviceFormat = AUDIO_S16SYS;
    int channels = 2;
    // Loaded clips are converted to the mixer's actual format, and ChunkFor hands their raw
    // samples to the resampler, so the format is read back here rather than assumed.
    Mix_QuerySpec(&frequency, &deviceFormat, &channels);
    format = {deviceFormat, channels, frequency};
    Mix_AllocateChannels(CHANNELS);
    Mix_ReserveChannels(VOICE_CHANNELS);
    // Channels 4 to 31 form the group that one-shots search, so a burst of effects cannot take a
    // voice channel.
    Mix_GroupChannels(VOICE_CHANNELS, CHANNELS - 1, ONE_SHOT_GROUP);
}

MixerAudio::~MixerAudio() { CloseDevice(); }

void MixerAudio::CloseDevice() {
    if (!open) return;
    open = false;
    Mix_HaltChannel(-1);  // nothing may still read a chunk as it is freed
    clips.clear();
    voices.clear();
    Mix_CloseAudio();
    Mix_Quit();
}

void MixerAudio::CloseForExit() {
    tried = true;  // a device that was never opened stays shut
    waiting.clear();
    CloseDevice();
    if (audioSystem) audioSystem->KeepUntilExit();
}

// The cache key is the clip's address, and the stored file is compared as well, so a clip that now
// names another file is decoded again. A failed decode is stored too, with a null chunk, which
// keeps the error from being logged at every play.
MixerAudio::Decoded& MixerAudio::DecodedClip(const eng::AudioClip& clip) {
    auto it = clips.find(&clip);
    if (it != clips.end() && it->second.file == clip.file) return it->second;
    Decoded decoded;
    decoded.file = clip.file;
    decoded.chunk.reset(Mix_LoadWAV(clip.file.string().c_str()));
    if (!decoded.chunk) {
        eng::Log::Error("sound '" + clip.path + "' (" + clip.file.string() + ") cannot be played: " + Mix_GetError());
    }
    return clips.insert_or_assign(&clip, std::move(decoded)).first->second;
}

// The returned chunk belongs to the cache; callers must not free it.
Mix_Chunk* MixerAudio::ChunkFor(const eng::AudioClip& clip, float pitch) {
    if (!open) return nullptr;
    Decoded& decoded = DecodedClip(clip);
    if (!decoded.chunk) return nullptr;
    // Pitches are rounded to hundredths so that near-equal ones share a copy: 1.504 becomes step
    // 150, while 1.004 becomes step 100 and uses the decoded clip itself.
    const int step = static_cast<int>(std::lround(std::clamp(pitch, MIN_PITCH, MAX_PITCH) * PITCH_STEPS));
    if (step == PITCH_STEPS) return decoded.chunk.get();
    auto [it, made] = decoded.pitched.try_emplace(step);
    Pitched& p = it->second;
    // A failed resample leaves its entry with a null chunk, so it is not tried again for this
    // step.
    if (made) {
        p.pcm = PcmResampler::Resample({decoded.chunk->abuf, decoded.chunk->alen}, format,
                                       static_cast<float>(step) / PITCH_STEPS);
        if (!p.pcm.empty()) p.chunk.reset(Mix_QuickLoad_RAW(p.pcm.data(), static_cast<Uint32>(p.pcm.size())));
    }
    return p.chunk ? p.chunk.get() : decoded.chunk.get();  // an unpitched sound beats silence
}

void MixerAudio::PlayOneShot(std::uint64_t source, const std::string& sourceName, const eng::AudioClip& clip,
                             float volume, float pitch) {
    if (!tried) {
        // Only the clip's address is queued, so the clip must live until Open or CloseForExit
        // empties the list.
        waiting.push_back({source, sourceName, &clip, volume, pitch, false, false});
        return;
    }
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk) return;
    int channel = Mix_GroupAvailable(ONE_SHOT_GROUP);
    if (channel < 0) channel = Mix_GroupOldest(ONE_SHOT_GROUP);
    if (channel < 0) return;
    // The volume goes on the idle channel first, so the sound never starts at the last one's level.
    Mix_HaltChannel(channel);
    Mix_Volume(channel, MixVolume(volume));
    Mix_PlayChannel(channel, chunk, 0);
    // Starting a channel clears its paused state, so the pause has to come after the play.
    if (paused) Mix_Pause(channel);
}

// Gives the source the channel it already holds, or else the first voice channel that is unowned
// or whose sound has ended. With all four still playing, a fifth source gets -1 and its sound is
// dropped.
int MixerAudio::ClaimVoice(std::uint64_t source) {
    if (auto it = voices.find(source); it != voices.end()) return it->second;
    auto owner = [this](int channel) {
        return std::find_if(voices.begin(), voices.end(), [channel](const auto& v) { return v.second == channel; });
    };
    for (int channel = 0; channel < VOICE_CHANNELS; ++channel) {
        auto held = owner(channel);
        // Mix_Playing counts paused channels as playing, so a pause does not cost a source its
        // voice.
        if (held != voices.end() && Mix_Playing(channel)) continue;
        if (held != voices.end()) voices.erase(held);  // that source's sound has ended
        voices[source] = channel;
        return channel;
    }
    if (!reportedVoicesFull) {
        eng::Log::Error("more than " + std::to_string(VOICE_CHANNELS) + " sources play their own sound at once");
        reportedVoicesFull = true;
    }
    return -1;
}

void MixerAudio::Play(std::uint64_t source, const std::string& sourceName, const eng::AudioClip& clip, float volume,
                      float pitch, bool loop) {
    if (!tried) {
        Stop(source);  // a source's own channel plays one sound at a time
        waiting.push_back({source, sourceName, &clip, volume, pitch, true, loop});
        return;
    }
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk) return;
    const int channel = ClaimVoice(source);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    Mix_Volume(channel, MixVolume(volume));
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    if (paused) Mix_Pause(channel);
}

void MixerAudio::Stop(std::uint64_t source) {
    // Queued one-shots stay: once started they are not tied to their source either.
    std::erase_if(waiting, [source](const Waiting& w) { return w.voice && w.source == source; });
    auto it = voices.find(source);
    if (it == voices.end()) return;
    if (open) Mix_HaltChannel(it->second);
    voices.erase(it);
}

void MixerAudio::SetVolume(std::uint64_t source, float volume) {
    for (Waiting& w : waiting) {
        if (w.voice && w.source == source) w.volume = volume;
    }
    if (auto it = voices.find(source); open && it != voices.end()) Mix_Volume(it->second, MixVolume(volume));
}

void MixerAudio::SetPaused(bool pause) {
    if (pause == paused) return;
    // Remembered even with no device open, so sounds that Open starts later begin paused.
    paused = pause;
    if (!open) return;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

int MixerAudio::PlayingChannels() const { return open ? Mix_Playing(-1) : 0; }

int MixerAudio::VoiceChannelOf(std::uint64_t source) const {
    auto it = voices.find(source);
    return it == voices.end() ? -1 : it->second;
}

}  // namespace sdl
