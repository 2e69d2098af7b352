/*
 * Sums the playing voices into interleaved stereo, reading each at its own sample rate. Play,
 * SetVolume and Stop take the same lock as Mix, since they change the list that Mix walks. A voice
 * leaves the list when it is stopped, when it is crowded out, or when AddTo reports that it has
 * run out.
 */
#include "runtime/engine/io/AudioMixer.h"

namespace kelvos::engine {

void AudioMixer::Play(const Voice& voice) {
    const std::scoped_lock lock(mutex);
    voices.push_back({voice});
    if (voices.size() > MAX_VOICES) {
        // Among the least important, the oldest goes.
        voices.erase(
            std::ranges::max_element(voices, {}, [](const Playing& playing) { return playing.voice.priority; }));
    }
}

void AudioMixer::SetVolume(uint64_t voiceId, float volume) {
    const std::scoped_lock lock(mutex);
    for (Playing& playing : voices) {
        if (playing.voice.id == voiceId) {
            playing.voice.volume = volume;
        }
    }
}

void AudioMixer::Stop(uint64_t voiceId) {
    const std::scoped_lock lock(mutex);
    std::erase_if(voices, [voiceId](const Playing& playing) { return playing.voice.id == voiceId; });
}

void AudioMixer::Mix(std::span<float> output) {
    std::ranges::fill(output, 0.0f);
    {
        const std::scoped_lock lock(mutex);
        for (auto playing = voices.begin(); playing != voices.end();) {
            playing = AddTo(output, *playing) ? playing + 1 : voices.erase(playing);
        }
    }
    // A crowded battle is squeezed softly instead of crackling.
    for (float& sample : output) {
        // Quiet sounds pass almost unchanged, 0.1 as about 0.0997, while a sum of 2 comes out as
        // about 0.96.
        sample = std::tanh(sample);
    }
}

bool AudioMixer::AddTo(std::span<float> output, Playing& playing) {
    const SoundData& sound = *playing.voice.sound;
    const size_t channels = static_cast<size_t>(sound.channels);
    const size_t frameCount = sound.samples.size() / channels;
    // Source frames per output frame: a sound at 22050 moves by 0.5, so every second output frame
    // falls halfway between two of its own.
    const double step = static_cast<double>(sound.sampleRate) / SAMPLE_RATE;
    const float gain = playing.voice.volume / 32768.0f;

    for (size_t i = 0; i + 1 < output.size(); i += 2) {
        if (playing.frame >= static_cast<double>(frameCount)) {
            if (!playing.voice.loop || frameCount == 0) {
                return false;
            }
            // Keeps the fraction past the end, so that a loop holds its pace: frame 100.5 of 100
            // goes on at 0.5.
            playing.frame = std::fmod(playing.frame, static_cast<double>(frameCount));
        }
        const auto frame = static_cast<size_t>(playing.frame);
        const auto between = static_cast<float>(playing.frame - static_cast<double>(frame));
        const int16_t* now = &sound.samples[frame * channels];
        // The remainder keeps the last frame's neighbour inside the samples and joins a loop's end
        // to its beginning.
        const int16_t* next = &sound.samples[(frame + 1) % frameCount * channels];
        output[i] += gain * Lerp(now[0], next[0], between);
        // For mono this is index 0 again, so both sides get the same sample; for stereo it is the
        // right one.
        output[i + 1] += gain * Lerp(now[channels - 1], next[channels - 1], between);
        playing.frame += step;
    }
    return true;
}

}  // namespace kelvos::engine
