/*
 * Stores one level per upgrade group, so records of the same group share an entry and the last
 * level set wins, even if it is lower.
 */
#include "game/player/progress/LevelMap.h"

#include "game/staticdata/json/Json.h"
#include "game/staticdata/records/RecordInterfaces.h"

namespace kelvos {

void LevelMap::FromObject(const Json& obj) {
    for (const auto& [group, level] : obj.Members()) {
        SetLevel(group, level.ToInt());
    }
}

bool LevelMap::Has(const std::string& groupId) const {
    return levels.contains(groupId);
}

bool LevelMap::Has(IUpgradeableVO* vo) const {
    return Has(vo->UpgradeGroup());
}

// The default of 1 adds no entry, so Has can still answer false for the group.
int32_t LevelMap::GetLevel(const std::string& groupName) const {
    return GetOr(levels, groupName, 1);
}

void LevelMap::SetLevel(const std::string& groupName, int32_t level) {
    levels[groupName] = level;
}

void LevelMap::SetLevel(IUpgradeableVO* vo) {
    SetLevel(vo->UpgradeGroup(), vo->Lvl());
}

}  // namespace kelvos
