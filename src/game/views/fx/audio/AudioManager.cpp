/*
 * Finds the record of a uid, loads its clip when needed and plays it on the source of its
 * category, at once or when the load calls back. loadedAudio holds handle, clip and failure by
 * uid, while each channel remembers its source, last record and running fade. Music, ambience and
 * dialogue release the old clip when another replaces it; effects stay loaded as others play over
 * them. Music and ambience stop through a fader, where a clip requested in the meantime waits. A
 * muted source turns new requests away.
 */
#include "game/views/fx/audio/AudioManager.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/core/math/Rand.h"
#include "game/core/time/TimerManager.h"
#include "game/platform/EnvironmentController.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/views/fx/audio/AudioEventManager.h"
#include "game/views/fx/audio/AudioFader.h"
#include "runtime/engine/io/Audio.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

struct SourceSetup {
    AudioCategory category;
    int32_t priority;  // The lower, the later a sound is dropped for lack of voices.
};

constexpr SourceSetup SOURCE_SETUPS[] = {{AudioCategory::Effect, 128},
                                         {AudioCategory::Music, 0},
                                         {AudioCategory::Ambience, 10},
                                         {AudioCategory::Dialogue, 20}};

// These two categories fade out on Stop, load without haste and raise an event when they are
// audible.
bool IsBackground(AudioCategory category) {
    return category == AudioCategory::Music || category == AudioCategory::Ambience;
}

bool IsPreloadable(const AudioTypeVO* record) {
    const auto* asset =
        Service::StaticDataController->GetOptional<AssetTypeVO>(AssetTypeVO::UID_PREFIX + record->AssetName());
    return asset && asset->Category() == AssetCategory::PreloadStandard;
}

}  // namespace

// The order counts: the sources must exist before RefreshVolume touches them, and the volumes must
// be set before Preload, which passes over muted categories.
AudioManager::AudioManager(AssetsCompleteDelegate onComplete) {
    Service::AudioManager = this;
    audioEventManager = New<AudioEventManager>(this);

    auto* audioObject = New<engine::SceneObject>("Audio");
    for (const SourceSetup& setup : SOURCE_SETUPS) {
        auto* source = audioObject->AddComponent<engine::AudioSource>();
        source->Priority = setup.priority;
        ChannelOf(setup.category).source = source;
    }
    RefreshVolume();
    Preload(onComplete);
}

AudioManager::Channel& AudioManager::ChannelOf(AudioCategory category) {
    return channels.at(static_cast<size_t>(category));
}

const AudioManager::Channel& AudioManager::ChannelOf(AudioCategory category) const {
    return channels.at(static_cast<size_t>(category));
}

// Names, records and handles run in parallel, so index i means the same sound in all three. With
// nothing to load, onComplete is called before this returns.
void AudioManager::Preload(const AssetsCompleteDelegate& onComplete) {
    std::vector<std::string> assetNames;
    std::vector<Cookie> records;
    for (AudioTypeVO* record : Service::StaticDataController->GetAll<AudioTypeVO>()) {
        if (IsPreloadable(record) && !ChannelOf(record->Category()).source->Mute()) {
            assetNames.push_back(record->AssetName());
            records.emplace_back(record);
        }
    }
    if (records.empty()) {
        onComplete(Cookie());
        return;
    }
    std::vector<AssetHandle> handles(records.size(), AssetHandle::Invalid);
    Service::AssetManager->MultiLoad(handles, assetNames, Bind(this, &AudioManager::OnPreloadSuccess),
                                     Bind(this, &AudioManager::OnLoadOnDemandFailure), records, onComplete);
    for (size_t i = 0; i < records.size(); ++i) {
        // Only the handle is written, so a clip or a failure that a callback has already stored in
        // the entry survives.
        loadedAudio[records[i].As<AudioTypeVO>()->Uid()].Handle = handles[i];
    }
}

AudioTypeVO* AudioManager::CanLoadAudio(const std::string& uid) const {
    if (uid.empty()) {
        return nullptr;
    }
    auto* record = Service::StaticDataController->GetOptional<AudioTypeVO>(uid);
    if (!record) {
        Service::Logger->WarnFormat("Audio key not found: {0}", uid);
        return nullptr;
    }
    return ChannelOf(record->Category()).source->Mute() ? nullptr : record;
}

// An asset that yields no clip marks the entry failed, and PlayAudio then returns 0 instead of
// asking again, until the entry is reset or erased.
bool AudioManager::StoreClip(engine::EngineObject* asset, const AudioTypeVO* record) {
    AudioData& data = loadedAudio[record->Uid()];
    data.Clip = Cast<engine::AudioClip>(asset);
    data.Failed = !data.Clip;
    return !data.Failed;
}

