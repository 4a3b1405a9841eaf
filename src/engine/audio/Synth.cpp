/*
 * Builds sounds as sample buffers in memory. `render` turns one tone into samples: an oscillator
 * or a set of sine partials, then an optional filter, then the envelope. `renderLoop` renders a
 * song's notes through it and mixes them into a buffer of fixed length, where tails and echoes
 * running past the end wrap to the start so the loop has no seam. The remaining functions work on
 * whole buffers: mixing, level, fades, clipping and echo. Oscillators, noise and filters carry
 * state from sample to sample, so their calls must follow the order of the samples.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace eng::synth {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Smooths the jump of a saw or square edge over one sample either side.
float polyBlep(double t, double dt) {
    // A standing phase has no edge to smooth, and the divisions below need a step above 0.
    if (dt <= 0.0) return 0.0f;
    // Just after the edge the result runs from -1 up to 0, just before it from 0 up to 1.
    // Subtracted from a saw, it puts the sample at phase 0 at -1 - (-1) = 0, the middle of the
    // jump.
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.0f;
}

// Adds `count` samples of a sine starting at `phase` (turns) and stepping `inc` turns, by the
// two-term recurrence: a multiply and a subtract a sample instead of a sine. The amplitude
// falls by `mult` a sample, drawn as a straight line across the short block.
void addSineBlock(float* out, std::size_t count, double phase, double inc, float gain, float& amp, float mult) {
    // The recurrence needs two past values: sin(x + w) = 2 cos(w) sin(x) - sin(x - w). `s1` is the
    // sample before the block, `s0` its first.
    float s1 = static_cast<float>(std::sin(kTwoPi * (phase - inc)));
    float s0 = static_cast<float>(std::sin(kTwoPi * phase));
    const float c = static_cast<float>(2.0 * std::cos(kTwoPi * inc));
    const float a0 = gain * amp;
    // The true level after `count` samples is amp * mult^count; the loop walks there in a straight
    // line.
    const float a1 = mult == 1.0f ? amp : amp * std::pow(mult, static_cast<float>(count));
    const float da = count ? gain * (a1 - amp) / static_cast<float>(count) : 0.0f;
    for (std::size_t k = 0; k < count; ++k) {
        out[k] += (a0 + da * static_cast<float>(k)) * s0;
        const float next = c * s0 - s1;
        s1 = s0;
        s0 = next;
    }
    // Handing the end level back lets the caller's next block start where this one stopped.
    amp = a1;
}

std::size_t sampleIndex(double seconds, float sampleRate) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::lround(seconds * sampleRate));
}

// The echo signal alone: each repeat `d` samples after the last, `feedback` times as loud.
Samples delayLine(const Samples& in, std::size_t d, float feedback, bool wrap) {
    // For a single 1 at index 0, `d` of 100 and feedback 0.5, the output is 1 at 100, 0.5 at 200
    // and 0.25 at 300. The dry sound is not included.
    const std::size_t n = in.size();
    Samples y(n, 0.0f);
    if (d == 0 || n == 0) return y;
    // Feedback of 1 or more would never die away; 0.95 keeps the repeats shrinking.
    feedback = std::clamp(feedback, 0.0f, 0.95f);
    if (!wrap) {
        for (std::size_t i = d; i < n; ++i) y[i] = in[i - d] + feedback * y[i - d];
        return y;
    }
    // Round the loop until the repeats have died down: each pass carries the tail of the
    // previous one over the seam.
    int generations = feedback > 0.0f ? static_cast<int>(std::ceil(std::log(1e-4) / std::log(feedback))) : 1;
    // Feedback 0.5 needs 14 repeats to fall below 1e-4. With `d` a quarter of the loop they span
    // 3.5 loops, rounded up to 4, plus the first pass: 5. The cap of 32 bounds the work for long
    // delays.
    const std::size_t passes = std::min<std::size_t>(
        32, 1 + (static_cast<std::size_t>(generations) * d + n - 1) / n);
    for (std::size_t p = 0; p < passes; ++p)
        for (std::size_t i = 0; i < n; ++i) {
            // `d` can exceed the loop, so it is reduced first; adding `n` before subtracting keeps
            // the unsigned index from going below zero.
            const std::size_t j = (i + n - d % n) % n;
            // Assigned, not added: a new pass replaces the old value, so the input is not counted
            // twice while `y[j]` still carries the tail over the seam.
            y[i] = in[j] + feedback * y[j];
        }
    return y;
}
}  // namespace

// Note 69 is 440 Hz and 12 notes make an octave: 81 gives 880, 57 gives 220. Fractions are
// allowed.
float noteHz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

// A state of 0 would stay 0 through every shift and xor, so a zero seed is swapped for a fixed
// non-zero one. The same seed repeats the same noise.
Noise::Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}

float Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(static_cast<double>(state_) / 2147483648.0 - 1.0);
}

float Noise::uniform(float a, float b) {
    // Called to advance the state; its result is dropped because the state itself is rescaled to
    // a..b.
    next();
    return a + (b - a) * static_cast<float>(static_cast<double>(state_) / 4294967295.0);
}

// Duty is kept off 0 and 1 so that a square wave always has both a high and a low part.
Oscillator::Oscillator(Wave wave, float duty, std::uint32_t seed)
    : wave_(wave), duty_(std::clamp(duty, 0.01f, 0.99f)), noise_(seed) {}

float Oscillator::next(float hz, float sampleRate) {
    // A negative frequency plays as its positive twin; without a valid rate the phase stands
    // still.
    return tick(sampleRate > 0.0f ? std::abs(hz) / sampleRate : 0.0);
}

float Oscillator::tick(double dt) {
    float v = 0.0f;
    fill(&v, 1, dt);
    return v;
}

// `phase_` is read at the start and written back at the end, so consecutive calls join without a
// jump, even when `dt` changes between them.
void Oscillator::fill(float* out, std::size_t count, double dt) {
    // One switch per call, so each wave's loop stays tight.
    double p = phase_;
    auto advance = [&] {
        p += dt;
        if (p >= 1.0) p -= std::floor(p);
    };
    switch (wave_) {
    case Wave::Sine:
        // The recurrence drifts slowly: restart it from the true phase every few samples.
        std::fill(out, out + count, 0.0f);
        for (std::size_t i = 0; i < count; i += 32) {
            const std::size_t m = std::min<std::size_t>(32, count - i);
            float amp = 1.0f;
            addSineBlock(out + i, m, p, dt, 1.0f, amp, 1.0f);
            p += dt * static_cast<double>(m);
            p -= std::floor(p);
        }
        break;
    case Wave::Triangle:
        // Starts at 0 and rises, like the sine.
        for (std::size_t i = 0; i < count; ++i, advance()) {
            // The quarter-turn shift sets the starting point: phase 0 gives 4 * 0.25 - 1 = 0,
            // phase 0.25 gives 1, phase 0.5 gives 0 and phase 0.75 gives -1.
            double q = p + 0.75;
            if (q >= 1.0) q -= 1.0;
            out[i] = static_cast<float>(4.0 * std::abs(q - 0.5) - 1.0);
        }
        break;
    case Wave::Saw:
        for (std::size_t i = 0; i < count; ++i, advance()) out[i] = static_cast<float>(2.0 * p - 1.0) - polyBlep(p, dt);
        break;
    case Wave::Square: {
        // A narrow pulse sits off centre: take its average out, or every note thumps.
        const float offset = 2.0f * duty_ - 1.0f;
        for (std::size_t i = 0; i < count; ++i, advance()) {
            // `q` is the phase counted from the falling edge, 0 when `p` equals the duty. The
            // rising edge at `p` = 0 and this one need corrections of opposite sign.
            double q = p + 1.0 - duty_;
            if (q >= 1.0) q -= 1.0;
            out[i] = (p < duty_ ? 1.0f : -1.0f) - offset + polyBlep(p, dt) - polyBlep(q, dt);
        }
        break;
    }
    case Wave::Noise:
        for (std::size_t i = 0; i < count; ++i, advance()) out[i] = noise_.next();
        break;
    }
    phase_ = p;
}

// Gives the level at time `t` for a note let go at `hold`. Release starts from the level reached
// by then, not from the sustain level. With attack 0.1, decay 0.2, sustain 0.5 and hold 0.2 the
// level at release is 0.75; with release 0.4, `t` = 0.4 is halfway down, 0.375.
float Adsr::at(float t, float hold) const {
    auto held = [this](float u) {
        if (u < 0.0f) return 0.0f;
        // A zero attack or decay fails its comparison, so neither division can be by zero.
        if (u < attack) return u / attack;
        u -= std::max(attack, 0.0f);
        if (u < decay) return 1.0f - (1.0f - sustain) * (u / decay);
        return sustain;
    };
    if (t <= hold) return held(t);
    const float r = t - hold;
    if (release <= 0.0f || r >= release) return 0.0f;
    return held(hold) * (1.0f - r / release);
}

// Changes only the coefficients and leaves the past samples alone, so a filter can be retuned in
// the middle of a sound.
void Biquad::set(Kind kind, float hz, float q, float sampleRate) {
    // The upper limit keeps the cut-off below half the sample rate, where these formulas stop
    // making sense.
    hz = std::clamp(hz, 10.0f, sampleRate * 0.45f);
    q = std::max(q, 0.05f);
    const double w0 = kTwoPi * hz / sampleRate;
    const double c = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (kind) {
    case Kind::Lowpass: b0 = (1.0 - c) / 2.0, b1 = 1.0 - c, b2 = (1.0 - c) / 2.0; break;
    case Kind::Highpass: b0 = (1.0 + c) / 2.0, b1 = -(1.0 + c), b2 = (1.0 + c) / 2.0; break;
    case Kind::Bandpass: b0 = alpha, b1 = 0.0, b2 = -alpha; break;
    }
    const double a0 = 1.0 + alpha;
    // Dividing by `a0` here spares `process` a division on every sample.
    b0_ = static_cast<float>(b0 / a0);
    b1_ = static_cast<float>(b1 / a0);
    b2_ = static_cast<float>(b2 / a0);
    a1_ = static_cast<float>(-2.0 * c / a0);
    a2_ = static_cast<float>((1.0 - alpha) / a0);
}

float Biquad::process(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

// Filter, phases and partial levels run on from block to block, so the blocks must be worked in
// order. A tone without length gives an empty buffer.
Samples render(const Tone& tone, float sampleRate) {
    Samples out;
    if (sampleRate <= 0.0f || tone.length() <= 0.0f) return out;
    const std::size_t n = static_cast<std::size_t>(std::ceil(tone.length() * sampleRate));
    out.resize(n);

    Oscillator osc(tone.wave, tone.duty, tone.seed);
    const bool glide = tone.endHz > 0.0f && tone.hz > 0.0f;
    // Without a glide time the glide takes the whole tone.
    const float glideSeconds = tone.glideTime > 0.0f ? tone.glideTime : tone.length();
    // Working in logarithms makes the glide even in pitch: halfway from 440 to 880 Hz is about
    // 622, not 660.
    const double glideLog = glide ? std::log(tone.endHz / tone.hz) : 0.0;

    const bool filtered = tone.filter != Filter::None;
    const auto kind = tone.filter == Filter::Highpass  ? Biquad::Kind::Highpass
                      : tone.filter == Filter::Bandpass ? Biquad::Kind::Bandpass
                                                        : Biquad::Kind::Lowpass;
    const bool sweep = filtered && tone.filterEndHz > 0.0f && tone.filterHz > 0.0f;
    const double sweepLog = sweep ? std::log(tone.filterEndHz / tone.filterHz) : 0.0;
    Biquad filter;
    if (filtered) filter.set(kind, tone.filterHz, tone.filterQ, sampleRate);

    struct Part {
        double phase = 0.0;
        float ratio, gain, amp = 1.0f, mult = 1.0f;
    };
    std::vector<Part> parts;
    for (const Partial& p : tone.partials) {
        Part q{0.0, p.ratio, p.gain};
        // The per-sample factor is chosen so that a partial falls to 1/e of its level after
        // `decay` seconds.
        if (p.decay > 0.0f) q.mult = static_cast<float>(std::exp(-1.0 / (p.decay * sampleRate)));
        parts.push_back(q);
    }

    // Pitch, envelope and cut-off move slowly: work them out once per block of samples and
    // interpolate the envelope across it; only the oscillator and the filter run per sample.
    constexpr std::size_t kBlock = 32;
    const float nyquist = sampleRate * 0.5f;
    const float invRate = 1.0f / sampleRate;
    const bool vibrato = tone.vibratoDepth != 0.0f && tone.vibratoHz > 0.0f;
    float envStart = tone.env.at(0.0f, tone.hold);
    for (std::size_t b = 0; b < n; b += kBlock) {
        const std::size_t count = std::min(kBlock, n - b);
        const float t = static_cast<float>(b) * invRate;
        // The envelope is taken at the block's end, which is also the next block's start, so the
        // straight pieces meet.
        const float envEnd = tone.env.at(static_cast<float>(b + count) * invRate, tone.hold);
        float hz = tone.hz;
        // The `min` holds the end pitch once the glide is over.
        if (glide) hz = static_cast<float>(tone.hz * std::exp(glideLog * std::min(t / glideSeconds, 1.0f)));
        if (vibrato) {
            const double turns = static_cast<double>(tone.vibratoHz) * t;
            // Depth is in semitones, 12 to a doubling: a depth of 12 swings an octave up and down.
            hz *= std::exp2(tone.vibratoDepth * static_cast<float>(std::sin(kTwoPi * turns)) / 12.0f);
        }
        if (sweep)
            filter.set(kind, static_cast<float>(tone.filterHz * std::exp(sweepLog * (t / tone.length()))), tone.filterQ,
                       sampleRate);
        const float envStep = (envEnd - envStart) / static_cast<float>(count);
        const double step = std::abs(hz) * static_cast<double>(invRate);
        float buf[kBlock];
        // When a tone has partials they replace its wave; the oscillator is not run.
        if (parts.empty()) {
            osc.fill(buf, count, step);
        } else {
            std::fill(buf, buf + count, 0.0f);
            for (Part& p : parts) {
                const double inc = step * p.ratio;
                // A partial at or above half the sample rate would fold back as a false lower
                // tone, so it stays silent: at 44100 Hz, 3000 Hz times 8 is 24000, over 22050. Its
                // phase and decay still advance, so it returns in step if the pitch falls.
                if (hz * p.ratio < nyquist) {
                    addSineBlock(buf, count, p.phase, inc, p.gain, p.amp, p.mult);
                    p.phase += inc * static_cast<double>(count);
                    p.phase -= std::floor(p.phase);
                } else {
                    p.phase += inc * static_cast<double>(count);
                    p.phase -= std::floor(p.phase);
                    if (p.mult != 1.0f) p.amp *= std::pow(p.mult, static_cast<float>(count));
                }
            }
        }
        if (filtered)
            for (std::size_t k = 0; k < count; ++k) buf[k] = filter.process(buf[k]);
        // The envelope comes after the filter, so filter ringing is faded along with the sound.
        for (std::size_t k = 0; k < count; ++k)
            out[b + k] = tone.gain * (envStart + envStep * static_cast<float>(k)) * buf[k];
        envStart = envEnd;
    }
    return out;
}

void add(Samples& out, float sampleRate, float start, const Tone& tone) {
    mix(out, render(tone, sampleRate), sampleIndex(start, sampleRate));
}

// Wrapping keeps the length of `out` and folds the rest round: 30 samples at offset 90 of a 100
// sample loop fill 90 to 99, then 0 to 19. Without wrapping `out` grows as needed. Sums are not
// clipped in either case.
void mix(Samples& out, const Samples& in, std::size_t offset, float gain, bool wrap) {
    if (wrap) {
        const std::size_t n = out.size();
        if (n == 0) return;
        std::size_t j = offset % n;
        for (float v : in) {
            out[j] += gain * v;
            if (++j == n) j = 0;
        }
        return;
    }
    if (out.size() < offset + in.size()) out.resize(offset + in.size(), 0.0f);
    for (std::size_t i = 0; i < in.size(); ++i) out[offset + i] += gain * in[i];
}

float peak(const Samples& s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

float rms(const Samples& s) {
    if (s.empty()) return 0.0f;
    // Summed in double, since a long buffer of small squares would lose precision in a float.
    double sum = 0.0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

void normalize(Samples& s, float targetPeak) {
    const float p = peak(s);
    // Silence has no peak to scale from and is left as it is.
    if (p <= 0.0f) return;
    const float k = targetPeak / p;
    for (float& v : s) v *= k;
}

void fadeEdges(Samples& s, float sampleRate, float fadeIn, float fadeOut) {
    const std::size_t n = s.size();
    // A fade longer than the sound is cut to its length. Where the two fades overlap, both gains
    // apply.
    const std::size_t fi = std::min(n, sampleIndex(fadeIn, sampleRate));
    const std::size_t fo = std::min(n, sampleIndex(fadeOut, sampleRate));
    for (std::size_t i = 0; i < fi; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(fi);
    // Counted from the end, so the last sample is exactly 0, as the first is after a fade in.
    for (std::size_t i = 0; i < fo; ++i) s[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fo);
}

void softClip(Samples& s, float drive) {
    drive = std::max(drive, 0.01f);
    // Scales the curve so that an input of 1 still comes out as 1; the floor on `drive` above
    // avoids dividing by tanh(0). Larger inputs are caught by the clamp.
    const float k = 1.0f / std::tanh(drive);
    for (float& v : s) v = std::clamp(k * std::tanh(drive * v), -1.0f, 1.0f);
}

void echo(Samples& s, float sampleRate, float delay, float feedback, float wet, bool wrap) {
    // The echo is built in its own buffer before `s` is touched. A delay that rounds to 0 samples
    // yields silence, so `s` stays unchanged.
    const Samples y = delayLine(s, sampleIndex(delay, sampleRate), feedback, wrap);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] += wet * y[i];
}

void Song::steps(int instrument, float startBeat, float step, const std::vector<float>& pitches, float length,
                 float velocity) {
    for (std::size_t i = 0; i < pitches.size(); ++i) {
        // A negative pitch is a rest that still takes its step: start 4, step 0.5 and pitches 60,
        // -1, 64 give notes at beats 4 and 5.
        if (pitches[i] < 0.0f) continue;
        notes.push_back({startBeat + step * static_cast<float>(i), length > 0.0f ? length : step, pitches[i],
                         velocity, instrument});
    }
}

Samples renderLoop(const Song& song, float sampleRate) {
    if (song.bpm <= 0.0f || song.beats <= 0.0f || sampleRate <= 0.0f) return {};
    const std::size_t n = sampleIndex(song.seconds(), sampleRate);
    Samples dry(n, 0.0f), bus(n, 0.0f);
    if (n == 0) return dry;
    const float beatSeconds = 60.0f / song.bpm;
    bool anyEcho = false;
    // Loops repeat themselves: a note played again (same instrument, pitch and length) is
    // rendered once. Loudness is applied when mixing, so velocity does not split the cache.
    std::map<std::tuple<int, float, float>, Samples> rendered;
    for (const Note& note : song.notes) {
        // Notes that point at no instrument are skipped.
        if (note.instrument < 0 || static_cast<std::size_t>(note.instrument) >= song.instruments.size()) continue;
        const Instrument& ins = song.instruments[static_cast<std::size_t>(note.instrument)];
        // The new entry is empty and `fresh` is true only the first time a key is seen; later
        // notes reuse the samples.
        auto [it, fresh] = rendered.try_emplace({note.instrument, note.pitch, note.beats});
        if (fresh) {
            Tone t = ins.voice;
            t.hz = noteHz(note.pitch);
            // Counted in semitones, and the sign matters: -12 ends an octave below the note, 12 an
            // octave above.
            if (ins.pitchDrop != 0.0f) t.endHz = t.hz * std::pow(2.0f, ins.pitchDrop / 12.0f);
            t.hold = std::max(0.0f, note.beats * beatSeconds);
            it->second = render(t, sampleRate);
        }
        const Samples& r = it->second;
        // Beats outside the loop are folded in: in a 16 beat song, beat 17 plays at 1 and beat -1
        // at 15.
        double startBeat = std::fmod(static_cast<double>(note.beat), static_cast<double>(song.beats));
        if (startBeat < 0.0) startBeat += song.beats;
        // A start just before the end can round up to `n`, so the remainder brings it back to 0.
        const std::size_t offset = sampleIndex(startBeat * beatSeconds, sampleRate) % n;
        mix(dry, r, offset, note.velocity, true);
        if (ins.echoSend > 0.0f) {
            mix(bus, r, offset, ins.echoSend * note.velocity, true);
            anyEcho = true;
        }
    }
    if (anyEcho) {
        // One echo runs over the sum of all sends. Its input already carries each instrument's
        // send level, so the result is added at full strength.
        const Samples y = delayLine(bus, sampleIndex(song.echoBeats * beatSeconds, sampleRate), song.echoFeedback, true);
        for (std::size_t i = 0; i < n; ++i) dry[i] += y[i];
    }
    return dry;
}

}  // namespace eng::synth
