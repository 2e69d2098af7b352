#pragma once

#include "game/staticdata/records/RecordInterfaces.h"

namespace kelvos {

class BattleDeploymentData;
class BattleRecord;
class BattleTypeVO;
class Bullet;
class CreatureTrapData;
class Map;
class ProjectileTypeVO;

// Finds the projectiles and buffs that can appear in a battle, so that their effects are loaded
// before the first shot. A record may be listed many times; a dangling uid throws.
namespace ProjectileUtils {

using AssetList = std::vector<IAssetVO*>;
using UnitCounts = OrderedMap<std::string, int32_t>;
using Creatures = std::vector<Ref<CreatureTrapData>>;

// `battle` and `defensiveWaveData` may be null.
AssetList GetBattleProjectileAssets(const Map* map, const BattleTypeVO* battle,
                                    const BattleDeploymentData* defensiveWaveData, const StringList& attackerWarBuffs,
                                    const StringList& defenderWarBuffs, const UnitCounts& defenderSquadTroops,
                                    const UnitCounts& defenderChampions, const Creatures& attackerCreatures,
                                    const Creatures& defenderCreatures, const StringList& attackerEquipment,
                                    const StringList& defenderEquipment);

AssetList GetBattleRecordProjectileAssets(const Map* map, const BattleRecord* battleRecord,
                                          const StringList& attackerWarBuffs, const StringList& defenderWarBuffs,
                                          const StringList& attackerEquipment, const StringList& defenderEquipment);

void AddTroopProjectileAssets(const std::string& troopUid, AssetList& assets);
void AddProjectileAssets(ProjectileTypeVO* projectile, AssetList& assets);

// The effect assets of a projectile or a buff; none for any other record.
StringList GetAssetNames(const IAssetVO* asset);
// Records whose assets are loaded. Asked about every shot by plain pointer, which spares making a
// handle, and so casting to the record's object, for each look-up.
struct LoadedAssetHash {
    using is_transparent = void;
    size_t operator()(const IAssetVO* asset) const { return std::hash<const IAssetVO*>()(asset); }
    size_t operator()(const Ref<IAssetVO>& asset) const { return (*this)(asset.Get()); }
};
using LoadedAssetSet = std::unordered_set<Ref<IAssetVO>, LoadedAssetHash, std::equal_to<>>;

bool AreAllBulletAssetsLoaded(const Bullet* bullet, const LoadedAssetSet& loadedAssets);

}  // namespace ProjectileUtils
}  // namespace kelvos
