#include "content/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"

namespace lapak {

namespace {
using namespace eng::synth;

// The device runs at this rate too, so nothing is resampled and the music loops sample-exact.
constexpr float kRate = 44100.0f;

eng::AudioClipPtr clip(const std::string& name, Samples s) {
    auto c = std::make_shared<eng::AudioClip>();
    c->name = name;
    c->sampleRate = static_cast<int>(kRate);
    c->samples = std::move(s);
    return c;
}

// Every cue ends the same way: a set loudness and no click at either end.
eng::AudioClipPtr cue(const std::string& name, Samples s, float loudness) {
    normalize(s, loudness);
    fadeEdges(s, kRate, 0.002f, 0.012f);
    return clip(name, std::move(s));
}

Adsr env(float a, float d, float s, float r) { return Adsr{a, d, s, r}; }

Tone sine(float hz, float hold, float gain, Adsr e) {
    Tone t;
    t.hz = hz;
    t.hold = hold;
    t.gain = gain;
    t.env = e;
    return t;
}

Tone noise(float hold, float gain, Adsr e, Filter f, float hz, float q, std::uint32_t seed) {
    Tone t;
    t.wave = Wave::Noise;
    t.hold = hold;
    t.gain = gain;
    t.env = e;
    t.filter = f;
    t.filterHz = hz;
    t.filterQ = q;
    t.seed = seed;
    return t;
}

// A struck metal sound: inharmonic partials that die away at their own pace.
Tone bell(float hz, float ring, float gain) {
    Tone t = sine(hz, 0.002f, gain, env(0.002f, 0.0f, 1.0f, ring));
    t.partials = {{1.0f, 1.0f, ring * 0.5f}, {2.76f, 0.45f, ring * 0.2f}, {5.4f, 0.2f, ring * 0.1f}, {8.93f, 0.08f, ring * 0.06f}};
    return t;
}

// Coins landing: a rattle of small clicks under a bright two-note "ching".
Samples uang() {
    Samples s;
    for (int i = 0; i < 4; ++i)
        add(s, kRate, 0.025f * static_cast<float>(i), noise(0.004f, 0.35f, env(0.0005f, 0.01f, 0.0f, 0.005f), Filter::Highpass, 5000.0f, 0.7f, 11u + static_cast<std::uint32_t>(i)));
    add(s, kRate, 0.06f, bell(1318.5f, 0.35f, 0.5f));
    add(s, kRate, 0.14f, bell(1975.5f, 0.5f, 0.6f));
    return s;
}

// A soft click: a tiny tick and a short falling blip.
Samples button() {
    Samples s;
    Tone blip = sine(1300.0f, 0.03f, 0.5f, env(0.001f, 0.03f, 0.0f, 0.02f));
    blip.endHz = 800.0f;
    add(s, kRate, 0.0f, blip);
    add(s, kRate, 0.0f, noise(0.002f, 0.15f, env(0.0005f, 0.006f, 0.0f, 0.004f), Filter::Bandpass, 3000.0f, 1.0f, 3u));
    return s;
}

Tone chip(float midi, float hold, float gain) {
    Tone t = sine(noteHz(midi), hold, gain, env(0.005f, 0.05f, 0.7f, 0.06f));
    t.wave = Wave::Square;
    t.duty = 0.25f;
    t.filter = Filter::Lowpass;
    t.filterHz = 4000.0f;
    return t;
}

// A rising arpeggio that lands on a held, shimmering top note.
Samples levelup() {
    Samples s;
    const float notes[] = {60, 64, 67, 72, 76};
    for (int i = 0; i < 4; ++i) add(s, kRate, 0.09f * static_cast<float>(i), chip(notes[i], 0.08f, 0.4f));
    Tone top = chip(84.0f, 0.45f, 0.4f);
    top.vibratoHz = 6.0f;
    top.vibratoDepth = 0.25f;
    top.env.release = 0.3f;
    add(s, kRate, 0.36f, top);
    Tone under = chip(notes[4], 0.45f, 0.3f);
    under.env.release = 0.3f;
    add(s, kRate, 0.36f, under);
    return s;
}

Tone brass(float midi, float hold, float gain) {
    Tone t = sine(noteHz(midi), hold, gain, env(0.03f, 0.15f, 0.75f, 0.25f));
    t.wave = Wave::Saw;
    t.filter = Filter::Lowpass;
    t.filterHz = 2200.0f;
    t.vibratoHz = 5.0f;
    t.vibratoDepth = 0.08f;
    return t;
}

// A win sting: two quick pick-up notes, then a bright major chord.
Samples menang() {
    Samples s;
    add(s, kRate, 0.0f, brass(67.0f, 0.08f, 0.5f));
    add(s, kRate, 0.13f, brass(67.0f, 0.08f, 0.5f));
    for (float m : {60.0f, 64.0f, 67.0f, 72.0f}) add(s, kRate, 0.26f, brass(m, 0.7f, 0.35f));
    add(s, kRate, 0.26f, bell(2093.0f, 0.8f, 0.25f));
    return s;
}

// The sad trombone: four notes stepping down, the last sagging with a wobble.
Samples kalah() {
    Samples s;
    const float notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        Tone t = brass(notes[i] - 12.0f, 0.26f, 0.5f);
        t.filterHz = 1200.0f;
        t.env.release = 0.08f;
        add(s, kRate, 0.36f * static_cast<float>(i), t);
    }
    Tone last = brass(52.0f, 0.8f, 0.5f);
    last.filterHz = 1100.0f;
    last.endHz = noteHz(50.5f);
    last.vibratoHz = 5.5f;
    last.vibratoDepth = 0.35f;
    last.env.release = 0.3f;
    add(s, kRate, 1.08f, last);
    return s;
}

// Applause: hundreds of short band-passed claps that swell and thin out, over a murmur.
Samples crowd() {
    const float length = 2.6f;
    Samples s;
    Noise pick(2024u);
    for (int i = 0; i < 420; ++i) {
        float at = pick.uniform(0.0f, length - 0.1f);
        // Fewer claps near the ends: keep a clap with the swell's probability.
        const float swell = std::min(1.0f, at / 0.35f) * std::min(1.0f, (length - at) / 1.0f);
        if (pick.uniform(0.0f, 1.0f) > swell) continue;
        Tone clap = noise(0.002f, pick.uniform(0.2f, 0.5f), env(0.001f, pick.uniform(0.01f, 0.025f), 0.0f, 0.01f),
                          Filter::Bandpass, pick.uniform(900.0f, 2600.0f), 1.4f, 100u + static_cast<std::uint32_t>(i));
        add(s, kRate, at, clap);
    }
    add(s, kRate, 0.0f, noise(length - 0.8f, 0.12f, env(0.3f, 0.2f, 0.8f, 0.8f), Filter::Lowpass, 500.0f, 0.7f, 7u));
    for (int i = 0; i < 3; ++i) {
        // A few voices cheering.
        Tone whoo = sine(pick.uniform(480.0f, 620.0f), 0.35f, 0.05f, env(0.08f, 0.1f, 0.8f, 0.25f));
        whoo.wave = Wave::Triangle;
        whoo.endHz = whoo.hz * 1.5f;
        whoo.vibratoHz = 7.0f;
        whoo.vibratoDepth = 0.4f;
        add(s, kRate, 0.2f + 0.35f * static_cast<float>(i), whoo);
    }
    s.resize(static_cast<std::size_t>(length * kRate), 0.0f);
    return s;
}

Tone beep(float hz, float hold) {
    Tone t = sine(hz, hold, 0.5f, env(0.003f, 0.02f, 0.8f, 0.05f));
    t.partials = {{1.0f, 1.0f, 0.0f}, {3.0f, 0.15f, 0.0f}};
    return t;
}

Samples ready() {
    Samples s;
    add(s, kRate, 0.0f, beep(880.0f, 0.13f));
    return s;
}

// The same beep an octave up and held longer.
Samples go() {
    Samples s;
    add(s, kRate, 0.0f, beep(1760.0f, 0.42f));
    return s;
}

// A speech-bubble blip: two quick rising chirps.
Samples chat() {
    Samples s;
    for (int i = 0; i < 2; ++i) {
        Tone t = sine(650.0f + 250.0f * static_cast<float>(i), 0.03f, 0.5f, env(0.003f, 0.02f, 0.6f, 0.02f));
        t.wave = Wave::Triangle;
        t.endHz = t.hz * 1.45f;
        add(s, kRate, 0.075f * static_cast<float>(i), t);
    }
    return s;
}

// A pop: a sine that shoots up in pitch and is gone.
Samples pickup() {
    Samples s;
    Tone pop = sine(300.0f, 0.02f, 0.6f, env(0.002f, 0.05f, 0.2f, 0.04f));
    pop.endHz = 1100.0f;
    pop.glideTime = 0.06f;
    add(s, kRate, 0.0f, pop);
    add(s, kRate, 0.0f, noise(0.002f, 0.12f, env(0.0005f, 0.005f, 0.0f, 0.003f), Filter::Lowpass, 2500.0f, 0.7f, 5u));
    return s;
}

// A swish: noise through a band that sweeps up as the broom passes.
Samples broom() {
    Samples s;
    Tone swish = noise(0.18f, 0.8f, env(0.16f, 0.05f, 0.9f, 0.26f), Filter::Bandpass, 700.0f, 0.9f, 17u);
    swish.filterEndHz = 3200.0f;
    add(s, kRate, 0.0f, swish);
    return s;
}

// An aerosol: a hard push of high hiss that holds, then lets go.
Samples spray() {
    Samples s;
    Tone hiss = noise(0.75f, 0.7f, env(0.02f, 0.08f, 0.75f, 0.15f), Filter::Highpass, 4500.0f, 0.8f, 23u);
    add(s, kRate, 0.0f, hiss);
    Tone fizz = noise(0.75f, 0.25f, env(0.02f, 0.1f, 0.6f, 0.15f), Filter::Bandpass, 7500.0f, 2.0f, 29u);
    add(s, kRate, 0.0f, fizz);
    return s;
}

// A swing and a hard wooden hit: short whoosh, a low thump, a knock and a crack.
Samples bat() {
    Samples s;
    Tone whoosh = noise(0.05f, 0.3f, env(0.05f, 0.02f, 0.8f, 0.03f), Filter::Bandpass, 900.0f, 1.0f, 31u);
    whoosh.filterEndHz = 2500.0f;
    add(s, kRate, 0.0f, whoosh);
    const float hit = 0.1f;
    Tone thump = sine(180.0f, 0.01f, 0.9f, env(0.001f, 0.15f, 0.0f, 0.05f));
    thump.endHz = 60.0f;
    thump.glideTime = 0.12f;
    add(s, kRate, hit, thump);
    add(s, kRate, hit, sine(520.0f, 0.005f, 0.4f, env(0.001f, 0.06f, 0.0f, 0.02f)));
    add(s, kRate, hit, noise(0.004f, 0.7f, env(0.0005f, 0.02f, 0.0f, 0.01f), Filter::Bandpass, 2000.0f, 1.0f, 37u));
    return s;
}

Tone horn(float hz, float hold) {
    Tone t = sine(hz, hold, 0.4f, env(0.02f, 0.05f, 0.9f, 0.08f));
    t.wave = Wave::Saw;
    t.filter = Filter::Lowpass;
    t.filterHz = 1800.0f;
    t.filterQ = 1.2f;
    return t;
}

// A bus horn: a short and a long honk of two reedy tones a third apart.
Samples bis() {
    Samples s;
    const float honks[][2] = {{0.0f, 0.22f}, {0.34f, 0.75f}};
    for (auto& h : honks)
        for (float hz : {311.1f, 392.0f, 313.0f}) add(s, kRate, h[0], horn(hz, h[1]));
    softClip(s, 1.5f);
    return s;
}

// A gentle three-note chime rising, with a long ring.
Samples tutor() {
    Samples s;
    const float notes[] = {79, 84, 88};
    for (int i = 0; i < 3; ++i) {
        Tone t = sine(noteHz(notes[i]), 0.004f, 0.4f, env(0.004f, 0.0f, 1.0f, 1.0f));
        t.partials = {{1.0f, 1.0f, 0.5f}, {2.0f, 0.25f, 0.2f}, {3.0f, 0.08f, 0.1f}};
        add(s, kRate, 0.16f * static_cast<float>(i), t);
    }
    return s;
}

// ---- Music ----

Instrument keys() {
    Instrument i;
    i.voice = sine(0.0f, 0.0f, 0.16f, env(0.01f, 0.6f, 0.35f, 0.35f));
    i.voice.partials = {{1.0f, 1.0f, 0.0f}, {2.0f, 0.3f, 0.35f}, {3.0f, 0.1f, 0.15f}};
    i.echoSend = 0.15f;
    return i;
}

Instrument bass(Wave w, float cutoff, float gain) {
    Instrument i;
    i.voice = sine(0.0f, 0.0f, gain, env(0.005f, 0.2f, 0.6f, 0.08f));
    i.voice.wave = w;
    i.voice.filter = Filter::Lowpass;
    i.voice.filterHz = cutoff;
    return i;
}

Instrument lead(float duty, float gain, float echoSend) {
    Instrument i;
    i.voice = sine(0.0f, 0.0f, gain, env(0.01f, 0.1f, 0.6f, 0.12f));
    i.voice.wave = Wave::Square;
    i.voice.duty = duty;
    i.voice.filter = Filter::Lowpass;
    i.voice.filterHz = 2600.0f;
    i.voice.vibratoHz = 5.0f;
    i.voice.vibratoDepth = 0.06f;
    i.echoSend = echoSend;
    return i;
}

Instrument hat(float gain, float decay) {
    Instrument i;
    i.voice = noise(0.0f, gain, env(0.001f, decay, 0.0f, 0.01f), Filter::Highpass, 7000.0f, 0.7f, 41u);
    return i;
}

Instrument kick(float gain) {
    Instrument i;
    i.voice = sine(0.0f, 0.0f, gain, env(0.001f, 0.18f, 0.0f, 0.05f));
    i.pitchDrop = -14.0f;
    return i;
}

Instrument snare(float gain) {
    Instrument i;
    i.voice = noise(0.0f, gain, env(0.001f, 0.12f, 0.0f, 0.05f), Filter::Bandpass, 1900.0f, 0.8f, 43u);
    return i;
}

// A chord written as MIDI numbers, held from `beat` for `beats`.
void chord(Song& song, int instrument, float beat, float beats, const std::vector<float>& notes, float velocity = 1.0f) {
    for (float n : notes) song.notes.push_back({beat, beats, n, velocity, instrument});
}

// Track 0: an unhurried jazzy loop for minding the shop (92 BPM, eight bars).
Samples shopTune() {
    Song song;
    song.bpm = 92.0f;
    song.beats = 32.0f;
    song.echoBeats = 0.75f;
    song.echoFeedback = 0.3f;
    song.instruments = {keys(), bass(Wave::Triangle, 900.0f, 0.35f), lead(0.3f, 0.08f, 0.35f), hat(0.05f, 0.04f),
                        kick(0.25f)};
    enum { Keys, Bass, Lead, Hat, Kick };

    // Cmaj7 Am7 Dm7 G7 | Fmaj7 Em7 Dm7 G7, comped on one and the and of two.
    const std::vector<float> chords[] = {{60, 64, 67, 71}, {57, 60, 64, 67}, {62, 65, 69, 72}, {55, 59, 62, 65},
                                                   {53, 57, 60, 64}, {52, 55, 59, 62}, {62, 65, 69, 72}, {55, 59, 62, 65}};
    const float roots[] = {36, 33, 38, 31, 41, 40, 38, 31};
    for (int bar = 0; bar < 8; ++bar) {
        const float b = 4.0f * static_cast<float>(bar);
        chord(song, Keys, b, 1.2f, chords[bar]);
        chord(song, Keys, b + 2.5f, 1.0f, chords[bar], 0.7f);
        const float r = roots[bar];
        song.steps(Bass, b, 1.0f, {r, -1, r + 7, r + 5}, 0.9f);
        song.steps(Bass, b + 3.5f, 0.5f, {r + 4}, 0.4f, 0.7f);
        song.steps(Hat, b + 0.5f, 1.0f, {90, 90, 90, 90}, 0.05f);
        song.steps(Kick, b, 2.0f, {43, 43}, 0.1f, 0.8f);
    }
    // A lazy pentatonic line over the eight bars (-1 rests).
    song.steps(Lead, 0.0f, 0.5f,
               {-1, -1, 76, 79, 81, -1, 79, 76, 74, -1, 72, -1, 69, 72, -1, -1,
                -1, -1, 72, 74, 76, -1, 74, 72, 69, -1, 67, -1, 69, -1, -1, -1,
                -1, -1, 77, 76, 74, -1, 72, 74, 76, -1, 79, -1, 76, 74, -1, -1,
                -1, -1, 74, 76, 77, -1, 76, 74, 71, -1, 67, -1, 71, 74, -1, -1},
               0.45f);
    Samples s = renderLoop(song, kRate);
    normalize(s, 0.7f);
    return s;
}

Instrument stab() {
    Instrument i;
    i.voice = sine(0.0f, 0.0f, 0.12f, env(0.003f, 0.12f, 0.2f, 0.06f));
    i.voice.wave = Wave::Saw;
    i.voice.filter = Filter::Lowpass;
    i.voice.filterHz = 2400.0f;
    return i;
}

Instrument tick() {
    Instrument i;
    i.voice = sine(0.0f, 0.0f, 0.1f, env(0.0005f, 0.02f, 0.0f, 0.01f));
    return i;
}

// Track 1: a driving minor loop for the auction floor (138 BPM, eight bars), with a ticking clock.
Samples auctionTune() {
    Song song;
    song.bpm = 138.0f;
    song.beats = 32.0f;
    song.echoBeats = 0.5f;
    song.echoFeedback = 0.25f;
    song.instruments = {bass(Wave::Saw, 700.0f, 0.3f), kick(0.5f), snare(0.3f), hat(0.06f, 0.025f), stab(),
                        lead(0.5f, 0.07f, 0.25f), tick()};
    enum { Bass, Kick, Snare, Hat, Stab, Lead, Tick };

    // Am Am F E, the bass in restless eighths with a chromatic rub.
    const float roots[] = {45, 45, 45, 45, 41, 41, 40, 40};
    const std::vector<float> chords[] = {{57, 60, 64}, {57, 60, 64}, {57, 60, 64}, {57, 60, 64},
                                                   {53, 57, 60}, {53, 57, 60}, {52, 56, 59}, {52, 56, 59}};
    for (int bar = 0; bar < 8; ++bar) {
        const float b = 4.0f * static_cast<float>(bar);
        const float r = roots[bar] - 12.0f;
        song.steps(Bass, b, 0.5f, {r, r, r + 12, r, r + 3, r, r + 1, r}, 0.4f);
        song.steps(Kick, b, 1.0f, {40, 40, 40, 40}, 0.1f);
        song.steps(Snare, b + 1.0f, 2.0f, {60, 60}, 0.1f);
        for (int i = 0; i < 16; ++i)
            song.steps(Hat, b + 0.25f * static_cast<float>(i), 0.25f, {90}, 0.02f, i % 2 ? 0.5f : 1.0f);
        chord(song, Stab, b + 1.5f, 0.2f, chords[bar]);
        chord(song, Stab, b + 3.5f, 0.2f, chords[bar], 0.8f);
        song.steps(Tick, b, 1.0f, {103, 98, 103, 98}, 0.02f);
    }
    // A nervous figure that climbs with each pair of bars.
    const std::vector<float> figure = {76, 77, 76, 75, 76, -1, 72, -1};
    for (int pair = 0; pair < 4; ++pair) {
        std::vector<float> line = figure;
        for (float& n : line)
            if (n > 0.0f) n += pair < 2 ? 0.0f : (pair == 2 ? -4.0f : -5.0f);
        song.steps(Lead, 8.0f * static_cast<float>(pair) + 4.0f, 0.25f, line, 0.2f);
    }
    Samples s = renderLoop(song, kRate);
    normalize(s, 0.7f);
    return s;
}

}  // namespace

std::vector<eng::AudioClipPtr> makeCueClips() {
    return {cue("uang", uang(), 0.8f),       cue("button", button(), 0.5f), cue("levelup", levelup(), 0.8f),
            cue("menang", menang(), 0.8f),   cue("kalah", kalah(), 0.8f),   cue("crowd", crowd(), 0.7f),
            cue("ready", ready(), 0.7f),     cue("go", go(), 0.8f),         cue("chat", chat(), 0.6f),
            cue("pickup", pickup(), 0.7f),   cue("broom", broom(), 0.6f),   cue("spray", spray(), 0.5f),
            cue("bat", bat(), 0.9f),         cue("bis", bis(), 0.8f),       cue("tutor", tutor(), 0.7f)};
}

std::vector<eng::AudioClipPtr> makeMusicTracks() { return {clip("musik0", shopTune()), clip("musik1", auctionTune())}; }

}  // namespace lapak
