#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

class LevelMap;

// The levels of one kind of record by upgrade group, for code that does not know the kind.
// Levels are answered by position in the sorted group, so a gap in the data shifts them.
// Whatever takes a group throws KeyNotFoundError for an unknown one, except HasUpgradeGroup.
class AbstractUpgradeCatalog : public Object {
public:
    static constexpr int32_t MIN_UPGRADE_LEVEL = 1;

    // Null beyond either end of the group.
    IUpgradeableVO* GetByLevel(const std::string& upgradeGroup, int32_t level) const;
    IUpgradeableVO* GetByLevel(const IUpgradeableVO* record, int32_t level) const;

    bool HasUpgradeGroup(const std::string& upgradeGroup) const;
    const std::vector<std::string>& AllUpgradeGroups() const { return groupIds; }
    std::vector<std::string> GetIDCollection() const { return groupIds; }

    // The highest prestige level and the highest other one; -1 when there is none.
    int32_t GetPrestigeLevel(const std::string& upgradeGroup) const;
    int32_t GetPrestigeLevel(const IUpgradeableVO* record) const;
    int32_t GetMaxNonPrestigeLevel(const std::string& upgradeGroup) const;
    int32_t GetMaxNonPrestigeLevel(const IUpgradeableVO* record) const;

    // The record is exactly one level above the player's.
    bool CanUpgradeTo(const LevelMap* levelMap, const IUpgradeableVO* record) const;
    bool CanUpgradeTo(const LevelMap& levelMap, const IUpgradeableVO* record) const;

protected:
    struct Group {
        std::vector<Ref<IUpgradeableVO>> levels;
        Ref<IUpgradeableVO> maxLevel;
        Ref<IUpgradeableVO> maxLevelForRewards;
        int32_t maxNonPrestigeLevel = -1;
        int32_t prestigeLevel = -1;
    };

    void IndexRecords(const std::vector<IUpgradeableVO*>& records);
    const Group& GroupOf(const std::string& upgradeGroup) const;

private:
    static void CheckLevels(const std::string& upgradeGroup, const Group& group);

    std::unordered_map<std::string, Group> upgradeGroups;
    std::vector<std::string> groupIds;
};

// The same catalog with its record type known. Defined for the four record types below.
template <class T>
class GenericUpgradeCatalog : public AbstractUpgradeCatalog {
public:
    GenericUpgradeCatalog();

    // Sorted by level.
    const std::vector<T*>& GetUpgradeGroupLevels(const std::string& upgradeGroup) const;

    T* GetByLevel(const std::string& upgradeGroup, int32_t level) const;
    T* GetByLevel(const IUpgradeableVO* record, int32_t level) const;
    T* GetNextLevel(const IUpgradeableVO* record) const;
    T* GetPrevLevel(const IUpgradeableVO* record) const;
    T* GetMinLevel(const std::string& upgradeGroup) const;
    T* GetMinLevel(const IUpgradeableVO* record) const;
    // The highest level that players can reach.
    T* GetMaxLevel(const std::string& upgradeGroup) const;
    T* GetMaxLevel(const IUpgradeableVO* record) const;
    // The highest level, player-facing or not.
    T* GetMaxRewardableLevel(const std::string& upgradeGroup) const;
    T* GetMaxRewardableLevel(const IUpgradeableVO* record) const;

private:
    // The base's groups hold these records.
    std::unordered_map<std::string, std::vector<T*>> typedLevels;
};

class BuildingUpgradeCatalog final : public GenericUpgradeCatalog<BuildingTypeVO> {
public:
    BuildingUpgradeCatalog();

    bool IsHQLevelPrestige(int32_t hqLevel, FactionType faction) const;
};

class TroopUpgradeCatalog final : public GenericUpgradeCatalog<TroopTypeVO> {
public:
    TroopUpgradeCatalog();

    // Over the player-facing troops of the player's faction: the full length of a stat bar.
    int32_t MaxTroopDps = 0;
    int32_t MaxTroopHealth = 0;
};

class StarshipUpgradeCatalog final : public GenericUpgradeCatalog<SpecialAttackTypeVO> {
public:
    StarshipUpgradeCatalog();

    int32_t MaxSpecialAttackDps = 0;
};

class EquipmentUpgradeCatalog final : public GenericUpgradeCatalog<EquipmentVO> {
public:
    EquipmentUpgradeCatalog();
};

}  // namespace kelvos
