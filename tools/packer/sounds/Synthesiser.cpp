/*
 * Renders a sound's description to samples by adding all its voices into one buffer of floats. A
 * voice plays either a single tone or a score, and both end in Voice::Play, which runs oscillator,
 * filter and envelope sample by sample. Echo is added to the finished mix, and the result is then
 * scaled by its peak and converted to 16 bits. Because of that scaling, the volumes of voices only
 * matter relative to each other.
 */
#include "packer/sounds/Synthesiser.h"

#include "packer/YamlValue.h"

namespace kelvos::packer {
namespace {

constexpr float RATE = SOUND_SAMPLE_RATE;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

Wave ReadWave(const YamlValue& name) {
    static const std::map<std::string, Wave> WAVES = {
        {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"square", Wave::Square},
        {"saw", Wave::Saw},   {"noise", Wave::Noise},
    };
    // A voice without a wave is a sine. The return below relies on Fail not coming back.
    const Wave* wave = Find(WAVES, name.Text("sine"));
    if (!wave) {
        name.Fail(fmt::format("unknown wave '{}'", name.Text()));
    }
    return *wave;
}

size_t SampleCount(float seconds) {
    // A negative time counts as 0, and part of a sample is dropped: 0.01 seconds is 220 samples,
    // not 220.5.
    return static_cast<size_t>(std::max(seconds, 0.0f) * RATE);
}

// "A4", "C#3" or "Bb2" in hertz.
float NoteFrequency(const std::string& note, const YamlValue& score) {
    constexpr std::string_view SCALE = "C D EF G A B";
    constexpr int A4 = 57;
    // A letter's position in SCALE is its number of semitones above C, with the blanks standing
    // for the black keys. "A4" gives 9 + 48 = 57 and so 440 Hz; "C#3" gives 0 + 1 + 36 = 37, about
    // 138.6 Hz.
    const size_t letter = note.empty() ? SCALE.npos : SCALE.find(note.front());
    if (letter == SCALE.npos || note.size() < 2 || note.size() > 3 || !Text::IsDigit(note.back())) {
        score.Fail(fmt::format("'{}' is not a note", note));
    }
    const int accidental = note[1] == '#' ? 1 : (note[1] == 'b' ? -1 : 0);
    const int semitone = static_cast<int>(letter) + accidental + 12 * (note.back() - '0');
    return 440.0f * std::exp2(static_cast<float>(semitone - A4) / 12.0f);
}

// A value that glides evenly in pitch from the start of a note to its end.
class Glide {
public:
    // The factor is the root of the ratio of the ends, so the start must not be 0, both ends need
    // the same sign and there must be at least one sample.
    Glide(Vec2 ends, size_t samples)
        : value(ends.x), factor(std::pow(static_cast<double>(ends.y) / ends.x, 1.0 / static_cast<double>(samples))) {}

    // Multiplies before returning, so the last call gives the end value. From 440 to 880 in two
    // samples, the calls return about 622.3 and 880.
    float Next() { return static_cast<float>(value *= factor); }

private:
    // Double, because rounding errors build up over thousands of multiplications.
    double value;
    double factor;
};

// One instrument of a sound.
class Voice {
public:
    explicit Voice(const YamlValue& voice)
        : wave(ReadWave(voice["wave"])),
          volume(voice["volume"].Number(1)),
          attack(voice["attack"].Number(0.004f)),
          release(voice["release"].Number(0.02f)),
          decay(voice["decay"].Number(4)),
          detune(voice["detune"].Number(0)),
          vibrato(voice["vibrato"].AsVec2()),
          lowpass(voice["lowpass"].AsVec2({RATE, RATE})) {
        // Play glides between these two by their ratio, which needs both above 0. The default of
        // RATE opens the filter fully.
        if (lowpass.x <= 0 || lowpass.y <= 0) {
            voice["lowpass"].Fail("a frequency must be above 0");
        }
    }