void AudioManager::OnPreloadSuccess(engine::EngineObject* asset, const Cookie& record) {
    StoreClip(asset, record.As<AudioTypeVO>());
    Service::EventManager->SendEvent(EventId::PreloadedAudioSuccess, record);
}

void AudioManager::OnPreloadFailure(const Cookie& record) {
    OnLoadOnDemandFailure(record);
    Service::EventManager->SendEvent(EventId::PreloadedAudioFailure, record);
}

void AudioManager::OnLoadOnDemandSuccess(engine::EngineObject* asset, const Cookie& record) {
    AudioTypeVO* sound = record.As<AudioTypeVO>();
    const float length = StoreClip(asset, sound) ? PlayAudioClip(sound) : 0.0f;
    Service::EventManager->SendEvent(EventId::PlayedLoadedOnDemandAudio, length);
}

void AudioManager::OnLoadOnDemandFailure(const Cookie& record) {
    loadedAudio[record.As<AudioTypeVO>()->Uid()].Failed = true;
}

float AudioManager::PlayAudio(const std::string& uid) {
    AudioTypeVO* record = CanLoadAudio(uid);
    if (!record) {
        // Music that was loaded to play after a fade, and was muted meanwhile, will not play.
        if (const auto* known = Service::StaticDataController->GetOptional<AudioTypeVO>(uid)) {
            UnloadIfNotCurrent(known);
        }
        return 0.0f;
    }
    // The first request creates a blank entry. Its state then decides: failed gives 0, a clip
    // plays, a valid handle means that a load has already been asked for, and a blank entry begins
    // one.
    AudioData& data = loadedAudio[uid];
    if (data.Failed) {
        return 0.0f;
    }
    if (data.Clip) {
        return PlayAudioClip(record);
    }
    if (data.Handle == AssetHandle::Invalid) {
        AssetSuccessDelegate onSuccess = Bind(this, &AudioManager::OnLoadOnDemandSuccess);
        AssetFailureDelegate onFailure = Bind(this, &AudioManager::OnLoadOnDemandFailure);
        // Music and ambience may well begin some frames later, and their bundles are big.
        if (IsBackground(record->Category())) {
            Service::AssetManager->LoadUnhurried(data.Handle, record->AssetName(), onSuccess, onFailure, record);
        } else {
            Service::AssetManager->Load(data.Handle, record->AssetName(), onSuccess, onFailure, record);
        }
    }
    return WILL_PLAY_AFTER_LOAD;
}

bool AudioManager::LoadAudio(const std::string& uid) {
    AudioTypeVO* record = CanLoadAudio(uid);
    if (!record) {
        return false;
    }
    AudioData& data = loadedAudio[uid];
    if (data.Clip || data.Failed || data.Handle != AssetHandle::Invalid) {
        return false;
    }
    Service::AssetManager->Load(data.Handle, record->AssetName(), Bind(this, &AudioManager::OnPreloadSuccess),
                                Bind(this, &AudioManager::OnPreloadFailure), record);
    return true;
}

// The record's clip is loaded.
float AudioManager::PlayAudioClip(AudioTypeVO* record) {
    const AudioCategory category = record->Category();
    Channel& channel = ChannelOf(category);
    engine::AudioClip* clip = loadedAudio.at(record->Uid()).Clip;

    // PlayOneShot mixes over whatever the source is playing, so effects need no fade or
    // replacement, and the clip of the one before stays loaded.
    if (category == AudioCategory::Effect) {
        channel.lastPlayed = record;
        channel.source->PlayOneShot(clip);
        return clip->Length();
    }
    // Asking again for the clip that is already playing does not restart it; once it has ended,
    // the same record can play anew without being unloaded.
    const bool replacing = channel.lastPlayed != record;
    if (!replacing && channel.source->IsPlaying()) {
        return 0.0f;
    }
    // While A fades, a request for B and then for C unloads B and leaves C queued. The length
    // returned does not include the rest of the fade.
    if (channel.fader) {
        // Only the last clip asked for during a fade plays after it; one that it displaces is let go.
        if (const AudioTypeVO* displaced = channel.fader->NextAudio(); displaced && displaced != record) {
            UnloadIfNotCurrent(displaced);
        }
        channel.fader->QueueNextAudio(record);
        return clip->Length();
    }
    // This must run before lastPlayed is set: it releases whatever lastPlayed names, which would
    // otherwise be the new clip.
    if (replacing) {
        UnloadLastPlayed(category);
    }
    channel.lastPlayed = record;
    channel.source->Clip = clip;
    channel.source->Loop = record->Loop();
    // Dialogue follows the music's volume too, from here on.
    const float volume = PlayerSettings::GetMusicVolume();
    channel.source->SetVolume(volume);
    channel.source->SetMute(volume <= MUTE_THRESHOLD);
    channel.source->Play();
    return clip->Length();
}

