/*
 * Turns game events into sound. The constructor subscribes to the events in SoundTables and in the
 * lists below; OnEvent answers an event from its table row or, if it has none, passes it to five
 * handlers that pick a sound from the cookie or the game's state. Music is not tied to single
 * events: PlayStateMusicOrEffect chooses it anew from the current game state whenever that may
 * have changed. What is kept between events includes the timer for delayed battle music, the track
 * that overrides base music, and the time of the last planet focus sound.
 */
#include "game/views/fx/audio/AudioEventManager.h"

#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/record/BattlePlaybackController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/ShooterComponent.h"
#include "game/board/components/TrapComponent.h"
#include "game/board/components/TroopComponent.h"
#include "game/combat/specialattacks/SpecialAttack.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/CurrencyCollectionTag.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/platform/EnvironmentController.h"
#include "game/player/BattleEntry.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/Map.h"
#include "game/player/inventory/ActiveArmory.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/squads/SquadServices.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/buildings/TrapTypeVO.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/units/BuffTypeVO.h"
#include "game/staticdata/records/units/SkinTypeVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopAbilityVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ConfirmRelocateScreen.h"
#include "game/views/fx/audio/AudioConstants.h"
#include "game/views/fx/audio/AudioEffectLoop.h"
#include "game/views/fx/audio/SoundTables.h"
#include "game/views/fx/scenes/InventoryCrateAnimation.h"
#include "game/views/world/SkinController.h"
#include "game/views/world/life/ShuttleAnim.h"
#include "runtime/engine/io/Clock.h"

