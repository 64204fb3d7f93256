#pragma once

#include <cstdint>
#include <vector>

// A mono sample buffer that sound recipes draw into: enveloped voices and filtered noise.
class Synth {
public:
    static constexpr int RATE = 44100;

    enum class Wave { Sine, Triangle, Soft };

    // Loudness over one voice: linear attack, exponential decay (0 keeps the level), linear release
    // at the voice's end, so every voice starts and stops at zero and never clicks.
    struct Shape {
        double attack = 0.005;
        double decay = 0;
        double release = 0.02;
    };

    // A looping buffer wraps voices that run past its end back to its start, so the loop is seamless.
    explicit Synth(double seconds, bool loop = false);

    static double Note(int midi);

    double Seconds() const { return double(samples.size()) / RATE; }

    void Tone(double start, double duration, double freq, double freqEnd, double gain, Shape shape,
              Wave wave = Wave::Sine, double vibratoHz = 0, double vibratoDepth = 0);
    // A struck bell or music box: a few inharmonic partials, the upper ones dying first.
    void Bell(double start, double duration, double freq, double gain);
    // Band-passed white noise whose centre glides from centre to centreEnd; q > 1 is narrower.
    void Noise(double start, double duration, double gain, Shape shape, double centre, double centreEnd, double q,
               std::uint64_t seed);
    void Echo(double delay, double feedback, int repeats);
    // Adds another buffer from `start` on: a part rendered once can sound many times.
    void Mix(const Synth& part, double start, double gain = 1);

    // Scales the sound to an active loudness (Loudness::ActiveRms) and holds every peak at or under
    // peakDb with a smooth limiter, so a loud target never turns into clipping.
    void Level(double targetDb, double peakDb);

    // The finished sound. A one-shot gets a few milliseconds of fade at both ends on top of its
    // voices' own envelopes, so the first and last samples are silent.
    std::vector<float> Take();

private:
    void Add(long index, double value);
    // `decayed` is the voice's exponential decay so far, kept by the caller's loop.
    double Envelope(double t, double duration, Shape shape, double decayed) const;
    void Scale(double gain);
    void Limit(double peak);
    void FadeEdges();

    std::vector<double> samples;
    bool loop;
    bool faded = false;
};
