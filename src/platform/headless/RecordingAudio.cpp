/*
 * Keeps two records: a list of plays that grows with each one-shot or Play, and one volume per
 * source id, which Play and SetVolume update and VolumeOf reads back.
 */
#include "platform/headless/RecordingAudio.h"

#include "engine/Resources.h"

namespace headless {

// The source id is dropped, so a one-shot's volume never shows in VolumeOf.
void RecordingAudio::PlayOneShot(std::uint64_t, const std::string& sourceName, const eng::AudioClip& clip, float volume,
                                 float pitch, int voices) {
    plays.push_back({clip.path, sourceName, volume, pitch, true, false, voices});
}

void RecordingAudio::Play(std::uint64_t source, const std::string& sourceName, const eng::AudioClip& clip, float volume,
                          float pitch, bool loop) {
    plays.push_back({clip.path, sourceName, volume, pitch, false, loop});
    SetVolume(source, volume);
}

// Leaves both records alone, so a stopped source still reports its last volume.
void RecordingAudio::Stop(std::uint64_t) {}

void RecordingAudio::SetVolume(std::uint64_t source, float volume) {
    for (Voice& v : voices) {
        if (v.source == source) {
            v.volume = volume;
            return;
        }
    }
    voices.push_back({source, volume});
}

float RecordingAudio::VolumeOf(std::uint64_t source) const {
    for (const Voice& v : voices) {
        if (v.source == source) return v.volume;
    }
    return -1;
}

}  // namespace headless
