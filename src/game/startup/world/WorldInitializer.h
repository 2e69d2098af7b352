#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class Map;
class PlanetView;
class SmartEntity;

// Turns a map into building entities and raises WorldLoadComplete once their views and the planet are there.
class WorldInitializer final : public Object, public virtual IEventObserver {
public:
    WorldInitializer();

    void PrepareWorld(Map* map);
    // The buildings alone, on the planet that is shown.
    void ProcessMapData(Map* map);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    Ref<PlanetView> View;

private:
    static std::vector<SmartEntity*> CreateBuildings(const Map& map);
    void CheckWorldLoadComplete();

    std::optional<std::vector<Ref<SmartEntity>>> entitiesToLoad;  // absent unless a world is loading
    bool isPlanetAssetsLoaded = false;
};

}  // namespace kelvos
