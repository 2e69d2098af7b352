#pragma once

#include "game/startup/assets/AssetHandle.h"
#include "game/startup/world/IMapDataLoader.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos::engine {
class EngineObject;
}  // namespace kelvos::engine

namespace kelvos {

class BattleEntry;
class BattleInitializationData;
class BattleParticipant;
class BattleRecord;
class BattleTypeVO;
class GetReplayResponse;
class IAssetVO;
class Map;
class PlanetVO;
class PvpTarget;
class VisitNeighborResponse;

// A loader whose map and owner are at hand.
class PlayerMapDataLoader : public Object, public virtual IMapDataLoader {
public:
    void LoadMapData(MapLoadedDelegate onMapLoaded, MapLoadFailDelegate onMapLoadFail) override;
    std::string GetFactionAssetName() const override;
    std::vector<IAssetVO*> GetPreloads() override { return {}; }
    std::vector<IAssetVO*> GetProjectilePreloads(Map*) override { return {}; }
    PlanetVO* GetPlanetData() const override;
    bool IsMapOwnerPrestige() const override;

protected:
    virtual Map* BaseMap() const = 0;
    virtual FactionType OwnerFaction() const = 0;
};

// The player's own base.
class HomeMapDataLoader final : public PlayerMapDataLoader {
public:
    HomeMapDataLoader();

    void LoadMapData(MapLoadedDelegate onMapLoaded, MapLoadFailDelegate onMapLoadFail) override;
    WorldType GetWorldType() const override { return WorldType::Home; }
    std::string GetWorldName() const override { return {}; }
    std::vector<IAssetVO*> GetPreloads() override;

private:
    Map* BaseMap() const override;
    FactionType OwnerFaction() const override;
};

// The base of the opponent that the server has found.
class PvpMapDataLoader final : public PlayerMapDataLoader {
public:
    PvpMapDataLoader();

    PvpMapDataLoader* Initialize(BattleInitializationData* data);

    WorldType GetWorldType() const override { return WorldType::Opponent; }
    std::string GetWorldName() const override;
    std::vector<IAssetVO*> GetPreloads() override;
    std::vector<IAssetVO*> GetProjectilePreloads(Map* map) override;

private:
    Map* BaseMap() const override;
    FactionType OwnerFaction() const override;

    Ref<BattleInitializationData> battleData;
    Ref<PvpTarget> pvpTarget;
};

// The war base of an opponent in a squad war.
class WarBaseMapDataLoader final : public PlayerMapDataLoader {
public:
    WarBaseMapDataLoader();

    WarBaseMapDataLoader* Initialize(BattleInitializationData* data);

    WorldType GetWorldType() const override { return WorldType::Opponent; }
    std::string GetWorldName() const override;
    std::vector<IAssetVO*> GetPreloads() override;
    std::vector<IAssetVO*> GetProjectilePreloads(Map* map) override;

private:
    Map* BaseMap() const override;
    FactionType OwnerFaction() const override;

    Ref<BattleInitializationData> battleData;
};

// The player's own war base.
class UserWarBaseMapDataLoader final : public PlayerMapDataLoader {
public:
    void Initialize(Map* map, const std::string& memberName, FactionType memberFaction);

    WorldType GetWorldType() const override { return WorldType::WarBase; }
    std::string GetWorldName() const override { return squadMemberName; }

private:
    Map* BaseMap() const override { return baseMap; }
    FactionType OwnerFaction() const override { return faction; }

    Ref<Map> baseMap;
    std::string squadMemberName;
    FactionType faction = FactionType::Invalid;
};

// A base that the player visits.
class NeighborMapDataLoader final : public PlayerMapDataLoader {
public:
    explicit NeighborMapDataLoader(VisitNeighborResponse* response);

    WorldType GetWorldType() const override { return WorldType::Neighbor; }
    std::string GetWorldName() const override;

private:
    Map* BaseMap() const override;
    FactionType OwnerFaction() const override;

    Ref<VisitNeighborResponse> response;
};

// The base of a recorded battle.
class ReplayMapDataLoader final : public PlayerMapDataLoader {
public:
    ReplayMapDataLoader();

    // For a replay that is still to be fetched. The owner is whoever shared it; empty for the player's own.
    ReplayMapDataLoader* Initialize(BattleParticipant* battleDefender, const std::string& ownerPlayerId);
    // For the battle just fought.
    ReplayMapDataLoader* InitializeFromData(BattleEntry* battleEntry, BattleRecord* battleRecord);
    void SetReplayResponseData(GetReplayResponse* response);

    // The callbacks of the command that fetches a replay.
    void OnReplayLoaded(GetReplayResponse* response, const Cookie& cookie = {});
    void OnReplayLoadFailed(uint32_t status, const Cookie& cookie = {});

    void LoadMapData(MapLoadedDelegate onMapLoaded, MapLoadFailDelegate onMapLoadFail) override;
    WorldType GetWorldType() const override { return WorldType::Replay; }
    std::string GetWorldName() const override;
    std::vector<IAssetVO*> GetPreloads() override;
    std::vector<IAssetVO*> GetProjectilePreloads(Map* map) override;
    PlanetVO* GetPlanetData() const override;
    bool IsMapOwnerPrestige() const override;
    // The record being replayed; null until it has been fetched.
    BattleRecord* Record() const;

private:
    Map* BaseMap() const override;
    FactionType OwnerFaction() const override;

    Ref<BattleParticipant> defender;
    std::string replayOwnerPlayerId;
    Ref<GetReplayResponse> replayResponseData;
};

// A computer-controlled base, read from the battle's map file.
class NpcMapDataLoader final : public Object, public virtual IMapDataLoader {
public:
    NpcMapDataLoader();

    // For the tutorial's first battle, which has no battle data yet.
    NpcMapDataLoader* Initialize(BattleTypeVO* battleType);
    NpcMapDataLoader* Initialize(BattleInitializationData* data, bool pveBuffBase);

    void LoadMapData(MapLoadedDelegate onLoaded, MapLoadFailDelegate onFail) override;
    WorldType GetWorldType() const override { return WorldType::NPC; }
    std::string GetWorldName() const override;
    std::string GetFactionAssetName() const override;
    std::vector<IAssetVO*> GetPreloads() override;
    std::vector<IAssetVO*> GetProjectilePreloads(Map* map) override;
    PlanetVO* GetPlanetData() const override;
    bool IsMapOwnerPrestige() const override;

private:
    void OnFileLoaded(engine::EngineObject* asset, const Cookie& cookie);
    void OnFileFailed();

    Ref<BattleInitializationData> battleData;
    Ref<BattleTypeVO> battle;
    MapLoadedDelegate onMapLoaded;
    MapLoadFailDelegate onMapLoadFail;
    AssetHandle assetHandle = AssetHandle::Invalid;
    bool isPveBuffBase = false;
    Ref<Map> battleMap;
};

}  // namespace kelvos
