/*
 * Turns a table of musical settings into WAV files, and renders short interface sounds from fixed
 * note lists. For each table entry renderStyle calls compose, which walks the plan string letter
 * by letter, takes a four-bar tune from phrase for the melodic letters, and lays accompaniment,
 * pad, bass and drums under it. Pitches travel as scale degrees until midiOf makes them MIDI
 * numbers, and times travel as beats until compose scales them to seconds. The finished notes are
 * then rendered, normalised and written in that order. Random choices come from generators seeded
 * by the table, so reordering draws changes the tunes.
 */
#include "Canvas.h"
#include "Generators.h"
#include "Synth.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

// The game's own music: five loops in different keys, tempi and moods, a
// music-box piece for the easter egg and the ending, and the three interface
// sounds. Melodies come from a seeded walk over the scale that prefers chord
// tones on strong beats and repeats its motifs, which is what makes a tune
// sound composed rather than random.

namespace gen {
namespace {

using synth::Note;
using synth::Voice;

enum class Accomp { Arpeggio, Rolls, Offbeat, Sparse };

// The tables below fill this by position, so a field added or moved here must be moved in each of
// them too. Both chord lists need four entries, because phrase and compose index bars 0 to 3.
struct Style {
    const char* file;
    int root;                 // MIDI note of the tonic
    std::vector<int> scale;   // seven semitone offsets
    double bpm;
    std::vector<int> chordsA; // chord roots as scale degrees, one per bar
    std::vector<int> chordsB;
    std::string plan;         // phrases of four bars: I intro, A, a (A varied), B, O outro
    Voice lead, accomp;
    Accomp pattern;
    bool pad, bass, drums;
    int leadOctave;           // octaves above the root
    double leadEcho;
    // Feeds three streams: the timing and loudness jitter in compose, the motif of each plan
    // letter, and the new endings of 'a' phrases.
    uint64_t seed;
    synth::MixSettings mix;
    // Stays last with a default so that the positional tables can leave it out.
    bool loop = true;
};

// The beat counts from the start of the bar when melodyBar returns it, and from the start of the
// phrase once phrase has joined the bars. Degree 0 is the tonic and 7 the tonic an octave up.
struct MelodyNote {
    double beat, beats;
    int degree;
};

int midiOf(const Style& s, int degree)
{
    // Floor, not integer division, keeps the index in 0 to 6 for notes below the tonic. With root
    // 60 in major, degree 9 gives octave 1, index 2 and MIDI 76; degree -2 gives octave -1, index
    // 5 and MIDI 57.
    int oct = int(std::floor(degree / 7.0));
    int idx = degree - oct * 7;
    return s.root + 12 * oct + s.scale[size_t(idx)];
}

const std::vector<std::vector<double>>& rhythms(bool slow)
{
    // Every row must add up to 4 beats, since phrase places bars exactly 4 beats apart and a
    // longer row would run into the next bar.
    static const std::vector<std::vector<double>> quick{
        {1, 1, 1, 1}, {0.5, 0.5, 1, 1, 1}, {1.5, 0.5, 1, 1}, {2, 1, 1}, {1, 0.5, 0.5, 2},
        {0.5, 0.5, 0.5, 0.5, 2}, {1, 1, 2}, {1.5, 0.5, 2},
    };
    static const std::vector<std::vector<double>> calm{
        {2, 2}, {3, 1}, {1, 1, 2}, {2, 1, 1}, {4}, {1.5, 0.5, 2},
    };
    return slow ? calm : quick;
}

int nearestChordTone(int target, int chordRoot)
{
    int best = target, bestDist = 99;
    for (int d = target - 4; d <= target + 4; ++d) {
        // The second modulo makes the remainder non-negative for degrees below the chord root.
        // Remainders 0, 2 and 4 are the root, third and fifth of the triad, in whichever octave.
        int rel = ((d - chordRoot) % 7 + 7) % 7;
        if (rel == 0 || rel == 2 || rel == 4) {
            // Strictly less, while scanning upwards, so a tie goes to the lower note: target 1
            // over chord 0 is one step from both 0 and 2, and 0 wins.
            if (std::abs(d - target) < bestDist) {
                bestDist = std::abs(d - target);
                best = d;
            }
        }
    }
    return best;
}

// One bar of melody over a chord, continuing from the previous pitch.
std::vector<MelodyNote> melodyBar(Rng& r, const std::vector<double>& rhythm, int chord, int& prev, int lo, int hi)
{
    std::vector<MelodyNote> out;
    double beat = 0;
    for (double len : rhythm) {
        int d;
        // Beats 0 and 2 of the bar are strong. The exact comparison holds because the rhythm
        // lengths are multiples of a half, which doubles store without error.
        bool strong = std::fmod(beat, 2.0) == 0.0;
        if (strong) {
            d = nearestChordTone(prev + r.range(-2, 2), chord);
        } else {
            // Four entries step down, four step up and one repeats the note, so the walk has no
            // drift, and single steps outnumber leaps. The index range below must follow the
            // length of this table.
            static const int steps[] = {-2, -1, -1, -1, 1, 1, 1, 2, 0};
            d = prev + steps[r.range(0, 8)];
        }
        // A nudge of one third back towards the range, not a clamp, so the limits are soft: a note
        // can still end a step outside them, and a chord tone can move off its chord.
        if (d < lo)
            d += 2;
        if (d > hi)
            d -= 2;
        out.push_back({beat, len, d});
        prev = d;
        beat += len;
    }
    return out;
}

// A four-bar phrase: a two-bar idea, the first bar repeated as a sequence
// over the third chord, and a cadence that settles on a chord tone.
std::vector<MelodyNote> phrase(uint64_t seed, const Style& s, const std::vector<int>& chords)
{
    Rng r(seed);
    bool slow = s.bpm < 75;
    const auto& rs = rhythms(slow);
    // The lead has ten degrees to move in. With leadOctave 1 that is 5 to 14, which for root 60 in
    // major means MIDI 69 to 84.
    int lo = 7 * s.leadOctave - 2, hi = 7 * s.leadOctave + 7;
    int prev = 7 * s.leadOctave + 2 + chords[0];
    std::vector<MelodyNote> out;
    auto r0 = rs[size_t(r.range(0, int(rs.size()) - 1))];
    auto r1 = rs[size_t(r.range(0, int(rs.size()) - 1))];
    // prev is passed by reference, so the second bar carries on from the last note of the first.
    // The bars also share one generator, so they must be built in this order to keep the tune.
    auto b0 = melodyBar(r, r0, chords[0], prev, lo, hi);
    auto b1 = melodyBar(r, r1, chords[1], prev, lo, hi);
    // The copied bar moves by the distance between the chords, folded by an octave to the shorter
    // way. Chords 0 and 5 give a shift of 5, which becomes -2, so the motif drops a third instead
    // of leaping a sixth.
    int shift = chords[2] - chords[0];
    if (shift > 3)
        shift -= 7;
    if (shift < -3)
        shift += 7;
    std::vector<MelodyNote> b2 = b0;
    for (auto& n : b2)
        n.degree = std::clamp(n.degree + shift, lo, hi);
    // The cadence has to continue from the shifted copy, not from the end of the second bar where
    // prev was left.
    prev = b2.back().degree;
    std::vector<double> cadence = slow ? std::vector<double>{4} : (r.chance(0.5) ? std::vector<double>{1, 1, 2} : std::vector<double>{2, 2});
    auto b3 = melodyBar(r, cadence, chords[3], prev, lo, hi);
    // The last note of each cadence falls on a strong beat and is already a chord tone, unless the
    // range nudge in melodyBar moved it; this puts it back on the chord.
    b3.back().degree = nearestChordTone(b3.back().degree, chords[3]);
    int bar = 0;
    for (auto* b : {&b0, &b1, &b2, &b3}) {
        for (auto n : *b) {
            n.beat += bar * 4;
            out.push_back(n);
        }
        ++bar;
    }
    return out;
}

std::vector<Note> compose(const Style& s)
{
    std::vector<Note> notes;
    Rng r(s.seed);
    const double spb = 60.0 / s.bpm;
    std::map<char, std::vector<MelodyNote>> motifs;
    auto chordsOf = [&](char p) { return (p == 'B' || p == 'b') ? s.chordsB : s.chordsA; };
    // With uniform() between 0 and 1, this moves a note by at most 6 ms either way, whatever the
    // tempo.
    auto human = [&](double t) { return t + (r.uniform() - 0.5) * 0.012; };

    for (size_t pi = 0; pi < s.plan.size(); ++pi) {
        char p = s.plan[pi];
        auto chords = chordsOf(p);
        // A phrase is 4 bars of 4 beats. At 88 bpm a beat lasts 0.682 s, so each phrase takes
        // about 10.9 s.
        double phraseStart = double(pi) * 16 * spb;

        // Melody.
        if (p != 'I' && p != 'O') {
            // 'a' shares the motif stored for 'A', so both open with the same two bars. The letter
            // is also part of the seed, which gives 'A' and 'B' different tunes.
            char key = p == 'a' ? 'A' : p;
            if (!motifs.count(key))
                motifs[key] = phrase(s.seed * 31 + uint64_t(key), s, chords);
            // Works on a copy: the varied ending must not leak into the stored motif that later
            // 'A' phrases reuse.
            std::vector<MelodyNote> m = motifs[key];
            if (p == 'a') {
                // Same opening, a new answer in the second half.
                auto alt = phrase(s.seed * 57 + pi, s, chords);
                // Beat 8 is the start of the third bar. The replacement is seeded with the
                // position in the plan, so in "IAaBABaO" the phrases at 2 and 6 get separate
                // endings.
                std::erase_if(m, [](const MelodyNote& n) { return n.beat >= 8; });
                for (auto& n : alt)
                    if (n.beat >= 8)
                        m.push_back(n);
            }
            for (auto& n : m) {
                Note x;
                x.start = human(phraseStart + n.beat * spb);
                x.length = n.beats * spb * 0.92;
                x.midi = midiOf(s, n.degree);
                // Strong beats land between 0.45 and 0.55 and the rest between about 0.38 and
                // 0.47, which keeps the pulse audible under the random variation.
                x.velocity = 0.5 * (0.9 + r.uniform() * 0.2) * (std::fmod(n.beat, 2.0) == 0 ? 1.0 : 0.85);
                x.voice = s.lead;
                x.pan = 0.1;
                x.reverb = 0.35;
                x.echo = s.leadEcho;
                notes.push_back(x);
            }
        }

        for (int bar = 0; bar < 4; ++bar) {
            int c = chords[size_t(bar)];
            double t0 = phraseStart + bar * 4 * spb;
            // The accompaniment sits one octave below the lead, and the tones are root, third,
            // fifth and octave of the bar's chord.
            int base = 7 * (s.leadOctave - 1);
            std::vector<int> tones{base + c, base + c + 2, base + c + 4, base + c + 7};
            // Lets an arpeggio stop halfway through the final bar of an outro. The other patterns
            // play that bar in full.
            bool lastBar = p == 'O' && bar == 3;
            // Accompaniment.
            switch (s.pattern) {
            case Accomp::Arpeggio: {
                static const int order[] = {0, 1, 2, 3, 2, 1, 2, 1};
                for (int k = 0; k < 8 && !(lastBar && k >= 4); ++k) {
                    Note x{human(t0 + k * 0.5 * spb), 0.7 * spb, double(midiOf(s, tones[size_t(order[k])])),
                           0.28 * (k % 2 ? 0.8 : 1.0), s.accomp, k % 2 ? -0.35 : 0.35, 0.35, 0.0};
                    notes.push_back(x);
                }
                break;
            }
            case Accomp::Rolls:
                for (int half = 0; half < 2; ++half)
                    for (int k = 0; k < 4; ++k) {
                        // The spread between chord notes is 0.07 s, not a fraction of a beat, so a
                        // roll takes 0.21 s at any tempo. These starts are not jittered.
                        Note x{t0 + half * 2 * spb + k * 0.07, 1.8 * spb, double(midiOf(s, tones[size_t(k)])), 0.26,
                               s.accomp, -0.4 + k * 0.25, 0.45, 0.0};
                        notes.push_back(x);
                    }
                break;
            case Accomp::Offbeat:
                for (int k = 0; k < 4; ++k)
                    for (int v = 0; v < 3; ++v) {
                        Note x{human(t0 + (k + 0.5) * spb), 0.35 * spb, double(midiOf(s, tones[size_t(v)])), 0.14,
                               s.accomp, -0.3 + v * 0.3, 0.25, 0.0};
                        notes.push_back(x);
                    }
                break;
            case Accomp::Sparse:
                for (double b : {0.0, 2.5}) {
                    int v = r.range(0, 3);
                    // The extra 7 degrees lift these lone notes into the lead's octave.
                    Note x{t0 + b * spb, 1.5 * spb, double(midiOf(s, tones[size_t(v)] + 7)), 0.18, s.accomp,
                           b == 0 ? -0.5 : 0.5, 0.6, 0.3};
                    notes.push_back(x);
                }
                break;
            }
            if (s.pad)
                for (int v = 0; v < 3; ++v) {
                    Note x{t0, 4 * spb, double(midiOf(s, base + c + v * 2)), 0.15, Voice::Pad, -0.5 + v * 0.5, 0.5, 0.0};
                    notes.push_back(x);
                }
            if (s.bass) {
                // One octave below the accompaniment. The +7 used below is in semitones, added
                // after the scale lookup, so it is a perfect fifth on every chord, even where the
                // scale has a diminished one.
                int root = midiOf(s, base - 7 + c);
                if (s.drums) {
                    for (int k = 0; k < 8; ++k)
                        notes.push_back({human(t0 + k * 0.5 * spb), 0.4 * spb, double(root + (k == 6 ? 7 : 0)),
                                         k % 2 ? 0.32 : 0.4, Voice::Bass, 0, 0.05, 0});
                } else {
                    notes.push_back({t0, 2 * spb * 0.95, double(root), 0.45, Voice::Bass, 0, 0.1, 0});
                    notes.push_back({t0 + 2 * spb, 2 * spb * 0.95, double(root + (bar % 2 ? 7 : 0)), 0.38, Voice::Bass, 0, 0.1, 0});
                }
            }
            if (s.drums && p != 'I') {
                // Kicks fall on the first and third beats, with an extra one on the last beat of
                // the phrase to lead into the next.
                for (int k = 0; k < 4; ++k)
                    if (k % 2 == 0 || (bar == 3 && k == 3))
                        notes.push_back({t0 + k * spb, 0.2, 36, 0.5, Voice::Kick, 0, 0.05, 0});
                for (int k = 0; k < 8; ++k)
                    notes.push_back({human(t0 + k * 0.5 * spb), 0.05, 90, k % 2 ? 0.35 : 0.2, Voice::Shaker,
                                     k % 2 ? 0.3 : -0.3, 0.1, 0});
            }
        }
    }
    return notes;
}

// A picture of the notes for checking a tune's shape by eye; never shipped.
void pianoRoll(const std::vector<Note>& notes, double seconds, const QString& path)
{
    const int pxPerSec = 24, lo = 24, hi = 100;
    // Each semitone is 4 pixels high. The 80 spare pixels on the right hold the closing chord of a
    // piece that does not loop, which needs 3 s at 24 pixels, or 72.
    QImage img = canvas(int(seconds * pxPerSec) + 80, (hi - lo) * 4, rgb(0x101014));
    for (int m = lo; m < hi; m += 12)
        rect(img, 0, (hi - m) * 4, img.width(), 1, rgb(0x303040));
    for (const Note& n : notes) {
        // Voices without a colour of their own are split by loudness: accompaniment stays at or
        // below 0.28, while melody notes on strong beats start at 0.45.
        QRgb c = n.voice == Voice::Pad ? rgb(0x404080) : n.voice == Voice::Bass ? rgb(0x806040)
                 : (n.voice == Voice::Kick || n.voice == Voice::Shaker) ? rgb(0x505050)
                 : n.velocity >= 0.4 ? rgb(0xffe060) : rgb(0x60c0a0);
        rect(img, int(n.start * pxPerSec), (hi - int(n.midi)) * 4, std::max(1, int(n.length * pxPerSec)), 3, c);
    }
    img.save(path);
}

void renderStyle(const Style& s, const QString& wavDir)
{
    double seconds = double(s.plan.size()) * 16 * 60.0 / s.bpm;
    std::vector<Note> notes = compose(s);
    if (!s.loop) {
        // A closing chord that rings out.
        int base = 7 * (s.leadOctave - 1);
        for (int v : {0, 2, 4, 7})
            notes.push_back({seconds, 3.0, double(midiOf(s, base + v)), 0.35, Voice::Bell, -0.3 + v * 0.1, 0.5, 0.2});
        notes.push_back({seconds, 3.0, double(midiOf(s, base - 7)), 0.4, Voice::Pad, 0, 0.5, 0});
    }
    // Setting this variable, to any value, writes the pictures instead of the music: the function
    // returns before rendering. The interface sounds are still made.
    if (qEnvironmentVariableIsSet("ASSETGEN_PIANO_ROLL"))
    {
        pianoRoll(notes, seconds, wavDir + "/" + s.file + "_roll.png");
        return;
    }
    synth::Stereo out = synth::render(notes, seconds, s.loop, s.mix);
    // Normalising comes before the fade, so the peak is set by the full-level music and the fade
    // only lowers what follows.
    synth::normalise(out, 0.89);
    if (!s.loop)
        synth::fadeOut(out, 1.5);
    QString path = wavDir + "/" + s.file + ".wav";
    if (!synth::writeWav(path, out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    std::printf("%s: %.1f s\n", s.file, double(out.size()) / synth::RATE);
}

void uiSound(const QString& root, const char* rel, std::vector<Note> notes, double seconds)
{
    synth::MixSettings mix;
    mix.tail = 0.05;
    mix.reverbWet = 0.12;
    mix.roomSize = 0.6;
    synth::Stereo out = synth::render(notes, seconds, false, mix);
    // Cuts both channels to the exact length asked for, dropping the reverb tail beyond it. The
    // fade must come after this, or it would be spent on samples that are cut off and the sound
    // would end abruptly.
    out.l.resize(size_t(seconds * synth::RATE));
    out.r.resize(size_t(seconds * synth::RATE));
    synth::normalise(out, 0.7);
    synth::fadeOut(out, seconds * 0.3);
    QString path = root + "/" + rel;
    if (!synth::writeWav(path, out, true)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

} // namespace

void makeSounds(const QString& root, const QString& wavDir)
{
    // A soft wooden tick; an upward pair of chimes; the same pair falling.
    uiSound(root, "audio/ui/click.wav",
            {{0, 0.01, 88, 0.8, Voice::Marimba, 0, 0.1, 0}, {0, 0.01, 76, 0.35, Voice::Marimba, 0, 0.1, 0}}, 0.09);
    uiSound(root, "audio/ui/panel_open.wav",
            {{0, 0.05, 76, 0.6, Voice::Bell, -0.2, 0.3, 0}, {0.065, 0.08, 83, 0.7, Voice::Bell, 0.2, 0.3, 0},
             {0.0, 0.2, 64, 0.25, Voice::Harp, 0, 0.3, 0}},
            0.42);
    uiSound(root, "audio/ui/panel_close.wav",
            {{0, 0.05, 83, 0.55, Voice::Bell, 0.2, 0.3, 0}, {0.06, 0.08, 76, 0.6, Voice::Bell, -0.2, 0.3, 0},
             {0.06, 0.2, 64, 0.22, Voice::Harp, 0, 0.3, 0}},
            0.36);

    // Each scale must have seven offsets, because midiOf wraps degrees by 7.
    const std::vector<int> major{0, 2, 4, 5, 7, 9, 11}, minor{0, 2, 3, 5, 7, 8, 10},
        mixolydian{0, 2, 4, 5, 7, 9, 10}, lydian{0, 2, 4, 6, 7, 9, 11}, harmonic{0, 2, 3, 5, 7, 8, 11};
    synth::MixSettings airy;
    // The echo times follow the tempo of the tune that uses them, so change both together. Most
    // are three quarters of a beat: 60 / 88 * 0.75 is 0.51 here, and 60 / 70 * 0.75 is 0.64 for
    // the next.
    airy.echoSeconds = 0.51;
    airy.reverbWet = 0.3;
    synth::MixSettings rain;
    rain.echoSeconds = 0.64;
    rain.roomSize = 0.86;
    rain.reverbWet = 0.34;
    synth::MixSettings tight;
    tight.echoSeconds = 60.0 / 116 * 0.75;
    tight.reverbWet = 0.18;
    tight.roomSize = 0.75;
    synth::MixSettings vast;
    vast.echoSeconds = 60.0 / 62 * 0.75;
    vast.echoFeedback = 0.45;
    vast.roomSize = 0.9;
    vast.reverbWet = 0.42;
    synth::MixSettings dark;
    dark.echoSeconds = 60.0 / 84 * 0.75;
    dark.echoFeedback = 0.4;
    dark.damping = 0.5;
    dark.reverbWet = 0.3;
    synth::MixSettings box;
    box.echoSeconds = 60.0 / 96 * 0.5;
    box.reverbWet = 0.3;

    const std::vector<Style> styles{
        // Morning meadow: bright major, piano over a harp arpeggio.
        {"bgm_01", 60, major, 88, {0, 4, 5, 3}, {3, 4, 2, 5}, "IAaBABaO", Voice::Pluck, Voice::Harp,
         Accomp::Arpeggio, true, true, false, 1, 0.15, 11, airy},
        // Rain: slow minor with a breathy flute and rolled chords.
        {"bgm_02", 57, minor, 70, {0, 5, 2, 6}, {3, 5, 6, 4}, "IAaBAO", Voice::Flute, Voice::Harp, Accomp::Rolls,
         true, true, false, 1, 0.2, 22, rain},
        // March of the ores: brisk mixolydian with marimba and light drums.
        {"bgm_03", 62, mixolydian, 116, {0, 6, 3, 0}, {3, 0, 6, 4}, "IAaBABaBAO", Voice::Marimba, Voice::Pluck,
         Accomp::Offbeat, false, true, true, 1, 0.1, 33, tight},
        // The end: floating lydian bells over long pads.
        {"bgm_04", 41, lydian, 62, {0, 1, 0, 1}, {5, 1, 3, 4}, "IABAO", Voice::Bell, Voice::Bell, Accomp::Sparse,
         true, false, false, 2, 0.3, 44, vast},
        // The nether: harmonic minor, low and restless.
        {"bgm_05", 52, harmonic, 84, {0, 3, 5, 4}, {5, 3, 0, 4}, "IAaBABaO", Voice::Pluck, Voice::Marimba,
         Accomp::Arpeggio, true, true, false, 2, 0.25, 55, dark},
    };
    for (const Style& s : styles)
        renderStyle(s, wavDir);

    // The music box for the easter egg, also played under the ending card.
    Style egg{"easter_egg", 67, major, 96, {0, 5, 3, 4}, {5, 3, 1, 4}, "AaBA", Voice::Bell, Voice::Harp,
              Accomp::Arpeggio, true, false, false, 1, 0.2, 66, box};
    // With no 'I' or 'O' in its plan the piece starts straight on the tune, and renderStyle adds
    // the closing chord at 40 s, where the four phrases end.
    egg.loop = false;
    renderStyle(egg, wavDir);
}

} // namespace gen
