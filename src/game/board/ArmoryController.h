#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class CurrentPlayer;
class EquipmentVO;
class LevelMap;

// The rules of equipment: activating it, unlocking and upgrading it with shards, and turning both
// sides' active equipment into buffs for the length of a battle.
class ArmoryController final : public Object, public virtual IEventObserver {
public:
    ArmoryController();

    void ActivateEquipment(const std::string& equipmentId);
    void DeactivateEquipment(const std::string& equipmentId);
    void DeactivateEquipmentOnClient(CurrentPlayer* player, EquipmentVO* equipment);
    void UpdateActiveArmoryLevel(EquipmentVO* equipment);

    void HandleEarnedShardReward(const std::string& equipmentId, int32_t count);
    // Cuts a total, or a reward on top of what is owned, to what the last level still needs. The
    // two maps default to the player's.
    int32_t GetCappedShards(const std::string& equipmentId, int32_t uncappedAmount, bool uncappedAmountIsTotal,
                            const OrderedMap<std::string, int32_t>* optionalShardMap = nullptr,
                            const LevelMap* optionalUnlocksMap = nullptr) const;
    EquipmentVO* GetNextEquipmentVOUpgrade(const std::string& equipmentId) const;
    bool TryToUnlockPlayerEquipment(EquipmentVO* equipment);
    bool ChargeEquipmentUpgradeCost(EquipmentVO* equipment);
    bool IsEquipmentUnlockableOrUpgradeable(EquipmentVO* equipment) const;
    bool IsEquipmentUpgradeable(EquipmentVO* equipment, EquipmentVO* nextEquipment) const;
    bool DoesUserHaveAnyUpgradableEquipment() const;

    void AddEquipmentBuffs(const std::vector<std::string>& attackerEquipment,
                           const std::vector<std::string>& defenderEquipment);

    void UpdateLastEquipmentUnlocked(const std::string& equipmentUid);
    void ShowEquipmentUnlockedCelebration(bool immediate);
    void UpdateArmoryBuildingTooltip();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    bool AllowUnlockCelebration = true;
    bool AllowShowEquipmentTabBadge = true;

private:
    void OnEquipmentUnlocked(EquipmentVO* equipment);
    void OnScreenClosing(const Cookie& screen);
    void DeactivateEquipmentNotValidOn(const std::string& planetUid);

    Ref<EquipmentVO> pendingCelebrationEquipment;
};

}  // namespace kelvos
