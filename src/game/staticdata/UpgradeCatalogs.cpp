/*
 * Indexes the levels of each upgrade group once, at construction, and answers later queries from
 * that index. IndexRecords fills the untyped groups of the base class, and the generic constructor
 * then copies them, in the same order, into typed lists. The static data must therefore be loaded
 * first, and for troops and starships the current player's faction must be known. Records loaded
 * afterwards do not appear until a new catalog is built. Each concrete catalog registers itself
 * with Service as its last step.
 */
#include "game/staticdata/UpgradeCatalogs.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/LevelMap.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/cells/PlainCells.h"
#include "game/staticdata/records/RecordInterfaces.h"

namespace kelvos {

// The first pass sorts records into groups and tracks the top levels; the second orders each group
// by level, on which GetByLevel relies.
void AbstractUpgradeCatalog::IndexRecords(const std::vector<IUpgradeableVO*>& records) {
    for (IUpgradeableVO* record : records) {
        const auto [entry, isNewGroup] = upgradeGroups.try_emplace(record->UpgradeGroup());
        Group& group = entry->second;
        if (isNewGroup) {
            groupIds.push_back(record->UpgradeGroup());
        }
        // A new group has no maxLevel yet, so it passes nullopt instead of reading a level through
        // a null handle.
        if (CellReaders::TakesTopLevel(isNewGroup ? std::nullopt : std::optional(group.maxLevel->Lvl()), record->Lvl(),
                                       record->PlayerFacing())) {
            // Each accepted record overwrites the number of its own kind. If levels 1 to 10 are
            // ordinary, 11 and 12 are prestige, and all are accepted in that order, the two
            // numbers end as 10 and 12.
            group.maxLevel = record;
            (record->Prestige() ? group.prestigeLevel : group.maxNonPrestigeLevel) = record->Lvl();
        }
        // PlayerFacing plays no part here, so this can lie above maxLevel. The new-group test must
        // come first, because maxLevelForRewards is still null then.
        if (isNewGroup || record->Lvl() > group.maxLevelForRewards->Lvl()) {
            group.maxLevelForRewards = record;
        }
        group.levels.emplace_back(record);
    }

    for (const std::string& groupId : groupIds) {
        Group& group = upgradeGroups[groupId];
        // A stable sort keeps records of equal level in row order, so lookups by position do not
        // vary between runs.
        std::stable_sort(group.levels.begin(), group.levels.end(),
                         [](const auto& a, const auto& b) { return a->Lvl() < b->Lvl(); });
        // A cheap test that picks groups for the full walk: levels 1, 2 and 4 make a count of 3
        // against a top level of 4. Hidden levels above maxLevel also cause a mismatch, but
        // CheckLevels logs nothing if the steps are right.
        if (CountOf(group.levels) != group.maxLevel->Lvl()) {
            CheckLevels(groupId, group);
        }
    }
}

// Compares neighbours in the sorted group and only logs; the group stays in use as it is. Levels 2
// and 4 side by side give one message, that the record at 4 was expected one above the record at
// 2.
void AbstractUpgradeCatalog::CheckLevels(const std::string& upgradeGroup, const Group& group) {
    for (size_t i = 1; i < group.levels.size(); ++i) {
        const IUpgradeableVO* earlier = group.levels[i - 1];
        const IUpgradeableVO* later = group.levels[i];
        if (later->Lvl() == earlier->Lvl() + 1) {
            continue;
        }
        const char* complaint = later->Lvl() == earlier->Lvl()
                                    ? "Duplicate levels in group {4}: {0} ({1}) AND {2} ({3})"
                                    : "In Group {4} expected {0} ({1}) to be one level higher than {2} ({3})";
        Service::Logger->ErrorFormat(complaint, later->Uid(), later->Lvl(), earlier->Uid(), earlier->Lvl(),
                                     upgradeGroup);
    }
}

const AbstractUpgradeCatalog::Group& AbstractUpgradeCatalog::GroupOf(const std::string& upgradeGroup) const {
    const Group* group = Find(upgradeGroups, upgradeGroup);
    if (group == nullptr) {
        throw KeyNotFoundError("upgrade group", upgradeGroup);
    }
    return *group;
}

IUpgradeableVO* AbstractUpgradeCatalog::GetByLevel(const std::string& upgradeGroup, int32_t level) const {
    const Group& group = GroupOf(upgradeGroup);
    if (level < MIN_UPGRADE_LEVEL || level > CountOf(group.levels)) {
        return nullptr;
    }
    // Level 1 sits at index 0. With three records, level 3 reads index 2, while 0 and 4 have
    // already returned null.
    return group.levels[level - MIN_UPGRADE_LEVEL];
}

IUpgradeableVO* AbstractUpgradeCatalog::GetByLevel(const IUpgradeableVO* record, int32_t level) const {
    return GetByLevel(record->UpgradeGroup(), level);
}

bool AbstractUpgradeCatalog::HasUpgradeGroup(const std::string& upgradeGroup) const {
    return upgradeGroups.contains(upgradeGroup);
}

int32_t AbstractUpgradeCatalog::GetPrestigeLevel(const std::string& upgradeGroup) const {
    return GroupOf(upgradeGroup).prestigeLevel;
}

int32_t AbstractUpgradeCatalog::GetPrestigeLevel(const IUpgradeableVO* record) const {
    return GetPrestigeLevel(record->UpgradeGroup());
}

int32_t AbstractUpgradeCatalog::GetMaxNonPrestigeLevel(const std::string& upgradeGroup) const {
    return GroupOf(upgradeGroup).maxNonPrestigeLevel;
}

int32_t AbstractUpgradeCatalog::GetMaxNonPrestigeLevel(const IUpgradeableVO* record) const {
    return GetMaxNonPrestigeLevel(record->UpgradeGroup());
}

// For a player at level 4, a record of level 5 passes and one of level 6 does not. Cost and other
// requirements are not looked at.
bool AbstractUpgradeCatalog::CanUpgradeTo(const LevelMap& levelMap, const IUpgradeableVO* record) const {
    return record->Lvl() == levelMap.GetLevel(record->UpgradeGroup()) + 1;
}

bool AbstractUpgradeCatalog::CanUpgradeTo(const LevelMap* levelMap, const IUpgradeableVO* record) const {
    return CanUpgradeTo(*levelMap, record);
}

template <class T>
GenericUpgradeCatalog<T>::GenericUpgradeCatalog() {
    const std::vector<T*>& records = Service::StaticDataController->GetAll<T>();
    // Builds a temporary list of base pointers, since a vector of T* does not convert to a vector
    // of IUpgradeableVO* by itself.
    IndexRecords({records.begin(), records.end()});
    for (const std::string& groupId : AllUpgradeGroups()) {
        for (const Ref<IUpgradeableVO>& level : GroupOf(groupId).levels) {
            typedLevels[groupId].push_back(Cast<T>(level));
        }
    }
}

template <class T>
const std::vector<T*>& GenericUpgradeCatalog<T>::GetUpgradeGroupLevels(const std::string& upgradeGroup) const {
    const std::vector<T*>* levels = Find(typedLevels, upgradeGroup);
    if (levels == nullptr) {
        throw KeyNotFoundError("upgrade group", upgradeGroup);
    }
    return *levels;
}

template <class T>
T* GenericUpgradeCatalog<T>::GetByLevel(const std::string& upgradeGroup, int32_t level) const {
    return Cast<T>(AbstractUpgradeCatalog::GetByLevel(upgradeGroup, level));
}

template <class T>
T* GenericUpgradeCatalog<T>::GetByLevel(const IUpgradeableVO* record, int32_t level) const {
    return GetByLevel(record->UpgradeGroup(), level);
}

// Null for the last level of a group, since GetByLevel then looks one past the end. GetPrevLevel
// likewise gives null for level 1.
template <class T>
T* GenericUpgradeCatalog<T>::GetNextLevel(const IUpgradeableVO* record) const {
    return GetByLevel(record, record->Lvl() + 1);
}

template <class T>
T* GenericUpgradeCatalog<T>::GetPrevLevel(const IUpgradeableVO* record) const {
    return GetByLevel(record, record->Lvl() - 1);
}

template <class T>
T* GenericUpgradeCatalog<T>::GetMinLevel(const std::string& upgradeGroup) const {
    return GetByLevel(upgradeGroup, MIN_UPGRADE_LEVEL);
}

template <class T>
T* GenericUpgradeCatalog<T>::GetMinLevel(const IUpgradeableVO* record) const {
    return GetMinLevel(record->UpgradeGroup());
}

template <class T>
T* GenericUpgradeCatalog<T>::GetMaxLevel(const std::string& upgradeGroup) const {
    return Cast<T>(GroupOf(upgradeGroup).maxLevel);
}

template <class T>
T* GenericUpgradeCatalog<T>::GetMaxLevel(const IUpgradeableVO* record) const {
    return GetMaxLevel(record->UpgradeGroup());
}

// Differs from GetMaxLevel when a group has levels above the highest one open to players.
template <class T>
T* GenericUpgradeCatalog<T>::GetMaxRewardableLevel(const std::string& upgradeGroup) const {
    return Cast<T>(GroupOf(upgradeGroup).maxLevelForRewards);
}

template <class T>
T* GenericUpgradeCatalog<T>::GetMaxRewardableLevel(const IUpgradeableVO* record) const {
    return GetMaxRewardableLevel(record->UpgradeGroup());
}

// The template bodies live in this source file, so other files can link only to the types
// instantiated here. A catalog of another record type needs its own line.
template class GenericUpgradeCatalog<BuildingTypeVO>;
template class GenericUpgradeCatalog<TroopTypeVO>;
template class GenericUpgradeCatalog<SpecialAttackTypeVO>;
template class GenericUpgradeCatalog<EquipmentVO>;

BuildingUpgradeCatalog::BuildingUpgradeCatalog() {
    Service::BuildingUpgradeCatalog = this;
}

bool BuildingUpgradeCatalog::IsHQLevelPrestige(int32_t hqLevel, FactionType faction) const {
    const int32_t prestigeLevel = GetPrestigeLevel(faction == FactionType::Empire ? "empireHQ" : "rovuzHQ");
    // The first test matters because the prestige level is -1 when the group has none, and any HQ
    // level would pass the comparison with that.
    return prestigeLevel > 0 && hqLevel >= prestigeLevel;
}

// The base constructor has already built the index. The maxima start at 0 and stay there if no
// troop matches, so code that divides by them must allow for that.
TroopUpgradeCatalog::TroopUpgradeCatalog() {
    for (const TroopTypeVO* troop : Service::StaticDataController->GetAll<TroopTypeVO>()) {
        if (troop->PlayerFacing() && troop->Faction() == Service::CurrentPlayer->Faction()) {
            MaxTroopDps = std::max(MaxTroopDps, troop->DPS());
            MaxTroopHealth = std::max(MaxTroopHealth, troop->Health());
        }
    }
    Service::TroopUpgradeCatalog = this;
}

// The faction is read once, here, so the maximum does not follow a later change of faction.
StarshipUpgradeCatalog::StarshipUpgradeCatalog() {
    for (const SpecialAttackTypeVO* starship : Service::StaticDataController->GetAll<SpecialAttackTypeVO>()) {
        if (starship->PlayerFacing() && starship->Faction() == Service::CurrentPlayer->Faction()) {
            MaxSpecialAttackDps = std::max(MaxSpecialAttackDps, starship->DPS());
        }
    }
    Service::StarshipUpgradeCatalog = this;
}

EquipmentUpgradeCatalog::EquipmentUpgradeCatalog() {
    Service::EquipmentUpgradeCatalog = this;
}

}  // namespace kelvos
