#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "Catalogue.h"
#include "Rng.h"
#include "Synth.h"
#include "Tune.h"

namespace Catalogue {

namespace {

using W = Synth::Wave;
using S = Synth::Shape;

// Loudness by family (active RMS and peak, dBFS); the README's table says why each sits where it does.
struct Level {
    double activeDb;
    double peakDb;
};
constexpr Level MUSIC{-28, -6};
constexpr Level RUB{-13.2, -1};
constexpr Level FEVER{-25, -1};
constexpr Level FEVER_LOOP{-23, -3};
constexpr Level HIT{-16, -1};
constexpr Level BEAM{-25, -1};  // the sun hits several times a second while it fires
constexpr Level COIN{-24, -3};  // a reward lands as a shower of these
constexpr Level EVENT{-21, -1};
constexpr Level INTERFACE{-21, -3};

// Last step of each recipe. The level is set before Take, because Take hands over the samples that
// are returned.
std::vector<float> Finish(Synth s, Level level) {
    s.Level(level.activeDb, level.peakDb);
    return s.Take();
}

// Stick and slip: a train of short band-passed noise grains.
struct Grains {
    // Seconds, like the lengths below. Spacing must stay above zero, since AddGrains advances by
    // it; a spacing shorter than the length makes neighbouring grains overlap.
    double spacingMin, spacingMax;  // from one grain's start to the next
    double lengthMin, lengthMax;
    double centreMin, centreMax;  // Hz
    double q;
    double gain;
};

// Grains between `from` and `to` seconds, rising to full level over `rise` seconds and losing
// `fadeShare` of it towards the end.
void AddGrains(Synth& s, Rng& rng, double from, double to, const Grains& g, double rise = 0, double fadeShare = 0.6) {
    for (double t = from; t < to - g.lengthMax; t += rng.Range(g.spacingMin, g.spacingMax)) {
        const double centre = rng.Range(g.centreMin, g.centreMax);
        const double in = rise > 0 ? std::min(1.0, (t - from) / rise) : 1.0;
        const double fade = in * (1 - fadeShare * (t - from) / (to - from));
        s.Noise(t, rng.Range(g.lengthMin, g.lengthMax), g.gain * rng.Range(0.5, 1.0) * fade, {0.002, 0, 0.006}, centre,
                centre * 0.9, g.q, rng.Next());
    }
}

// Ice under a glove, five ways, so that five strokes a second never sound like one sample
// repeated: each has its own length, band, grain rhythm and tonal part. A stroke swells in and
// keeps its level to near its end: a second finger cuts every stroke at half its length, and a
// stroke loud at its start would make two fingers sound much louder than one.
constexpr double RUB_RISE = 0.06;

Synth Rub(int variant) {
    struct Stroke {
        double length;
        double bodyCentre, bodyCentreEnd, bodyQ, bodyGain;  // the glove's smooth slide
        Grains grains;
        double squeak, squeakEnd, squeakGain;  // a tonal squeal of wet ice, 0 for none
    };
    static constexpr Stroke STROKES[] = {
        // fine, bright scrape: dense high grains
        {0.20, 2400, 2000, 1.0, 0.15, {0.006, 0.011, 0.006, 0.012, 3000, 5200, 3, 0.9}, 0, 0, 0},
        // squeaky: sparse mid grains and a rising squeal
        {0.24, 900, 800, 1.2, 0.12, {0.02, 0.035, 0.01, 0.018, 1800, 2600, 2.5, 0.7}, 1150, 1450, 0.22},
        // coarse scrub: slow, low, rough stick-slip
        {0.27, 500, 420, 1.4, 0.25, {0.024, 0.032, 0.016, 0.024, 700, 1300, 1.8, 1.0}, 0, 0, 0},
        // swish: a smooth falling sweep, hardly any grain
        {0.22, 2400, 900, 1.4, 0.6, {0.04, 0.06, 0.006, 0.01, 1200, 2000, 3, 0.25}, 0, 0, 0},
        // crunch: sharp, irregular crackles over a soft body
        {0.18, 700, 600, 1.2, 0.12, {0.008, 0.03, 0.0015, 0.003, 4500, 8000, 1.2, 1.0}, 2100, 1900, 0.06},
    };
    const Stroke& k = STROKES[variant];
    Rng rng(500 + variant);
    Synth s(k.length + 0.02);
    s.Noise(0, k.length, k.bodyGain, {RUB_RISE, 0, 0.035}, k.bodyCentre, k.bodyCentreEnd, k.bodyQ, 40 + variant);
    AddGrains(s, rng, 0.005, k.length, k.grains, RUB_RISE, 0.15);
    if (k.squeakGain > 0) {
        s.Tone(k.length * 0.15, k.length * 0.65, k.squeak, k.squeakEnd, k.squeakGain, {0.02, 0, 0.05}, W::Sine, 31,
               0.015);
    }
    return s;
}

// Fever sounds, one per tap in fever: they vary in kind as well as in notes.
Synth FeverSparkle() {
    // The four fever builders use the same 0.34 s length, and their layers must end within it;
    // here the last one ends at 0.05 + 0.28 = 0.33 s.
    Synth s(0.34);
    s.Bell(0, 0.3, Synth::Note(88), 0.5);
    s.Bell(0.05, 0.28, Synth::Note(95), 0.35);
    s.Noise(0, 0.22, 0.35, {0.01, 0.08, 0.05}, 1500, 5200, 1.5, 70);
    return s;
}

Synth FeverChime() {
    Synth s(0.34);
    for (int i = 0; i < 3; ++i) {
        s.Bell(0.06 * i, 0.28 - 0.05 * i, Synth::Note(91 - 5 * i), 0.4);
    }
    s.Noise(0, 0.3, 0.3, {0.01, 0.12, 0.08}, 6000, 1200, 1.5, 71);
    return s;
}

// A rising noise sweep with crackle from AddGrains, whose 2 to 4 ms grains are far shorter than
// the 15 to 30 ms between them and so stay separate.
Synth FeverFlame() {
    Rng rng(82);
    Synth s(0.34);
    s.Noise(0, 0.32, 0.7, {0.08, 0, 0.15}, 700, 3200, 0.9, 72);
    AddGrains(s, rng, 0.04, 0.3, {0.015, 0.03, 0.002, 0.004, 2500, 5000, 2, 0.6});
    s.Bell(0.1, 0.22, Synth::Note(93), 0.25);
    return s;
}

// Six bells at random moments and pitches within one octave. The latest start, 0.18 s, plus 0.14 s
// ends at 0.32 s, inside the buffer.
Synth FeverGlitter() {
    Rng rng(83);
    Synth s(0.34);
    for (int i = 0; i < 6; ++i) {
        s.Bell(rng.Range(0.0, 0.18), 0.14, Synth::Note(rng.Range(96, 108)), 0.3);
    }
    s.Noise(0, 0.3, 0.2, {0.02, 0.1, 0.08}, 7500, 8500, 2, 73);
    return s;
}

// The second bell and a soft C major triad enter together at 0.12 s. Passing the same frequency as
// start and end keeps each triad note steady.
Synth Ads() {
    Synth s(0.7);
    s.Bell(0, 0.5, Synth::Note(84), 0.6);
    s.Bell(0.12, 0.55, Synth::Note(91), 0.6);
    for (int n : {72, 76, 79}) {
        s.Tone(0.12, 0.5, Synth::Note(n), Synth::Note(n), 0.12, {0.02, 0.25, 0.15}, W::Triangle);
    }
    return s;
}

// Two rising chirps and a falling one, ending at 0.07, 0.18 and 0.33 s; the short silences between
// them keep them distinct.
Synth Bird() {
    Synth s(0.36);
    s.Tone(0.0, 0.07, 2200, 3300, 0.5, {0.005, 0, 0.02}, W::Sine, 40, 0.02);
    s.Tone(0.1, 0.08, 2500, 3700, 0.45, {0.005, 0, 0.025}, W::Sine, 40, 0.02);
    s.Tone(0.22, 0.11, 3000, 2300, 0.35, {0.005, 0, 0.04}, W::Sine, 30, 0.02);
    return s;
}

Synth Button() {
    Synth s(0.09);
    s.Tone(0, 0.07, 880, 520, 0.7, {0.002, 0.02, 0.02});
    s.Noise(0, 0.006, 0.1, {0.001, 0, 0.003}, 4000, 4000, 2, 9);
    return s;
}

Synth Buy() {
    Synth s(0.75);
    s.Bell(0, 0.55, Synth::Note(95), 0.6);
    s.Bell(0.08, 0.6, Synth::Note(100), 0.5);
    s.Noise(0.02, 0.35, 0.15, {0.01, 0.12, 0.1}, 6000, 7000, 4, 13);
    return s;
}

// A noise burst, four bells climbing at 0.10, 0.22, 0.34 and 0.46 s, then a held triad from 0.5 s
// that ends at 1.45 s, just inside the buffer.
Synth Clear() {
    Synth s(1.5);
    s.Noise(0, 0.16, 0.6, {0.001, 0.05, 0.05}, 3200, 800, 1.2, 21);
    const int arpeggio[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        s.Bell(0.1 + 0.12 * i, 0.6, Synth::Note(arpeggio[i]), 0.55);
    }
    for (int n : {72, 76, 79}) {
        s.Tone(0.5, 0.95, Synth::Note(n), Synth::Note(n), 0.14, {0.05, 0.5, 0.3}, W::Triangle);
    }
    // Goes last, when the layers it is to repeat are all in place.
    s.Echo(0.16, 0.25, 2);
    return s;
}

// Noise and a low tone rise together, the tone by a fifth (110 to 165 Hz), and a bell at 0.7 s
// marks the end of the movement.
Synth DoorOpen() {
    Synth s(1.05);
    s.Noise(0, 0.9, 0.5, {0.3, 0, 0.5}, 300, 1800, 1.5, 31);
    s.Tone(0, 0.8, 110, 165, 0.3, {0.1, 0, 0.4}, W::Triangle);
    s.Bell(0.7, 0.32, Synth::Note(96), 0.3);
    return s;
}

// A two-octave slide leads into a chord that enters at 0.55 s, 50 ms before the slide ends, so
// there is no gap between them.
Synth FeverStart() {
    Synth s(1.15);
    s.Tone(0, 0.6, 220, 880, 0.35, {0.05, 0, 0.1}, W::Soft);
    s.Noise(0, 0.6, 0.25, {0.2, 0, 0.2}, 500, 4000, 1.2, 41);
    for (int n : {84, 88, 91}) {
        s.Bell(0.55, 0.55, Synth::Note(n), 0.4);
    }
    return s;
}

Synth Fire() {
    Rng rng(51);
    Synth s(0.85);
    s.Noise(0, 0.8, 0.7, {0.05, 0.3, 0.2}, 400, 1500, 0.8, 52);
    // Crackles of 8 ms at random times, the last over by 0.708 s while the noise bed lasts until
    // 0.8 s. Each takes its own noise seed from rng so that they differ.
    for (int i = 0; i < 14; ++i) {
        s.Noise(rng.Range(0.05, 0.7), 0.008, rng.Range(0.2, 0.5), {0.001, 0, 0.005}, rng.Range(2500.0, 5000.0), 3000, 3,
                rng.Next());
    }
    return s;
}

Synth Gold() {
    Synth s(0.24);
    s.Bell(0, 0.2, Synth::Note(100), 0.4);
    s.Bell(0.045, 0.18, Synth::Note(107), 0.3);
    return s;
}

// A low thud and a wobbling, falling cry start almost together; a short upward chirp follows at
// 0.14 s, as the cry ends.
Synth PenguinHit() {
    Synth s(0.32);
    s.Tone(0, 0.12, 120, 60, 0.6, {0.002, 0.05, 0.04});
    s.Tone(0.01, 0.14, 620, 300, 0.4, {0.005, 0, 0.05}, W::Sine, 25, 0.04);
    s.Tone(0.14, 0.06, 1500, 2200, 0.2, {0.005, 0, 0.02});
    return s;
}

// Slides down the same octave that PopupOpen slides up, so the two are heard as a pair.
Synth PopupClose() {
    Synth s(0.26);
    s.Tone(0, 0.2, 880, 440, 0.5, {0.005, 0.08, 0.05}, W::Triangle);
    return s;
}

Synth PopupOpen() {
    Synth s(0.34);
    s.Tone(0, 0.2, 440, 880, 0.45, {0.01, 0, 0.05}, W::Triangle);
    s.Bell(0.16, 0.16, Synth::Note(88), 0.25);
    return s;
}

Synth PopupSet() {
    Synth s(0.5);
    s.Bell(0, 0.25, Synth::Note(79), 0.5);
    s.Bell(0.12, 0.35, Synth::Note(84), 0.55);
    return s;
}

Synth SantaBells() {
    Rng rng(61);
    Synth s(0.95);
    // Ten jingles, from 0 to 0.5625 s. With at most 10 ms of delay and a 50 ms length each is over
    // within 60 ms, before the next step at 62.5 ms.
    for (double t = 0; t < 0.6; t += 1.0 / 16) {
        s.Noise(t + rng.Range(0.0, 0.01), 0.05, rng.Range(0.4, 0.7), {0.002, 0.015, 0.02}, 6200, 6000, 8, rng.Next());
    }
    for (int n : {79, 83, 86}) {
        s.Bell(0.35, 0.55, Synth::Note(n), 0.35);
    }
    return s;
}

Synth SunBeam() {
    Synth s(0.42);
    s.Tone(0, 0.26, 1800, 300, 0.5, {0.003, 0, 0.06}, W::Soft);
    s.Noise(0.02, 0.35, 0.3, {0.01, 0.12, 0.1}, 4000, 3000, 2, 71);
    return s;
}

using L = Tune::Lead;
using G = Tune::Groove;

// How one band plays the play tune: the same theme and answer in its own key, pace, mode, voices
// and ornament, so that each scenery has its music and the style stays the game's.
struct BandTune {
    int transpose;  // semitones from C major
    double bpm;
    double echo;
    bool minor;       // the natural minor of its key: darker, for the cave and the night
    bool ornamented;  // passing notes fill the melody's leaps of a third
    L leads[3];       // for the theme's first statement, its flute passages, its plucked turns
    G grooves[2];     // for the soft and the busy sections
    std::vector<int> order;
};

const BandTune BAND_TUNES[] = {
    // arctic sea: the tune as first written
    {0, 96, 0.22, false, false, {L::MusicBox, L::Flute, L::Pluck}, {G::Soft, G::Busy}, {0, 1, 2, 3, 4, 5, 6}},
    // snowy forest: A major, a flute in front, unhurried, ornamented
    {-3, 88, 0.26, false, true, {L::Flute, L::MusicBox, L::Pluck}, {G::Soft, G::Soft}, {0, 1, 2, 3, 4, 5, 6}},
    // ice cave: D minor, plucked, with a long echo
    {2, 84, 0.36, true, false, {L::Pluck, L::MusicBox, L::Flute}, {G::Soft, G::Busy}, {0, 3, 1, 2, 4, 5, 6}},
    // frozen city: F major, brisk and busy
    {5, 100, 0.18, false, true, {L::MusicBox, L::Pluck, L::Flute}, {G::Busy, G::Busy}, {0, 1, 2, 4, 3, 5, 6}},
    // northern lights: G minor, slow, the flute drifting over a thin groove
    {-5, 80, 0.34, true, true, {L::Flute, L::Flute, L::MusicBox}, {G::None, G::Soft}, {0, 1, 3, 2, 4, 5, 6}},
    // candy winter: G major, quick and bright, plucked
    {7, 102, 0.2, false, false, {L::Pluck, L::MusicBox, L::Flute}, {G::Soft, G::Busy}, {0, 1, 2, 3, 4, 5, 6}},
};

constexpr int MAJOR_SCALE[] = {0, 2, 4, 5, 7, 9, 11};

bool InScale(int note) {
    const int pc = ((note % 12) + 12) % 12;
    return std::find(std::begin(MAJOR_SCALE), std::end(MAJOR_SCALE), pc) != std::end(MAJOR_SCALE);
}

// C major to C natural minor: the third, sixth and seventh fall a semitone.
int Minor(int note) {
    const int pc = ((note % 12) + 12) % 12;
    return pc == 4 || pc == 9 || pc == 11 ? note - 1 : note;
}

// A leap of a third from a note of a beat or more gets the scale note between, halfway.
std::vector<Tune::Note> Ornament(const std::vector<Tune::Note>& melody) {
    std::vector<Tune::Note> out;
    for (std::size_t i = 0; i < melody.size(); ++i) {
        Tune::Note n = melody[i];
        const Tune::Note* next = i + 1 < melody.size() ? &melody[i + 1] : nullptr;
        const int leap = next ? next->note - n.note : 0;
        if (next && n.length >= 1 && (std::abs(leap) == 3 || std::abs(leap) == 4)) {
            const int step = leap > 0 ? 1 : -1;
            int between = n.note + step;
            while (!InScale(between)) between += step;
            n.length /= 2;
            out.push_back(n);
            out.push_back({between, n.beat + n.length, n.length});
        } else {
            out.push_back(n);
        }
    }
    return out;
}

Tune::Section Arranged(const BandTune& band, std::vector<std::vector<int>> chords, std::vector<Tune::Note> melody,
                       L lead, G groove, bool arpeggio) {
    if (band.ornamented) melody = Ornament(melody);
    const auto shift = [&band](int note) { return (band.minor ? Minor(note) : note) + band.transpose; };
    for (auto& chord : chords) {
        for (int& n : chord) n = shift(n);
    }
    for (Tune::Note& n : melody) n.note = shift(n.note);
    return {chords, melody, lead, groove, arpeggio};
}

// The play tune, written in C major at 96 bpm: a music-box theme, an answer, the theme again on a
// flute over a busier groove with a second voice, a breakdown, the answer on the flute, the theme
// with everything, and a two-bar turn back to the start. 26 bars, about a minute; each band plays
// it its own way (BAND_TUNES).
Synth PlayMusic(const BandTune& band) {
    const std::vector<std::vector<int>> home{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const std::vector<std::vector<int>> away{{53, 57, 60}, {55, 59, 62}, {52, 55, 59}, {57, 60, 64}};
    const std::vector<Tune::Note> theme{
        {76, 0, 1}, {79, 1, 1}, {84, 2, 1.5}, {83, 3.5, 0.5}, {81, 4, 1},  {76, 5, 1},  {72, 6, 1},  {74, 7, 1},
        {77, 8, 1}, {81, 9, 1}, {84, 10, 1},  {81, 11, 1},    {79, 12, 1}, {74, 13, 1}, {71, 14, 1}, {74, 15, 1}};
    const std::vector<Tune::Note> answer{{77, 0, 1.5},    {76, 1.5, 0.5}, {74, 2, 1},  {72, 3, 1}, {74, 4, 1.5},
                                         {76, 5.5, 0.5},  {79, 6, 2},     {76, 8, 1},  {79, 9, 1}, {83, 10, 1.5},
                                         {81, 11.5, 0.5}, {81, 12, 2},    {76, 14, 1}, {79, 15, 1}};
    const auto [first, flute, pluck] = band.leads;
    const auto [soft, busy] = band.grooves;
    const std::vector<Tune::Section> sections{
        Arranged(band, home, theme, first, soft, false),
        Arranged(band, away, answer, first, soft, false),
        Arranged(band, home, theme, flute, busy, true),
        Arranged(band, {{57, 60, 64}, {52, 55, 59}, {53, 57, 60}, {55, 59, 62}},
                 {{72, 0, 2}, {71, 4, 2}, {69, 8, 2}, {71, 12, 1}, {74, 13, 1}, {79, 14, 2}}, pluck, G::None, true),
        Arranged(band, away, answer, flute, busy, false),
        Arranged(band, home, theme, first, busy, true),
        Arranged(band, {{53, 57, 60}, {55, 59, 62}},
                 {{77, 0, 1}, {76, 1, 1}, {74, 2, 1}, {72, 3, 1}, {71, 4, 2}, {74, 6, 1}, {79, 7, 1}}, pluck, soft,
                 false),
    };
    return Tune(band.bpm, band.echo).Render(sections, band.order);
}

// Under the whole of fever: a fire's roar and crackle with a glitter over it, no pitch and no beat,
// so it sits with every band's tune in any key and pace. Four seconds, looping.
Synth FeverLoop() {
    constexpr double SECONDS = 4;
    Rng rng(90);
    Synth s(SECONDS, true);
    // Two roars that swell in turn, so the loop breathes instead of hissing flat.
    s.Noise(0, SECONDS, 0.5, {1.2, 0, 1.2}, 500, 1400, 0.8, 91);
    s.Noise(SECONDS / 2, SECONDS, 0.5, {1.2, 0, 1.2}, 1400, 600, 0.8, 92);
    for (double t = 0; t < SECONDS; t += rng.Range(0.03, 0.09)) {
        s.Noise(t, 0.006, rng.Range(0.3, 0.8), {0.001, 0, 0.004}, rng.Range(2000.0, 5000.0), 3000, 2.5, rng.Next());
    }
    for (double t = 0; t < SECONDS; t += rng.Range(0.15, 0.35)) {
        s.Noise(t, 0.12, rng.Range(0.1, 0.25), {0.01, 0.05, 0.05}, 8000, 9000, 3, rng.Next());
    }
    return s;
}

// The title tune, F major at 80 bpm, calmer: theme, answer, theme on a flute with a second
// voice, a breakdown, the answer plucked, the theme, a turn. 22 bars, 66 s.
Synth TitleMusic() {
    const std::vector<std::vector<int>> home{{53, 57, 60}, {48, 52, 55}, {50, 53, 57}, {46, 50, 53}};
    const std::vector<std::vector<int>> away{{55, 58, 62}, {48, 52, 55}, {53, 57, 60}, {50, 53, 57}};
    const std::vector<Tune::Note> theme{{72, 0, 2},     {77, 2, 1},  {76, 3, 1},  {72, 4, 2},  {67, 6, 2}, {69, 8, 1.5},
                                        {72, 9.5, 0.5}, {74, 10, 2}, {70, 12, 1}, {69, 13, 1}, {65, 14, 2}};
    const std::vector<Tune::Note> answer{{74, 0, 1},     {72, 1, 1},  {70, 2, 2},  {67, 4, 1.5},
                                         {72, 5.5, 0.5}, {76, 6, 2},  {77, 8, 1},  {76, 9, 1},
                                         {72, 10, 2},    {69, 12, 1}, {70, 13, 1}, {74, 14, 2}};
    // Five sections of four bars and the two-bar turn give 88 beats of 0.75 s, which is 66 s. The
    // turn follows the plucked answer and ends on C, which leads back to the opening F chord.
    const std::vector<Tune::Section> sections{
        {home, theme, L::MusicBox, G::Soft, false},
        {away, answer, L::MusicBox, G::Soft, false},
        {home, theme, L::Flute, G::Soft, true},
        {{{46, 50, 53}, {53, 57, 60}, {55, 58, 62}, {48, 52, 55}},
         {{70, 0, 3}, {69, 4, 3}, {67, 8, 3}, {72, 12, 4}},
         L::Flute,
         G::None,
         true},
        {away, answer, L::Pluck, G::Soft, true},
        {{{46, 50, 53}, {48, 52, 55}},
         {{70, 0, 1}, {69, 1, 1}, {67, 2, 2}, {64, 4, 2}, {67, 6, 2}},
         L::MusicBox,
         G::Soft,
         false},
    };
    return Tune(80, 0.3).Render(sections, {0, 1, 2, 3, 4, 5});
}

struct Clip {
    const char* id;
    // A plain function pointer, so the table can be constexpr; builders listed in it take no
    // arguments.
    Synth (*render)();
    Level level;
};

// Indexed like the game's clip identifiers.
constexpr Clip CLIPS[] = {
    {"CLIP_ADS", Ads, EVENT},
    {"CLIP_BIRD", Bird, EVENT},
    {"CLIP_BTN", Button, INTERFACE},
    {"CLIP_BUY", Buy, EVENT},
    {"CLIP_CLEAR", Clear, EVENT},
    {"CLIP_DOOR_OPEN", DoorOpen, EVENT},
    {"CLIP_FEVER", FeverStart, EVENT},
    {"CLIP_FIRE", Fire, EVENT},
    {"CLIP_GOLD", Gold, COIN},
    {"CLIP_PENGUIN", PenguinHit, HIT},
    {"CLIP_POPUP_CLOSE", PopupClose, INTERFACE},
    {"CLIP_POPUP_OPEN", PopupOpen, INTERFACE},
    {"CLIP_POPUP_SET", PopupSet, INTERFACE},
    {"CLIP_SANTA", SantaBells, EVENT},
    {"CLIP_SUN", SunBeam, BEAM},
};

// Must equal the number of rows in STROKES, which is local to Rub and can't be counted from here.
constexpr int RUB_CLIPS = 5;
// The position becomes the number in the path. Sounds takes the count from the array, so adding a
// builder here is enough.
constexpr Synth (*FEVERS[])() = {FeverSparkle, FeverChime, FeverFlame, FeverGlitter};

}  // namespace

std::vector<SoundRecipe> Sounds() {
    std::vector<SoundRecipe> sounds;
    for (const Clip& clip : CLIPS) {
        sounds.push_back(
            {std::string("Sound/Clip/") + clip.id, false, [clip] { return Finish(clip.render(), clip.level); }});
    }
    for (int v = 0; v < RUB_CLIPS; ++v) {
        sounds.push_back({"Sound/Rub/" + std::to_string(v), false, [v] { return Finish(Rub(v), RUB); }});
    }
    for (std::size_t v = 0; v < std::size(FEVERS); ++v) {
        sounds.push_back({"Sound/Fever/" + std::to_string(v), false, [v] { return Finish(FEVERS[v](), FEVER); }});
    }
    for (std::size_t band = 0; band < std::size(BAND_TUNES); ++band) {
        sounds.push_back({"Sound/Music/Play/" + std::to_string(band), true,
                          [band] { return Finish(PlayMusic(BAND_TUNES[band]), MUSIC); }, true});
    }
    sounds.push_back({"Sound/FeverLoop", true, [] { return Finish(FeverLoop(), FEVER_LOOP); }});
    sounds.push_back({"Sound/Music/Title", true, [] { return Finish(TitleMusic(), MUSIC); }, true});
    return sounds;
}

}  // namespace Catalogue
