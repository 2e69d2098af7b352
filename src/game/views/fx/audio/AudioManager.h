#pragma once

#include "game/startup/assets/AssetHandle.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/StrIntPair.h"

namespace kelvos::engine {
class AudioClip;
class AudioSource;
class EngineObject;
}  // namespace kelvos::engine

namespace kelvos {

class AudioEventManager;
class AudioFader;
class AudioTypeVO;

// The kinds of battle sound. Each names a list of an IAudioVO, and plays at most once per short interval.
KELVOS_ENUM(AudioCollectionType, Charge, Attack, Death, Placement, Movement, MovementAway, Impact, Train, MaxId);

// Plays every sound of the game, by the uid of its record, on one source per category. Effects overlap;
// dialogue, music and ambience each keep only their current clip loaded.
class AudioManager final : public Object {
public:
    // The answer of PlayAudio for a clip that is on its way.
    static constexpr float WILL_PLAY_AFTER_LOAD = -1.0f;

    // Calls back when the sounds marked for preloading have come.
    explicit AudioManager(AssetsCompleteDelegate onComplete = {});

    // The clip's length in seconds, 0 when nothing was started, or WILL_PLAY_AFTER_LOAD.
    float PlayAudio(const std::string& uid);
    // True when a load was begun.
    bool LoadAudio(const std::string& uid);
    void PlayAudioDelayed(const std::string& uid, float delay);
    // The i-th time, from 1, comes after delay + i x interval seconds.
    void PlayAudioRepeat(const std::string& uid, int32_t repeatCount, float delay, float interval);
    void ClearAudioRepeatTimers();
    // Empty when the list is, or when all its weights are 0.
    static std::string GetRandomClip(const std::vector<StrIntPair>& clips);

    // Music and ambience fade out; a clip asked for meanwhile waits for the end of the fade.
    void Stop(AudioCategory category);
    void Stop(AudioCategory first, AudioCategory second);
    bool IsPlaying(AudioCategory category) const;
    bool IsPlaying(AudioCategory category, const std::string& uid) const;
    float GetClipLength(AudioCategory category) const;
    // Whether the record's clip is held, loaded and ready.
    bool IsLoaded(const std::string& uid) const;

    // Any volume above 0 for music or ambience raises MusicUnmuted, which is what starts the music again.
    void SetVolume(AudioCategory category, float volume);
    // What the category's source plays at: 0 while muted.
    float GetVolume(AudioCategory category) const;
    void SetAllVolume(float volume);
    void RefreshVolume();
    void RefreshMusic();
    void ToggleAllSounds(bool enabled);

    bool GetBattleAudioFlag(AudioCollectionType type) const;
    void SetBattleAudioFlag(AudioCollectionType type);
    void ResetBattleAudioFlags() { battleAudioFlags = {}; }

    void FadeOutComplete(AudioCategory category);
    void CleanUp();
    static bool IsThirdPartyNativePluginActive() { return false; }

private:
    static constexpr float MUTE_THRESHOLD = 0.1f;

    struct AudioData {
        Ref<engine::AudioClip> Clip;
        AssetHandle Handle{};
        bool Failed = false;
    };

    struct Channel {
        Ref<engine::AudioSource> source;
        Ref<AudioTypeVO> lastPlayed;
        Ref<AudioFader> fader;
    };

    Channel& ChannelOf(AudioCategory category);
    const Channel& ChannelOf(AudioCategory category) const;
    void Preload(const AssetsCompleteDelegate& onComplete);
    // The record, or null when it is unknown or its category is muted.
    AudioTypeVO* CanLoadAudio(const std::string& uid) const;
    bool StoreClip(engine::EngineObject* asset, const AudioTypeVO* record);
    void OnPreloadSuccess(engine::EngineObject* asset, const Cookie& record);
    void OnPreloadFailure(const Cookie& record);
    void OnLoadOnDemandSuccess(engine::EngineObject* asset, const Cookie& record);
    void OnLoadOnDemandFailure(const Cookie& record);
    float PlayAudioClip(AudioTypeVO* record);
    void UnloadLastPlayed(AudioCategory category);
    // Lets go of a clip of music, ambience or dialogue that is not its channel's current one.
    void UnloadIfNotCurrent(const AudioTypeVO* record);
    void UnloadEffects();
    static void Unload(AudioData& data);
    void PlayLater(const std::string& uid, float delay);

    Ref<AudioEventManager> audioEventManager;
    std::array<Channel, 4> channels;
    std::map<std::string, AudioData> loadedAudio;  // By uid.
    std::array<bool, static_cast<size_t>(AudioCollectionType::MaxId)> battleAudioFlags{};
    std::vector<uint32_t> audioRepeatTimers;
};

}  // namespace kelvos