// The handle goes back first, since the reset wipes it. The blank entry also forgets a failure, so
// the next request loads afresh.
void AudioManager::Unload(AudioData& data) {
    Service::AssetManager->Release(data.Handle);
    data = {};
}

void AudioManager::UnloadLastPlayed(AudioCategory category) {
    // Emptying lastPlayed first makes a second call return early: FadeOutComplete may follow a
    // Stop that has already unloaded the clip.
    const Ref<AudioTypeVO> record = std::exchange(ChannelOf(category).lastPlayed, nullptr);
    if (!record) {
        return;
    }
    const auto found = loadedAudio.find(record->Uid());
    if (found == loadedAudio.end()) {
        Service::Logger->Warn("AudioData for " + record->Uid() + " does not exist.");
        return;
    }
    Unload(found->second);
    loadedAudio.erase(found);
}

// Effects are kept, and so is an entry without a clip, which may still be waiting for its load to
// call back.
void AudioManager::UnloadIfNotCurrent(const AudioTypeVO* record) {
    const AudioCategory category = record->Category();
    if (category == AudioCategory::Effect || ChannelOf(category).lastPlayed == record) {
        return;
    }
    if (const auto found = loadedAudio.find(record->Uid()); found != loadedAudio.end() && found->second.Clip) {
        Unload(found->second);
        loadedAudio.erase(found);
    }
}

// Entries are blanked but not erased, because erasing the current one would break the range-for; a
// blank entry counts as not loaded.
void AudioManager::UnloadEffects() {
    for (auto& [uid, data] : loadedAudio) {
        if (Service::StaticDataController->Get<AudioTypeVO>(uid)->Category() == AudioCategory::Effect) {
            Unload(data);
        }
    }
}

void AudioManager::PlayLater(const std::string& uid, float delay) {
    // The lambda keeps its own copy of uid, since the caller's string may be gone when the timer
    // fires. A fired timer takes its id off the list, leaving only pending ones for
    // ClearAudioRepeatTimers to kill.
    const auto play = [this, uid](uint32_t timerId, const Cookie&) {
        std::erase(audioRepeatTimers, timerId);
        PlayAudio(uid);
    };
    audioRepeatTimers.push_back(Service::ViewTimerManager->CreateViewTimer(delay, false, Bind(this, play)));
}

void AudioManager::PlayAudioDelayed(const std::string& uid, float delay) {
    PlayLater(uid, delay);
}

// Sets all timers at once: 3 repeats with a delay of 1 and an interval of 0.5 play at 1.5, 2 and
// 2.5 seconds. A count of 0 or less sets none.
void AudioManager::PlayAudioRepeat(const std::string& uid, int32_t repeatCount, float delay, float interval) {
    if (repeatCount == 0) {
        Service::Logger->WarnFormat("Trying to play audio {0} with repeat count = 0, use PlayAudio", uid);
    }
    for (int32_t i = 1; i <= repeatCount; ++i) {
        PlayLater(uid, delay + static_cast<float>(i) * interval);
    }
}

void AudioManager::ClearAudioRepeatTimers() {
    for (uint32_t timerId : std::exchange(audioRepeatTimers, {})) {
        if (Service::ViewTimerManager) {
            Service::ViewTimerManager->KillViewTimer(timerId);
        }
    }
}

std::string AudioManager::GetRandomClip(const std::vector<StrIntPair>& clips) {
    int32_t totalWeight = 0;
    for (const StrIntPair& clip : clips) {
        totalWeight += clip.IntVal;
    }
    if (totalWeight <= 0) {
        return {};
    }
    // Each clip takes a share of the draws equal to its weight. With weights 1 and 3, a draw of 0
    // gives the first clip; a draw of 2 is not below 1, becomes 1 and gives the second.
    int32_t draw = Service::Rand->ViewRangeInt(0, totalWeight);
    for (const StrIntPair& clip : clips) {
        if (draw < clip.IntVal) {
            return clip.StrKey;
        }
        draw -= clip.IntVal;
    }
    return {};
}

