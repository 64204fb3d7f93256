#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "Loudness.h"
#include "Rng.h"

namespace {

// The limiter's gain falls over 2 ms ahead of a peak and recovers over 40 ms after it: quick enough
// to catch a hit, slow enough not to buzz.
constexpr double LIMIT_ATTACK = 0.002;
constexpr double LIMIT_RELEASE = 0.04;
// Limiting lowers the loudness a little, so levelling repeats until it is this close.
constexpr double LEVEL_TOLERANCE_DB = 0.05;
constexpr int LEVEL_ROUNDS = 10;
// Partials this close to half the sample rate would fold back as harsh, unrelated tones.
constexpr double HIGHEST_PARTIAL = 0.45;

// A minute of music is millions of oscillator samples: a table read is several times cheaper than
// std::sin, and with linear steps between 4096 entries its error stays under -120 dB.
constexpr std::size_t SINE_STEPS = 4096;

// sin(2 pi cycles)
double Sine(double cycles) {
    static const std::vector<double> table = [] {
        std::vector<double> t(SINE_STEPS + 1);
        for (std::size_t i = 0; i <= SINE_STEPS; ++i) {
            t[i] = std::sin(2 * M_PI * double(i) / SINE_STEPS);
        }
        return t;
    }();
    const double x = (cycles - std::floor(cycles)) * SINE_STEPS;
    const auto i = std::min(static_cast<std::size_t>(x), SINE_STEPS - 1);
    return table[i] + (table[i + 1] - table[i]) * (x - double(i));
}

// The exponential decay of a voice, one multiplication per sample.
double DecayStep(const Synth::Shape& shape) {
    return shape.decay > 0 ? std::exp(-1.0 / (shape.decay * Synth::RATE)) : 1.0;
}

}  // namespace

Synth::Synth(double seconds, bool loop)
    : samples(static_cast<std::size_t>(std::lround(seconds * RATE)), 0.0), loop(loop) {}

double Synth::Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

void Synth::Add(long index, double value) {
    const long n = static_cast<long>(samples.size());
    if (loop) {
        samples[static_cast<std::size_t>(((index % n) + n) % n)] += value;
    } else if (index >= 0 && index < n) {
        samples[static_cast<std::size_t>(index)] += value;
    }
}

double Synth::Envelope(double t, double duration, Shape shape, double decayed) const {
    double e = decayed * (shape.attack > 0 ? std::min(1.0, t / shape.attack) : 1.0);
    if (shape.release > 0) {
        e *= std::clamp((duration - t) / shape.release, 0.0, 1.0);
    }
    return e;
}

void Synth::Tone(double start, double duration, double freq, double freqEnd, double gain, Shape shape, Wave wave,
                 double vibratoHz, double vibratoDepth) {
    const long first = std::lround(start * RATE);
    const long count = std::lround(duration * RATE);
    // Exponential glide, equal musical steps per unit time, as one multiplication per sample.
    const double glide = count > 0 ? std::pow(freqEnd / freq, 1.0 / double(count)) : 1.0;
    const double decayStep = DecayStep(shape);
    double base = freq;
    double decayed = 1;
    double phase = 0;
    for (long i = 0; i < count; ++i, base *= glide, decayed *= decayStep) {
        const double t = double(i) / RATE;
        double f = base;
        if (vibratoHz > 0) {
            f *= 1.0 + vibratoDepth * Sine(vibratoHz * t);
        }
        phase += f / RATE;
        phase -= std::floor(phase);
        double v = 0;
        switch (wave) {
            case Wave::Sine: v = Sine(phase); break;
            case Wave::Triangle:
                v = 1 - 4 * std::abs(phase - 0.5);  // -1 at the phase's start, +1 half way
                break;
            case Wave::Soft: v = Sine(phase) + Sine(3 * phase) / 6 + Sine(5 * phase) / 20; break;
        }
        Add(first + i, v * gain * Envelope(t, duration, shape, decayed));
    }
}

void Synth::Bell(double start, double duration, double freq, double gain) {
    struct Partial {
        double ratio, level, decay;
    };
    static constexpr Partial PARTIALS[] = {{1.0, 1.0, 0.45}, {2.0, 0.35, 0.25}, {2.76, 0.18, 0.12}, {5.4, 0.08, 0.06}};
    for (const Partial& p : PARTIALS) {
        if (freq * p.ratio < HIGHEST_PARTIAL * RATE) {
            Tone(start, duration, freq * p.ratio, freq * p.ratio, gain * p.level, {0.003, duration * p.decay, 0.03});
        }
    }
}