namespace kelvos {

namespace {

// The events whose sound depends on their cookie or on the game's state. SoundTables has all the others.
const std::vector<EventId> BATTLE_SOUND_EVENTS = {EventId::ShooterWarmingUp,
                                                  EventId::EntityAttackedTarget,
                                                  EventId::ProjectileViewImpacted,
                                                  EventId::EntityKilled,
                                                  EventId::TroopPlacedOnBoard,
                                                  EventId::TroopAbilityActivate,
                                                  EventId::ProjectileViewDeflected,
                                                  EventId::SpecialAttackSpawned,
                                                  EventId::SpecialAttackDropshipFlyingAway,
                                                  EventId::SpecialAttackFired,
                                                  EventId::TrapTriggered,
                                                  EventId::TrapDestroyed,
                                                  EventId::StarEarned,
                                                  EventId::BattleEndVictoryStarDisplayed};
// GameStateChanged and WorldInTransitionComplete are both needed. A battle state entered during a
// world transition gets a provisional choice, and the second event brings the final one.
const std::vector<EventId> MUSIC_EVENTS = {EventId::GameStateChanged,        EventId::WorldInTransitionComplete,
                                           EventId::TextCrawlComplete,       EventId::MusicUnmuted,
                                           EventId::CreditsStarted,          EventId::CreditsComplete,
                                           EventId::ApplicationPauseToggled, EventId::DeviceMusicPlayerStateChanged};
const std::vector<EventId> INTERFACE_SOUND_EVENTS = {EventId::GalaxyUIPlanetFocus,
                                                     EventId::ButtonClicked,
                                                     EventId::ContextButtonClicked,
                                                     EventId::ScreenLoaded,
                                                     EventId::MissionActionButtonClicked,
                                                     EventId::AudibleCurrencySpent,
                                                     EventId::HoloEvent,
                                                     EventId::PlayHoloGreet,
                                                     EventId::StoryTranscriptDisplayed,
                                                     EventId::InventoryCrateAnimVFXTriggered,
                                                     EventId::InventoryCrateAnimationStateChange};
const std::vector<EventId> BASE_SOUND_EVENTS = {EventId::BuildingConstructed,     EventId::BuildingLevelUpgraded,
                                                EventId::ContractAdded,           EventId::TroopRecruited,
                                                EventId::ShuttleAnimStateChanged, EventId::CurrencyCollected,
                                                EventId::InventoryResourceUpdated};
const std::vector<EventId> SOUND_CONTROL_EVENTS = {EventId::MuteEvent, EventId::UnmuteEvent,
                                                   EventId::SimulateAudioEvent};

// Equal weights, 25 of 100 each, give each clip one chance in four.
const SoundList KOBIT_CLIPS = {{AudioConstants::KOBIT_ACTION_1, 25},
                               {AudioConstants::KOBIT_ACTION_2, 25},
                               {AudioConstants::KOBIT_ACTION_3, 25},
                               {AudioConstants::KOBIT_ACTION_4, 25}};

// A building's record wins over a troop's if an entity has both components. A null entity, or one
// with neither component, gives null, which PlayRandomClip accepts as "no sound".
const IAudioVO* AudioRecordOf(const SmartEntity* entity) {
    if (entity && entity->BuildingComp) {
        return entity->BuildingComp->BuildingType;
    }
    return entity && entity->TroopComp ? entity->TroopComp->AudioVO.Get() : nullptr;
}

// Picks the record's getter by using the enum value as an index, so value 1 calls AudioAttack. A
// type added to or moved within AudioCollectionType needs the same change in LISTS, or later types
// would play the wrong clips. A value past the eighth entry makes at() throw.
const SoundList& ClipsOf(const IAudioVO& record, AudioCollectionType type) {
    // In the order of AudioCollectionType.
    constexpr std::array LISTS = {&IAudioVO::AudioCharge,    &IAudioVO::AudioAttack,   &IAudioVO::AudioDeath,
                                  &IAudioVO::AudioPlacement, &IAudioVO::AudioMovement, &IAudioVO::AudioMovementAway,
                                  &IAudioVO::AudioImpact,    &IAudioVO::AudioTrain};
    return (record.*LISTS.at(static_cast<size_t>(type)))();
}

// All units but vehicles have voices, which some locales must not hear.
bool MayBeHeard(const TroopComponent& troop) {
    return troop.TroopType->Type() == TroopType::Vehicle || LangUtils::ShouldPlayVOClips();
}

// The battle's own ambience comes first, then that of the current player's planet. It also works
// without a current battle.
std::string BattleAmbience() {
    const CurrentBattle* battle = Service::CombatController->GetCurrentBattle();
    const bool hasOwn = battle && !battle->AmbientMusic.empty();
    return hasOwn ? battle->AmbientMusic : Service::CurrentPlayer->Planet()->AmbientMusic();
}

// Goes from the most specific choice to the least: the battle's own track, the track of the planet
// it is fought on, then that of the player's home planet. GetOptional is used because the battle's
// planet may have no record.
std::string BattleMusic() {
    if (const CurrentBattle* battle = Service::CombatController->GetCurrentBattle()) {
        if (!battle->BattleMusic.empty()) {
            return battle->BattleMusic;
        }
        const auto* planet = Service::StaticDataController->GetOptional<PlanetVO>(battle->PlanetId);
        if (planet && !planet->BattleMusic().empty()) {
            return planet->BattleMusic();
        }
    }
    return Service::CurrentPlayer->Planet()->BattleMusic();
}

std::string BaseMusic(const PlanetVO& planet, FactionType faction) {
    switch (faction) {
        case FactionType::Smuggler:
            return AudioConstants::MUSIC_BASE_SMUGGLER;
        case FactionType::Rovuz:
            return planet.RovuzMusic();
        case FactionType::Empire:
            return planet.EmpireMusic();
        default:
            return {};
    }
}

// The transitioner may not exist yet, which counts as no transition.
bool IsWorldChanging() {
    return Service::WorldTransitioner && Service::WorldTransitioner->IsTransitioning();
}

}  // namespace

AudioEventManager::AudioEventManager(AudioManager* audioManager) : audioManager(audioManager) {
    const auto observe = [this](const std::vector<EventId>& events) {
        for (EventId event : events) {
            // Events marked as on request only are left out here. They reach this class once an
            // UnmuteEvent names them, or through SimulateAudioEvent.
            if (!SoundTables::IsObservedOnRequestOnly(event)) {
                Service::EventManager->RegisterObserver(this, event);
            }
        }
    };
    for (const SoundTables::EventSound& row : SoundTables::EventSounds()) {
        observe(row.events);
    }
    observe(BATTLE_SOUND_EVENTS);
    observe(MUSIC_EVENTS);
    observe(INTERFACE_SOUND_EVENTS);
    observe(BASE_SOUND_EVENTS);
    observe(SOUND_CONTROL_EVENTS);
}

// A table row takes precedence: an event that has one does not reach the handlers, so a case for
// it there would have no effect. The handlers ignore ids they do not know, which is why they can
// be called in turn. The event is left uneaten so that other observers still receive it.
EatResponse AudioEventManager::OnEvent(EventId id, const Cookie& cookie) {
    if (const SoundTables::EventSound* row = SoundTables::FindEventSound(id)) {
        PlayFixedSound(*row);
    } else {
        OnBattleEvent(id, cookie);
        OnMusicEvent(id, cookie);
        OnInterfaceEvent(id, cookie);
        OnBaseEvent(id, cookie);
        OnControlEvent(id, cookie);
    }
    return EatResponse::NotEaten;
}

void AudioEventManager::PlayFixedSound(const SoundTables::EventSound& row) {
    using Stops = SoundTables::EventSound::Stops;
    // The stop must come before the new sounds, or it could cut off one of the same category that
    // has just started.
    switch (row.stops) {
        case Stops::Nothing:
            break;
        case Stops::Dialogue:
            audioManager->Stop(AudioCategory::Dialogue);
            break;
        case Stops::Ambience:
            audioManager->Stop(AudioCategory::Ambience);
            break;
        case Stops::AmbienceAndMusic:
            audioManager->Stop(AudioCategory::Ambience, AudioCategory::Music);
            break;
    }
    for (const char* sound : row.sounds) {
        Play(sound);
    }
}

// Each event casts its cookie to a different type, so the sender's cookie and the case here must
// be changed together. An event added here also needs an entry in BATTLE_SOUND_EVENTS, or it is
// not subscribed to.
void AudioEventManager::OnBattleEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::ShooterWarmingUp:
            PlayBattleSound(AudioRecordOf(cookie.As<SmartEntity>()), AudioCollectionType::Charge);
            break;
        case EventId::EntityAttackedTarget:
            PlayAttackSound(cookie.As<SmartEntity>());
            break;
        case EventId::ProjectileViewImpacted:
            PlayBattleSound(AudioRecordOf(cookie.As<SmartEntity>()), AudioCollectionType::Impact);
            break;
        case EventId::EntityKilled:
            PlayDeathSound(cookie.As<SmartEntity>());
            break;
        case EventId::TroopPlacedOnBoard:
            PlayPlacementSound(cookie.As<SmartEntity>());
            break;
        case EventId::TroopAbilityActivate:
            PlayAbilitySounds(cookie.As<SmartEntity>());
            break;
        case EventId::ProjectileViewDeflected:
            // The cookie is the buff's record, not an entity. The clip is played directly, so the
            // once-per-type flag of PlayBattleSound does not hold it back.
            PlayOneOf(cookie.As<BuffTypeVO>()->AudioAbilityEvent());
            break;
        case EventId::SpecialAttackSpawned:
            PlayBattleSound(cookie.As<SpecialAttack>()->VO, AudioCollectionType::Movement);
            break;
        case EventId::SpecialAttackDropshipFlyingAway:
            PlayBattleSound(cookie.As<SpecialAttack>()->VO, AudioCollectionType::MovementAway);
            break;
        case EventId::SpecialAttackFired:
            // Here the cookie is the audio record itself, while the two cases above receive the
            // special attack and read its VO.
            PlayBattleSound(cookie.As<IAudioVO>(), AudioCollectionType::Attack);
            break;
        case EventId::TrapTriggered:
        case EventId::TrapDestroyed:
            // A trap makes its reveal sound both when it is triggered and when it is destroyed.
            Play(cookie.As<TrapComponent>()->Type->RevealAudio());
            break;
        case EventId::StarEarned:
        case EventId::BattleEndVictoryStarDisplayed:
            PlayStarSound(cookie.As<int32_t>());
            break;
        default:
            break;
    }
}

