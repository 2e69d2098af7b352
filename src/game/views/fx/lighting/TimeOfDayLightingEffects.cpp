/*
 * Works out a point in the planet's day, samples the planet's colour gradients there and applies
 * the result. ComputeCycle anchors the clock at a given time, AdvanceDay adds frame time to that
 * anchor and turns it into `position`, and RefreshShaderColors reads `position` for each lighting
 * colour. The gradients arrive through a load callback, and until then the day does not advance
 * and no colour is applied. A lock, a game constant or a player setting replaces the moving clock
 * with a fixed mid-day. Game events anchor the clock again, and two chosen trigger events bring in
 * and take out an override asset.
 */
#include "game/views/fx/lighting/TimeOfDayLightingEffects.h"

#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/record/BattleAttributes.h"
#include "game/battle/record/BattlePlaybackController.h"
#include "game/battle/record/BattleRecord.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/core/utils/DateUtils.h"
#include "game/platform/EnvironmentController.h"
#include "game/player/BattleEntry.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/views/fx/effects/AssetInstance.h"
#include "runtime/engine/io/Random.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

constexpr float DAY_LENGTH_IN_HOURS = 24.0f;
constexpr float SECONDS_IN_AN_HOUR = 3600.0f;
// Measured against the last position that was applied, so steps too small to count add up until
// they pass it.
constexpr double MIN_UPDATE_DELTA = 1e-7;
constexpr int32_t RANDOM_REPLAY_TIME_RANGE = 86'400'000;

// OnCreated registers for these two itself. A trigger that is one of them must not be unregistered
// once it is spent, or the class would stop hearing its own events.
bool IsLightingEvent(EventId id) {
    return id == EventId::GameStateChanged || id == EventId::WorldOutTransitionComplete;
}

// Goes back from the end of the battle over the time that was fought. An end at 10000 with 30
// seconds left of a length of 180 gives 10000 + 30 - 180 = 9850. Without an entry or a record a
// random number takes the place of the epoch seconds, so the replay gets an arbitrary hour.
int64_t ReplayedBattleStartTime() {
    const BattleEntry* entry = Service::BattlePlaybackController->CurrentBattleEntry;
    const BattleRecord* record = Service::BattlePlaybackController->CurrentBattleRecord;
    if (!entry || !record) {
        return engine::Random::Range(0, RANDOM_REPLAY_TIME_RANGE);
    }
    return static_cast<int64_t>(entry->EndBattleServerTime) + record->BattleAttributes->TimeLeft - record->BattleLength;
}

}  // namespace

void TimeOfDayLightingEffects::OnCreated() {
    AbstractLightingEffects::OnCreated();
    Service::EventManager->RegisterObserver(this, {EventId::GameStateChanged, EventId::WorldOutTransitionComplete},
                                            EventPriority::BeforeDefault);
}

// Takes off whole cycles, then walks the segments in order and subtracts each length until the
// rest fits. With a cycle of 1000 and four shares of a quarter, 2600 leaves 600; sunrise and day
// take 250 each, and the last 100 give Sunset at 0.4.
TimeOfDayLightingEffects::DayPosition TimeOfDayLightingEffects::LocateInCycle(double seconds, int32_t cycleSeconds,
                                                                              const std::array<float, 4>& shares) {
    const auto lengthOf = [&](TimeOfDaySegments segment) {
        return static_cast<double>(shares[static_cast<size_t>(segment)] * static_cast<float>(cycleSeconds));
    };
    // fmod keeps the sign of its first argument, so a time before sunrise stays negative and ends
    // the loop at the first segment that has a length. A cycle of zero gives no segment a length,
    // and the result is the start of Night.
    double rest = cycleSeconds > 0 ? std::fmod(seconds, cycleSeconds) : 0.0;
    for (TimeOfDaySegments segment : {TimeOfDaySegments::Sunrise, TimeOfDaySegments::Day, TimeOfDaySegments::Sunset}) {
        const double length = lengthOf(segment);
        // A segment without length is passed over, which also keeps zero out of the division. An
        // exact boundary belongs to the earlier segment, at 1.0.
        if (length > 0.0 && rest <= length) {
            return {segment, rest / length};
        }
        rest -= length;
    }
    // Night takes whatever the other three leave, with no upper check, so shares that add up to
    // less than one can give a fraction above 1.0.
    const double night = lengthOf(TimeOfDaySegments::Night);
    return {TimeOfDaySegments::Night, night > 0.0 ? rest / night : 0.0};
}

