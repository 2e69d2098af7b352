#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/views/fx/lighting/AbstractLightingEffects.h"
#include "game/views/fx/lighting/PlanetaryLightingData.h"

namespace kelvos {

// Lights the world by the planet's own day, which runs with the device's clock. Missions, and players
// who have switched it off, get a fixed mid-day; a replay gets the hour of its battle.
class TimeOfDayLightingEffects final : public AbstractLightingEffects, public virtual IEventObserver {
public:
    struct DayPosition {
        TimeOfDaySegments segment = TimeOfDaySegments::Sunrise;
        double fraction = 0.0;  // Negative before the first sunrise.
    };

    // Where `seconds` after sunrise falls in a cycle whose four segments take the given shares of it.
    static DayPosition LocateInCycle(double seconds, int32_t cycleSeconds, const std::array<float, 4>& shares);

    bool IsTimePausedInDayPhase() const;
    void ForceSetAndLockTimeOfDay(TimeOfDaySegments segment, float fraction);
    void UnlockAndRestoreTimeOfDay();
    void SetTimeOfDayColorBySegmentAndPercent(TimeOfDaySegments segment, float fraction);
    void SetTimeOfDayColorToTheDayPhase();
    void ClearLightingDataOverride();
    void RefreshPlanetData(int64_t epochSeconds);

    void SetDefaultColors() override;
    void RefreshShaderColors() override;
    Color GetCurrentLightingColor(LightingColorType type) override;
    void UpdateEnvironmentLighting(float dt) override;
    void ApplyDelayedLightingDataOverride(EventId triggerEvent, const std::string& dataAssetName) override;
    void RemoveLightingDataOverride() override;
    void SetupDelayedLightingOverrideRemoval(EventId triggerEvent) override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

protected:
    void OnCreated() override;

private:
    void InitPlanetLightingData(int64_t epochSeconds);
    void LoadLightingData(const std::string& assetName);
    void OnLightingDataLoaded(engine::EngineObject* asset, const Cookie& cookie);
    void OnLightingDataFailed();
    void ComputeCycle(int64_t epochSeconds);
    bool AdvanceDay(float dt);
    void ObserveTrigger(EventId trigger);
    void ForgetTrigger(EventId& trigger);
    void OnGameStateChanged();
    void OnWorldOutTransitionComplete();

    DayPosition position;
    int64_t lastLocalTimeSinceSunrise = 0;
    double localTimeDelta = 0.0;
    int32_t cycleLengthSeconds = 0;
    bool pauseTimeOfDayUpdate = false;

    bool planetColorGradientDataLoaded = false;
    AssetHandle planetColorHandle{};
    Ref<PlanetaryLightingData> lightingData;

    EventId applyLightingOverrideEvent = EventId::Nop;
    EventId removeLightingOverrideEvent = EventId::Nop;
    std::string overrideLightingDataAssetName;
};

}  // namespace kelvos
