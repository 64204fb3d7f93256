#pragma once
// An audio backend that plays nothing and remembers every play, so tests can read what the game
// would have sounded.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"

namespace headless {

class RecordingAudio final : public eng::AudioBackend {
public:
    struct Played {
        std::string clip;    // resource path
        std::string source;  // name of the source's object
        float volume = 1;
        float pitch = 1;
        bool oneShot = true;
        bool loop = false;
        int voices = 0;
    };

    void PlayOneShot(std::uint64_t source, const std::string& sourceName, const eng::AudioClip& clip, float volume,
                     float pitch, int voices) override;
    void Play(std::uint64_t source, const std::string& sourceName, const eng::AudioClip& clip, float volume,
              float pitch, bool loop) override;
    void Stop(std::uint64_t source) override;
    void SetVolume(std::uint64_t source, float volume) override;

    const std::vector<Played>& Plays() const { return plays; }
    void Clear() { plays.clear(); }
    // Volume last set on a source (its voice), or -1 if never set.
    float VolumeOf(std::uint64_t source) const;

private:
    struct Voice {
        std::uint64_t source = 0;
        float volume = 1;
    };
    std::vector<Played> plays;
    std::vector<Voice> voices;
};

}  // namespace headless
