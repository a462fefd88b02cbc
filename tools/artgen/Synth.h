#pragma once
// Small additive synthesiser for the game's sounds. Buffers are mono doubles at 44.1 kHz; a loop
// buffer wraps every note and echo around its end, so the last sample flows into the first.
#include <vector>

#include "Rng.h"

namespace artgen::synth {

inline constexpr int RATE = 44100;

using Track = std::vector<double>;

Track Silence(double seconds);
double NoteHz(double midi);

struct Tone {
    double hz = 440;
    double glideTo = 0;       // end frequency (0: none), exponential glide over the note
    double attack = 0.005;    // seconds
    double decay = 0.3;       // exponential decay time constant, seconds
    double length = 0.5;      // seconds until the release fade ends
    double amp = 0.5;
    double vibrato = 0;       // depth in semitones, at 5.5 Hz
    std::vector<double> partials{1.0};  // amplitude of harmonic k+1
    double partialDecay = 0;  // higher partials decay this much faster (per harmonic)
};

// Adds `tone` starting at `start` seconds. With `wrap`, samples past the end continue at the start.
void AddTone(Track& track, double start, const Tone& tone, bool wrap = false);

// Noise shaped by a one-pole band between `lowHz` and `highHz` (both may sweep linearly to *End).
struct Noise {
    double lowHz = 200, highHz = 4000;
    double lowHzEnd = 0, highHzEnd = 0;  // 0: no sweep
    double attack = 0.01, length = 0.2, amp = 0.3;
    double tremoloHz = 0, tremoloDepth = 0;
    bool hump = true;  // sine-shaped swell over the length; off for steady loops
};
void AddNoise(Track& track, double start, const Noise& noise, Rng& rng, bool wrap = false);

void LowPass(Track& track, double hz, bool wrap = false);
// Feedback-delay reverb; with `wrap` the tail of the loop feeds its start.
void Reverb(Track& track, double mix, double roomSeconds, bool wrap = false);

// Scales the track to `rms` over its audible part, lowered if the peak would pass `peak`.
void Normalise(Track& track, double rms, double peak = 0.89);
// Short fades so no sound starts or ends on a click.
void FadeEdges(Track& track, double seconds);

std::vector<float> Mono(const Track& track);
std::vector<float> Stereo(const Track& left, const Track& right);

}  // namespace artgen::synth
