/*
 * Keeps a list of the voices that each AudioSource has started, and tells the backend's audio
 * device to play, change or stop them. A voice's end is worked out from the clock when it starts,
 * so the device is not asked whether it still sounds. Play and PlayOneShot meet in StartVoice, and
 * changes of volume or mute reach voices already sounding through ApplyVolume.
 */
#include "runtime/engine/io/Audio.h"

#include "runtime/engine/Backend.h"
#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/io/Clock.h"
#include "runtime/engine/scene/CloneMap.h"

namespace kelvos::engine {

AudioClip::AudioClip(SoundData sound) : data(std::make_shared<const SoundData>(std::move(sound))) {}

EngineObject* AudioClip::Load(const PropertyBag& properties, LoadContext&) {
    SoundData sound;
    sound.sampleRate = properties.GetInt("sampleRate", sound.sampleRate);
    sound.channels = properties.GetInt("channels", sound.channels);
    // Length divides by both numbers, so neither may be zero.
    if (sound.sampleRate < 1 || sound.channels < 1 || sound.channels > 2) {
        return nullptr;
    }
    const std::string_view bytes = properties.GetTextView("samples");
    // The division drops an odd last byte: 7 bytes give 3 samples.
    sound.samples.resize(bytes.size() / sizeof(int16_t));
    std::copy_n(bytes.data(), sound.samples.size() * sizeof(int16_t), reinterpret_cast<char*>(sound.samples.data()));
    return New<AudioClip>(std::move(sound));
}

float AudioClip::Length() const {
    return static_cast<float>(CountOf(data->samples) / data->channels) / static_cast<float>(data->sampleRate);
}

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::SetVolume(float value) {
    volume = Clamp01(value);
    ApplyVolume();
}

void AudioSource::SetMute(bool value) {
    mute = value;
    ApplyVolume();
}

void AudioSource::Play() {
    // At most one voice is not a one-shot. It is stopped here even if StartVoice then refuses to
    // start another.
    const auto own = std::ranges::find(voices, false, &Sounding::oneShot);
    if (own != voices.end()) {
        CurrentBackend().audio->Stop(own->voiceId);
        voices.erase(own);
    }
    StartVoice(Clip, false);
}

void AudioSource::PlayOneShot(AudioClip* clip) {
    StartVoice(clip, true);
}

void AudioSource::Stop() {
    for (const Sounding& voice : std::exchange(voices, {})) {
        CurrentBackend().audio->Stop(voice.voiceId);
    }
}

bool AudioSource::IsPlaying() const {
    const double now = Time::RealTime();
    return std::ranges::any_of(voices, [now](const Sounding& voice) { return voice.endTime > now; });
}

void AudioSource::OnCloned(const CloneMap&) {
    // Forgets the voices without stopping them: an id copied from the original names the
    // original's sound.
    voices.clear();
}

void AudioSource::StartVoice(AudioClip* clip, bool oneShot) {
    // One counter serves all sources, so that no two voices share an id on the device.
    static uint64_t lastVoiceId = 0;
    if (!clip || !IsActiveAndEnabled()) {
        return;
    }
    const double now = Time::RealTime();
    // IsPlaying leaves ended voices in the list; without this sweep, one-shots would pile up.
    std::erase_if(voices, [now](const Sounding& voice) { return voice.endTime <= now; });

    const bool loops = Loop && !oneShot;
    // A looping voice does not expire; it lasts until Stop or the next Play.
    const double endTime = loops ? std::numeric_limits<double>::infinity() : now + clip->Length();
    voices.push_back({++lastVoiceId, endTime, oneShot});
    // A muted voice is still started, at volume zero, so it can be heard midway once mute is
    // lifted.
    CurrentBackend().audio->Play({lastVoiceId, clip->Name(), clip->Data(), mute ? 0.0f : volume, loops, Priority});
}

void AudioSource::ApplyVolume() {
    for (const Sounding& voice : voices) {
        CurrentBackend().audio->SetVolume(voice.voiceId, mute ? 0.0f : volume);
    }
}

}  // namespace kelvos::engine