void AudioEventManager::OnMusicEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::GameStateChanged:
        case EventId::WorldInTransitionComplete:
        case EventId::TextCrawlComplete:
        case EventId::MusicUnmuted:
            PlayStateMusicOrEffect();
            break;
        case EventId::CreditsStarted:
            PlayAltPlanetBaseMusic(AudioConstants::MUSIC_CREDITS);
            break;
        case EventId::CreditsComplete:
            StopAltPlanetBaseMusic();
            break;
        case EventId::ApplicationPauseToggled:
            HandleApplicationPause(cookie.As<bool>());
            break;
        case EventId::DeviceMusicPlayerStateChanged:
            audioManager->RefreshMusic();
            break;
        default:
            break;
    }
}

void AudioEventManager::OnInterfaceEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::GalaxyUIPlanetFocus:
            PlayPlanetFocusSound();
            break;
        case EventId::ButtonClicked:
            Play(SoundTables::ButtonSound(cookie.As<std::string>()));
            break;
        case EventId::ContextButtonClicked:
            // "Move" starts moving a building, so it sounds like entering edit mode.
            Play(cookie == Cookie("Move") ? AudioConstants::ENTER_EDIT_MODE : AudioConstants::BUTTON_CONTEXT);
            break;
        case EventId::ScreenLoaded:
            if (cookie.Is<AlertScreen>() && !cookie.Is<ConfirmRelocateScreen>()) {
                Play(AudioConstants::ALERT);
            }
            break;
        case EventId::MissionActionButtonClicked:
            Play(SoundTables::MissionActionSound(cookie.As<CampaignMissionVO>()->MissionType()));
            break;
        case EventId::AudibleCurrencySpent:
            Play(SoundTables::SpendingSound(cookie.As<CurrencyType>()));
            break;
        case EventId::HoloEvent:
        case EventId::PlayHoloGreet:
        case EventId::StoryTranscriptDisplayed:
        case EventId::InventoryCrateAnimVFXTriggered:
            // These events carry the uid to play as their cookie. A cookie that is not a string
            // becomes an empty uid instead of a failed cast.
            Play(cookie.TryAs<std::string>().value_or(""));
            break;
        case EventId::InventoryCrateAnimationStateChange:
            Play(SoundTables::CrateSound(cookie.As<InventoryCrateAnimationState>()));
            break;
        default:
            break;
    }
}

