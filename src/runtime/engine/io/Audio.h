#pragma once

#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/EngineObject.h"

namespace kelvos::engine {

class CloneMap;
class LoadContext;
class PropertyBag;

// Signed 16-bit samples, channels interleaved. Shared with the sound device's thread, so never changed.
struct SoundData {
    int32_t sampleRate = 22050;
    int32_t channels = 1;
    std::vector<int16_t> samples;
};

// A sound. In a bundle: "sound" with `sampleRate`, `channels` (1 or 2) and `samples` (bytes, 16-bit little-endian).
class AudioClip final : public EngineObject {
public:
    explicit AudioClip(SoundData sound);

    static EngineObject* Load(const PropertyBag& properties, LoadContext& context);

    float Length() const;  // Seconds.
    const std::shared_ptr<const SoundData>& Data() const { return data; }

private:
    std::shared_ptr<const SoundData> data;
};

// Makes sounds heard. This one is silent: lengths and IsPlaying come from the clock, not from the device.
class AudioDevice {
public:
    struct Voice {
        uint64_t id = 0;
        std::string clipName;
        std::shared_ptr<const SoundData> sound;
        float volume = 1.0f;
        bool loop = false;
        int32_t priority = 0;  // When there are too many voices, the highest number goes first.
    };

    virtual ~AudioDevice() = default;

    virtual void Play(const Voice& /*voice*/) {}
    virtual void SetVolume(uint64_t /*voiceId*/, float /*volume*/) {}
    virtual void Stop(uint64_t /*voiceId*/) {}
};

// Plays one clip of its own and any number of one-shots, without position or pitch. Nothing needs a listener.
class AudioSource final : public Component {
public:
    ~AudioSource() override;

    Ref<AudioClip> Clip;
    bool Loop = false;
    int32_t Priority = 128;

    float Volume() const { return volume; }
    void SetVolume(float value);
    bool Mute() const { return mute; }
    void SetMute(bool value);

    // Plays Clip from its beginning.
    void Play();
    void PlayOneShot(AudioClip* clip);
    // Ends the one-shots too.
    void Stop();
    bool IsPlaying() const;

    void OnCloned(const CloneMap& map) override;
    void OnDisable() override { Stop(); }

private:
    struct Sounding {
        uint64_t voiceId = 0;
        double endTime = 0.0;
        bool oneShot = false;
    };

    void StartVoice(AudioClip* clip, bool oneShot);
    void ApplyVolume();

    std::vector<Sounding> voices;
    float volume = 1.0f;
    bool mute = false;
};

}  // namespace kelvos::engine