bool TimeOfDayLightingEffects::IsTimePausedInDayPhase() const {
    return pauseTimeOfDayUpdate || !GameConstants::TIME_OF_DAY_ENABLED || !PlayerSettings::GetTimeOfDayEnabled();
}

void TimeOfDayLightingEffects::ForceSetAndLockTimeOfDay(TimeOfDaySegments segment, float fraction) {
    pauseTimeOfDayUpdate = true;
    SetTimeOfDayColorBySegmentAndPercent(segment, fraction);
}

void TimeOfDayLightingEffects::UnlockAndRestoreTimeOfDay() {
    pauseTimeOfDayUpdate = false;
    // No frame time is added up while the day is paused, so the clock has to be anchored at the
    // present again.
    ComputeCycle(DateUtils::GetNowSeconds());
}

void TimeOfDayLightingEffects::SetTimeOfDayColorBySegmentAndPercent(TimeOfDaySegments segment, float fraction) {
    position = {segment, fraction};
    RefreshShaderColors();
}

void TimeOfDayLightingEffects::SetTimeOfDayColorToTheDayPhase() {
    SetTimeOfDayColorBySegmentAndPercent(TimeOfDaySegments::Day,
                                         static_cast<float>(GameConstants::TOD_MID_DAY_PERCENTAGE));
}

void TimeOfDayLightingEffects::SetDefaultColors() {
    planetVO = Service::StaticDataController->GetOptional<PlanetVO>(Service::CurrentPlayer->PlanetId());
    InitPlanetLightingData(DateUtils::GetNowSeconds());
}

// While an override name is set, neither the planet's asset nor its cycle is touched.
// RemoveLightingDataOverride calls this again to bring both back.
void TimeOfDayLightingEffects::InitPlanetLightingData(int64_t epochSeconds) {
    if (!planetVO) {
        Service::Logger->Warn("Init called without getting valid planet vo; current planet: " +
                              Service::CurrentPlayer->PlanetId());
    } else if (overrideLightingDataAssetName.empty()) {
        LoadLightingData(planetVO->TimeOfDayAsset());
        ComputeCycle(epochSeconds);
    }
}

void TimeOfDayLightingEffects::LoadLightingData(const std::string& assetName) {
    // The old data goes before the new is asked for. `lightingData` is a component on an instance
    // made by OnLightingDataLoaded, so its whole scene object is destroyed. With the pointer null
    // and the flag false, RefreshShaderColors and AdvanceDay do nothing until the load succeeds.
    Service::AssetManager->Release(planetColorHandle);
    if (engine::IsAlive(lightingData)) {
        engine::DestroyImmediate(lightingData->GetSceneObject());
    }
    lightingData = nullptr;
    planetColorGradientDataLoaded = false;
    // The lighting may be asked for while the world preloads.
    Service::AssetManager->RegisterPreloadableAsset(assetName);
    Service::AssetManager->Load(planetColorHandle, assetName,
                                Bind(this, &TimeOfDayLightingEffects::OnLightingDataLoaded),
                                Bind(this, &TimeOfDayLightingEffects::OnLightingDataFailed), assetName);
}

void TimeOfDayLightingEffects::OnLightingDataLoaded(engine::EngineObject* asset, const Cookie& cookie) {
    // The name travels as the cookie because a load may be for the planet's own asset or for an
    // override.
    const auto assetName = cookie.As<std::string>();
    planetColorGradientDataLoaded = true;
    engine::SceneObject* holder = InstanceOfAsset(asset, assetName);
    lightingData = holder ? holder->GetComponent<PlanetaryLightingData>() : nullptr;
    if (!lightingData) {
        Service::Logger->Error("Failed find lighting data; asset name: " + assetName);
        engine::Destroy(holder);
    } else if (IsTimePausedInDayPhase()) {
        // A paused day does not pass through AdvanceDay, so the new gradients are applied here at
        // once.
        SetTimeOfDayColorToTheDayPhase();
    }
}

