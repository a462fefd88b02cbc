// Every sound of the game, synthesised: soft clicks, chimes, whooshes and two seamless music loops.
// Loudness is matched by RMS over each sound's audible part: effects at EFFECT_RMS, music lower.
#include <algorithm>
#include <array>
#include <cmath>

#include "Generator.h"
#include "Synth.h"

namespace artgen {

namespace {

using namespace synth;

constexpr double EFFECT_RMS = 0.12;  // about -18 dBFS
constexpr double MUSIC_RMS = 0.09;   // about -21 dBFS: music sits under the effects
const std::string FAMILY = "sounds";

// Sounds only harmonics 1, 3, 5 and 7, as the even ones are 0. The length is four decay constants,
// so the exponential has fallen to about 2 % when the note ends: a decay of 0.5 gives 2 s.
Tone Bell(double midi, double amp, double decay = 0.5) {
    Tone t;
    t.hz = NoteHz(midi);
    t.attack = 0.003;
    t.decay = decay;
    t.length = decay * 4;
    t.amp = amp;
    t.partials = {1.0, 0.0, 0.32, 0.0, 0.12, 0.0, 0.05};
    t.partialDecay = 3.0;
    return t;
}

// The fundamental plus its fourth harmonic, which the high partialDecay lets die much sooner,
// leaving a short knock and then a plain tone.
Tone Marimba(double midi, double amp) {
    Tone t;
    t.hz = NoteHz(midi);
    t.attack = 0.004;
    t.decay = 0.22;
    t.length = 0.9;
    t.amp = amp;
    t.partials = {1.0, 0.0, 0.0, 0.25};
    t.partialDecay = 8.0;
    return t;
}

// The common last step for one-shot sounds. The fades come first so that the level is measured on
// the samples that are saved. The track is taken by value, so the caller's buffer stays as it was.
void Save(Output& out, const std::string& name, Track track, double rms = EFFECT_RMS) {
    FadeEdges(track, 0.002);
    Normalise(track, rms);
    out.SaveSound("Sounds/" + name, FAMILY, Mono(track), 1);
}

// The plain click falls from 900 to 560 Hz in 0.11 s; the special one rises an octave, 620 to 1240
// Hz, and has a faint bell on top.
void Click(Output& out, bool special) {
    Track t = Silence(special ? 0.22 : 0.12);
    Tone pop;
    pop.hz = special ? 620 : 900;
    pop.glideTo = special ? 1240 : 560;
    pop.attack = 0.002;
    pop.decay = special ? 0.05 : 0.025;
    pop.length = special ? 0.2 : 0.11;
    pop.amp = 0.6;
    pop.partials = {1.0, 0.15};
    AddTone(t, 0, pop);
    if (special) AddTone(t, 0.05, Bell(88, 0.2, 0.06));
    LowPass(t, 6000);
    Save(out, special ? "click2" : "click1", t);
}

void Camera(Output& out) {
    // Each sound builds its own generator from its own name, so its noise does not depend on which
    // other sounds were made before it.
    Rng rng("Sounds/camera");
    Track t = Silence(0.35);
    // The order of the values is lowHz, highHz, both sweep ends, attack, length, amp. The two
    // zeros mean no sweep, so this is a 30 ms burst between 800 and 5000 Hz.
    AddNoise(t, 0.0, Noise{800, 5000, 0, 0, 0.001, 0.03, 0.8}, rng);
    AddNoise(t, 0.11, Noise{500, 3500, 0, 0, 0.001, 0.045, 0.7}, rng);
    Tone thunk;
    thunk.hz = 180;
    thunk.glideTo = 110;
    thunk.decay = 0.03;
    thunk.length = 0.1;
    thunk.amp = 0.4;
    // Starts together with the second burst at 0.11 s, giving that click its body.
    AddTone(t, 0.11, thunk);
    AddTone(t, 0.2, Bell(91, 0.12, 0.05));
    Reverb(t, 0.15, 0.3);
    Save(out, "camera", t);
}

// Sweeps a noise band one octave wide upwards with a quiet tone beneath it. For "swipe" (1500,
// 4500) the band moves from 750–1500 to 2250–4500 Hz while the tone glides from 600 to 1125 Hz.
void Whoosh(Output& out, const std::string& name, double length, double from, double peak) {
    Rng rng("Sounds/" + name);
    // The extra 0.2 s leaves room for the reverb tail after the noise has ended.
    Track t = Silence(length + 0.2);
    Noise n{from * 0.5, from, peak * 0.5, peak, 0.05, length, 0.8};
    AddNoise(t, 0, n, rng);
    Tone air;
    air.hz = from * 0.4;
    air.glideTo = peak * 0.25;
    air.attack = length * 0.4;
    air.decay = length;
    air.length = length;
    air.amp = 0.08;
    AddTone(t, 0, air);
    Reverb(t, 0.2, 0.5);
    Save(out, name, t);
}

// `which` indexes the table and must be 0 to 3; the saved name counts from 1, so 0 becomes
// "sparkle1".
void Chime(Output& out, int which) {
    // Four different rising sparkles on a C-major pentatonic, high and bright.
    static const std::array<std::array<int, 5>, 4> runs{{
        {84, 88, 91, 96, 0}, {86, 91, 93, 98, 100}, {88, 91, 96, 100, 0}, {91, 88, 93, 96, 103},
    }};
    Track t = Silence(1.6);
    double at = 0;
    for (int note : runs[static_cast<std::size_t>(which)]) {
        // A 0 only pads the shorter runs to five entries. It is skipped without moving `at`, so it
        // makes no pause.
        if (note == 0) continue;
        AddTone(t, at, Bell(note, 0.35, 0.28));
        AddTone(t, at + 0.01, Bell(note + 12, 0.08, 0.12));
        at += 0.065;
    }
    Reverb(t, 0.35, 1.0);
    Save(out, "sparkle" + std::to_string(which + 1), t);
}

void Erase(Output& out) {
    Rng rng("Sounds/erase");
    Track t = Silence(0.9);
    Noise n{900, 2600, 0, 0, 0.02, 0.9, 0.6};
    n.tremoloHz = 7;
    n.tremoloDepth = 0.6;
    AddNoise(t, 0, n, rng);
    LowPass(t, 3000);
    Save(out, "erase", t);
}

void ColourFill(Output& out) {
    // Loopable brush swish: whole cycles of the tremolo fit the length exactly.
    Rng rng("Sounds/color_fill");
    // 4 Hz over 1.5 s is 6 whole tremolo cycles. Changing either number needs a product that is
    // still whole, or the level jumps at the seam.
    Track t = Silence(1.5);
    Noise n{250, 1400, 0, 0, 0.0001, 1.5, 0.6};
    n.hump = false;
    n.tremoloHz = 4;
    n.tremoloDepth = 0.5;
    // Noise and low-pass both wrap around the end; if one of them did not, the loop would have an
    // audible joint.
    AddNoise(t, 0, n, rng, true);
    LowPass(t, 1600, true);
    // Does not go through Save, whose edge fades would put a dip at the loop point. The level is
    // 0.12 * 0.8 = 0.096.
    Normalise(t, EFFECT_RMS * 0.8);
    out.SaveSound("Sounds/color_fill", FAMILY, Mono(t), 1);
}

// Eight pairs of bells, 0.11 s apart, the last at 0.77 s. The pairs alternate between notes 95 and
// 100 and notes 100 and 103.
void Coins(Output& out) {
    Track t = Silence(1.6);
    for (int i = 0; i < 8; ++i) {
        const double at = i * 0.11;
        AddTone(t, at, Bell(95 + (i % 2) * 5, 0.3, 0.09));
        AddTone(t, at + 0.035, Bell(100 + (i % 2) * 3, 0.22, 0.12));
    }
    Reverb(t, 0.25, 0.6);
    Save(out, "coin", t);
}

void Knife(Output& out) {
    Rng rng("Sounds/knife");
    Track t = Silence(0.45);
    AddNoise(t, 0.0, Noise{2500, 9000, 0, 0, 0.002, 0.05, 0.8}, rng);
    // The only sweeping band of the three: it rises from 1800–6000 to 3000–8000 Hz between the two
    // short strokes.
    AddNoise(t, 0.04, Noise{1800, 6000, 3000, 8000, 0.02, 0.22, 0.35}, rng);
    AddNoise(t, 0.26, Noise{2500, 9000, 0, 0, 0.002, 0.04, 0.7}, rng);
    LowPass(t, 7000);
    Save(out, "knife", t);
}

// Plays the melody as (seconds, midi note) pairs, then holds the chord from `chordAt` to just
// before the end. `chordAt` must lie more than 0.05 s before `length`, or the pad's length is not
// positive.
void Jingle(Output& out, const std::string& name, const std::vector<std::pair<double, int>>& melody,
            const std::vector<int>& chord, double chordAt, double length) {
    Track t = Silence(length);
    for (const auto& [at, note] : melody) {
        AddTone(t, at, Marimba(note, 0.4));
        AddTone(t, at, Bell(note + 12, 0.12, 0.3));
    }
    for (int note : chord) {
        Tone pad;
        pad.hz = NoteHz(note);
        pad.attack = 0.03;
        pad.decay = 0.9;
        // For "end" this is 2.6 - 1.05 - 0.05 = 1.5 s.
        pad.length = length - chordAt - 0.05;
        pad.amp = 0.14;
        pad.vibrato = 0.05;
        pad.partials = {1.0, 0.35, 0.2, 0.1};
        pad.partialDecay = 1.5;
        AddTone(t, chordAt, pad);
        AddTone(t, chordAt, Bell(note + 24, 0.06, 0.6));
    }
    Reverb(t, 0.35, 1.2);
    Save(out, name, t);
}

void Cue(Output& out, const std::string& name, double fromMidi, double toMidi) {
    // A hummed two-note answer: round sine with a little vibrato, never a buzzer.
    Track t = Silence(0.8);
    for (int i = 0; i < 2; ++i) {
        Tone hum;
        hum.hz = NoteHz(i == 0 ? fromMidi : toMidi);
        // Only the second note glides, one semitone further the way the cue is already going: "no"
        // (64 to 60) sinks to 59, "please" (67 to 72) rises to 73. 0 switches the glide off.
        hum.glideTo = i == 1 ? NoteHz(toMidi + (toMidi > fromMidi ? 1 : -1)) : 0;
        hum.attack = 0.03;
        hum.decay = 0.25;
        hum.length = i == 0 ? 0.2 : 0.36;
        hum.amp = 0.5;
        hum.vibrato = 0.15;
        hum.partials = {1.0, 0.3, 0.08};
        // The second note starts at 0.24 s, 40 ms after the first has ended, so the two are heard
        // apart.
        AddTone(t, i * 0.24, hum);
    }
    LowPass(t, 2500);
    Reverb(t, 0.2, 0.5);
    Save(out, name, t);
}

// "chosen": a bright marimba pop and a small bell above it, over in a quarter second.
void Chosen(Output& out) {
    Track t = Silence(0.7);
    AddTone(t, 0, Marimba(79, 0.5));
    AddTone(t, 0.07, Bell(91, 0.25, 0.12));
    Reverb(t, 0.15, 0.4);
    Save(out, "chosen", t);
}

// "locked": two soft wooden knocks at one pitch and a tiny clink, a door that is not open yet;
// low-passed and short, so a slip never sounds like a mistake.
void Locked(Output& out) {
    Track t = Silence(0.6);
    AddTone(t, 0, Marimba(64, 0.45));
    AddTone(t, 0.13, Marimba(64, 0.32));
    AddTone(t, 0.2, Bell(84, 0.06, 0.05));
    LowPass(t, 3000);
    Reverb(t, 0.1, 0.3);
    Save(out, "locked", t);
}

// The settings of one loop. `chords` must not be empty, as Music takes the bar number modulo its
// size; `swing` delays the off-beat notes by that share of half a beat.
struct Song {
    std::string name;
    double bpm;
    int bars;
    std::vector<std::array<int, 4>> chords;  // root, third, fifth, melody-centre (midi), one per bar
    double swing;
    bool shaker;
};

// Lays pad, bass, melody, bells and shaker into two buffers of exactly `bars` bars. Notes, noise
// and reverb all wrap, so what rings past the end sounds at the start.
void Music(Output& out, const Song& song) {
    const double beat = 60.0 / song.bpm;
    // At 100 bpm a beat lasts 0.6 s, so 12 bars of four beats take 28.8 s.
    const double seconds = beat * 4 * song.bars;
    Track left = Silence(seconds), right = Silence(seconds);
    Rng rng("Sounds/" + song.name);
    static const int PENTATONIC[] = {0, 2, 4, 7, 9};
    // Pan runs from -1 (left) to 1 (right) and shifts each side by half of it: -0.5 gives the left
    // 1.25 and the right 0.75 of the amplitude.
    auto both = [&](double at, const Tone& tone, double pan) {
        Tone l = tone, r = tone;
        l.amp *= 1 - pan * 0.5;
        r.amp *= 1 + pan * 0.5;
        AddTone(left, at, l, true);
        AddTone(right, at, r, true);
    };
    // Declared outside the bar loop, so the melody walks on from where the last bar left it.
    int previous = 2;
    for (int bar = 0; bar < song.bars; ++bar) {
        const auto& c = song.chords[static_cast<std::size_t>(bar) % song.chords.size()];
        const double barAt = bar * 4 * beat;
        // Pad: the triad, slow swell, held through the bar and into the next (wrapping at the end).
        for (int k = 0; k < 3; ++k) {
            Tone pad;
            pad.hz = NoteHz(c[static_cast<std::size_t>(k)] + 12);
            pad.attack = beat;
            pad.decay = 6 * beat;
            // 4.6 beats in a bar of 4, so each pad overlaps the next chord by 0.6 of a beat.
            pad.length = 4.6 * beat;
            pad.amp = 0.07;
            pad.vibrato = 0.04;
            pad.partials = {1.0, 0.25, 0.1};
            both(barAt, pad, (k - 1) * 0.5);
        }
        // Bass on beats 1 and 3.
        for (int b = 0; b < 4; b += 2) {
            Tone bass;
            // The root an octave down, and on beat 3 the fifth above it (+7 semitones).
            bass.hz = NoteHz(c[0] - 12 + (b == 2 ? 7 : 0));
            bass.attack = 0.01;
            bass.decay = 0.5;
            bass.length = 1.8 * beat;
            bass.amp = 0.28;
            bass.partials = {1.0, 0.3, 0.08};
            both(barAt + b * beat, bass, 0);
        }
        // Melody: a gentle walk on the pentatonic around the bar's centre note, resting now and then.
        for (int step = 0; step < 8; ++step) {
            // A rest is likelier off the beat (0.55) than on it (0.2). It skips the later draws
            // too, so adding or moving an rng call changes the rest of the tune.
            if (rng.Chance(step % 2 == 0 ? 0.2 : 0.55)) continue;
            previous = std::clamp(previous + rng.Int(-2, 2), 0, 9);
            const int octave = previous / 5, degree = previous % 5;
            // Positions 0 to 9 span two octaves of five degrees. With centre 72, position 7 is
            // octave 1, degree 2, so the note is 72 + 12 + 4 - 5 = 83.
            const int note = c[3] + 12 * octave + PENTATONIC[degree] - 5;
            // Off-beat steps come late: with swing 0.18 at 100 bpm by 0.18 * 0.3 = 0.054 s.
            const double at = barAt + step * beat / 2 + (step % 2 == 1 ? song.swing * beat / 2 : 0);
            both(at, Marimba(note, 0.32), rng.Range(-0.4, 0.4));
            both(at, Bell(note + 12, 0.05, 0.25), 0);
        }
        // Soft sparkle on the first beat of every other bar.
        if (bar % 2 == 0) both(barAt, Bell(c[3] + 24, 0.06, 0.5), 0.6);
        if (song.shaker) {
            for (int s = 0; s < 8; ++s) {
                Noise n{5000, 11000, 0, 0, 0.004, 0.06, s % 2 == 0 ? 0.05 : 0.025};
                AddNoise(left, barAt + s * beat / 2, n, rng, true);
                // The right side gets fresh noise and starts 4 ms later, which spreads the shaker
                // across the stereo image.
                AddNoise(right, barAt + s * beat / 2 + 0.004, n, rng, true);
            }
        }
    }
    Reverb(left, 0.3, 1.4, true);
    // Slightly longer than on the left, so the two tails are not identical.
    Reverb(right, 0.3, 1.55, true);
    // One gain for both channels so the stereo image holds; matched by RMS like the effects.
    double sum = 0, peak = 0;
    for (std::size_t i = 0; i < left.size(); ++i) {
        sum += left[i] * left[i] + right[i] * right[i];
        peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    }
    const double rms = std::sqrt(sum / static_cast<double>(2 * left.size()));
    // The smaller gain wins, so loud peaks stay within 0.95 even if the music then ends up below
    // its target. With RMS 0.18 and peak 1.5 the choice is 0.5 against 0.63, so 0.5.
    const double gain = std::min(MUSIC_RMS / rms, 0.95 / peak);
    for (std::size_t i = 0; i < left.size(); ++i) {
        left[i] *= gain;
        right[i] *= gain;
    }
    out.SaveSound("Sounds/" + song.name, FAMILY, Stereo(left, right), 2);
}

}  // namespace

// Only queues closures; nothing is synthesised until a job is run with its Output.
void AddSoundJobs(JobList& jobs) {
    auto add = [&jobs](const std::string& name, std::function<void(Output&)> run) {
        jobs.push_back({FAMILY, name, std::move(run)});
    };
    // F major: F Dm Bb C; the melody centres follow the chord.
    add("menu_music", [](Output& o) {
        Music(o, {"menu_music", 100, 12, {{53, 57, 60, 72}, {50, 53, 57, 69}, {46, 50, 53, 70}, {48, 52, 55, 72}}, 0.18, true});
    });
    // C major, calmer: C Am F G.
    add("design_music", [](Output& o) {
        Music(o, {"design_music", 90, 12, {{48, 52, 55, 72}, {45, 48, 52, 69}, {41, 45, 48, 69}, {43, 47, 50, 71}}, 0.1, false});
    });
    add("click1", [](Output& o) { Click(o, false); });
    add("click2", [](Output& o) { Click(o, true); });
    add("camera", [](Output& o) { Camera(o); });
    add("swipe", [](Output& o) { Whoosh(o, "swipe", 0.28, 1500, 4500); });
    add("hand_coming", [](Output& o) { Whoosh(o, "hand_coming", 0.6, 500, 2200); });
    // `i` is captured by value, because the job runs after the loop variable is gone.
    for (int i = 0; i < 4; ++i) add("sparkle" + std::to_string(i + 1), [i](Output& o) { Chime(o, i); });
    add("erase", [](Output& o) { Erase(o); });
    add("color_fill", [](Output& o) { ColourFill(o); });
    add("coin", [](Output& o) { Coins(o); });
    add("knife", [](Output& o) { Knife(o); });
    add("end", [](Output& o) {
        Jingle(o, "end", {{0, 72}, {0.15, 76}, {0.3, 79}, {0.45, 84}, {0.75, 81}, {0.9, 84}}, {60, 64, 67, 72}, 1.05, 2.6);
    });
    add("daily_bonus", [](Output& o) {
        Jingle(o, "daily_bonus", {{0, 67}, {0.12, 72}, {0.24, 76}, {0.36, 79}, {0.6, 79}, {0.72, 84}, {0.84, 88}},
               {60, 64, 67, 72, 76}, 0.96, 3.0);
    });
    add("no", [](Output& o) { Cue(o, "no", 64, 60); });
    add("please", [](Output& o) { Cue(o, "please", 67, 72); });
    add("chosen", [](Output& o) { Chosen(o); });
    add("locked", [](Output& o) { Locked(o); });
}

}  // namespace artgen
