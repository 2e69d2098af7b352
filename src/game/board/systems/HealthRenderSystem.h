#pragma once

#include "game/core/entities/SystemBase.h"

namespace kelvos {

class HealthViewComponent;

// Keeps health bars over their entities, and fills those of buildings under repair.
class HealthRenderSystem final : public ViewSystemBase {
public:
    void Update(float dt) override;
    void ForceUpdate() { Update(HP_REGENERATION_INTERVAL_TIME); }
    void UpdateRubbleStateFromHealthView(HealthViewComponent* view);

private:
    static constexpr float HP_REGENERATION_INTERVAL_TIME = 0.1f;
    static constexpr float HP_REGENERATION_PER_INTERVAL = 80.0f;
    static constexpr float HP_REGENERATION_PERCENT_THRESHOLD_RUBBLE = 0.2f;
    static constexpr float REGENERATION_FINISHED_EVENT_DELAY = 1.0f;

    static int32_t GetRegenerationGain();
    void UpdateAutoRegeneration(HealthViewComponent* view, float dt);
    void NotifyAutoRegenerationFinished(uint32_t id, const Cookie& view);

    // One for all buildings, so that they heal in turn.
    float timeSinceRegenerationUpdate = 0.0f;
};

}  // namespace kelvos
