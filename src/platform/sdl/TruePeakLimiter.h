#pragma once
// Holds the mixed output under a ceiling, between samples too, so no converter ever clips it:
// a look-ahead limiter on interleaved stereo floats. The peak is found on a 4x oversampled copy;
// the gain falls smoothly over the look-ahead before a peak arrives and comes back over a release.
// The output is the input delayed by Latency() frames.
#include <span>
#include <vector>

namespace sdl {

class TruePeakLimiter {
public:
    TruePeakLimiter(int rate, double ceilingDb);

    void Process(std::span<float> stereo);  // in place
    int Latency() const { return LOOKAHEAD - 1 + TAPS; }
    float Gain() const { return float(gain); }  // the last gain applied, 1 when nothing is held down

private:
    static constexpr int OVERSAMPLE = 4;
    static constexpr int TAPS = 8;        // each side of an interpolated point
    static constexpr int LOOKAHEAD = 64;  // frames, about 1.5 ms at 44.1 kHz

    float Step(int channel, float in);
    double PeakAfter(long at) const;  // the loudest point in (at, at + 1), either channel

    double ceiling;
    double release;              // share of the way back to 1 each frame
    std::vector<double> kernel;  // [phase][tap]
    // Rings indexed by frame number.
    std::vector<float> input;      // 2 * RING, interleaved
    std::vector<double> required;  // gain each frame needs, RING
    std::vector<double> envelope;  // after the look-ahead minimum and the release, RING
    long frame = 0;
    double lastPeak = 0;
    double released = 1;
    double sum = LOOKAHEAD;  // of the last LOOKAHEAD envelope values
    double gain = 1;
};

}  // namespace sdl