void AudioEventManager::OnBaseEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::BuildingConstructed:
        case EventId::BuildingLevelUpgraded:
            // A new building and an upgraded one get the same stinger.
            PlayBuildingUpgradedSound(cookie.As<ContractEventData>());
            break;
        case EventId::ContractAdded:
            PlayContractSound(cookie.As<ContractEventData>());
            break;
        case EventId::TroopRecruited:
            PlayTroopRecruitedSound(cookie.As<ContractEventData>());
            break;
        case EventId::ShuttleAnimStateChanged:
            Play(SoundTables::ShuttleSound(cookie.As<ShuttleAnim>()->State()));
            break;
        case EventId::CurrencyCollected:
            Play(SoundTables::CollectionSound(cookie.As<CurrencyCollectionTag>()->Type));
            break;
        case EventId::InventoryResourceUpdated:
            if (cookie == Cookie("kobits") || cookie == Cookie("kobits_prestige")) {
                Play(AudioConstants::KOBIT_PURCHASE);
            }
            break;
        default:
            break;
    }
}

void AudioEventManager::OnControlEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::MuteEvent:
            // Muting works by dropping the subscription to the event named in the cookie, and
            // unmuting adds it again. No list of muted events is kept here.
            Service::EventManager->UnregisterObserver(this, cookie.As<EventId>());
            break;
        case EventId::UnmuteEvent:
            Service::EventManager->RegisterObserver(this, cookie.As<EventId>());
            break;
        case EventId::SimulateAudioEvent: {
            const AudioEventData* data = cookie.As<AudioEventData>();
            // Calls OnEvent directly with the wrapped id and cookie, bypassing EventManager. A
            // simulated event is therefore heard even while its own subscription is muted.
            OnEvent(data->EventId, data->EventCookie);
            break;
        }
        default:
            break;
    }
}

void AudioEventManager::Play(const std::string& uid) {
    audioManager->PlayAudio(uid);
}

