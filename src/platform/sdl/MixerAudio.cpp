/*
 * Turns requests for sounds into SDL_mixer channels, along one of three paths: a short sound on a
 * shared pool, a source's own channel, or the single music stream. Two flags steer everything:
 * until `tried` is set, requests queue up and Open replays them; after that, a false `open` makes
 * them end quietly with no chunk. Decoded clips and their pitched copies live in `clips`, and
 * channels play straight from that memory, so code that frees an entry first checks or halts the
 * channels. The mixing thread runs LimitOutput and FadeOut, and shares `mixedFrames` and
 * `fadeLeft` with the game's calls through atomics.
 */
#include "platform/sdl/MixerAudio.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/AssetArrivals.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/sdl/AudioDriverChoice.h"

namespace sdl {

namespace {

constexpr int FREQUENCY = 44100;
constexpr int BUFFER_FRAMES = 1024;
constexpr int ONE_SHOT_GROUP = 1;
constexpr int PITCH_STEPS = 100;  // pitched copies are made per hundredth

// Volume 0.5 becomes 64 of SDL_mixer's 128. The clamp matters below zero too: Mix_Volume takes a
// negative level as a question and changes nothing.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

MixerAudio::MixerAudio(Start start) {
    // Zero would read as "faded out" in GivenWay, so each channel must start at -1.
    for (auto& left : fadeLeft) left = -1;
    if (start == Start::Now) Open();
}

void MixerAudio::Open() {
    // The flag is set before the queue is replayed, so the calls below reach the device instead of
    // queueing again. A second Open does nothing.
    if (std::exchange(tried, true)) return;
    OpenDevice();
    // The queue is moved out first, because Play and Stop edit `waiting` themselves. Requests
    // start in the order they were made.
    for (const Waiting& w : std::exchange(waiting, {})) {
        if (w.voice) {
            Play(w.source, w.sourceName, *w.clip, w.volume, w.pitch, w.loop);
        } else {
            PlayOneShot(w.source, w.sourceName, *w.clip, w.volume, w.pitch, w.voices);
        }
    }
}

void MixerAudio::OpenDevice() {
    const char* problem = nullptr;
    if (!AudioDriverChoice::Apply()) {
        problem = "no sound card and no sound server";
    } else if (!audioSystem.emplace(SDL_INIT_AUDIO).Ok()) {
        problem = audioSystem->Error().c_str();
    } else if (Mix_OpenAudioDevice(FREQUENCY, AUDIO_F32SYS, 2, BUFFER_FRAMES, nullptr, 0) != 0) {
        problem = Mix_GetError();
    }
    if (problem) {
        eng::Log::Info(std::string("no sound device (") + problem + "); the game runs silently");
        return;
    }
    // Set only once the device is really open. On the failure path above, `tried` is true and
    // `open` false, which is the silent state.
    open = true;
    // A missing Ogg decoder is not fatal: the device stays open and clips in other formats still
    // play.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        eng::Log::Error(std::string("SDL_mixer cannot decode Ogg Vorbis (") + Mix_GetError() + "): no music plays");
    }
    int frequency = FREQUENCY;
    Uint16 deviceFormat = AUDIO_F32SYS;
    int channels = 2;
    // Reads back what the device really mixes in. The variables already hold the requested values,
    // in case the query fills in nothing.
    Mix_QuerySpec(&frequency, &deviceFormat, &channels);
    format = {deviceFormat, channels, frequency};
    Mix_AllocateChannels(CHANNELS);
    Mix_ReserveChannels(VOICE_CHANNELS);
    // One-shots look for a channel only in this group, channels 4 to 31, so they can never take a
    // source's own voice.
    Mix_GroupChannels(VOICE_CHANNELS, CHANNELS - 1, ONE_SHOT_GROUP);
    // SDL converts to the card's own format after this, from the limited floats.
    fadeFrames = std::max(1, static_cast<int>(GIVE_WAY_SECONDS * frequency));
    // LimitOutput and FadeOut read the stream as pairs of floats, so the limiter goes in only for
    // that layout.
    if (deviceFormat == AUDIO_F32SYS && channels == 2) {
        limiter.emplace(frequency, CEILING_DBTP);
        Mix_RegisterEffect(MIX_CHANNEL_POST, LimitOutput, nullptr, this);
    } else {
        eng::Log::Error("the sound device mixes in a format without a limiter: loud moments may clip");
    }
}

// Runs on the mixing thread over the finished mix. `len` is in bytes: 8192 bytes are 2048 floats,
// or 1024 stereo frames, so the clock moves a whole buffer at a time.
void MixerAudio::LimitOutput(int, void* stream, int len, void* self) {
    auto& mixer = *static_cast<MixerAudio*>(self);
    const std::span<float> samples(static_cast<float*>(stream), std::size_t(len) / sizeof(float));
    if (mixer.limiter) mixer.limiter->Process(samples);
    mixer.mixedFrames += long(samples.size() / 2);
}

MixerAudio::~MixerAudio() { CloseDevice(); }

// The order matters: silence the channels, free the music and chunks while SDL_mixer is still
// open, then close it. Left to the members' own destruction, they would be freed after
// Mix_CloseAudio.
void MixerAudio::CloseDevice() {
    if (!open) return;
    open = false;
    Mix_HaltChannel(-1);  // nothing may still read a chunk as it is freed
    Mix_HaltMusic();
    tune.reset();
    clips.clear();
    voices.clear();
    oneShots.clear();
    Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
    Mix_CloseAudio();
    Mix_Quit();
}

void MixerAudio::CloseForExit() {
    tried = true;  // a device that was never opened stays shut
    waiting.clear();
    arriving.clear();
    CloseDevice();
    if (audioSystem) audioSystem->KeepUntilExit();
}

// Clips are cached by address, and the file is compared as well, so a clip that now names another
// file is decoded again. A failed decode is stored with a null chunk, which keeps it from being
// retried and logged at each play.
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

Mix_Chunk* MixerAudio::ChunkFor(const eng::AudioClip& clip, float pitch) {
    if (!open) return nullptr;
    Decoded& decoded = DecodedClip(clip);
    if (!decoded.chunk) return nullptr;
    // Pitch is rounded to its step: 1.234 gives 123, and 0.1 is first raised to 0.25 and gives 25.
    // Nearby pitches thus share one copy.
    const int step = static_cast<int>(std::lround(std::clamp(pitch, MIN_PITCH, MAX_PITCH) * PITCH_STEPS));
    if (step == PITCH_STEPS) return decoded.chunk.get();
    auto [it, made] = decoded.pitched.try_emplace(step);
    Pitched& p = it->second;
    // A running count rather than a time; KeepFewPitches only compares which use came later.
    p.lastUse = ++pitchUses;
    if (made) {
        // The copy is made at the step's pitch, not the one asked for, so it suits every request
        // that rounds to this key. The decoded bytes are already in the device's format.
        p.pcm = PcmResampler::Resample({decoded.chunk->abuf, decoded.chunk->alen}, format,
                                       static_cast<float>(step) / PITCH_STEPS);
        // Mix_QuickLoad_RAW does not copy the samples, so `pcm` must stay unchanged for as long as
        // the chunk exists.
        if (!p.pcm.empty()) p.chunk.reset(Mix_QuickLoad_RAW(p.pcm.data(), static_cast<Uint32>(p.pcm.size())));
        KeepFewPitches(decoded);
    }
    return p.chunk ? p.chunk.get() : decoded.chunk.get();  // an unpitched sound beats silence
}

void MixerAudio::KeepFewPitches(Decoded& decoded) {
    while (decoded.pitched.size() > PITCHES_KEPT) {
        auto oldest = decoded.pitched.end();
        for (auto it = decoded.pitched.begin(); it != decoded.pitched.end(); ++it) {
            // A copy whose resampling failed has a null chunk, counts as idle and may be dropped
            // like the others.
            if (ChunkPlays(it->second.chunk.get())) continue;
            if (oldest == decoded.pitched.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
        }
        if (oldest == decoded.pitched.end()) return;  // every one plays: they go once they have ended
        decoded.pitched.erase(oldest);
    }
}

bool MixerAudio::ChunkPlays(const Mix_Chunk* chunk) const {
    for (int channel = 0; channel < CHANNELS; ++channel) {
        // Mix_GetChunk can still name the last chunk of a channel that has ended, so Mix_Playing
        // must agree. A paused channel counts as playing.
        if (chunk && Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) return true;
    }
    return false;
}

std::size_t MixerAudio::PitchedCopies(const eng::AudioClip& clip) const {
    auto it = clips.find(&clip);
    return it == clips.end() ? 0 : it->second.pitched.size();
}

bool MixerAudio::Decoded::Owns(const Mix_Chunk* c) const {
    // A clip that failed to decode holds a null chunk, and without this test it would claim every
    // idle channel.
    if (!c) return false;
    if (c == chunk.get()) return true;
    return std::any_of(pitched.begin(), pitched.end(), [c](const auto& p) { return p.second.chunk.get() == c; });
}

// At 44100 Hz the stagger is 2205 frames. After a start at frame 10240, a request at 12288 is
// refused (2048 later) and one at 13312 passes (3072 later).
bool MixerAudio::MayStartCopy(Decoded& decoded) {
    const long long now = mixedFrames;
    const auto stagger = static_cast<long long>(STAGGER_SECONDS * format.frequency);
    if (decoded.lastStart >= 0 && now - decoded.lastStart < stagger) return false;
    int copies = 0;
    for (int channel = VOICE_CHANNELS; channel < CHANNELS; ++channel) {
        // Copies at any pitch count, since Owns covers them all; those already fading do not.
        copies += Mix_Playing(channel) && !GivenWay(channel) && decoded.Owns(Mix_GetChunk(channel));
    }
    if (copies >= MAX_COPIES) return false;
    // Only a granted start moves the mark, so a stream of refused requests cannot put off the next
    // copy.
    decoded.lastStart = now;
    return true;
}

// -1 is a normal sound, a positive count one still fading, and 0 one that runs on in silence until
// its chunk ends.
bool MixerAudio::GivenWay(int channel) const { return fadeLeft[std::size_t(channel)] >= 0; }

// Scales each frame by the share of the fade that is left: with 1102 frames in all, 551 left gives
// half level.
void MixerAudio::FadeOut(int channel, void* stream, int len, void* self) {
    auto& mixer = *static_cast<MixerAudio*>(self);
    std::atomic<int>& left = mixer.fadeLeft[std::size_t(channel)];
    if (left < 0) return;
    auto* samples = static_cast<float*>(stream);
    const std::size_t frames = std::size_t(len) / sizeof(float) / 2;
    for (std::size_t i = 0; i < frames; ++i) {
        const float gain = float(left) / float(mixer.fadeFrames);
        samples[i * 2] *= gain;
        samples[i * 2 + 1] *= gain;
        // Stops at 0 and stays there; going on to -1 would bring the sound back at full level.
        if (left > 0) --left;
    }
}

void MixerAudio::GiveWay(std::uint64_t source, int voices) {
    if (voices <= 0) return;
    std::vector<int>& playing = oneShots[source];
    // A channel that finished, or that the pool gave to another sound, is no longer this source's.
    std::erase_if(playing, [this](int channel) { return !Mix_Playing(channel) || GivenWay(channel); });
    // Leaves room for the one about to start: with `voices` 2 and channels 5 and 9 playing, 5
    // fades and 9 stays.
    while (int(playing.size()) >= voices) {
        const int channel = playing.front();
        fadeLeft[std::size_t(channel)] = fadeFrames;
        // SDL_mixer drops a channel's effects when its sound ends or is halted.
        Mix_RegisterEffect(channel, FadeOut, nullptr, this);
        playing.erase(playing.begin());
    }
}

void MixerAudio::PlayOneShot(std::uint64_t source, const std::string& sourceName, const eng::AudioClip& clip,
                             float volume, float pitch, int voices) {
    if (!tried) {
        waiting.push_back({source, sourceName, &clip, volume, pitch, false, false, voices});
        return;
    }
    if (OnTheWay(clip)) return;  // a moment's sound would come too late to mean anything
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    // Asked before GiveWay, so a refused sound does not fade out the one it would have replaced.
    if (!chunk || !MayStartCopy(DecodedClip(clip))) return;
    GiveWay(source, voices);
    int channel = Mix_GroupAvailable(ONE_SHOT_GROUP);
    if (channel < 0) channel = Mix_GroupOldest(ONE_SHOT_GROUP);
    if (channel < 0) return;
    // The channel is no longer any source's; sources with nothing left playing are forgotten.
    for (auto it = oneShots.begin(); it != oneShots.end();) {
        // Without this, the former source's next GiveWay could fade a sound that belongs to
        // someone else.
        std::erase(it->second, channel);
        it = it->second.empty() ? oneShots.erase(it) : std::next(it);
    }
    // Halting comes before the fade is reset, or the old sound could be heard again at full level.
    Mix_HaltChannel(channel);
    fadeLeft[std::size_t(channel)] = -1;
    // The volume goes on the idle channel first, so the sound never starts at the last one's level.
    Mix_Volume(channel, MixVolume(volume));
    Mix_PlayChannel(channel, chunk, 0);
    // SetPaused holds only the channels playing when it is called, so a later start has to be held
    // here.
    if (paused) Mix_Pause(channel);
    if (voices > 0) oneShots[source].push_back(channel);
}

// A source keeps its channel after its sound ends, until another source needs it. Returns -1 when
// all four are held and still playing.
int MixerAudio::ClaimVoice(std::uint64_t source) {
    if (auto it = voices.find(source); it != voices.end()) return it->second;
    auto owner = [this](int channel) {
        return std::find_if(voices.begin(), voices.end(), [channel](const auto& v) { return v.second == channel; });
    };
    for (int channel = 0; channel < VOICE_CHANNELS; ++channel) {
        auto held = owner(channel);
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
        waiting.push_back({source, sourceName, &clip, volume, pitch, true, loop, 0});
        return;
    }
    if (OnTheWay(clip)) {
        // The source's earlier sound stops now, although the new one has to wait for its file.
        Stop(source);
        arriving.push_back({source, sourceName, &clip, volume, pitch, true, loop, 0});
        return;
    }
    if (Streams(clip)) {
        PlayTune(source, clip, volume, loop);
        return;
    }
    StopTune(source);
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk) return;
    const int channel = ClaimVoice(source);
    if (channel < 0) return;
    // Once set, the mark stays, even if the clip is later played without looping.
    DecodedClip(clip).loop = DecodedClip(clip).loop || loop;
    // Naming this clip as the next one keeps its entry alive when a source restarts its own loop;
    // otherwise `chunk` could be freed just before it plays.
    ReleaseLoop(channel, &clip);
    Mix_Volume(channel, MixVolume(volume));
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    if (paused) Mix_Pause(channel);
}

void MixerAudio::StartArrived() {
    if (arriving.empty()) return;
    std::vector<Waiting> come;
    // Arrived requests are copied out before any is played, because Play can edit `arriving`
    // itself.
    std::erase_if(arriving, [this, &come](const Waiting& w) {
        if (OnTheWay(*w.clip)) return false;
        come.push_back(w);
        return true;
    });
    for (const Waiting& w : come) Play(w.source, w.sourceName, *w.clip, w.volume, w.pitch, w.loop);
}

bool MixerAudio::OnTheWay(const eng::AudioClip& clip) const { return arrivals && !arrivals->Arrived(clip.file); }

void MixerAudio::Stop(std::uint64_t source) {
    // Only voice requests are withdrawn; one-shots of the source still waiting for the device are
    // kept.
    std::erase_if(waiting, [source](const Waiting& w) { return w.voice && w.source == source; });
    std::erase_if(arriving, [source](const Waiting& w) { return w.source == source; });
    StopTune(source);
    auto it = voices.find(source);
    if (it == voices.end()) return;
    if (open) ReleaseLoop(it->second, nullptr);
    voices.erase(it);
}

// A loop held whole (fever's, a few seconds: 1.4 MB as the mixer holds it) is let go once nothing
// plays it, and decoded again if it comes back.
void MixerAudio::ReleaseLoop(int channel, const eng::AudioClip* next) {
    // Must be read before the halt, after which the channel no longer counts as playing. An idle
    // channel gives null, which no clip owns, so nothing is released.
    const Mix_Chunk* was = Mix_Playing(channel) ? Mix_GetChunk(channel) : nullptr;
    Mix_HaltChannel(channel);
    auto owner = std::find_if(clips.begin(), clips.end(), [was](const auto& c) { return c.second.Owns(was); });
    if (owner == clips.end() || !owner->second.loop || owner->first == next) return;
    // Another source's voice or a one-shot may be using the same clip, at any pitch.
    for (int other = 0; other < CHANNELS; ++other) {
        if (Mix_Playing(other) && owner->second.Owns(Mix_GetChunk(other))) return;
    }
    clips.erase(owner);
}

void MixerAudio::SetVolume(std::uint64_t source, float volume) {
    // Requests still queued take the new volume too, so they start at the right level.
    for (std::vector<Waiting>* list : {&waiting, &arriving}) {
        for (Waiting& w : *list) {
            if (w.voice && w.source == source) w.volume = volume;
        }
    }
    if (auto it = voices.find(source); open && it != voices.end()) Mix_Volume(it->second, MixVolume(volume));
    if (tune && tune->source == source) Mix_VolumeMusic(MixVolume(volume));
}

void MixerAudio::SetPaused(bool pause) {
    if (pause == paused) return;
    // Kept even without a device, so that sounds replayed by a later Open start paused.
    paused = pause;
    if (!open) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

int MixerAudio::PlayingChannels() const { return open ? Mix_Playing(-1) : 0; }

// `tune` outlives music that has run to its end, so the mixer is asked as well.
std::uint64_t MixerAudio::StreamingSource() const { return tune && Mix_PlayingMusic() ? tune->source : 0; }

bool MixerAudio::Streams(const eng::AudioClip& clip) {
    std::string ext = clip.file.extension().string();
    // "Theme.OGG" counts as Ogg too. The unsigned char is needed because tolower is undefined for
    // negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".ogg";
}

// Pitch is left out: the game plays its music as written, and a stream cannot be resampled ahead.
void MixerAudio::PlayTune(std::uint64_t source, const eng::AudioClip& clip, float volume, bool loop) {
    if (!open) return;
    if (auto it = voices.find(source); it != voices.end()) {
        ReleaseLoop(it->second, nullptr);
        voices.erase(it);
    }
    const auto unplayable = [this, &clip] {
        if (!unplayableTunes.insert(clip.file).second) return;
        eng::Log::Error("music '" + clip.path + "' (" + clip.file.string() + ") cannot be played: " + Mix_GetError());
    };
    MusicPtr music(Mix_LoadMUS(clip.file.string().c_str()));
    if (!music) {
        // Only this source's own tune is stopped; another source's music plays on when the new
        // file cannot be loaded.
        StopTune(source);  // the source's tune before gives way to this one, heard or not
        unplayable();
        return;
    }
    // The exchange comes last, so the one-time flag is used up only by a real clash.
    if (tune && tune->source != source && Mix_PlayingMusic() && !std::exchange(reportedTwoTunes, true)) {
        eng::Log::Error("two sources stream music at once; the later one, '" + clip.path + "', plays");
    }
    Mix_HaltMusic();
    tune.reset();
    Mix_VolumeMusic(MixVolume(volume));  // before it starts, so it never starts at the last tune's level
    if (Mix_PlayMusic(music.get(), loop ? -1 : 0) != 0) {
        unplayable();
        return;
    }
    if (paused) Mix_PauseMusic();
    // Ownership is taken only after a successful start; on failure `music` frees the tune on
    // return and `tune` stays empty.
    tune = Tune{source, std::move(music)};
}

void MixerAudio::StopTune(std::uint64_t source) {
    if (!tune || tune->source != source) return;
    Mix_HaltMusic();
    tune.reset();
}

// The channel may belong to a sound that has already ended; -1 means the source holds none.
int MixerAudio::VoiceChannelOf(std::uint64_t source) const {
    auto it = voices.find(source);
    return it == voices.end() ? -1 : it->second;
}

}  // namespace sdl
