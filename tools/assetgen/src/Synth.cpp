/*
 * Turns a list of notes into stereo sound and writes it as a 16-bit WAV file. render computes each
 * note sample by sample with voiceSample, adds it to a dry bus and to separate reverb and echo
 * sends, then runs the effects over the sends and mixes everything into one buffer. normalise and
 * fadeOut change such a buffer in place, and writeWav clips whatever still exceeds full scale, so
 * levels should be settled before it is called.
 */
#include "Synth.h"

#include "Canvas.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace gen::synth {
namespace {

constexpr double TAU = 6.283185307179586;

// Note 69 is 440 Hz and twelve steps double the frequency, so 81 gives 880 Hz. Fractional notes
// work too.
double freqOf(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// How long a voice keeps sounding after its key is released.
double tailOf(Voice v)
{
    // render cuts a note off after its length plus this tail, so the tail has to suit the release
    // rate in voiceSample. A pad released at 2.2 per second is down to about 3 percent after 1.6
    // seconds; a tail that is too short ends in a click.
    switch (v) {
    case Voice::Pad: return 1.6;
    case Voice::Bell: return 2.5;
    case Voice::Pluck: return 1.2;
    case Voice::Harp: return 2.0;
    case Voice::Flute: return 0.25;
    case Voice::Bass: return 0.2;
    case Voice::Marimba: return 0.6;
    case Voice::Kick: return 0.35;
    case Voice::Shaker: return 0.08;
    }
    return 0.5;
}

// One sample of a voice at time t since its onset. `held` is the key time.
double voiceSample(Voice v, double f, double t, double held, uint32_t& noise)
{
    // Full level while the key is held, then an exponential fade. The attack below is a straight
    // ramp from zero, which avoids a click at the onset.
    auto release = [&](double rate) { return t < held ? 1.0 : std::exp(-(t - held) * rate); };
    auto attack = [&](double s) { return t < s ? t / s : 1.0; };
    switch (v) {
    case Voice::Pluck: {
        // Piano-like: higher partials die away sooner than the fundamental.
        double s = 0;
        // Each partial is tuned slightly sharp, the sixth by 1.4 percent, as on stiff strings. The
        // first decays at 2.8 per second, the sixth at 8.8.
        for (int h = 1; h <= 6; ++h)
            s += std::sin(TAU * f * h * t * (1.0 + 0.0004 * h * h)) / std::pow(h, 1.3) * std::exp(-t * (1.6 + 1.2 * h));
        return s * attack(0.004) * release(7.0) * 0.8;
    }
    case Voice::Harp: {
        double s = 0;
        for (int h = 1; h <= 5; ++h)
            s += std::sin(TAU * f * h * t) / (h * h) * std::exp(-t * (0.9 + 1.6 * h));
        return s * attack(0.006) * release(2.5);
    }
    case Voice::Bell: {
        // Two-operator FM; the brightness fades faster than the tone.
        // High notes get less modulation so they chime instead of hiss.
        double index = 2.2 * std::exp(-t * 3.5) * std::min(1.0, 650.0 / f);
        // The modulator runs at 3.5 times the pitch, so it adds tones such as 2.5 f and 4.5 f that
        // lie off the harmonic series and sound metallic.
        double s = std::sin(TAU * f * t + index * std::sin(TAU * f * 3.5 * t));
        s += 0.25 * std::sin(TAU * f * 2.0 * t) * std::exp(-t * 4);
        return s * attack(0.002) * std::exp(-t * 1.6) * release(2.0) * 0.55;
    }
    case Voice::Pad: {
        double s = 0;
        // Three copies detuned by a quarter of a percent beat slowly against each other: 399, 400
        // and 401 Hz for a 400 Hz note. The phase offsets keep their peaks from lining up at the
        // start.
        for (int d = -1; d <= 1; ++d) {
            double fd = f * (1.0 + d * 0.0025);
            for (int h = 1; h <= 7; ++h)
                s += std::sin(TAU * fd * h * t + d * 1.3 + h) / std::pow(h, 1.8);
        }
        double env = std::min(1.0, t / 0.9) * release(2.2);
        return s * env * (0.85 + 0.15 * std::sin(TAU * 0.3 * t)) * 0.22;
    }
    case Voice::Flute: {
        // Vibrato waits a quarter of a second and then takes half a second to reach full depth.
        double vib = t > 0.25 ? 0.004 * std::sin(TAU * 5.2 * t) * std::min(1.0, (t - 0.25) * 2) : 0;
        double ph = TAU * f * t * (1.0 + vib);
        double s = std::sin(ph) + 0.22 * std::sin(2 * ph) + 0.07 * std::sin(3 * ph);
        // A linear congruential generator that relies on unsigned wrap-around. The low 8 bits are
        // dropped because they repeat soonest. The state belongs to render and carries on from
        // note to note.
        noise = noise * 1664525u + 1013904223u;
        double breath = (double(noise >> 8) / double(1 << 24) - 0.5) * 0.03;
        return (s + breath) * attack(0.07) * release(14.0) * 0.8;
    }
    case Voice::Bass: {
        double s = std::sin(TAU * f * t) + 0.3 * std::sin(TAU * 2 * f * t) + 0.08 * std::sin(TAU * 3 * f * t);
        double env = attack(0.012) * (0.65 + 0.35 * std::exp(-t * 3)) * release(18.0);
        return s * env * 0.6;
    }
    case Voice::Marimba: {
        double s = std::sin(TAU * f * t) * std::exp(-t * 5.5) + 0.35 * std::sin(TAU * 4 * f * t) * std::exp(-t * 16);
        return s * attack(0.002) * release(6.0) * 0.9;
    }
    case Voice::Kick: {
        // The phase is the integral of a pitch falling from 120 to 45 Hz. The note's own pitch and
        // key time are not used here.
        double ph = TAU * (45 * t + (120 - 45) / 18.0 * (1 - std::exp(-t * 18)));
        return std::sin(ph) * std::exp(-t * 9) * attack(0.002) * 0.9;
    }
    case Voice::Shaker: {
        noise = noise * 1664525u + 1013904223u;
        double n = double(noise >> 8) / double(1 << 24) - 0.5;
        return n * std::exp(-t * 60) * attack(0.004) * 0.35;
    }
    }
    return 0;
}

// Freeverb-style room: parallel damped combs into series all-passes.
class Reverb {
public:
    // The offset lengthens every delay line. render gives the two channels different offsets, so
    // their echoes don't coincide and the room sounds wide.
    Reverb(int offset, double room, double damp) : room_(room), damp_(damp)
    {
        for (int n : {1116, 1188, 1277, 1356, 1422, 1491})
            combs_.push_back({std::vector<float>(size_t(n + offset), 0.f), 0, 0.f});
        for (int n : {556, 441, 341})
            alls_.push_back({std::vector<float>(size_t(n + offset), 0.f), 0});
    }
    // Takes one sample and returns one, and the delay lines remember the past, so each channel
    // needs its own instance, fed in time order.
    float process(float in)
    {
        float out = 0;
        for (auto& c : combs_) {
            // The slot at pos holds the oldest sample. It is smoothed by damp, so high tones die
            // first, then scaled by room and fed back. room must stay below 1 or the sound would
            // build up instead of fading.
            float y = c.buf[c.pos];
            c.store = float(y * (1 - damp_) + c.store * damp_);
            c.buf[c.pos] = float(in + c.store * room_);
            c.pos = (c.pos + 1) % c.buf.size();
            out += y;
        }
        out *= 0.15f;
        // The all-passes smear the comb output into a denser tail without favouring any pitch.
        for (auto& a : alls_) {
            float b = a.buf[a.pos];
            a.buf[a.pos] = float(out + b * 0.5);
            a.pos = (a.pos + 1) % a.buf.size();
            out = b - out;
        }
        return out;
    }

private:
    struct Comb {
        std::vector<float> buf;
        size_t pos;
        float store;
    };
    struct All {
        std::vector<float> buf;
        size_t pos;
    };
    std::vector<Comb> combs_;
    std::vector<All> alls_;
    double room_, damp_;
};

} // namespace

Stereo render(const std::vector<Note>& notes, double seconds, bool loop, const MixSettings& mix)
{
    double longest = 0;
    for (const Note& n : notes)
        longest = std::max(longest, n.start + n.length + tailOf(n.voice));
    // A loop lasts exactly the given seconds; otherwise the buffer grows to hold the last tail.
    // For 10 seconds and a bell from 8 to 9, that is 11.5 plus mix.tail.
    const size_t len = size_t(std::ceil((loop ? seconds : std::max(seconds, longest + mix.tail)) * RATE));
    Stereo dry(len), rev(len), echo(len);

    // The fixed start value makes the same notes render to the same samples.
    uint32_t noise = 12345;
    for (const Note& n : notes) {
        double f = freqOf(n.midi);
        size_t start = size_t(std::lround(n.start * RATE));
        size_t count = size_t((n.length + tailOf(n.voice)) * RATE);
        // Equal-power pan.
        double a = (n.pan + 1) * 0.25 * 3.141592653589793;
        // A pan of -1 gives left 1 and right 0; a pan of 0 gives both about 0.707, so the total
        // power stays constant.
        double gl = std::cos(a) * n.velocity, gr = std::sin(a) * n.velocity;
        for (size_t i = 0; i < count; ++i) {
            size_t at = start + i;
            if (at >= len) {
                if (!loop)
                    break;
                // Tails running past the end of a loop are added to its beginning, which makes the
                // seam inaudible. This needs a loop longer than zero.
                at %= len;
            }
            double s = voiceSample(n.voice, f, double(i) / RATE, n.length, noise);
            float l = float(s * gl), r = float(s * gr);
            dry.l[at] += l;
            dry.r[at] += r;
            rev.l[at] += float(l * n.reverb);
            rev.r[at] += float(r * n.reverb);
            echo.l[at] += float(l * n.echo);
            echo.r[at] += float(r * n.echo);
        }
    }

    // Effects run over the buses twice when looping: the second pass starts
    // with the tails of the first already ringing, which is exactly what the
    // listener hears when the track comes round again.
    const int passes = loop ? 2 : 1;
    // The delay must come to at least one sample, because it is the size of the ring buffers and
    // the divisor for dpos.
    const size_t delay = size_t(mix.echoSeconds * RATE);
    std::vector<float> dl(delay, 0.f), dr(delay, 0.f);
    size_t dpos = 0;
    Reverb rl(0, mix.roomSize, mix.damping), rr(23, mix.roomSize, mix.damping);
    Stereo out(len);
    for (int pass = 0; pass < passes; ++pass)
        for (size_t i = 0; i < len; ++i) {
            // Ping-pong echo: each repeat crosses to the other side.
            float el = dl[dpos], er = dr[dpos];
            // Both old values are read before either side is overwritten, since each side's
            // feedback comes from the other. echoFeedback has to stay below 1 for the repeats to
            // fade.
            dl[dpos] = float(echo.l[i] + er * mix.echoFeedback);
            dr[dpos] = float(echo.r[i] + el * mix.echoFeedback);
            dpos = (dpos + 1) % delay;
            float inL = rev.l[i] + el * 0.5f, inR = rev.r[i] + er * 0.5f;
            float wl = rl.process(inL), wr = rr.process(inR);
            // The first pass of a loop only fills the delay lines; its output is dropped.
            if (pass == passes - 1) {
                out.l[i] = float(dry.l[i] + el + wl * mix.reverbWet * 3.0);
                out.r[i] = float(dry.r[i] + er + wr * mix.reverbWet * 3.0);
            }
        }
    return out;
}

void normalise(Stereo& s, double peak)
{
    // The tiny floor prevents a division by zero, so silence stays silent. Both channels share one
    // gain, which keeps the stereo balance: a loudest sample of 0.5 and a peak of 0.9 give 1.8.
    float m = 1e-6f;
    for (size_t i = 0; i < s.size(); ++i)
        m = std::max({m, std::abs(s.l[i]), std::abs(s.r[i])});
    float k = float(peak / m);
    for (size_t i = 0; i < s.size(); ++i) {
        s.l[i] *= k;
        s.r[i] *= k;
    }
}

void fadeOut(Stereo& s, double seconds)
{
    // A fade longer than the sound covers all of it. Counting i back from the end makes the very
    // last sample zero.
    size_t n = std::min(s.size(), size_t(seconds * RATE));
    for (size_t i = 0; i < n; ++i) {
        float g = float(i) / float(n);
        s.l[s.size() - 1 - i] *= g;
        s.r[s.size() - 1 - i] *= g;
    }
}

bool writeWav(const QString& path, const Stereo& s, bool mono)
{
    const int channels = mono ? 1 : 2;
    QByteArray data;
    data.reserve(int(s.size() * size_t(channels) * 2));
    // Samples are stored low byte first: 0.5 becomes 16384, written as 00 40.
    auto pcm = [&](float v) {
        int x = int(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
        data.append(char(x & 0xFF));
        data.append(char((x >> 8) & 0xFF));
    };
    for (size_t i = 0; i < s.size(); ++i) {
        if (mono) {
            pcm((s.l[i] + s.r[i]) * 0.5f);
        } else {
            pcm(s.l[i]);
            pcm(s.r[i]);
        }
    }
    QByteArray h;
    auto u32 = [&](uint32_t v) { for (int k = 0; k < 4; ++k) h.append(char((v >> (8 * k)) & 0xFF)); };
    auto u16 = [&](uint16_t v) { h.append(char(v & 0xFF)); h.append(char(v >> 8)); };
    h.append("RIFF");
    // The 36 counts the header bytes after this field: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's own header.
    u32(uint32_t(36 + data.size()));
    h.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(uint16_t(channels));
    u32(RATE);
    u32(uint32_t(RATE * channels * 2));
    u16(uint16_t(channels * 2));
    u16(16);
    h.append("data");
    u32(uint32_t(data.size()));
    // QFile does not create missing folders, so this must come before open.
    ensureDir(path);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(h) == h.size() && f.write(data) == data.size();
}

} // namespace gen::synth