    // What runs past the end of the mix wraps round to its start in a loop, and is cut otherwise.
    void Play(std::vector<float>& mix, bool loop, float start, float length, Vec2 pitch) {
        // At least one sample, as Glide divides by the count.
        const size_t count = std::max<size_t>(SampleCount(length), 1);
        Glide frequency(pitch, count);
        Glide cutoff(lowpass, count);
        Glide fade({1, std::exp(-decay)}, count);
        // The second oscillator starts at another point of the wave, so a detuned pair does not
        // begin in step. Phases and filter start afresh with each note; the noise runs on.
        std::array<float, 2> phases{0, 0.37f};
        std::array<float, 2> filter{};
        size_t position = SampleCount(start);
        for (size_t i = 0; i < count && (loop || position < mix.size()); ++i, ++position) {
            const float time = static_cast<float>(i) / RATE;
            // The first number of the vibrato is its rate in hertz, the second its depth as a
            // share of the pitch: 0.01 swings the pitch by 1 percent each way.
            const float wobble = vibrato.y != 0 ? 1 + vibrato.y * std::sin(2 * PI * vibrato.x * time) : 1;
            const float step = frequency.Next() * wobble / RATE;
            float sample = Oscillate(phases[0], step);
            if (detune != 0) {
                sample = (sample + Oscillate(phases[1], step * (1 + detune))) / 2;
            }
            // The share of the distance to the input that the filter covers in a sample: about
            // 0.28 for a cutoff of 1000 Hz. Held at 1, where the input passes unchanged; more
            // would overshoot. Two stages in a row cut high tones more steeply than one.
            const float openness = std::min(2 * PI * cutoff.Next() / RATE, 1.0f);
            filter[0] += (sample - filter[0]) * openness;
            filter[1] += (filter[0] - filter[1]) * openness;
            // The lowest of the rising ramp, the falling ramp and 1 applies, so a note too short
            // for both ramps peaks below full volume. The fade multiplies this and ends at e to
            // the power of -decay, about 0.018 for the default of 4.
            const float envelope = std::min({time / attack, (length - time) / release, 1.0f}) * fade.Next();
            mix[position % mix.size()] += filter[1] * envelope * volume;
        }
    }

private:
    float Oscillate(float& phase, float step) {
        phase += step;
        // Drops whole turns, which keeps the phase from 0 up to 1 as long as the step is not
        // negative.
        phase -= static_cast<float>(static_cast<int>(phase));
        switch (wave) {
            case Wave::Sine:
                return std::sin(2 * PI * phase);
            case Wave::Triangle:
                return 4 * std::abs(phase - 0.5f) - 1;
            case Wave::Square:
                return phase < 0.5f ? 0.6f : -0.6f;
            case Wave::Saw:
                return 2 * phase - 1;
            case Wave::Noise:
                break;
        }
        // Unsigned arithmetic wraps round here by design of the generator. The upper 16 bits give
        // values from -1 up to just below 1. The sequence starts from a fixed seed, so a sound
        // renders alike each time, and the pitch has no effect on it.
        noise = noise * 1664525u + 1013904223u;
        return static_cast<float>(noise >> 16) / 32768.0f - 1;
    }

