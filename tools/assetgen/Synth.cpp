#include "Synth.h"

#include <algorithm>
#include <cmath>

#include "Rng.h"

Synth::Synth(double seconds, bool loop) : samples(static_cast<std::size_t>(std::lround(seconds * RATE)), 0.0), loop(loop) {}

double Synth::Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

void Synth::Add(long index, double value)
{
    const long n = static_cast<long>(samples.size());
    if (loop) {
        samples[static_cast<std::size_t>(((index % n) + n) % n)] += value;
    } else if (index >= 0 && index < n) {
        samples[static_cast<std::size_t>(index)] += value;
    }
}

double Synth::Envelope(double t, double duration, Shape shape) const
{
    double e = shape.attack > 0 ? std::min(1.0, t / shape.attack) : 1.0;
    if (shape.decay > 0) {
        e *= std::exp(-t / shape.decay);
    }
    if (shape.release > 0) {
        e *= std::clamp((duration - t) / shape.release, 0.0, 1.0);
    }
    return e;
}

void Synth::Tone(double start, double duration, double freq, double freqEnd, double gain, Shape shape, Wave wave,
                 double vibratoHz, double vibratoDepth)
{
    const long first = std::lround(start * RATE);
    const long count = std::lround(duration * RATE);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const double t = double(i) / RATE;
        // Exponential glide: equal musical steps per unit time.
        double f = freq * std::pow(freqEnd / freq, t / duration);
        if (vibratoHz > 0) {
            f *= 1.0 + vibratoDepth * std::sin(2 * M_PI * vibratoHz * t);
        }
        phase += f / RATE;
        const double x = 2 * M_PI * phase;
        double v = 0;
        switch (wave) {
        case Wave::Sine:
            v = std::sin(x);
            break;
        case Wave::Triangle:
            v = 2.0 / M_PI * std::asin(std::sin(x));
            break;
        case Wave::Soft:
            v = std::sin(x) + std::sin(3 * x) / 6 + std::sin(5 * x) / 20;
            break;
        }
        Add(first + i, v * gain * Envelope(t, duration, shape));
    }
}

void Synth::Bell(double start, double duration, double freq, double gain)
{
    struct Partial {
        double ratio, level, decay;
    };
    static constexpr Partial PARTIALS[] = {{1.0, 1.0, 0.45}, {2.0, 0.35, 0.25}, {2.76, 0.18, 0.12}, {5.4, 0.08, 0.06}};
    for (const Partial& p : PARTIALS) {
        Tone(start, duration, freq * p.ratio, freq * p.ratio, gain * p.level, {0.003, duration * p.decay, 0.03});
    }
}

void Synth::Noise(double start, double duration, double gain, Shape shape, double centre, double centreEnd, double q,
                  std::uint64_t seed)
{
    Rng rng(seed);
    const long first = std::lround(start * RATE);
    const long count = std::lround(duration * RATE);
    double low = 0;
    double band = 0;
    const double damping = 1.0 / q;
    for (long i = 0; i < count; ++i) {
        const double t = double(i) / RATE;
        const double fc = centre * std::pow(centreEnd / centre, t / duration);
        const double f = 2 * std::sin(M_PI * std::min(fc, RATE / 6.0) / RATE);
        const double x = rng.Range(-1.0, 1.0);
        // Chamberlin state-variable filter, band-pass output.
        low += f * band;
        const double high = x - low - damping * band;
        band += f * high;
        Add(first + i, band * gain * Envelope(t, duration, shape));
    }
}

void Synth::Echo(double delay, double feedback, int repeats)
{
    const std::vector<double> dry = samples;
    double level = feedback;
    for (int r = 1; r <= repeats; ++r, level *= feedback) {
        const long offset = std::lround(delay * r * RATE);
        for (std::size_t i = 0; i < dry.size(); ++i) {
            Add(static_cast<long>(i) + offset, dry[i] * level);
        }
    }
}

void Synth::Normalize(double peak)
{
    double most = 0;
    for (double s : samples) {
        most = std::max(most, std::abs(s));
    }
    if (most > 0) {
        for (double& s : samples) {
            s *= peak / most;
        }
    }
}

std::vector<float> Synth::Take()
{
    if (!loop) {
        const std::size_t fade = std::min<std::size_t>(samples.size() / 2, RATE * 4 / 1000);
        for (std::size_t i = 0; i < fade; ++i) {
            const double k = double(i) / fade;
            samples[i] *= k;
            samples[samples.size() - 1 - i] *= k;
        }
    }
    return {samples.begin(), samples.end()};
}
