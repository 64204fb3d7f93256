#pragma once
// Loudness as broadcast meters read it (ITU-R BS.1770): K-weighted power over 400 ms blocks,
// gated integrated loudness in LUFS, the loudest block (momentary maximum) and the true peak in
// dBTP from an 8x oversampled signal. Stereo interleaved float samples, full scale 1.0.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

class LoudnessMeter {
public:
    explicit LoudnessMeter(const std::vector<float>& stereo, int rate = 44100) : rate(rate), samples(stereo) {
        const std::size_t frames = stereo.size() / 2;
        power.assign(frames, 0.0);
        for (int ch = 0; ch < 2; ++ch) {
            Biquad shelf = Shelf(rate), highPass = HighPass(rate);
            for (std::size_t i = 0; i < frames; ++i) {
                const double y = highPass.Step(shelf.Step(stereo[i * 2 + std::size_t(ch)]));
                power[i] += y * y;
            }
        }
        const std::size_t block = std::size_t(0.4 * rate), step = std::size_t(0.1 * rate);
        double sum = 0;
        for (std::size_t i = 0; i < frames; ++i) {
            sum += power[i];
            if (i >= block) sum -= power[i - block];
            if (i + 1 >= block && (i + 1 - block) % step == 0) blocks.push_back(std::max(sum, 0.0) / double(block));
        }
    }

    // Gated integrated loudness: blocks under -70 LUFS, then those 10 LU under the mean, left out.
    double Integrated() const {
        const double absolute = Power(ABSOLUTE_GATE);
        const double relative = Power(Lufs(MeanOver(absolute)) - RELATIVE_GATE_LU);
        return Lufs(MeanOver(std::max(absolute, relative)));
    }
    double MomentaryMax() const {
        double most = 0;
        for (double b : blocks) most = std::max(most, b);
        return Lufs(most);
    }
    // The momentary loudness that this share of the blocks falls under: how quiet it gets.
    double MomentaryQuantile(double share) const {
        if (blocks.empty()) return Lufs(0);
        std::vector<double> sorted = blocks;
        std::sort(sorted.begin(), sorted.end());
        return Lufs(sorted[std::size_t(share * double(sorted.size() - 1))]);
    }
    // The highest peak between samples too, as a converter would draw it.
    double TruePeakDb() const {
        const std::vector<float>& s = samples;
        double samplePeak = 0;
        for (float v : s) samplePeak = std::max(samplePeak, double(std::abs(v)));
        double peak = samplePeak;
        // Peaks between samples rise far less than 6 dB over their neighbours in real sound.
        const double worthLooking = samplePeak / 2;
        const long frames = long(s.size() / 2);
        for (long i = 0; i + 1 < frames; ++i) {
            for (int ch = 0; ch < 2; ++ch) {
                if (std::abs(s[std::size_t(i * 2 + ch)]) < worthLooking &&
                    std::abs(s[std::size_t((i + 1) * 2 + ch)]) < worthLooking)
                    continue;
                for (int phase = 1; phase < OVERSAMPLE; ++phase) {
                    const double t = double(phase) / OVERSAMPLE;
                    double y = 0;
                    for (long k = i - TAPS + 1; k <= i + TAPS; ++k) {
                        if (k < 0 || k >= frames) continue;
                        y += s[std::size_t(k * 2 + ch)] * Kernel(t - double(k - i));
                    }
                    peak = std::max(peak, std::abs(y));
                }
            }
        }
        return 20 * std::log10(std::max(peak, 1e-9));
    }
    // Samples a 16-bit converter would have to clamp.
    int Clipped() const {
        int n = 0;
        for (float v : samples) n += std::abs(v) >= 1.0f;
        return n;
    }

private:
    static constexpr double ABSOLUTE_GATE = -70;
    static constexpr double RELATIVE_GATE_LU = 10;
    static constexpr int OVERSAMPLE = 8;
    static constexpr int TAPS = 16;  // each side of the interpolated point

    struct Biquad {
        double b0, b1, b2, a1, a2;
        double z1 = 0, z2 = 0;
        double Step(double x) {
            const double y = b0 * x + z1;
            z1 = b1 * x - a1 * y + z2;
            z2 = b2 * x - a2 * y;
            return y;
        }
    };
    // The two K-weighting stages from their analogue prototypes, so any rate gets its own
    // coefficients (at 48 kHz they are the published ones).
    static Biquad Shelf(int rate) {
        const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
        const double k = std::tan(std::numbers::pi * f0 / rate);
        const double vh = std::pow(10.0, gainDb / 20), vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1 + k / q + k * k;
        return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    }
    static Biquad HighPass(int rate) {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(std::numbers::pi * f0 / rate);
        const double a0 = 1 + k / q + k * k;
        return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    }
    // Windowed sinc (Blackman) for the oversampled peak.
    static double Kernel(double t) {
        if (std::abs(t) >= TAPS) return 0;
        const double sinc = t == 0 ? 1 : std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
        const double w =
            0.42 + 0.5 * std::cos(std::numbers::pi * t / TAPS) + 0.08 * std::cos(2 * std::numbers::pi * t / TAPS);
        return sinc * w;
    }

    static double Lufs(double meanPower) { return -0.691 + 10 * std::log10(std::max(meanPower, 1e-20)); }
    static double Power(double lufs) { return std::pow(10.0, (lufs + 0.691) / 10); }
    double MeanOver(double gate) const {
        double sum = 0;
        int n = 0;
        for (double b : blocks) {
            if (b > gate) {
                sum += b;
                ++n;
            }
        }
        return n == 0 ? 0 : sum / n;
    }

    int rate;
    std::vector<float> samples;
    std::vector<double> power;
    std::vector<double> blocks;  // mean K-weighted power of each 400 ms block, 100 ms apart
};
