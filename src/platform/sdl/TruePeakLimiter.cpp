#include "platform/sdl/TruePeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sdl {

namespace {

constexpr double RELEASE_SECONDS = 0.08;
constexpr long RING = 256;  // frames kept: more than the look-ahead and the interpolation need

long Slot(long frame) { return ((frame % RING) + RING) % RING; }

}  // namespace

TruePeakLimiter::TruePeakLimiter(int rate, double ceilingDb)
    : ceiling(std::pow(10.0, ceilingDb / 20)),
      release(1 - std::exp(-1.0 / (RELEASE_SECONDS * rate))),
      kernel(std::size_t(OVERSAMPLE * 2 * TAPS)),
      input(std::size_t(RING * 2), 0.0f),
      required(std::size_t(RING), 1.0),
      envelope(std::size_t(RING), 1.0) {
    // Windowed sinc (Blackman) at each fraction between two samples.
    for (int phase = 0; phase < OVERSAMPLE; ++phase) {
        for (int k = 0; k < 2 * TAPS; ++k) {
            const double t = double(phase) / OVERSAMPLE - double(k - TAPS + 1);
            const double x = std::numbers::pi * t;
            const double sinc = t == 0 ? 1 : std::sin(x) / x;
            const double w = 0.42 + 0.5 * std::cos(x / TAPS) + 0.08 * std::cos(2 * x / TAPS);
            kernel[std::size_t(phase * 2 * TAPS + k)] = sinc * w;
        }
    }
}

double TruePeakLimiter::PeakAfter(long at) const {
    double peak = 0;
    for (int ch = 0; ch < 2; ++ch) {
        peak = std::max(peak, double(std::abs(input[std::size_t(Slot(at) * 2 + ch)])));
        for (int phase = 1; phase < OVERSAMPLE; ++phase) {
            double y = 0;
            for (int k = 0; k < 2 * TAPS; ++k) {
                y += kernel[std::size_t(phase * 2 * TAPS + k)] * input[std::size_t(Slot(at - TAPS + 1 + k) * 2 + ch)];
            }
            peak = std::max(peak, std::abs(y));
        }
    }
    return peak;
}

void TruePeakLimiter::Process(std::span<float> stereo) {
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        const long n = frame++;
        input[std::size_t(Slot(n) * 2)] = stereo[i];
        input[std::size_t(Slot(n) * 2 + 1)] = stereo[i + 1];
        // The stretch after frame m is known once its last tap has arrived.
        const long m = n - TAPS;
        const double peak = PeakAfter(m);
        // Frame m sits between the stretch before it and the one after.
        const double around = std::max(peak, lastPeak);
        lastPeak = peak;
        required[std::size_t(Slot(m))] = around > ceiling ? ceiling / around : 1.0;
        // The least gain any frame in the look-ahead needs, held and released...
        double least = 1;
        for (long k = m - LOOKAHEAD + 1; k <= m; ++k) least = std::min(least, required[std::size_t(Slot(k))]);
        released = std::min(least, released + (1 - released) * release);
        // ...and averaged over the look-ahead: a smooth fall that has reached, by the time a peak
        // leaves, at most the gain that peak needs.
        const long e = m - LOOKAHEAD + 1;
        sum += released - envelope[std::size_t(Slot(e - LOOKAHEAD))];
        envelope[std::size_t(Slot(e))] = released;
        gain = std::min(1.0, sum / LOOKAHEAD);
        stereo[i] = float(input[std::size_t(Slot(e) * 2)] * gain);
        stereo[i + 1] = float(input[std::size_t(Slot(e) * 2 + 1)] * gain);
    }
}

}  // namespace sdl
