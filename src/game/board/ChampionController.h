/*
 * Offers calls to find champions and platforms, to keep figure and inventory in line with a
 * building, to start a repair, and to place defenders for a battle. Apart from the champion whose
 * repair is pending it keeps no state: the rest is read from entities and inventory at each call.
 */
#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class BuildingTypeVO;
class ChampionComponent;
class CurrentBattle;
class SmartEntity;
class TroopTypeVO;

// Keeps champions in step with their platforms: on show at home, in the inventory while alive,
// and asleep on the platform until an attacker comes near in battle.
class ChampionController final : public Object, public virtual IEventObserver {
public:
    ChampionController();

    TroopTypeVO* FindChampionTypeIfPlatform(BuildingTypeVO* buildingType) const;
    SmartEntity* FindChampionEntity(TroopTypeVO* championType) const;
    SmartEntity* FindPlatformForChampion(TroopTypeVO* champion) const;

    SmartEntity* CreateChampionEntity(TroopTypeVO* championType, SmartEntity* building);
    void CreateChampionsOnPlatforms();
    void DestroyChampionEntity(TroopTypeVO* championType);
    void DestroyAllChampionEntities();

    void AddChampionToInventoryIfAlive(SmartEntity* building, bool createEntity);
    void HandleChampionPlatformUpgradeStarted(SmartEntity* building);
    void UpgradeChampionToMatchPlatform(SmartEntity* building);
    bool IsChampionAvailable(SmartEntity* building) const;
    bool PlayerHasChampion(TroopTypeVO* championType) const;
    // Killed in a defence and not yet repaired.
    bool IsChampionBroken(ChampionComponent* championComp) const;

    void StartChampionRepair(SmartEntity* building);

    void RegisterChampionPlatforms(CurrentBattle* battle);
    SmartEntity* CreateDefensiveChampionEntityForBattle(TroopTypeVO* championType, SmartEntity* building);
    void AddDefensiveChampionToPlatfrom(SmartEntity* championPlatform, TroopTypeVO* champion);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    // Used for champions spawned as defenders; the figure on show gets its rotation from the
    // entity factory.
    static constexpr float CHAMPION_INITIAL_ROTATION = 180.0f;

    TroopTypeVO* ChampionOf(SmartEntity* building) const;
    bool DefendsInBattle(SmartEntity* platform, TroopTypeVO* champion, CurrentBattle* battle) const;
    void RepairWhenWorkerIsFree();
    void ConfirmRepair();
    // These two are handed to the payment screens as callbacks. Each either moves the repair on by
    // one step or clears repairChampionType.
    void OnPayMeForCurrencyResult(const Cookie& result, const Cookie& cookie);
    void OnPayMeForKobitResult(const Cookie& result, const Cookie& cookie);

    // Null when no repair is pending. Starting another repair replaces the champion held here.
    Ref<TroopTypeVO> repairChampionType;
};

}  // namespace kelvos
