#include <string>

#include "Catalogue.h"
#include "Rng.h"
#include "Synth.h"

namespace Catalogue {

namespace {

using W = Synth::Wave;
using S = Synth::Shape;

constexpr double ONE_SHOT_PEAK = 0.7;

std::vector<float> Finish(Synth& s, double peak = ONE_SHOT_PEAK)
{
    s.Normalize(peak);
    return s.Take();
}

// Ice under a glove: a train of short noise grains (stick and slip), a faint squeak and a soft body.
std::vector<float> Rub(int variant)
{
    Rng rng(500 + variant);
    const double length = 0.16 + 0.03 * variant;
    Synth s(length + 0.02);
    s.Noise(0, length, 0.25, {0.015, 0, 0.06}, 600, 450, 1.2, 40 + variant);
    double t = 0.005;
    while (t < length - 0.03) {
        const double grain = rng.Range(0.008, 0.02);
        const double centre = rng.Range(1600.0, 3200.0) + variant * 150;
        const double fade = 1 - t / length;
        s.Noise(t, grain, rng.Range(0.5, 1.0) * (0.4 + 0.6 * fade), {0.002, 0, 0.006}, centre, centre * 0.9, 3, rng.Next());
        t += rng.Range(0.011, 0.024);
    }
    const double squeak = 900 + 110 * variant;
    s.Tone(length * 0.2, length * 0.6, squeak, squeak * 1.12, 0.12, {0.02, 0, 0.04}, W::Sine, 31, 0.015);
    return Finish(s, 0.55);
}

std::vector<float> Fever(int variant)
{
    static constexpr int NOTES[2][2] = {{88, 95}, {91, 98}};
    Synth s(0.34);
    s.Bell(0, 0.3, Synth::Note(NOTES[variant][0]), 0.5);
    s.Bell(0.05, 0.28, Synth::Note(NOTES[variant][1]), 0.35);
    s.Noise(0, 0.22, 0.35, {0.01, 0.08, 0.05}, 1500, 5200, 1.5, 70 + variant);
    return Finish(s, 0.6);
}

std::vector<float> Ads()
{
    Synth s(0.7);
    s.Bell(0, 0.5, Synth::Note(84), 0.6);
    s.Bell(0.12, 0.55, Synth::Note(91), 0.6);
    for (int n : {72, 76, 79}) {
        s.Tone(0.12, 0.5, Synth::Note(n), Synth::Note(n), 0.12, {0.02, 0.25, 0.15}, W::Triangle);
    }
    return Finish(s);
}

std::vector<float> Bird()
{
    Synth s(0.36);
    s.Tone(0.0, 0.07, 2200, 3300, 0.5, {0.005, 0, 0.02}, W::Sine, 40, 0.02);
    s.Tone(0.1, 0.08, 2500, 3700, 0.45, {0.005, 0, 0.025}, W::Sine, 40, 0.02);
    s.Tone(0.22, 0.11, 3000, 2300, 0.35, {0.005, 0, 0.04}, W::Sine, 30, 0.02);
    return Finish(s);
}

std::vector<float> Button()
{
    Synth s(0.09);
    s.Tone(0, 0.07, 880, 520, 0.7, {0.002, 0.02, 0.02});
    s.Noise(0, 0.006, 0.1, {0.001, 0, 0.003}, 4000, 4000, 2, 9);
    return Finish(s, 0.5);
}

std::vector<float> Buy()
{
    Synth s(0.75);
    s.Bell(0, 0.55, Synth::Note(95), 0.6);
    s.Bell(0.08, 0.6, Synth::Note(100), 0.5);
    s.Noise(0.02, 0.35, 0.15, {0.01, 0.12, 0.1}, 6000, 7000, 4, 13);
    return Finish(s);
}

std::vector<float> Clear()
{
    Synth s(1.5);
    s.Noise(0, 0.16, 0.6, {0.001, 0.05, 0.05}, 3200, 800, 1.2, 21);
    const int arpeggio[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        s.Bell(0.1 + 0.12 * i, 0.6, Synth::Note(arpeggio[i]), 0.55);
    }
    for (int n : {72, 76, 79}) {
        s.Tone(0.5, 0.95, Synth::Note(n), Synth::Note(n), 0.14, {0.05, 0.5, 0.3}, W::Triangle);
    }
    s.Echo(0.16, 0.25, 2);
    return Finish(s);
}

std::vector<float> DoorOpen()
{
    Synth s(1.05);
    s.Noise(0, 0.9, 0.5, {0.3, 0, 0.5}, 300, 1800, 1.5, 31);
    s.Tone(0, 0.8, 110, 165, 0.3, {0.1, 0, 0.4}, W::Triangle);
    s.Bell(0.7, 0.32, Synth::Note(96), 0.3);
    return Finish(s);
}

std::vector<float> FeverStart()
{
    Synth s(1.15);
    s.Tone(0, 0.6, 220, 880, 0.35, {0.05, 0, 0.1}, W::Soft);
    s.Noise(0, 0.6, 0.25, {0.2, 0, 0.2}, 500, 4000, 1.2, 41);
    for (int n : {84, 88, 91}) {
        s.Bell(0.55, 0.55, Synth::Note(n), 0.4);
    }
    return Finish(s);
}

std::vector<float> Fire()
{
    Rng rng(51);
    Synth s(0.85);
    s.Noise(0, 0.8, 0.7, {0.05, 0.3, 0.2}, 400, 1500, 0.8, 52);
    for (int i = 0; i < 14; ++i) {
        s.Noise(rng.Range(0.05, 0.7), 0.008, rng.Range(0.2, 0.5), {0.001, 0, 0.005}, rng.Range(2500.0, 5000.0), 3000, 3, rng.Next());
    }
    return Finish(s);
}

std::vector<float> Gold()
{
    Synth s(0.24);
    s.Bell(0, 0.2, Synth::Note(100), 0.4);
    s.Bell(0.045, 0.18, Synth::Note(107), 0.3);
    return Finish(s, 0.45);
}

std::vector<float> PenguinHit()
{
    Synth s(0.32);
    s.Tone(0, 0.12, 120, 60, 0.6, {0.002, 0.05, 0.04});
    s.Tone(0.01, 0.14, 620, 300, 0.4, {0.005, 0, 0.05}, W::Sine, 25, 0.04);
    s.Tone(0.14, 0.06, 1500, 2200, 0.2, {0.005, 0, 0.02});
    return Finish(s);
}

std::vector<float> PopupClose()
{
    Synth s(0.26);
    s.Tone(0, 0.2, 880, 440, 0.5, {0.005, 0.08, 0.05}, W::Triangle);
    return Finish(s, 0.5);
}

std::vector<float> PopupOpen()
{
    Synth s(0.34);
    s.Tone(0, 0.2, 440, 880, 0.45, {0.01, 0, 0.05}, W::Triangle);
    s.Bell(0.16, 0.16, Synth::Note(88), 0.25);
    return Finish(s, 0.5);
}

std::vector<float> PopupSet()
{
    Synth s(0.5);
    s.Bell(0, 0.25, Synth::Note(79), 0.5);
    s.Bell(0.12, 0.35, Synth::Note(84), 0.55);
    return Finish(s);
}

std::vector<float> SantaBells()
{
    Rng rng(61);
    Synth s(0.95);
    for (double t = 0; t < 0.6; t += 1.0 / 16) {
        s.Noise(t + rng.Range(0.0, 0.01), 0.05, rng.Range(0.4, 0.7), {0.002, 0.015, 0.02}, 6200, 6000, 8, rng.Next());
    }
    for (int n : {79, 83, 86}) {
        s.Bell(0.35, 0.55, Synth::Note(n), 0.35);
    }
    return Finish(s);
}

std::vector<float> SunBeam()
{
    Synth s(0.42);
    s.Tone(0, 0.26, 1800, 300, 0.5, {0.003, 0, 0.06}, W::Soft);
    s.Noise(0.02, 0.35, 0.3, {0.01, 0.12, 0.1}, 4000, 3000, 2, 71);
    return Finish(s);
}

struct Melody {
    int note;
    double beat;
    double length;
};

// A music-box tune over soft pads and a plucked bass; every voice wraps at the loop's end.
std::vector<float> Tune(double bpm, const std::vector<std::vector<int>>& chords, const std::vector<Melody>& melody, double echo)
{
    const double beat = 60.0 / bpm;
    const double bar = beat * 4;
    Synth s(bar * chords.size(), true);
    for (std::size_t b = 0; b < chords.size(); ++b) {
        const double start = bar * b;
        for (int n : chords[b]) {
            s.Tone(start, bar + 0.3, Synth::Note(n), Synth::Note(n), 0.07, {0.35, 0, 0.5}, W::Triangle);
        }
        for (int k : {0, 2}) {
            const double f = Synth::Note(chords[b][0] - 12);
            s.Tone(start + beat * k, beat * 1.8, f, f, 0.22, {0.01, 0.45, 0.2});
        }
        for (int k = 0; k < 4; ++k) {
            s.Noise(start + beat * (k + 0.5), 0.05, 0.03, {0.005, 0.02, 0.02}, 7000, 7000, 2, 90 + b * 4 + k);
        }
    }
    for (const Melody& m : melody) {
        s.Bell(m.beat * beat, std::max(0.5, m.length * beat + 0.4), Synth::Note(m.note), 0.32);
    }
    s.Echo(beat * 0.75, echo, 2);
    s.Normalize(0.5);
    return s.Take();
}

std::vector<float> PlayMusic()
{
    return Tune(96, {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}},
                {{76, 0, 1}, {79, 1, 1}, {84, 2, 1.5}, {83, 3.5, 0.5}, {81, 4, 1}, {76, 5, 1}, {72, 6, 1}, {74, 7, 1},
                 {77, 8, 1}, {81, 9, 1}, {84, 10, 1}, {81, 11, 1}, {79, 12, 1}, {74, 13, 1}, {71, 14, 1}, {74, 15, 1}},
                0.22);
}

std::vector<float> TitleMusic()
{
    return Tune(80, {{53, 57, 60}, {48, 52, 55}, {50, 53, 57}, {46, 50, 53}},
                {{72, 0, 2}, {77, 2, 1}, {76, 3, 1}, {72, 4, 2}, {67, 6, 2}, {69, 8, 1.5}, {72, 9.5, 0.5}, {74, 10, 2},
                 {70, 12, 1}, {69, 13, 1}, {65, 14, 2}},
                0.3);
}

struct Clip {
    const char* id;
    std::vector<float> (*render)();
};

// Indexed like the game's clip identifiers.
constexpr Clip CLIPS[] = {
    {"CLIP_ADS", Ads},           {"CLIP_BIRD", Bird},
    {"CLIP_BTN", Button},        {"CLIP_BUY", Buy},
    {"CLIP_CLEAR", Clear},       {"CLIP_DOOR_OPEN", DoorOpen},
    {"CLIP_FEVER", FeverStart},  {"CLIP_FIRE", Fire},
    {"CLIP_GOLD", Gold},         {"CLIP_PENGUIN", PenguinHit},
    {"CLIP_POPUP_CLOSE", PopupClose}, {"CLIP_POPUP_OPEN", PopupOpen},
    {"CLIP_POPUP_SET", PopupSet}, {"CLIP_SANTA", SantaBells},
    {"CLIP_SUN", SunBeam},
};

} // namespace

std::vector<SoundRecipe> Sounds()
{
    std::vector<SoundRecipe> sounds;
    for (const Clip& clip : CLIPS) {
        sounds.push_back({std::string("Sound/Clip/") + clip.id, false, clip.render});
    }
    for (int v = 0; v < 5; ++v) {
        sounds.push_back({"Sound/Rub/" + std::to_string(v), false, [v] { return Rub(v); }});
    }
    for (int v = 0; v < 2; ++v) {
        sounds.push_back({"Sound/Fever/" + std::to_string(v), false, [v] { return Fever(v); }});
    }
    sounds.push_back({"Sound/Music/Play", true, PlayMusic});
    sounds.push_back({"Sound/Music/Title", true, TitleMusic});
    return sounds;
}

} // namespace Catalogue
