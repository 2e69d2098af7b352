#pragma once

namespace kelvos {

class IAssetVO;
class Map;
class PlanetVO;

KELVOS_ENUM(WorldType, Home = 1, Opponent, NPC, Replay, Neighbor, WarBoard, WarBase);

using MapLoadedDelegate = Delegate<void(Map* map)>;
using MapLoadFailDelegate = Delegate<void()>;
using TransitionCompleteDelegate = Delegate<void()>;
using TransitionInStartDelegate = Delegate<void()>;

// Where a world transition gets its destination from.
class IMapDataLoader {
public:
    virtual ~IMapDataLoader() = default;

    // Either callback may come at once or later.
    virtual void LoadMapData(MapLoadedDelegate onMapLoaded, MapLoadFailDelegate onMapLoadFail) = 0;
    virtual WorldType GetWorldType() const = 0;
    virtual std::string GetWorldName() const = 0;
    // The icon of the owner's faction.
    virtual std::string GetFactionAssetName() const = 0;
    // One entry per copy to make before the map is loaded.
    virtual std::vector<IAssetVO*> GetPreloads() = 0;
    virtual std::vector<IAssetVO*> GetProjectilePreloads(Map* map) = 0;
    // May be null.
    virtual PlanetVO* GetPlanetData() const = 0;
    virtual bool IsMapOwnerPrestige() const = 0;
};

}  // namespace kelvos
