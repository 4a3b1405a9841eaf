// Sound made in code: oscillators, noise, envelopes, simple filters, mixing helpers and a
// small sequencer that renders seamless music loops. Deterministic: the same parameters and
// seeds give the same samples, so clips can be made fresh at every start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng::synth {

enum class Wave { Sine, Triangle, Saw, Square, Noise };

// Frequency of a MIDI note number (69 is A4 at 440 Hz); fractional numbers bend the pitch.
float noteHz(float midiNote);

// White noise in -1..1 from a small xorshift generator.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 1);
    float next();
    float uniform(float a, float b);  // a..b, both ends included

private:
    std::uint32_t state_;
};

// One oscillator with a running phase, so the frequency may change from sample to sample.
// Saw and square are band-limited at their edges (polyBLEP) to keep high notes clean.
class Oscillator {
public:
    explicit Oscillator(Wave wave = Wave::Sine, float duty = 0.5f, std::uint32_t seed = 1);
    float next(float hz, float sampleRate);
    float tick(double step);  // step: frequency over sample rate
    void fill(float* out, std::size_t count, double step);
    void setPhase(float phase01) { phase_ = phase01; }

private:
    Wave wave_;
    float duty_;
    double phase_ = 0.0;
    Noise noise_;
};

// Attack, decay, sustain, release. The note is held for `hold` seconds, then released from
// whatever level it had reached; linear segments, so values at the corners are exact.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.1f;
    float at(float t, float hold) const;
};

// Second-order filter (the usual cookbook forms), processed one sample at a time.
class Biquad {
public:
    enum class Kind { Lowpass, Highpass, Bandpass };
    Biquad() = default;
    Biquad(Kind kind, float hz, float q, float sampleRate) { set(kind, hz, q, sampleRate); }
    void set(Kind kind, float hz, float q, float sampleRate);
    float process(float x);

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A sine partial of an additive tone (bells, coins, electric piano): frequency ratio to the
// tone's pitch, gain, and its own exponential decay time (0: follows the envelope only).
struct Partial {
    float ratio = 1.0f;
    float gain = 1.0f;
    float decay = 0.0f;
};

enum class Filter { None, Lowpass, Highpass, Bandpass };

// One sound event: an oscillator (or a set of partials) through an envelope and a filter.
struct Tone {
    Wave wave = Wave::Sine;
    float hz = 440.0f;
    float endHz = 0.0f;        // > 0: exponential glide to this frequency over the whole sound
    float glideTime = 0.0f;    // > 0: the glide takes this long instead, then holds
    float hold = 0.2f;         // seconds held before the release
    float gain = 0.5f;
    float duty = 0.5f;         // square waves
    Adsr env;
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // semitones
    std::vector<Partial> partials;  // non-empty: additive sines replace the oscillator
    Filter filter = Filter::None;
    float filterHz = 1000.0f;
    float filterEndHz = 0.0f;  // > 0: the cut-off sweeps exponentially over the sound
    float filterQ = 0.707f;
    std::uint32_t seed = 1;    // noise seed

    float length() const { return hold + env.release; }
};

// Mono samples of one sound.
using Samples = std::vector<float>;

// Renders a tone on its own.
Samples render(const Tone& tone, float sampleRate);
// Adds a tone into `out` starting at `start` seconds; `out` grows to fit.
void add(Samples& out, float sampleRate, float start, const Tone& tone);
// Adds `in` times `gain` into `out` from sample `offset`; with `wrap` the part past the end
// goes round to the start (loops), otherwise `out` grows.
void mix(Samples& out, const Samples& in, std::size_t offset, float gain = 1.0f, bool wrap = false);

float peak(const Samples& s);
float rms(const Samples& s);
// Scales to the given peak (silence stays silence).
void normalize(Samples& s, float targetPeak);
// Short linear fades at both ends, so a clip starts and stops without a click.
void fadeEdges(Samples& s, float sampleRate, float fadeIn, float fadeOut);
// Gentle saturation that keeps every sample inside -1..1.
void softClip(Samples& s, float drive = 1.0f);
// Feedback echo. With `wrap` the buffer is treated as a loop, so the echo's tail carries over
// its end into its start and the loop stays seamless.
void echo(Samples& s, float sampleRate, float delay, float feedback, float wet, bool wrap);

// The sequencer: instruments are tones whose pitch and length come from each note.
struct Instrument {
    Tone voice;
    float pitchDrop = 0.0f;  // semitones glided over each note (drums: a falling kick)
    float echoSend = 0.0f;   // share of this instrument sent to the song's echo
};

struct Note {
    float beat = 0.0f;   // start, in beats from the loop's start
    float beats = 1.0f;  // held length in beats (the release follows)
    float pitch = 60.0f;  // MIDI note number
    float velocity = 1.0f;
    int instrument = 0;
};

struct Song {
    float bpm = 120.0f;
    float beats = 16.0f;  // loop length
    std::vector<Instrument> instruments;
    std::vector<Note> notes;
    float echoBeats = 0.75f;
    float echoFeedback = 0.3f;

    float seconds() const { return beats * 60.0f / bpm; }
    // Adds one note per entry of `pitches`, `step` beats apart from `startBeat`; a pitch
    // below 0 is a rest. Each note is held for `length` beats (0: the whole step).
    void steps(int instrument, float startBeat, float step, const std::vector<float>& pitches,
               float length = 0.0f, float velocity = 1.0f);
};

// Renders exactly one loop of the song. Notes and echoes that ring past the end wrap round to
// the start, so playing the clip on repeat has no seam. A note repeated (same instrument, pitch
// and length) is rendered once and reused, so a noise drum sounds the same on every hit.
// Notes with a bad instrument are skipped.
Samples renderLoop(const Song& song, float sampleRate);

}  // namespace eng::synth