void AudioEventManager::PlayOneOf(const std::vector<StrIntPair>& clips) {
    Play(AudioManager::GetRandomClip(clips));
}

// Picks music from the state the game is in now and not from the event that led here, so it can be
// called at any time. During a world transition the battle states get an interim choice, and the
// call on WorldInTransitionComplete settles it.
void AudioEventManager::PlayStateMusicOrEffect() {
    // Battle music may still be waiting behind its stinger. Without this, a player who left the
    // battle during the delay would hear the battle track start over the home music. It comes
    // before the null check so that it happens in any case.
    Service::ViewTimerManager->EnsureTimerKilled(timerId);
    const GameStateMachine* states = Service::GameStateMachine;
    if (!states) {
        return;
    }
    // A state that derives from another is tested before it.
    if (states->IsIn<EditBaseState>()) {
        // Just an effect: ambience and music already running go on through edit mode.
        Play(AudioConstants::ENTER_EDIT_MODE);
    } else if (states->IsIn<HomeState>() || states->IsIn<FueBattleStartState>() || states->IsIn<WarBoardState>()) {
        PlayPlanetBaseMusic(Service::CurrentPlayer->Planet(), Service::CurrentPlayer->Faction());
    } else if (states->IsIn<NeighborVisitState>()) {
        // The planet is the neighbor's, but the faction that selects the track is the visiting
        // player's own.
        PlayPlanetBaseMusic(Service::NeighborVisitManager->NeighborPlayer->Map->Planet,
                            Service::CurrentPlayer->Faction());
    } else if (states->IsIn<BattleStartState>()) {
        audioManager->Stop(AudioCategory::Ambience);
        if (IsWorldChanging()) {
            // Silence until the world is in place; the next call then starts the battle ambience.
            audioManager->Stop(AudioCategory::Music);
        } else {
            PlayPreBattleMusic();
        }
    } else if (states->IsIn<BattlePlayState>() || states->IsIn<BattlePlaybackState>()) {
        audioManager->Stop(AudioCategory::Ambience);
        if (IsWorldChanging()) {
            // The battle state can be reached while the world is still changing. The ambience
            // fills the gap, and the stinger waits for the end of the transition so that it is not
            // heard too early.
            PlayPreBattleMusic();
        } else {
            PlayBattleMusicWithStinger();
        }
    } else if (states->IsIn<BattleEndState>()) {
        PlayBattleEndMusic(states->IsIn<BattleEndPlaybackState>());
    }
}

// Ambience and music are decided separately. During a transition the ambience is silenced while
// the music may already change to the new planet's track. While alternative music is set it
// replaces the base track, and ambience stays off.
void AudioEventManager::PlayPlanetBaseMusic(const PlanetVO* planet, FactionType faction) {
    if (IsWorldChanging() || IsPlayingAltBaseMusic()) {
        audioManager->Stop(AudioCategory::Ambience);
    } else {
        SwitchTrack(AudioCategory::Ambience,
                    planet->AmbientMusic().empty() ? AudioConstants::AMB_QUENARA : planet->AmbientMusic());
    }
    if (!IsPlayingAltBaseMusic()) {
        SwitchTrack(AudioCategory::Music, BaseMusic(*planet, faction));
    } else if (!audioManager->IsPlaying(AudioCategory::Music, altBaseMusic)) {
        // Restarts the override if something else has stopped it. The argument is the field
        // itself, so the assignment inside is a harmless self-assignment.
        PlayAltPlanetBaseMusic(altBaseMusic);
    }
}

// Leaves a track that is already playing alone, so repeated state changes at home do not start it
// from the beginning.
void AudioEventManager::SwitchTrack(AudioCategory category, const std::string& uid) {
    if (!audioManager->IsPlaying(category, uid)) {
        audioManager->Stop(category);
        Play(uid);
    }
}

// Remembers the track, so that later calls of PlayPlanetBaseMusic keep to it until
// StopAltPlanetBaseMusic is called.
void AudioEventManager::PlayAltPlanetBaseMusic(const std::string& musicId) {
    altBaseMusic = musicId;
    audioManager->Stop(AudioCategory::Ambience);
    Play(altBaseMusic);
}

