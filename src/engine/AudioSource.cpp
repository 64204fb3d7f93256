/*
 * Forwards a component's sound requests to the world's audio backend, keyed by the owning object's
 * id; `playing` lets Stop reach the backend only after a Play.
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace eng {

std::uint64_t AudioSource::SourceId() const {
    const ObjectId id = GetObject().Id();
    // Index 2, generation 3 gives 0x200000003; two sources on one object share the id, hence one
    // music voice.
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

void AudioSource::SetVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    GetWorld().Audio().SetVolume(SourceId(), volume);
}

void AudioSource::PlayOneShot(const AudioClip* one, float volumeScale) {
    if (!one || !IsActiveAndEnabled()) return;
    GetWorld().Audio().PlayOneShot(SourceId(), GetObject().Name(), *one, volume * volumeScale, pitch, oneShotVoices);
}

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    playing = true;
    GetWorld().Audio().Play(SourceId(), GetObject().Name(), *clip, volume, pitch, loop);
}

void AudioSource::Stop() {
    // Disabling and then destroying the source thus sends one stop.
    if (!playing) return;
    playing = false;
    GetWorld().Audio().Stop(SourceId());
}

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace eng
