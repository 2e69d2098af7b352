/*
 * Declares the questions that screens and controllers ask about availability, in layers.
 * IsUnlocked is the full answer, rewards included; the ByRequirement methods look at buildings
 * alone, and the ByReward methods at received rewards alone. Methods without a player argument
 * speak for the current player.
 */
#pragma once

namespace kelvos {

class BuildingTypeVO;
class EquipmentVO;
class GamePlayer;
class IDeployableVO;
class IUpgradeableVO;
class LevelMap;
class SpecialAttackTypeVO;
class TroopTypeVO;

// Decides what is available to a player: by the buildings on the board or, for records that only events
// unlock, by the rewards received. `requiredBuilding` names the last requirement that was looked at.
class UnlockController final : public Object {
public:
    // Which level of a building is judged: its lowest, as when placing one, or the given one.
    static constexpr int32_t BUILDING = 0;
    // Judges the very record that is passed in. The shortcuts for troops, starships and
    // upgradeables use it.
    static constexpr int32_t UPGRADING = 1;

    UnlockController();

    bool IsUnlocked(GamePlayer* player, IUpgradeableVO* vo, int32_t buildOrUpgrade,
                    BuildingTypeVO*& requiredBuilding) const;
    // The overloads that fill requiredBuilding take a reference to a pointer, so the caller needs
    // a BuildingTypeVO* variable of its own; it may come back null.
    bool IsUnlocked(IUpgradeableVO* vo, int32_t buildOrUpgrade, BuildingTypeVO*& requiredBuilding) const;
    bool IsTroopUnlocked(GamePlayer* player, TroopTypeVO* vo) const;
    bool IsSpecialAttackUnlocked(GamePlayer* player, SpecialAttackTypeVO* vo) const;
    bool IsUpgradeableUnlocked(IUpgradeableVO* vo) const;
    bool IsMinLevelUnlocked(IUpgradeableVO* vo) const;

    bool IsUnlockedByRequirement(IUpgradeableVO* vo, int32_t buildOrUpgrade, BuildingTypeVO*& requiredBuilding) const;
    bool IsUnlockedByRequirement(IUpgradeableVO* vo, int32_t buildOrUpgrade) const;
    bool IsBuildingUnlockedByRequirement(BuildingTypeVO* vo, int32_t buildOrUpgrade,
                                         BuildingTypeVO*& requiredBuilding) const;
    bool IsTroopUnlockedByRequirement(TroopTypeVO* vo, BuildingTypeVO*& requiredBuilding) const;
    bool IsSpecialAttackUnlockedByRequirement(SpecialAttackTypeVO* vo, BuildingTypeVO*& requiredBuilding) const;
    bool IsEquipmentUnlockedByRequirement(EquipmentVO* vo, BuildingTypeVO*& requiredBuilding) const;

    bool RequiresUnlockByEventReward(IUpgradeableVO* vo) const;
    bool HasUnlockedByReward(GamePlayer* player, IUpgradeableVO* vo) const;
    // Takes the level map directly, for a caller that already holds one; a null map means not
    // unlocked.
    bool HasUnlockedByReward(IUpgradeableVO* vo, LevelMap* levels) const;
    bool HasUnlockedBuildingByReward(BuildingTypeVO* vo) const;
    bool HasUnlockedTroopByReward(TroopTypeVO* vo) const;
    bool HasUnlockedSpecialAttackByReward(SpecialAttackTypeVO* vo) const;
    int32_t GetCurrentLevelUnlockedByReward(IUpgradeableVO* vo) const;

    // The grants are the methods here that change a player's record; the questions are const.
    void GrantUnlockByReward(IUpgradeableVO* vo);
    void GrantBuildingUnlockReward(const std::vector<std::string>& uids);
    void GrantTroopUnlockReward(const std::vector<std::string>& uids);
    void GrantSpecialAttackUnlockReward(const std::vector<std::string>& uids);

    bool CanDeployableBeUpgraded(IDeployableVO* current, IDeployableVO* next, std::string& requirementText,
                                 std::string& shortRequirementText) const;
    // For callers that want the bare answer; it runs the same checks and drops the texts.
    bool CanDeployableBeUpgraded(IDeployableVO* current, IDeployableVO* next) const;
    bool VerifyUpgradeData(IDeployableVO* current, IDeployableVO* next) const;
};

}  // namespace kelvos