void AudioEventManager::StopAltPlanetBaseMusic() {
    if (IsPlayingAltBaseMusic()) {
        // Must be cleared before the music is chosen again, or PlayPlanetBaseMusic would go back
        // to the alternative track.
        altBaseMusic.clear();
        PlayStateMusicOrEffect();
    }
}

void AudioEventManager::PlayPreBattleMusic() {
    audioManager->Stop(AudioCategory::Music);
    Play(BattleAmbience());
}

// The stinger sounds first and the music follows after a fixed delay, whatever the stinger's
// length. A faction without a stinger gets its music at once.
void AudioEventManager::PlayBattleMusicWithStinger() {
    const std::string stinger = SoundTables::BattleStinger(Service::CurrentPlayer->Faction());
    const std::string music = BattleMusic();
    if (stinger.empty()) {
        Play(music);
        return;
    }
    Play(stinger);
    // The track is copied into the callback, which runs after this method has returned, so it
    // stays the one chosen at the start of the battle. The id is kept for PlayStateMusicOrEffect
    // to cancel the timer.
    timerId = Service::ViewTimerManager->CreateViewTimer(FIXED_MUSIC_LOOP_DELAY, false,
                                                         Bind(this, [this, music] { Play(music); }));
}

// A replay takes its result from the playback controller's entry, a live battle from the combat
// controller. If there is no entry, the defeat result is asked for.
void AudioEventManager::PlayBattleEndMusic(bool replay) {
    audioManager->Stop(AudioCategory::Music);
    Play(BattleAmbience());
    const BattleEntry* entry = Service::CombatController->GetCurrentBattle();
    if (replay) {
        entry = Service::BattlePlaybackController->CurrentBattleEntry;
    }
    Play(SoundTables::ResultStinger(Service::CurrentPlayer->Faction(), entry && entry->Won));
}

void AudioEventManager::HandleApplicationPause(bool paused) {
    if (!paused) {
        // Audio focus is regained before the music is refreshed, so that the refresh happens with
        // focus held. Nothing is done here when the application pauses.
        Service::EnvironmentController->GainAudioFocus();
        audioManager->RefreshMusic();
    }
}

// Limits crowding in large battles. The flag belongs to the type and not to the entity: if ten
// units attack while the Attack flag is set, none of them adds a sound, yet a death can still be
// heard.
void AudioEventManager::PlayBattleSound(const IAudioVO* record, AudioCollectionType type) {
    if (!audioManager->GetBattleAudioFlag(type)) {
        PlayRandomClip(record, type);
        audioManager->SetBattleAudioFlag(type);
    }
}

void AudioEventManager::PlayRandomClip(const IAudioVO* record, AudioCollectionType type) {
    if (record) {
        PlayOneOf(ClipsOf(*record, type));
    }
}

// A troop in ability mode uses the attack clips of its ability, and those are not limited by the
// per-type flag. Other attackers, buildings included, go through PlayBattleSound.
void AudioEventManager::PlayAttackSound(SmartEntity* entity) {
    const TroopComponent* troop = entity->TroopComp;
    if (troop && troop->IsAbilityModeActive) {
        PlayOneOf(troop->AbilityVO->AudioAbilityAttack());
    } else {
        PlayBattleSound(AudioRecordOf(entity), AudioCollectionType::Attack);
    }
}

void AudioEventManager::PlayDeathSound(SmartEntity* entity) {
    // Buildings have no voice and skip the locale check; a troop must pass it.
    if (!entity->TroopComp || MayBeHeard(*entity->TroopComp)) {
        PlayBattleSound(AudioRecordOf(entity), AudioCollectionType::Death);
    }
}

// The entity must have a troop component, which is read without a check; the shooter component may
// be absent. The skin notice is an effect and sounds even where voices are off.
void AudioEventManager::PlayPlacementSound(SmartEntity* entity) {
    if (entity->ShooterComp && entity->ShooterComp->IsSkinned) {
        Play(AudioConstants::SFX_PLACEMENT_SKINNED);
    }
    if (MayBeHeard(*entity->TroopComp)) {
        PlayBattleSound(entity->TroopComp->AudioVO, AudioCollectionType::Placement);
    }
}

