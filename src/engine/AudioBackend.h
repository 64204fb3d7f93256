#pragma once
// The seam between audio sources and the platform mixer. Sources are named by a stable id.
#include <cstdint>
#include <string>

namespace eng {

struct AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // `voices`: how many of the source's one-shots may sound at once, 0 for any number; one more
    // takes the place of the oldest.
    virtual void PlayOneShot(std::uint64_t source, const std::string& sourceName, const AudioClip& clip, float volume,
                             float pitch, int voices) = 0;
    // The source's own voice (music): replaces what the source played before.
    virtual void Play(std::uint64_t source, const std::string& sourceName, const AudioClip& clip, float volume,
                      float pitch, bool loop) = 0;
    virtual void Stop(std::uint64_t source) = 0;
    virtual void SetVolume(std::uint64_t source, float volume) = 0;
};

// Plays nothing: the backend of a world that has no sound.
class SilentAudio final : public AudioBackend {
public:
    void PlayOneShot(std::uint64_t, const std::string&, const AudioClip&, float, float, int) override {}
    void Play(std::uint64_t, const std::string&, const AudioClip&, float, float, bool) override {}
    void Stop(std::uint64_t) override {}
    void SetVolume(std::uint64_t, float) override {}
};

}  // namespace eng