void TimeOfDayLightingEffects::OnLightingDataFailed() {
    Service::Logger->Error("Loading Planet Lighting Colors Failed; current planet: " +
                           (planetVO ? planetVO->Uid() : ""));
}

// Stores the local time since sunrise as the anchor and clears the frame time added to the old
// one. The cycle length follows from the cycles per day: 4 cycles give 24 / 4 * 3600 = 21600
// seconds. Zero cycles or fewer give a length of 0, which LocateInCycle answers with the start of
// Night.
void TimeOfDayLightingEffects::ComputeCycle(int64_t epochSeconds) {
    localTimeDelta = 0.0;
    if (!planetVO) {
        return;
    }
    const int64_t local =
        epochSeconds + static_cast<int64_t>(Service::EnvironmentController->GetTimezoneOffsetSeconds());
    lastLocalTimeSinceSunrise = local - planetVO->GetSunriseTimestamp(local);
    const float cycles = planetVO->CyclesPerDay();
    cycleLengthSeconds = cycles > 0.0f ? static_cast<int32_t>(DAY_LENGTH_IN_HOURS / cycles * SECONDS_IN_AN_HOUR) : 0;
}

// True when the colours have to be worked out anew.
bool TimeOfDayLightingEffects::AdvanceDay(float dt) {
    if (!planetColorGradientDataLoaded) {
        return false;
    }
    // Kept as a double apart from the whole-second anchor, so that small frame times are not lost
    // to rounding.
    localTimeDelta += dt;
    DayPosition next = {TimeOfDaySegments::Night, 0.0};
    if (planetVO) {
        next = LocateInCycle(static_cast<double>(lastLocalTimeSinceSunrise) + localTimeDelta, cycleLengthSeconds,
                             {planetVO->SunriseDuration(), planetVO->MidDayDuration(), planetVO->SunsetDuration(),
                              planetVO->NightDuration()});
    }
    if (next.segment == position.segment && std::abs(next.fraction - position.fraction) <= MIN_UPDATE_DELTA) {
        return false;
    }
    position = next;
    return true;
}

void TimeOfDayLightingEffects::UpdateEnvironmentLighting(float dt) {
    if (IsTimePausedInDayPhase()) {
        SetTimeOfDayColorToTheDayPhase();
    } else if (AdvanceDay(dt)) {
        RefreshShaderColors();
    }
}

void TimeOfDayLightingEffects::RefreshShaderColors() {
    if (!lightingData) {
        return;
    }
    for (size_t index = 0; index < LIGHTING_COLOR_COUNT; ++index) {
        // Relies on the enum's values running from 0 to LIGHTING_COLOR_COUNT - 1 without gaps.
        const auto type = static_cast<LightingColorType>(index);
        ApplyColor(type, GetCurrentLightingColor(type));
    }
}

Color TimeOfDayLightingEffects::GetCurrentLightingColor(LightingColorType type) {
    if (!lightingData) {
        return DEFAULT_COLOR;
    }
    const Gradient* gradient = lightingData->GradientOf(type, position.segment);
    if (!gradient) {
        Service::Logger->ErrorFormat("Invalid Color Type; Type: {0}", type);
        return DEFAULT_COLOR;
    }
    return gradient->Evaluate(static_cast<float>(position.fraction));
}

void TimeOfDayLightingEffects::RefreshPlanetData(int64_t epochSeconds) {
    auto* loader = Service::WorldTransitioner ? Service::WorldTransitioner->GetMapDataLoader() : nullptr;
    if (!loader) {
        return;
    }
    PlanetVO* planet = loader->GetPlanetData();
    // Planets are compared by uid, so another record of the same planet does not set off a reload.
    if (planet && (!planetVO || planet->Uid() != planetVO->Uid())) {
        planetVO = planet;
        InitPlanetLightingData(epochSeconds);
    }
    // A step of zero brings the colours up to date without moving the clock.
    UpdateEnvironmentLighting(0.0f);
}

