#pragma once

#include <mutex>

#include "runtime/engine/io/Audio.h"

namespace kelvos::engine {

// Adds up the playing voices. The sound device's thread calls Mix while the game calls the rest.
class AudioMixer : public AudioDevice {
public:
    static constexpr int32_t SAMPLE_RATE = 44100;
    static constexpr size_t MAX_VOICES = 32;

    void Play(const Voice& voice) override;
    void SetVolume(uint64_t voiceId, float volume) override;
    void Stop(uint64_t voiceId) override;

    // Fills the buffer with the next stereo samples, left first, from -1 to 1.
    void Mix(std::span<float> output);

private:
    struct Playing {
        Voice voice;
        double frame = 0.0;
    };

    // False when the voice has run out.
    static bool AddTo(std::span<float> output, Playing& playing);

    std::mutex mutex;
    std::vector<Playing> voices;
};

}  // namespace kelvos::engine
