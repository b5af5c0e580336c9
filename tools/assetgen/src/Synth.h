#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// A tiny offline synthesiser: notes are rendered straight into stereo float
// buses, then a feedback echo and a small reverb are run over them. Music is
// rendered as a loop: note tails and effect tails that run past the end wrap
// round to the start, so the last bar flows into the first.

namespace gen::synth {

constexpr int RATE = 44100;

enum class Voice { Pluck, Bell, Pad, Flute, Bass, Marimba, Kick, Shaker, Harp };

struct Note {
    double start = 0;   // seconds
    double length = 0;  // seconds the key is held
    double midi = 60;
    double velocity = 0.7;
    Voice voice = Voice::Pluck;
    double pan = 0.0;    // -1 left … 1 right
    double reverb = 0.3; // send levels
    double echo = 0.0;
};

struct Stereo {
    std::vector<float> l, r;
    explicit Stereo(size_t n = 0) : l(n, 0.f), r(n, 0.f) {}
    size_t size() const { return l.size(); }
};

struct MixSettings {
    double echoSeconds = 0.375;
    double echoFeedback = 0.35;
    double roomSize = 0.82;  // comb feedback
    double damping = 0.3;
    double reverbWet = 0.28;
    double tail = 2.5; // extra seconds kept after the last note when not looping
};

// Renders the notes into `seconds` of audio. With `loop`, everything past the
// end wraps to the start; otherwise the buffer is long enough for the tails.
Stereo render(const std::vector<Note>& notes, double seconds, bool loop, const MixSettings& mix);

void normalise(Stereo& s, double peak);
void fadeOut(Stereo& s, double seconds);
bool writeWav(const QString& path, const Stereo& s, bool mono = false);

} // namespace gen::synth
