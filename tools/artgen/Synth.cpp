/*
 * Builds sounds in buffers of double samples at RATE. A caller starts with a silent track, mixes
 * tones and noise into it, then filters, adds reverb and sets the level in place before converting
 * to float. Since the generators add to what is there, sounds can overlap freely, while filters
 * and reverb affect only what was mixed in before them. The `wrap` flag treats the track as a ring
 * for sounds that must loop.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace artgen::synth {

namespace {
constexpr double TAU = 6.283185307179586;

// The % operator keeps the sign of its left side, so the second step lifts negative results:
// Wrap(-1, 100) is 99. `n` must not be zero.
long Wrap(long i, long n) { return ((i % n) + n) % n; }
}  // namespace

Track Silence(double seconds) { return Track(static_cast<std::size_t>(std::lround(seconds * RATE)), 0.0); }

// Equal temperament with note 69 at 440 Hz; twelve notes up doubles the frequency.
double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Adds one note to the track. Samples outside the track are dropped unless `wrap` is set.
// `tone.decay` must be positive, because the decay step divides by it.
void AddTone(Track& track, double start, const Tone& tone, bool wrap) {
    const long n = static_cast<long>(track.size());
    const long first = std::lround(start * RATE);
    const long count = std::lround(tone.length * RATE);
    // The closing fade lasts 50 ms, or 30% of a short tone: a 0.11 s click gets 33 ms.
    const double release = std::min(0.05, tone.length * 0.3);
    // Decays advance by one multiplication per sample; silent partials are skipped.
    const double decayStep = std::exp(-1.0 / (tone.decay * RATE));
    std::vector<std::pair<double, double>> partials;  // (harmonic, amplitude)
    for (std::size_t p = 0; p < tone.partials.size(); ++p) {
        if (tone.partials[p] != 0) partials.emplace_back(static_cast<double>(p + 1), tone.partials[p]);
    }
    std::vector<double> partialEnv(partials.size(), 1.0), partialStep(partials.size(), 1.0);
    for (std::size_t p = 0; p < partials.size(); ++p) {
        // The fundamental gets no extra decay, since its factor is zero, and higher harmonics fade
        // faster. With partialDecay 3, the third harmonic loses exp(-6) per second on top of the
        // main decay.
        partialStep[p] = std::exp(-tone.partialDecay * (partials[p].first - 1) / RATE);
    }
    // At least one sample, so the first sample has level 0 and the tone starts without a jump.
    const long attackSamples = std::max(1L, std::lround(tone.attack * RATE));
    double decayEnv = 1.0;
    double phase = 0;
    for (long k = 0; k < count; ++k) {
        const double t = static_cast<double>(k) / RATE;
        double hz = tone.hz;
        // The glide is even in pitch, not in hertz: from 620 to 1240 Hz the halfway point is about
        // 877 Hz. Both frequencies must be positive for this.
        if (tone.glideTo > 0) hz = tone.hz * std::pow(tone.glideTo / tone.hz, std::min(1.0, t / tone.length));
        if (tone.vibrato > 0) hz *= std::pow(2.0, tone.vibrato * std::sin(TAU * 5.5 * t) / 12.0);
        // Phase is summed in cycles instead of computed from the time, so the waveform stays
        // continuous while glide and vibrato change the frequency.
        phase += hz / RATE;
        if (phase > 1024) phase -= 1024;  // keeps precision; whole cycles, so every harmonic stays in step
        double env = k < attackSamples ? static_cast<double>(k) / attackSamples : decayEnv;
        if (k >= attackSamples) decayEnv *= decayStep;
        const double toEnd = tone.length - t;
        if (toEnd < release) env *= toEnd / release;
        double v = 0;
        for (std::size_t p = 0; p < partials.size(); ++p) {
            v += partials[p].second * partialEnv[p] * std::sin(TAU * phase * partials[p].first);
            partialEnv[p] *= partialStep[p];
        }
        long i = first + k;
        if (wrap) i = Wrap(i, n);
        else if (i < 0 || i >= n) continue;
        track[static_cast<std::size_t>(i)] += tone.amp * env * v;
    }
}

// Mixes in white noise limited to a band between two moving cut-offs. Samples that fall outside
// the track are skipped before the random draw, so they do not advance `rng`.
void AddNoise(Track& track, double start, const Noise& noise, Rng& rng, bool wrap) {
    const long n = static_cast<long>(track.size());
    const long first = std::lround(start * RATE);
    const long count = std::lround(noise.length * RATE);
    double low = 0, high = 0;  // one-pole states: high-pass by subtracting a low-passed copy
    for (long k = 0; k < count; ++k) {
        long i = first + k;
        if (wrap) i = Wrap(i, n);
        else if (i < 0 || i >= n) continue;
        const double t = static_cast<double>(k) / RATE, u = t / noise.length;
        // An end frequency of zero keeps that edge fixed; otherwise it moves in a straight line
        // over the length.
        const double lo = noise.lowHzEnd > 0 ? noise.lowHz + (noise.lowHzEnd - noise.lowHz) * u : noise.lowHz;
        const double hi = noise.highHzEnd > 0 ? noise.highHz + (noise.highHzEnd - noise.highHz) * u : noise.highHz;
        const double aHigh = 1 - std::exp(-TAU * hi / RATE), aLow = 1 - std::exp(-TAU * lo / RATE);
        const double white = rng.Range(-1, 1);
        high += aHigh * (white - high);
        low += aLow * (high - low);
        double env = t < noise.attack ? t / noise.attack : 1.0;
        if (noise.hump) env *= std::sin(3.141592653589793 * std::min(1.0, u));
        // The level starts at its lowest, 1 - depth, and reaches full strength half a cycle later.
        if (noise.tremoloHz > 0) env *= 1 - noise.tremoloDepth * (0.5 + 0.5 * std::cos(TAU * noise.tremoloHz * t));
        track[static_cast<std::size_t>(i)] += noise.amp * env * (high - low) * 2.0;
    }
}

void LowPass(Track& track, double hz, bool wrap) {
    const double a = 1 - std::exp(-TAU * hz / RATE);
    double state = 0;
    if (wrap) {
        for (double v : track) state += a * (v - state);  // settle on one pass so the start sees the end
    }
    for (double& v : track) {
        state += a * (v - state);
        v = state;
    }
}

void Reverb(Track& track, double mix, double roomSeconds, bool wrap) {
    // Four feedback combs at mutually prime lengths, averaged; gentle and dark.
    const double lengths[] = {0.0297, 0.0371, 0.0411, 0.0437};
    const std::size_t n = track.size();
    Track wet(n, 0.0);
    for (double len : lengths) {
        const std::size_t d = static_cast<std::size_t>(len * RATE);
        // Chosen so that echoes fall to a thousandth, or -60 dB, after `roomSeconds`. A 0.0297 s
        // comb with a 1.4 s room gets about 0.86 per round. The damping below makes high
        // frequencies fade sooner.
        const double feedback = std::pow(0.001, len / roomSeconds);
        Track line(d, 0.0);
        double damp = 0;
        const int passes = wrap ? 2 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            std::size_t pos = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const double out = line[pos];
                damp += 0.35 * (out - damp);
                line[pos] = track[i] + damp * feedback;
                pos = (pos + 1) % d;
                if (pass == passes - 1) wet[i] += out * 0.25;
            }
        }
    }
    // The dry signal gives up only half of what is mixed in: 0.35 leaves 0.825 of it.
    for (std::size_t i = 0; i < n; ++i) track[i] = track[i] * (1 - mix * 0.5) + wet[i] * mix;
}

// Scales the track to `rms` unless that would push its highest sample above `peak`. A silent track
// is returned unchanged, which avoids dividing by zero. Leaving out the quiet tail keeps a long
// reverb from lowering the measured level and so raising the gain.
void Normalise(Track& track, double rms, double peak) {
    double maxAbs = 0;
    for (double v : track) maxAbs = std::max(maxAbs, std::fabs(v));
    if (maxAbs <= 0) return;
    // Audible part: up to the last sample within 40 dB of the peak.
    std::size_t end = track.size();
    while (end > 0 && std::fabs(track[end - 1]) < maxAbs * 0.01) --end;
    double sum = 0;
    for (std::size_t i = 0; i < end; ++i) sum += track[i] * track[i];
    const double current = std::sqrt(sum / static_cast<double>(std::max<std::size_t>(end, 1)));
    const double gain = std::min(rms / current, peak / maxAbs);
    for (double& v : track) v *= gain;
}

void FadeEdges(Track& track, double seconds) {
    // Each fade covers at most half the track, so the two do not overlap. With k = 0 nothing
    // changes.
    const std::size_t k = std::min(track.size() / 2, static_cast<std::size_t>(seconds * RATE));
    for (std::size_t i = 0; i < k; ++i) {
        const double g = static_cast<double>(i) / static_cast<double>(k);
        track[i] *= g;
        track[track.size() - 1 - i] *= g;
    }
}

std::vector<float> Mono(const Track& track) { return {track.begin(), track.end()}; }

// Interleaves left and right sample by sample. The left channel sets the length: a shorter right
// one is filled with silence, a longer one is cut.
std::vector<float> Stereo(const Track& left, const Track& right) {
    std::vector<float> out;
    out.reserve(left.size() * 2);
    for (std::size_t i = 0; i < left.size(); ++i) {
        out.push_back(static_cast<float>(left[i]));
        out.push_back(static_cast<float>(i < right.size() ? right[i] : 0.0));
    }
    return out;
}

}  // namespace artgen::synth
