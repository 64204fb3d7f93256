/*
 * Builds looping music by drawing chords, bass and percussion, an optional arpeggio and a melody
 * into one buffer per section, then adding echoes. The sections are mixed into a wrapping buffer
 * at running bar offsets. Musical positions are in beats and become seconds through the beat
 * length; voice envelopes are in seconds and do not follow the tempo.
 */
#include "Tune.h"

#include <algorithm>
#include <cstdint>

namespace {

using W = Synth::Wave;

// Room after a section's last bar for its releases and echoes to die away over the next one.
constexpr double TAIL_SECONDS = 3.0;
// At 120 bpm a beat is 0.5 s, so the echoes fall 0.375 s and 0.75 s after the sound.
constexpr double ECHO_BEATS = 0.75;

}  // namespace

Tune::Tune(double bpm, double echo) : beat(60.0 / bpm), echo(echo) {}

void Tune::AddChords(Synth& s, const Section& section) const {
    for (std::size_t b = 0; b < section.chords.size(); ++b) {
        for (int n : section.chords[b]) {
            // The 0.6 s release starts exactly at the next bar line, so a chord fades out while
            // the next one fades in.
            s.Tone(Bar() * double(b), Bar() + 0.6, Synth::Note(n), Synth::Note(n), 0.07, {0.35, 0, 0.6}, W::Triangle);
        }
    }
}

void Tune::AddGroove(Synth& s, const Section& section) const {
    struct Hit {
        double beat;
        int octave;  // of the bass note, from the chord's root
    };
    struct Style {
        std::vector<Hit> bass;
        double bassBeats;
        Synth::Shape bassShape;
        double brushStep;  // beats between off-beat brushes, 0 for none
        double brushGain;
        std::vector<double> kicks;  // beats
    };
    // Indexed by Groove.
    static const Style STYLES[] = {
        {{{0, -1}}, 4, {0.08, 0, 0.6}, 0, 0, {}},
        {{{0, -1}, {2, -1}}, 1.8, {0.01, 0.45, 0.2}, 1, 0.03, {}},
        {{{0, -1}, {1.5, -1}, {2, -1}, {3, 0}}, 0.9, {0.01, 0.45, 0.2}, 0.5, 0.025, {0, 2}},
    };
    const Style& style = STYLES[static_cast<int>(section.groove)];
    for (std::size_t b = 0; b < section.chords.size(); ++b) {
        const double bar = Bar() * double(b);
        for (const Hit& hit : style.bass) {
            // A chord must hold at least its root. Octave -1 turns root 48 into 36.
            const double f = Synth::Note(section.chords[b][0] + 12 * hit.octave);
            s.Tone(bar + beat * hit.beat, beat * style.bassBeats, f, f, 0.22, style.bassShape);
        }
        // Sixteen seeds are set aside per bar; the styles use at most seven, so brushes in
        // different bars do not share one.
        std::uint64_t seed = b * 16;
        // The test on brushStep also prevents an endless loop when the step is 0.
        for (double t = 0.5; style.brushStep > 0 && t < 4; t += style.brushStep) {
            s.Noise(bar + beat * t, 0.05, style.brushGain, {0.005, 0.02, 0.02}, 7000, 7000, 2, seed++);
        }
        for (double t : style.kicks) {
            s.Tone(bar + beat * t, 0.16, 110, 45, 0.35, {0.002, 0.05, 0.04});
        }
    }
}

void Tune::AddArpeggio(Synth& s, const Section& section) const {
    for (std::size_t b = 0; b < section.chords.size(); ++b) {
        const std::vector<int>& chord = section.chords[b];
        for (int step = 0; step < 8; ++step) {
            // Up the chord and over the octave and back: 1 3 5 8 5 3 1 3
            static constexpr int WALK[8] = {0, 1, 2, 3, 2, 1, 0, 1};
            const int i = WALK[step];
            // A triad has no fourth note, so index 3 takes the root an octave up: 60 64 67 is
            // played as 72 76 79 84 79 76 72 76.
            const int n = 12 + (i < int(chord.size()) ? chord[std::size_t(i)] : chord[0] + 12);
            const double f = Synth::Note(n);
            s.Tone(Bar() * b + beat * 0.5 * step, beat * 0.9, f, f, 0.06, {0.004, 0.12, 0.05}, W::Triangle);
        }
    }
}

void Tune::AddMelody(Synth& s, const Section& section) const {
    for (const Note& m : section.melody) {
        const double start = m.beat * beat;
        const double f = Synth::Note(m.note);
        switch (section.lead) {
            case Lead::MusicBox: s.Bell(start, std::max(0.5, m.length * beat + 0.4), f, 0.32); break;
            case Lead::Flute:
                // The 5 Hz vibrato bends the pitch by 0.6 percent, about a tenth of a semitone.
                s.Tone(start, m.length * beat + 0.1, f, f, 0.16, {0.06, 0, 0.12}, W::Soft, 5, 0.006);
                break;
            case Lead::Pluck:
                s.Tone(start, std::max(0.4, m.length * beat), f, f, 0.26, {0.003, 0.22, 0.08}, W::Triangle);
                break;
        }
    }
}

Synth Tune::RenderSection(const Section& section) const {
    Synth s(Bar() * double(section.chords.size()) + TAIL_SECONDS);
    AddChords(s, section);
    AddGroove(s, section);
    if (section.arpeggio) {
        AddArpeggio(s, section);
    }
    AddMelody(s, section);
    // Comes last because it repeats what is already in the buffer, at levels echo and echo
    // squared.
    s.Echo(beat * ECHO_BEATS, echo, 2);
    return s;
}

Synth Tune::Render(const std::vector<Section>& sections, const std::vector<int>& order) const {
    std::vector<Synth> rendered;
    rendered.reserve(sections.size());
    for (const Section& section : sections) {
        rendered.push_back(RenderSection(section));
    }
    double length = 0;
    for (int i : order) {
        length += Bar() * double(sections[std::size_t(i)].chords.size());
    }
    // The length leaves out the tails, which wrap instead. Two four-bar sections at 120 bpm make a
    // 16 s loop; the second starts at 8 s and its 3 s tail lands on the loop's start.
    Synth loop(length, true);
    double at = 0;
    for (int i : order) {
        loop.Mix(rendered[std::size_t(i)], at);
        at += Bar() * double(sections[std::size_t(i)].chords.size());
    }
    return loop;
}
