#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class BuildingHoloEffect;
class ContractEventData;
class SmartEntity;

// Keeps the holograms over the tactical command, the fleet command and the navigation centre.
class MobilizationEffectsManager final : public Object, public virtual IEventObserver {
public:
    MobilizationEffectsManager();

    void CreateEffect(SmartEntity* building, const std::string& unitUid, bool isStarship, bool isNavCenter);
    void RemoveEffectByEntityId(uint32_t entityId);
    // With `checkContracts` a building that is only mobilizing its first unit gets its cone.
    void AddAllEffects(bool checkContracts);
    void UpdateAllEffects();
    void RemoveAllEffects();
    void TransferEffects(SmartEntity* oldBuilding, SmartEntity* newBuilding);

    // The uid of the player's starship or hero of the highest order; empty when there is none.
    static std::string GetMobilizedUnit(bool isStarship);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    void UpdateEffectsForBuilding(SmartEntity* building, bool isStarship, bool checkContracts);
    void AddNavigationCenterHolo();
    void AddNavigationCenterHolo(SmartEntity* building);
    void OnContractStarted(const ContractEventData* data);
    void OnContractCanceled(const ContractEventData* data);
    void OnUnitMobilized(const ContractEventData* data);
    void OnUnitWon(const std::string& unitUid, bool isStarship);
    void OnBuildingViewReady(SmartEntity* building);

    std::map<uint32_t, Ref<BuildingHoloEffect>> effectsByEntityId;
};

}  // namespace kelvos