    Wave wave;
    float volume;
    float attack;
    float release;
    float decay;
    float detune;
    Vec2 vibrato;
    Vec2 lowpass;
    uint32_t noise = 1;
};

// A score is one word a step: a note, a chord ("C4+E4"), "x" for the voice's own pitch, "-" to hold
// the last word, "." for a rest. Bar lines ("|") are for the reader.
void PlayScore(const YamlValue& description, Voice& voice, Vec2 ownPitch, std::vector<float>& mix, bool loop) {
    const YamlValue& score = description["notes"];
    const std::vector<std::string> words = Text::SplitNonEmpty(score.Text(), " |\n");
    const float step = description.Required("step").Number();
    const float ring = description["ring"].Number(0);
    const float transposition = std::exp2(description["transpose"].Number(0) / 12);
    // An empty score gives 0 steps, so the remainders by words.size() below are never taken. A
    // negative repeat counts as 0.
    const size_t steps = words.size() * static_cast<size_t>(std::max(description["repeat"].Int(1), 0));
    for (size_t i = 0; i < steps; ++i) {
        const std::string& word = words[i % words.size()];
        if (word == "." || word == "-") {
            continue;
        }
        size_t held = 1;
        // Holds are counted across repeats too: a "-" that opens the score lengthens the last note
        // of the round before. With a step of 0.25, "C4 - . E4" plays C4 for 0.5 seconds plus
        // ring, and E4 from 0.75.
        while (i + held < steps && words[(i + held) % words.size()] == "-") {
            ++held;
        }
        const float start = description["at"].Number(0) + step * static_cast<float>(i);
        for (const std::string& note : Text::Split(word, '+')) {
            // Transposing moves named notes only; "x" keeps the voice's own pitch. A transpose of
            // 12 doubles the frequency.
            const Vec2 pitch = note == "x" ? ownPitch : Vec2::One() * NoteFrequency(note, score) * transposition;
            voice.Play(mix, loop, start, step * static_cast<float>(held) + ring, pitch);
        }
    }
}

void PlayVoice(const YamlValue& description, std::vector<float>& mix, bool loop) {
    description.AllowOnly({"wave", "pitch", "at", "length", "volume", "attack", "decay", "release", "detune", "vibrato",
                           "lowpass", "notes", "step", "ring", "repeat", "transpose"});
    Voice voice(description);
    const Vec2 pitch = description["pitch"].AsVec2({440, 440});
    if (pitch.x <= 0 || pitch.y <= 0) {
        description["pitch"].Fail("a frequency must be above 0");
    }
    if (description["notes"]) {
        PlayScore(description, voice, pitch, mix, loop);
        return;
    }
    const float start = description["at"].Number(0);
    // Without a length, the tone lasts from its start to the end of the mix.
    voice.Play(mix, loop, start, description["length"].Number(static_cast<float>(mix.size()) / RATE - start), pitch);
}

void AddEcho(std::vector<float>& mix, bool loop, float seconds, float strength) {
    constexpr int ECHOES = 3;
    // Echoes are taken from this copy. Reading from the mix while adding to it would echo the
    // echoes as well.
    const std::vector<float> dry = mix;
    float gain = strength;
    // With 0.2 seconds and a strength of 0.5, the echoes come after 0.2, 0.4 and 0.6 seconds at
    // 0.5, 0.25 and 0.125 of the volume.
    for (int echo = 1; echo <= ECHOES; ++echo, gain *= strength) {
        const size_t lag = SampleCount(seconds * static_cast<float>(echo));
        for (size_t i = 0; i < dry.size() && (loop || i + lag < dry.size()); ++i) {
            mix[(i + lag) % mix.size()] += dry[i] * gain;
        }
    }
}

}  // namespace

std::vector<int16_t> Synthesise(const YamlValue& sound) {
    constexpr float MAX_SECONDS = 120;
    constexpr float CLOSING_SECONDS = 0.01f;
    sound.AllowOnly({"length", "voices", "volume", "echo", "loop"});
    const float seconds = sound.Required("length").Number();
    // The lower limit also guarantees a mix that is not empty, which Play needs for its remainder
    // by mix.size().
    if (seconds < CLOSING_SECONDS || seconds > MAX_SECONDS) {
        sound["length"].Fail(fmt::format("a sound lasts from {} to {} seconds", CLOSING_SECONDS, MAX_SECONDS));
    }
    const bool loop = sound["loop"].Flag();
    std::vector<float> mix(SampleCount(seconds));
    for (const YamlValue& voice : sound.Required("voices").Items()) {
        PlayVoice(voice, mix, loop);
    }
    if (const YamlValue& echo = sound["echo"]) {
        AddEcho(mix, loop, echo.AsVec2().x, echo.AsVec2().y);
    }

    // Starts above 0 so that a silent mix does not divide by zero.
    float peak = 1e-6f;
    for (const float sample : mix) {
        peak = std::max(peak, std::abs(sample));
    }
    // The loudest sample lands at the volume's share of the 16-bit range, about 19660 for 0.6. As
    // the volume is held to 1, the conversion below cannot overflow.
    const float gain = Clamp01(sound["volume"].Number(0.6f)) * std::numeric_limits<int16_t>::max() / peak;
    std::vector<int16_t> samples(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        // A sound that stopped in mid-swing would click.
        const float closing = loop ? 1 : std::min(static_cast<float>(mix.size() - i) / (CLOSING_SECONDS * RATE), 1.0f);
        samples[i] = static_cast<int16_t>(mix[i] * gain * closing);
    }
    return samples;
}

}  // namespace kelvos::packer