void TimeOfDayLightingEffects::ObserveTrigger(EventId trigger) {
    if (!IsLightingEvent(trigger)) {
        Service::EventManager->RegisterObserver(this, trigger);
    }
}

void TimeOfDayLightingEffects::ForgetTrigger(EventId& trigger) {
    if (!IsLightingEvent(trigger)) {
        Service::EventManager->UnregisterObserver(this, trigger);
    }
    // Nop marks the trigger as spent, so a later event with the same id no longer matches it in
    // OnEvent.
    trigger = EventId::Nop;
}

void TimeOfDayLightingEffects::ApplyDelayedLightingDataOverride(EventId triggerEvent,
                                                                const std::string& dataAssetName) {
    ObserveTrigger(triggerEvent);
    overrideLightingDataAssetName = dataAssetName;
    applyLightingOverrideEvent = triggerEvent;
}

void TimeOfDayLightingEffects::SetupDelayedLightingOverrideRemoval(EventId triggerEvent) {
    ObserveTrigger(triggerEvent);
    removeLightingOverrideEvent = triggerEvent;
}

void TimeOfDayLightingEffects::RemoveLightingDataOverride() {
    if (!overrideLightingDataAssetName.empty()) {
        // The name has to be cleared first, because InitPlanetLightingData loads nothing while one
        // is set.
        ClearLightingDataOverride();
        InitPlanetLightingData(DateUtils::GetNowSeconds());
    }
}

void TimeOfDayLightingEffects::ClearLightingDataOverride() {
    applyLightingOverrideEvent = EventId::Nop;
    overrideLightingDataAssetName.clear();
}

void TimeOfDayLightingEffects::OnGameStateChanged() {
    int64_t shownTime = DateUtils::GetNowSeconds();
    if (Service::GameStateMachine->IsIn<BattlePlaybackState>()) {
        shownTime = ReplayedBattleStartTime();
        // RefreshPlanetData computes the cycle only when the planet changes, so a replay on the
        // same planet needs it done here.
        ComputeCycle(shownTime);
    } else if (Service::GameStateMachine->IsIn<HomeState>()) {
        // Coming home also ends the lock that OnWorldOutTransitionComplete sets for missions.
        UnlockAndRestoreTimeOfDay();
    } else if (IsTimePausedInDayPhase()) {
        SetTimeOfDayColorToTheDayPhase();
    }
    RefreshPlanetData(shownTime);
}

void TimeOfDayLightingEffects::OnWorldOutTransitionComplete() {
    ClearLightingDataOverride();
    const CurrentBattle* battle = Service::CombatController ? Service::CombatController->GetCurrentBattle() : nullptr;
    if (battle && !battle->IsPvP() && !battle->IsDefense()) {
        pauseTimeOfDayUpdate = true;
        SetTimeOfDayColorToTheDayPhase();
    }
}

EatResponse TimeOfDayLightingEffects::OnEvent(EventId id, const Cookie& /*cookie*/) {
    // The triggers are tested before the standing events. If WorldOutTransitionComplete is the
    // apply trigger, its usual handler would clear the override's name before it could be loaded.
    if (id == applyLightingOverrideEvent) {
        ForgetTrigger(applyLightingOverrideEvent);
        LoadLightingData(overrideLightingDataAssetName);
    } else if (id == removeLightingOverrideEvent) {
        ForgetTrigger(removeLightingOverrideEvent);
        RemoveLightingDataOverride();
    } else if (id == EventId::GameStateChanged) {
        OnGameStateChanged();
    } else if (id == EventId::WorldOutTransitionComplete) {
        OnWorldOutTransitionComplete();
    }
    return EatResponse::NotEaten;
}

}  // namespace kelvos
