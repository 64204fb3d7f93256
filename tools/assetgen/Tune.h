#pragma once

#include <vector>

#include "Synth.h"

// A looping piece of music made of sections. Each section is rendered once, however often the
// arrangement plays it, and laid into the loop with its tail running on into the next one (and
// from the last back into the first), so a minute of music costs only its distinct sections.
class Tune {
public:
    enum class Lead { MusicBox, Flute, Pluck };
    // The rhythm under the tune: None leaves long bass notes only (a breakdown), Soft is bass on
    // one and three with off-beat brushes, Busy a syncopated bass with a soft kick and eighths.
    enum class Groove { None, Soft, Busy };  // in this order in Tune.cpp's table of styles

    struct Note {
        int note;       // MIDI number
        double beat;    // from the section's start
        double length;  // in beats
    };

    struct Section {
        std::vector<std::vector<int>> chords;  // one chord a bar, root first
        std::vector<Note> melody;
        Lead lead = Lead::MusicBox;
        Groove groove = Groove::Soft;
        bool arpeggio = false;  // a second voice walking up the chord in eighths
    };

    Tune(double bpm, double echo);

    // The loop: sections played in order (indices into `sections`, repeats allowed).
    Synth Render(const std::vector<Section>& sections, const std::vector<int>& order) const;

private:
    Synth RenderSection(const Section& section) const;
    void AddChords(Synth& s, const Section& section) const;
    void AddGroove(Synth& s, const Section& section) const;
    void AddArpeggio(Synth& s, const Section& section) const;
    void AddMelody(Synth& s, const Section& section) const;
    double Bar() const { return beat * 4; }

    double beat;
    double echo;
};
