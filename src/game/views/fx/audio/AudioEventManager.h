#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/StrIntPair.h"
#include "game/views/fx/audio/AudioManager.h"

namespace kelvos::SoundTables {
struct EventSound;
}  // namespace kelvos::SoundTables

namespace kelvos {

class ContractEventData;
class IAudioVO;
class PlanetVO;
class SmartEntity;

// The cookie of SimulateAudioEvent: makes the sound of an event without raising it.
class AudioEventData final : public Object {
public:
    AudioEventData(kelvos::EventId eventId, Cookie eventCookie)
        : EventId(eventId), EventCookie(std::move(eventCookie)) {}

    kelvos::EventId EventId;
    Cookie EventCookie;
};

// Turns game events into sounds, and chooses the music that fits the game's state.
class AudioEventManager final : public Object, public virtual IEventObserver {
public:
    explicit AudioEventManager(AudioManager* audioManager);

    // Music that stands in for the planet's until it is stopped.
    void PlayAltPlanetBaseMusic(const std::string& musicId);
    void StopAltPlanetBaseMusic();
    bool IsPlayingAltBaseMusic() const { return !altBaseMusic.empty(); }

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    static constexpr float FIXED_MUSIC_LOOP_DELAY = 7.0f;

    void PlayFixedSound(const SoundTables::EventSound& row);
    // Each of these knows the events of one list in the source file, and ignores the others.
    void OnBattleEvent(EventId id, const Cookie& cookie);
    void OnMusicEvent(EventId id, const Cookie& cookie);
    void OnInterfaceEvent(EventId id, const Cookie& cookie);
    void OnBaseEvent(EventId id, const Cookie& cookie);
    void OnControlEvent(EventId id, const Cookie& cookie);

    void Play(const std::string& uid);
    void PlayOneOf(const std::vector<StrIntPair>& clips);

    void PlayStateMusicOrEffect();
    void PlayPlanetBaseMusic(const PlanetVO* planet, FactionType faction);
    void SwitchTrack(AudioCategory category, const std::string& uid);
    void PlayPreBattleMusic();
    void PlayBattleMusicWithStinger();
    void PlayBattleEndMusic(bool replay);
    void HandleApplicationPause(bool paused);

    void PlayBattleSound(const IAudioVO* record, AudioCollectionType type);
    void PlayRandomClip(const IAudioVO* record, AudioCollectionType type);
    void PlayAttackSound(SmartEntity* entity);
    void PlayDeathSound(SmartEntity* entity);
    void PlayPlacementSound(SmartEntity* entity);
    void PlayAbilitySounds(SmartEntity* entity);
    void PlayStarSound(int32_t stars);

    void PlayBuildingUpgradedSound(const ContractEventData* data);
    void PlayContractSound(const ContractEventData* data);
    void PlayTroopRecruitedSound(const ContractEventData* data);
    void PlayPlanetFocusSound();

    Weak<AudioManager> audioManager;
    uint32_t timerId = 0;  // The battle music that waits for its stinger to end.
    double galaxyUIPlanetFocusThrottle = 0.0;
    std::string altBaseMusic;
};

}  // namespace kelvos
