#pragma once
// A sound emitter: one-shots overlap at the source's volume and pitch; Play loops the clip as music.
#include <cstdint>

#include "engine/Component.h"

namespace eng {

struct AudioClip;

class AudioSource : public Component {
public:
    const AudioClip* clip = nullptr;
    bool loop = false;
    bool playOnAwake = false;

    float Volume() const { return volume; }
    void SetVolume(float v);  // 0..1; reaches a playing loop at once
    float pitch = 1.0f;
    // How many of its one-shots sound at once (0: any number): a rapid source then grows denser
    // rather than louder.
    int oneShotVoices = 0;

    void PlayOneShot(const AudioClip* one, float volumeScale = 1.0f);
    void Play();  // the assigned clip, looping when loop is set
    void Stop();
    bool IsPlaying() const { return playing; }

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::uint64_t SourceId() const;
    float volume = 1.0f;
    bool playing = false;
};

}  // namespace eng
