#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class HealthViewComponent;
class IState;
class SmartEntity;

// Shows the home base damaged after an attack and lets it heal. The health render system fills
// the bars; this starts and stops them and writes the result back to the player's damage map.
class PostBattleRepairController final : public Object, public virtual IEventObserver {
public:
    PostBattleRepairController();

    bool IsEntityInRepair(SmartEntity* entity) const;
    // The buildings keep the health that they have reached.
    void StopHealthRepairs();
    void PauseHealthRepairs(bool pause);
    void RemoveExistingRepair(SmartEntity* entity);
    // `healthPercentage` is a fraction from 0 to 1.
    void ForceRepairOnBuilding(SmartEntity* entity, float healthPercentage);
    void ForceRepairOnAllBuildings(float healthPercentage);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    // At or below this share of its health a building counts as destroyed.
    static constexpr int32_t RUBBLE_PERCENT = 20;
    static constexpr float RUBBLE_FRACTION = 0.2f;

    struct Repair {
        Ref<SmartEntity> entity;
        Ref<HealthViewComponent> view;
    };

    bool CheckIfCanRepair();
    void OnEntityLoaded(SmartEntity* entity);
    std::optional<int32_t> GetStartingHealth(SmartEntity* entity) const;
    void AddEntityForRepair(SmartEntity* entity, int32_t startingHealth);
    void StartHealthRepair(const Repair& repair);
    void UpdateEntityRepairs(IState* state);
    void OnHealthRegenerated(HealthViewComponent* view);
    void OnHeathRepairStopped(const Repair& repair);
    void CleanupEntityAfterRepair(const Repair& repair);
    void UpdateDamagePercentageFromHealth(SmartEntity* entity, int32_t healthPercentage);
    const Repair* FindRepair(const SmartEntity* entity) const;
    void ForgetRepair(const SmartEntity* entity);

    std::vector<Repair> repairs;
    bool worldLoadPending = false;
    bool canRepair = false;
    bool repairing = false;
};

}  // namespace kelvos
