// Every sound of the world: the shared button click and camera shutter, the maker's
// jingle and wink, the world's music and the German voice-overs of the info pages.
#include <cmath>

#include "world/synth.h"
#include "world/world.h"

namespace assetgen::world {

namespace {

using synth::Partial;

// A music box: bright, harmonic, ringing.
const std::vector<Partial> kMusicBox{{1, 1.0, 0.9}, {2, 0.30, 0.45}, {3, 0.12, 0.25}, {4.2, 0.06, 0.12}};
// A soft marimba for the accompaniment.
const std::vector<Partial> kMarimba{{1, 1.0, 0.45}, {4, 0.18, 0.06}, {10, 0.04, 0.02}};
// A glockenspiel bell for the jingle.
const std::vector<Partial> kBell{{1, 1.0, 0.8}, {2.76, 0.4, 0.35}, {5.4, 0.2, 0.15}, {8.9, 0.08, 0.07}};

std::vector<float> woodClick(int rate) {
    auto out = synth::silence(0.15, rate);
    synth::addStrike(out, rate, 0.0, 880, 1.0, {{1, 1.0, 0.018}, {2.3, 0.5, 0.010}, {3.9, 0.3, 0.006}});
    synth::addNoiseBurst(out, rate, 0.0, 0.003, 3500, 0.6, 7);
    synth::normalise(out, 0.8);
    synth::fadeEdges(out, rate, 0.002);
    return out;
}

std::vector<float> cameraShutter(int rate) {
    auto out = synth::silence(0.4, rate);
    for (double at : {0.0, 0.12}) {
        synth::addNoiseBurst(out, rate, at, 0.012, 6000, 1.0, at > 0 ? 11u : 5u);
        synth::addStrike(out, rate, at, 190, 0.5, {{1, 1.0, 0.025}, {2.7, 0.4, 0.012}});
    }
    synth::addNoiseBurst(out, rate, 0.02, 0.06, 1800, 0.25, 23);  // the curtain's brush
    synth::normalise(out, 0.8);
    synth::fadeEdges(out, rate, 0.002);
    return out;
}

std::vector<float> logoJingle(int rate) {
    auto out = synth::silence(2.6, rate);
    const double rise[] = {72, 76, 79, 84, 88};  // C5 E5 G5 C6 E6
    for (int i = 0; i < 5; ++i) synth::addStrike(out, rate, 0.11 * i, synth::midiHz(rise[i]), 0.6, kBell);
    for (double note : {72.0, 76.0, 79.0, 84.0}) synth::addStrike(out, rate, 0.75, synth::midiHz(note), 0.5, kMusicBox);
    const double shimmer[] = {96, 100, 103, 108};  // a light twinkle over the chord
    for (int i = 0; i < 4; ++i) synth::addStrike(out, rate, 0.8 + 0.07 * i, synth::midiHz(shimmer[i]), 0.15, kBell);
    synth::normalise(out, 0.8);
    synth::fadeEdges(out, rate, 0.01);
    return out;
}

std::vector<float> winkPling(int rate) {
    auto out = synth::silence(0.7, rate);
    synth::addGlide(out, rate, 0.0, 0.25, 1100, 2300, 0.4);
    synth::addStrike(out, rate, 0.06, synth::midiHz(100), 0.8, kBell);  // E7
    synth::normalise(out, 0.75);
    synth::fadeEdges(out, rate, 0.01);
    return out;
}

// The world's music: sixteen bars of a lullaby in C major at 90 beats a minute. Note
// tails that run past the end are mixed into the start, so the track loops seamlessly;
// the last bar ends in a rest, so the loop point itself is quiet.
struct Note {
    int bar;
    double beat, midi;
};

const std::vector<Note>& melody() {
    static const std::vector<Note> notes{
        {0, 0, 76},  {0, 1, 79},  {0, 2, 84},                // C
        {1, 0, 81},  {1, 1, 79},  {1, 2, 76},                // Am
        {2, 0, 77},  {2, 1, 81},  {2, 2, 79},  {2, 3, 77},   // F
        {3, 0, 76},  {3, 1, 74},                             // G
        {4, 0, 76},  {4, 1, 79},  {4, 2, 84},  {4, 3, 83},   // C
        {5, 0, 79},  {5, 2, 76},                             // Em
        {6, 0, 77},  {6, 1, 76},  {6, 2, 74},  {6, 3, 72},   // F
        {7, 0, 74},  {7, 2, 79},                             // G
        {8, 0, 81},  {8, 1, 84},  {8, 2, 83},  {8, 3, 81},   // Am
        {9, 0, 81},  {9, 2, 77},                             // F
        {10, 0, 79}, {10, 1, 76}, {10, 2, 72}, {10, 3, 76},  // C
        {11, 0, 74}, {11, 3, 67},                            // G
        {12, 0, 81}, {12, 1, 79}, {12, 2, 77}, {12, 3, 81},  // F
        {13, 0, 79}, {13, 1, 77}, {13, 2, 74}, {13, 3, 71},  // G
        {14, 0, 72}, {14, 2, 76}, {14, 3, 79},               // C
        {15, 0, 84},                                         // C, then rest
    };
    return notes;
}

// Chord of each bar as root, third, fifth (MIDI, low register).
const double kChords[16][3] = {{48, 52, 55}, {45, 48, 52}, {41, 45, 48}, {43, 47, 50}, {48, 52, 55}, {40, 43, 47},
                               {41, 45, 48}, {43, 47, 50}, {45, 48, 52}, {41, 45, 48}, {48, 52, 55}, {43, 47, 50},
                               {41, 45, 48}, {43, 47, 50}, {48, 52, 55}, {48, 52, 55}};

// A paint pot landing: a soft plop and a little rising twinkle.
std::vector<float> paintSplash(int rate) {
    auto out = synth::silence(0.6, rate);
    synth::addGlide(out, rate, 0.0, 0.09, 320, 620, 0.5);
    synth::addNoiseBurst(out, rate, 0.0, 0.03, 1200, 0.2, 31);
    const double twinkle[] = {91, 95, 98};  // G6 B6 D7
    for (int i = 0; i < 3; ++i) synth::addStrike(out, rate, 0.08 + 0.06 * i, synth::midiHz(twinkle[i]), 0.35, kBell);
    synth::normalise(out, 0.7);
    synth::fadeEdges(out, rate, 0.005);
    return out;
}

std::vector<float> worldMusic(int rate) {
    constexpr double kBeat = 60.0 / 90.0;
    constexpr int kBars = 16, kBeatsPerBar = 4;
    auto out = synth::silence(kBars * kBeatsPerBar * kBeat, rate);
    for (const Note& n : melody())
        synth::addStrike(out, rate, (n.bar * kBeatsPerBar + n.beat) * kBeat, synth::midiHz(n.midi), 0.55, kMusicBox,
                         true);
    // Broken chords in eighths: root, fifth, third an octave up, fifth.
    for (int bar = 0; bar < kBars; ++bar) {
        const auto& c = kChords[bar];
        const double pattern[] = {c[0], c[2], c[1] + 12, c[2]};
        const int eighths = bar == kBars - 1 ? 4 : 8;  // the last bar rests in its second half
        for (int e = 0; e < eighths; ++e)
            synth::addStrike(out, rate, (bar * kBeatsPerBar + e * 0.5) * kBeat, synth::midiHz(pattern[e % 4]),
                             e % 4 == 0 ? 0.32 : 0.22, kMarimba, true);
    }
    synth::normalise(out, 0.7);
    synth::fadeEdges(out, rate, 0.005);
    return out;
}

}  // namespace

void addSounds(Manifest& m) {
    m.sounds.push_back({"audio/holz_klick.mp3", woodClick, ""});
    m.sounds.push_back({"audio/camera_sound.mp3", cameraShutter, ""});
    m.sounds.push_back({"audio/farbe_topf.mp3", paintSplash, ""});
    m.sounds.push_back({"quillbeam_intro/audiologo.mp3", logoJingle, ""});
    m.sounds.push_back({"quillbeam_intro/augenzwinkern.mp3", winkPling, ""});
    m.sounds.push_back({"audio/tidewisp/bg_music.mp3", worldMusic, ""});
    m.sounds.push_back({"audio/eltern/impressum.mp3", nullptr, "Impressum"});
    m.sounds.push_back({"audio/eltern/datenschutz.mp3", nullptr, "Datenschutz"});
}

}  // namespace assetgen::world
