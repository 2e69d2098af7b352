#pragma once

namespace kelvos {

class ContractTO;

KELVOS_ENUM(DeliveryType, Invalid, Infantry, Vehicle, Starship, Hero, Champion, Building, UpgradeBuilding, SwapBuilding,
            UpgradeTroop, UpgradeStarship, UpgradeEquipment, ClearClearable, Mercenary, BuildingPrestige,
            UpgradeBuildingPrestige, SwapBuildingPrestige, Creature);

KELVOS_ENUM(KobitType, None, Construction, Prestige);

// A timed job in one building of the player's base. The end time of its ContractTO rules all timing.
class Contract final : public Object {
public:
    std::string ProductUid;
    kelvos::DeliveryType DeliveryType;
    int32_t TotalTime;  // seconds
    Ref<kelvos::ContractTO> ContractTO;
    std::string Tag;        // for a navigation center, the planet that it unlocks
    double LastUpdateTime;  // paces the update loop
    // Set on a contract that was found due and storable, so that an unfreeze does not push it back.
    bool DoNotShiftTimesForUnfreeze = false;

    Contract(std::string productUid, kelvos::DeliveryType deliveryType, int32_t totalTime, double startTime,
             std::string tag = {});

    // A contract that the client starts itself, together with its server form.
    static Contract* Open(const std::string& productUid, kelvos::DeliveryType deliveryType, int32_t totalTime,
                          const std::string& buildingKey, uint32_t endTime);

    // It queues with other units, rather than being its building's one job.
    bool IsUnit() const;

    // By the server clock, now.
    int32_t GetRemainingTimeForSim() const;
    // These two answer as of the last UpdateRemainingTime.
    int32_t GetRemainingTimeForView() const { return internalRemainingTime; }
    bool IsReadyToBeFinished() const { return internalRemainingTime < 1; }
    void UpdateRemainingTime() { internalRemainingTime = GetRemainingTimeForSim(); }

    // Appends this contract's line of the state checksum.
    void AddString(std::string& text) const;

private:
    int32_t internalRemainingTime;
};

}  // namespace kelvos