void Synth::Noise(double start, double duration, double gain, Shape shape, double centre, double centreEnd, double q,
                  std::uint64_t seed) {
    Rng rng(seed);
    const long first = std::lround(start * RATE);
    const long count = std::lround(duration * RATE);
    const double glide = count > 0 ? std::pow(centreEnd / centre, 1.0 / double(count)) : 1.0;
    const double decayStep = DecayStep(shape);
    double decayed = 1;
    double fc = centre;
    double low = 0;
    double band = 0;
    const double damping = 1.0 / q;
    for (long i = 0; i < count; ++i, fc *= glide, decayed *= decayStep) {
        const double t = double(i) / RATE;
        const double f = 2 * Sine(std::min(fc, RATE / 6.0) / (2.0 * RATE));
        const double x = rng.Range(-1.0, 1.0);
        // Chamberlin state-variable filter, band-pass output.
        low += f * band;
        const double high = x - low - damping * band;
        band += f * high;
        Add(first + i, band * gain * Envelope(t, duration, shape, decayed));
    }
}

void Synth::Echo(double delay, double feedback, int repeats) {
    const std::vector<double> dry = samples;
    double level = feedback;
    for (int r = 1; r <= repeats; ++r, level *= feedback) {
        const long offset = std::lround(delay * r * RATE);
        for (std::size_t i = 0; i < dry.size(); ++i) {
            Add(static_cast<long>(i) + offset, dry[i] * level);
        }
    }
}

void Synth::Mix(const Synth& part, double start, double gain) {
    const long first = std::lround(start * RATE);
    for (std::size_t i = 0; i < part.samples.size(); ++i) {
        Add(first + static_cast<long>(i), part.samples[i] * gain);
    }
}

void Synth::Scale(double gain) {
    for (double& s : samples) {
        s *= gain;
    }
}

void Synth::Limit(double peak) {
    const std::size_t n = samples.size();
    std::vector<double> gain(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double a = std::abs(samples[i]);
        gain[i] = a > peak ? peak / a : 1.0;
    }
    const double fall = 1.0 / (LIMIT_ATTACK * RATE);
    const double rise = 1.0 / (LIMIT_RELEASE * RATE);
    // A loop's gain has to join across its seam as well: two laps carry it round.
    const int laps = loop ? 2 : 1;
    for (int lap = 0; lap < laps; ++lap) {
        for (std::size_t i = n; i-- > 0;) {
            const double next = i + 1 < n ? gain[i + 1] : (loop ? gain[0] : 1.0);
            gain[i] = std::min(gain[i], next + fall);
        }
    }
    for (int lap = 0; lap < laps; ++lap) {
        for (std::size_t i = 0; i < n; ++i) {
            const double previous = i > 0 ? gain[i - 1] : (loop ? gain[n - 1] : 1.0);
            gain[i] = std::min(gain[i], previous + rise);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        samples[i] *= gain[i];
    }
}

void Synth::Level(double targetDb, double peakDb) {
    FadeEdges();  // a short, punchy clip loses part of its loudness there: measure what is played
    const double limit = Loudness::Linear(peakDb);
    for (int round = 0; round < LEVEL_ROUNDS; ++round) {
        const double active = Loudness::ActiveRms(std::span<const double>(samples), RATE);
        if (active <= 0 || std::abs(Loudness::Db(active) - targetDb) < LEVEL_TOLERANCE_DB) {
            return;
        }
        Scale(Loudness::Linear(targetDb) / active);
        if (Loudness::Peak(std::span<const double>(samples)) > limit) {
            Limit(limit);
        }
    }
}

void Synth::FadeEdges() {
    if (!loop && !faded) {
        faded = true;
        const std::size_t fade = std::min<std::size_t>(samples.size() / 2, std::size_t(RATE) * 4 / 1000);
        for (std::size_t i = 0; i < fade; ++i) {
            const double k = double(i) / fade;
            samples[i] *= k;
            samples[samples.size() - 1 - i] *= k;
        }
    }
}

std::vector<float> Synth::Take() {
    FadeEdges();
    return {samples.begin(), samples.end()};
}