void AudioManager::Stop(AudioCategory category) {
    Channel& channel = ChannelOf(category);
    if (!IsBackground(category)) {
        channel.source->Stop();
    } else if (!channel.fader) {
        channel.fader = New<AudioFader>(channel.source, category);
    }
    // A silent source has no more use for its clip, so it goes now; one that is fading keeps it
    // until FadeOutComplete.
    if (!channel.source->IsPlaying()) {
        UnloadLastPlayed(category);
    }
}

void AudioManager::Stop(AudioCategory first, AudioCategory second) {
    Stop(first);
    Stop(second);
}

// AudioFader calls this at its end. Clearing the fader lets the next PlayAudioClip play directly
// instead of queueing.
void AudioManager::FadeOutComplete(AudioCategory category) {
    ChannelOf(category).fader = nullptr;
    UnloadLastPlayed(category);
}

bool AudioManager::IsPlaying(AudioCategory category) const {
    return ChannelOf(category).source->IsPlaying();
}

// For effects, lastPlayed is only the latest of those that overlap, so an earlier one that is
// still sounding is not recognised.
bool AudioManager::IsPlaying(AudioCategory category, const std::string& uid) const {
    const AudioTypeVO* record = ChannelOf(category).lastPlayed;
    return IsPlaying(category) && record && record->Uid() == uid;
}

bool AudioManager::IsLoaded(const std::string& uid) const {
    const auto found = loadedAudio.find(uid);
    return found != loadedAudio.end() && found->second.Clip;
}

float AudioManager::GetClipLength(AudioCategory category) const {
    const engine::AudioClip* clip = ChannelOf(category).source->Clip;
    return clip ? clip->Length() : 0.0f;
}

float AudioManager::GetVolume(AudioCategory category) const {
    const engine::AudioSource* source = ChannelOf(category).source;
    return source->Mute() ? 0.0f : source->Volume();
}

// The volume is clamped, so 1.5 becomes 1. Music is muted at any volume while the environment
// controller reports music playing, and the mute flag is what makes CanLoadAudio refuse later
// requests.
void AudioManager::SetVolume(AudioCategory category, float volume) {
    engine::AudioSource* source = ChannelOf(category).source;
    volume = Clamp01(volume);
    source->SetVolume(volume);

    const bool otherMusic = category == AudioCategory::Music && Service::EnvironmentController &&
                            Service::EnvironmentController->IsMusicPlaying();
    const bool silenced = volume == 0.0f || otherMusic;
    source->SetMute(silenced);
    if (!silenced) {
        if (IsBackground(category)) {
            Service::EventManager->SendEvent(EventId::MusicUnmuted);
        }
        return;
    }
    // Silencing stops the source at once, without a fade, and frees the category's clips: all the
    // effects, or the one current clip of the others.
    source->Stop();
    if (category == AudioCategory::Effect) {
        UnloadEffects();
    } else {
        UnloadLastPlayed(category);
    }
}

void AudioManager::SetAllVolume(float volume) {
    for (const SourceSetup& setup : SOURCE_SETUPS) {
        SetVolume(setup.category, volume);
    }
}

// Two settings serve four categories: dialogue goes with the effects, ambience with the music.
void AudioManager::RefreshVolume() {
    SetVolume(AudioCategory::Effect, PlayerSettings::GetSfxVolume());
    SetVolume(AudioCategory::Dialogue, PlayerSettings::GetSfxVolume());
    RefreshMusic();
    SetVolume(AudioCategory::Ambience, PlayerSettings::GetMusicVolume());
}

void AudioManager::RefreshMusic() {
    SetVolume(AudioCategory::Music, PlayerSettings::GetMusicVolume());
}

// Switching on returns to the player's settings, not to the volumes of a moment ago; switching off
// goes through volume 0 and so also stops the sources and unloads clips.
void AudioManager::ToggleAllSounds(bool enabled) {
    if (enabled) {
        RefreshVolume();
    } else {
        SetAllVolume(0.0f);
    }
}

bool AudioManager::GetBattleAudioFlag(AudioCollectionType type) const {
    return battleAudioFlags.at(static_cast<size_t>(type));
}

void AudioManager::SetBattleAudioFlag(AudioCollectionType type) {
    battleAudioFlags.at(static_cast<size_t>(type)) = true;
}

void AudioManager::CleanUp() {
    for (Channel& channel : channels) {
        // Cancel takes the fader off the frame updates, so it cannot finish later and start its
        // queued clip.
        if (channel.fader) {
            channel.fader->Cancel();
        }
        channel.source->Stop();
    }
    ClearAudioRepeatTimers();
}

}  // namespace kelvos
