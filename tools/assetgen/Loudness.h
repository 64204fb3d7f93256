#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

// How loud a mono sound is, in dB relative to full scale (a full-scale square wave is 0 dBFS).
// The generator levels every clip with it and the tests check the written files with it, so the
// two can never disagree about what "-18 dBFS" means.
class Loudness {
public:
    // A clip is judged by its active part: silence before a hit and the dying tail of a bell
    // would otherwise make a short, punchy sound read quieter than it sounds.
    static constexpr double WINDOW_SECONDS = 0.01;
    static constexpr double GATE_DB = 30;  // windows this far under the loudest one do not count

    static double Db(double linear) { return 20 * std::log10(std::max(linear, 1e-9)); }
    static double Linear(double db) { return std::pow(10.0, db / 20); }

    template <class T>
    static double Peak(std::span<const T> samples) {
        double peak = 0;
        for (T s : samples) {
            peak = std::max(peak, std::abs(double(s)));
        }
        return peak;
    }

    template <class T>
    static double Rms(std::span<const T> samples) {
        double sum = 0;
        for (T s : samples) {
            sum += double(s) * double(s);
        }
        return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
    }

    // RMS over the windows within GATE_DB of the loudest window.
    template <class T>
    static double ActiveRms(std::span<const T> samples, int rate) {
        const std::size_t window = std::max<std::size_t>(1, std::size_t(WINDOW_SECONDS * rate));
        double loudest = 0;
        ForEachWindow(samples, window, [&](double power) { loudest = std::max(loudest, power); });
        const double gate = loudest * Linear(-GATE_DB) * Linear(-GATE_DB);  // powers, so squared
        double sum = 0;
        std::size_t counted = 0;
        ForEachWindow(samples, window, [&](double power) {
            if (power >= gate && power > 0) {
                sum += power;
                ++counted;
            }
        });
        return counted == 0 ? 0 : std::sqrt(sum / double(counted));
    }

private:
    template <class T, class Visit>
    static void ForEachWindow(std::span<const T> samples, std::size_t window, Visit visit) {
        for (std::size_t at = 0; at < samples.size(); at += window) {
            const std::size_t n = std::min(window, samples.size() - at);
            const double rms = Rms(samples.subspan(at, n));
            visit(rms * rms);
        }
    }
};
