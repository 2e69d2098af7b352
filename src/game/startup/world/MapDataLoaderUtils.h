#pragma once

namespace kelvos {

class BattleInitializationData;
class BattleRecord;
class BattleTypeVO;
class IAssetVO;

// Lists what to load before a battle, so that deploying never waits for a model. A record is listed
// once per unit that it stands for, because each entry becomes one ready copy.
namespace MapDataLoaderUtils {

std::vector<IAssetVO*> GetBattlePreloads(BattleInitializationData* battleData);
// For a battle that has only its record of static data.
std::vector<IAssetVO*> GetBattleTypePreloads(BattleTypeVO* battle);
std::vector<IAssetVO*> GetBattleRecordPreloads(BattleRecord* record);

}  // namespace MapDataLoaderUtils

}  // namespace kelvos