void AudioEventManager::PlayAbilitySounds(SmartEntity* entity) {
    const TroopAbilityVO* ability = entity->TroopComp->AbilityVO;
    PlayOneOf(ability->AudioAbilityActivate());
    // The record's duration is in milliseconds and the loop counts seconds, so 2500 becomes 2.5.
    const float seconds = static_cast<float>(ability->Duration()) * 0.001f;
    // The constructor starts the first clip, and the loop then continues by its own timers and
    // events, so the result need not be kept. With a duration of 0 it plays nothing.
    New<AudioEffectLoop>(seconds, ability->AudioAbilityLoop());
}

void AudioEventManager::PlayStarSound(int32_t stars) {
    // Stars earned during the first-time tutorial are silent.
    if (!Service::CurrentPlayer->CampaignProgress->FueInProgress) {
        Play(SoundTables::StarStinger(stars));
    }
}

void AudioEventManager::PlayBuildingUpgradedSound(const ContractEventData* data) {
    if (!data->Silent) {
        const bool isHq = data->BuildingVO->Type() == BuildingType::HQ;
        Play(SoundTables::UpgradeStinger(Service::CurrentPlayer->Faction(), isHq));
    }
}

// The sound for starting a contract. Any kind of unit gets the training sound, any kind of
// building work gets a random kobit clip, and other deliveries are silent.
void AudioEventManager::PlayContractSound(const ContractEventData* data) {
    switch (data->Contract->DeliveryType) {
        case DeliveryType::Infantry:
        case DeliveryType::Vehicle:
        case DeliveryType::Starship:
        case DeliveryType::Hero:
        case DeliveryType::Champion:
        case DeliveryType::Mercenary:
            Play(AudioConstants::BUTTON_TRAIN_TROOP);
            break;
        case DeliveryType::Building:
        case DeliveryType::UpgradeBuilding:
        case DeliveryType::SwapBuilding:
        case DeliveryType::BuildingPrestige:
        case DeliveryType::UpgradeBuildingPrestige:
        case DeliveryType::SwapBuildingPrestige:
            PlayOneOf(KOBIT_CLIPS);
            break;
        default:
            break;
    }
}

// Factories give a fixed effect, Barracks and Cantinas let the new unit speak, and other trainers
// are silent. The factory test comes before the locale check because its sound is not a voice.
void AudioEventManager::PlayTroopRecruitedSound(const ContractEventData* data) {
    if (data->Silent) {
        return;
    }
    const BuildingType trainer = data->BuildingVO->Type();
    if (trainer == BuildingType::Factory) {
        Play(AudioConstants::UI_VEHICLE_COMPLETE);
        return;
    }
    if ((trainer != BuildingType::Barracks && trainer != BuildingType::Cantina) || !LangUtils::ShouldPlayVOClips()) {
        return;
    }
    auto* troop = Service::StaticDataController->Get<TroopTypeVO>(data->Contract->ProductUid);
    const IAudioVO* voice = troop;
    if (const ActiveArmory* armory = Service::CurrentPlayer->ActiveArmory) {
        const SkinTypeVO* skin = Service::SkinController->GetApplicableSkin(troop, armory->Equipment);
        // Equipment can give a troop a skin with its own voice. A skin without training clips is
        // passed over, so the troop's own clips are used and the unit does not fall silent.
        if (skin && !skin->AudioTrain().empty()) {
            voice = skin;
        }
    }
    PlayRandomClip(voice, AudioCollectionType::Train);
}

void AudioEventManager::PlayPlanetFocusSound() {
    const double now = engine::Time::RealTime();
    if (now - galaxyUIPlanetFocusThrottle > GameConstants::GALAXY_UI_PLANET_FOCUS_THROTTLE) {
        // The time is stored when the sound plays, not on each focus. Skipped events therefore do
        // not extend the wait, and steady swiping still gives a sound at intervals.
        galaxyUIPlanetFocusThrottle = now;
        Play(AudioConstants::GALAXY_UI_PLANET_FOCUS);
    }
}

}  // namespace kelvos
