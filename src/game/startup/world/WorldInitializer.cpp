/*
 * Two conditions are joined here: the planet's assets have arrived, and each created entity has
 * reported its view as ready or failed. PrepareWorld starts both, while ProcessMapData alone
 * relies on the planet flag left by an earlier load. Whichever condition is met last reaches
 * CheckWorldLoadComplete, which ends the load and announces it. The pending list doubles as the
 * sign that a load is running, so the order in which it is cleared, filled and tested matters
 * throughout.
 */
#include "game/startup/world/WorldInitializer.h"

#include "game/battle/record/BattleRecord.h"
#include "game/board/SmartEntity.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/player/Building.h"
#include "game/player/Map.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/world/MapDataLoaders.h"
#include "game/startup/world/WorldController.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/views/world/EntityViewManager.h"
#include "game/views/world/EntityViewParams.h"
#include "game/views/world/PlanetView.h"

namespace kelvos {

WorldInitializer::WorldInitializer() {
    Service::WorldInitializer = this;
    View = New<PlanetView>();
}

void WorldInitializer::PrepareWorld(Map* map) {
    // Must drop before ProcessMapData, whose closing check could otherwise finish the load on the
    // strength of the previous planet.
    isPlanetAssetsLoaded = false;
    ProcessMapData(map);
    View->Prepare(map, Bind(this, [this] {
                      isPlanetAssetsLoaded = true;
                      CheckWorldLoadComplete();
                  }));
}

void WorldInitializer::ProcessMapData(Map* map) {
    // While the list is absent, OnEvent removes nothing and the completion check returns early, so
    // a view event raised during the reset or the creation of buildings cannot end the load.
    entitiesToLoad.reset();
    Service::EventManager->RegisterObserver(this, {EventId::BuildingViewReady, EventId::BuildingViewFailed},
                                            EventPriority::AfterDefault);
    Service::WorldController->ResetWorld();
    Service::EventManager->SendEvent(EventId::MapDataProcessingStart, map);

    const std::vector<SmartEntity*> buildings = CreateBuildings(*map);
    // Filled before the first view is requested, so an answer that comes from inside
    // LoadEntityAsset finds its entity here. The loop walks the separate local vector, which such
    // a removal does not disturb.
    entitiesToLoad = ToRefs(buildings);
    for (SmartEntity* building : buildings) {
        Service::EntityViewManager->LoadEntityAsset(building);
    }
    Service::EventManager->SendEvent(EventId::MapDataProcessingEnd, map);
    // Needed for a map without buildings, or when the views have all answered already, since no
    // later building event would trigger the check.
    CheckWorldLoadComplete();
}

namespace {

// A defence is fought in the home base, clearables and all, and its replay has to stand on the same ground to
// play out as it did.
bool ReplaysADefence() {
    const auto* replay = Cast<ReplayMapDataLoader>(Service::WorldTransitioner->GetMapDataLoader());
    return replay && replay->Record() && replay->Record()->BattleType == BattleType::PveDefend;
}

}  // namespace

// Entities that the board refused stay in the result, so their views are loaded and waited for
// too. A building whose creation throws is logged and left out, and the rest carry on.
std::vector<SmartEntity*> WorldInitializer::CreateBuildings(const Map& map) {
    const bool isHome = Service::WorldTransitioner->IsCurrentWorldHome();
    const bool keepsClearables = isHome || ReplaysADefence();
    std::vector<SmartEntity*> created;
    std::vector<SmartEntity*> misplaced;
    for (Building* building : ToPointers(map.Buildings)) {
        try {
            if (!keepsClearables &&
                Service::StaticDataController->Get<BuildingTypeVO>(building->Uid)->Type() == BuildingType::Clearable) {
                continue;
            }
            bool validPlacement = false;
            created.push_back(Service::WorldController->ProcessWorldDataBuilding(building, false, validPlacement));
            if (isHome && !validPlacement) {
                misplaced.push_back(created.back());
            }
        } catch (const std::exception& error) {
            Service::Logger->ErrorFormat("Error trying to load building {0}: {1}", building->Uid, error.what());
        }
    }
    // Relocation waits until each building has been tried at its saved cell, so a moved one cannot
    // take a spot that a later building in the list is entitled to.
    if (!misplaced.empty()) {
        Service::WorldController->FindValidPositionsAndAddBuildings(misplaced);
    }
    return created;
}

// A view that failed counts like one that is ready.
EatResponse WorldInitializer::OnEvent(EventId, const Cookie& cookie) {
    const auto* view = cookie.TryAs<EntityViewParams>();
    if (!view || !view->Entity) {
        Service::Logger->Error("WorldInitializer received a building event with a null cookie or building entity.");
    } else if (entitiesToLoad) {
        RemoveFirst(*entitiesToLoad, view->Entity.Get());
        CheckWorldLoadComplete();
    }
    return EatResponse::NotEaten;
}

void WorldInitializer::CheckWorldLoadComplete() {
    if (!isPlanetAssetsLoaded || !entitiesToLoad || !entitiesToLoad->empty()) {
        return;
    }
    // The list and the registration go before the event is sent. An observer that starts another
    // load from WorldLoadComplete then keeps its own, and a repeated check returns at the top.
    entitiesToLoad.reset();
    Service::EventManager->UnregisterObserver(this, {EventId::BuildingViewReady, EventId::BuildingViewFailed});
    Service::AssetManager->DonePreloading();
    Service::EventManager->SendEvent(EventId::WorldLoadComplete);
}

}  // namespace kelvos
