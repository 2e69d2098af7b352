/*
 * Shows how trained units get from their factory or barracks to a starport. A vehicle stands in
 * its factory while its contract runs; when it is recruited, a ship flies a spline from the spawn
 * point to the factory, on to the starport and back. The callbacks on that spline clear the
 * factory floor, count the unit in at the starport, and load and unload the dust. Infantry and
 * mercenaries walk over the board instead, with an effect that reports back when it is finished. A
 * world reset drops all of this bookkeeping.
 */
#include "game/views/world/life/TransportController.h"

#include "game/board/EntityController.h"
#include "game/board/EntityFactory.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/TeamType.h"
#include "game/board/components/StateComponent.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/grid/BoardController.h"
#include "game/board/pathing/PathParams.h"
#include "game/board/pathing/PathingManager.h"
#include "game/combat/troops/TroopController.h"
#include "game/combat/troops/TroopSpawnData.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/math/IntPosition.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/StorageSpreadUtils.h"
#include "game/player/Building.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/CivilianRecords.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/views/fx/effects/FXManager.h"
#include "game/views/world/EntityRenderController.h"
#include "game/views/world/ViewFader.h"
#include "game/views/world/WorldViewUtils.h"
#include "game/views/world/life/LinearSpline.h"
#include "game/views/world/life/TransportTroopEffect.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

// Two vehicles are too large for the factory and have a smaller model for it.
std::string FactoryModelOf(const TroopTypeVO* vehicle) {
    if (vehicle->TroopID() == "KRUV") {
        return "kruvfactory_emp-mod";
    }
    return vehicle->TroopID() == "Zudrel" ? "uzudrelfactory_emp-mod" : vehicle->AssetName();
}

TroopTypeVO* TrainedUnitOf(const ContractEventData* contractData) {
    return Service::StaticDataController->Get<TroopTypeVO>(contractData->Contract->ProductUid);
}

// The walker is a defender, and those pass through walls. It ends its walk close to the starport
// whatever the range of its weapon.
void WalkToStarport(SmartEntity* troop, SmartEntity* starport) {
    constexpr int32_t BOARDING_RANGE = 2;
    const TroopTypeVO* type = troop->TroopComp->TroopType;
    const PathTroopParams params{.TroopWidth = troop->SizeComp->Width,
                                 .MaxRange = BOARDING_RANGE,
                                 .MaxSpeed = troop->TroopComp->SpeedVO->MaxSpeed(),
                                 .IsMelee = true,
                                 .PathSearchWidth = static_cast<int32_t>(type->PathSearchWidth()),
                                 .TargetInRangeModifier = type->TargetInRangeModifier()};
    bool found = false;
    Service::PathingManager->StartPathing(troop, starport, troop->TransformComp, false, found, BOARDING_RANGE, params,
                                          {.IgnoreWall = true}, false, false);
    troop->StateComp->SetCurState(EntityState::Moving);
}

}  // namespace

// One fader is shared by the effects of all walking troops.
TransportController::TransportController() : entityFader(New<ViewFader>()) {
    Service::TransportController = this;
    Service::EventManager->RegisterObserver(
        this, {EventId::TroopRecruited, EventId::ContractStarted, EventId::ContractContinued, EventId::ContractCanceled,
               EventId::TroopReachedPathEnd, EventId::WorldReset, EventId::BuildingReplaced});
}

EatResponse TransportController::OnEvent(EventId id, const Cookie& cookie) {
    // Some of these events carry an entity and not contract data. They get the Invalid delivery
    // type, so the branches that read the data are not entered for them.
    auto* data = cookie.TryAs<ContractEventData>();
    const DeliveryType delivery = data ? data->Contract->DeliveryType : DeliveryType::Invalid;
    switch (id) {
        case EventId::TroopRecruited:
            if (delivery == DeliveryType::Infantry || delivery == DeliveryType::Mercenary) {
                SpawnInfantry(data);
            } else if (delivery == DeliveryType::Vehicle) {
                SpawnTransport(data);
            }
            break;
        case EventId::ContractStarted:
        case EventId::ContractContinued:
            if (delivery == DeliveryType::Vehicle) {
                SpawnVehicle(data->Contract, data->Entity);
            }
            break;
        case EventId::ContractCanceled:
            if (delivery == DeliveryType::Vehicle) {
                DespawnVehicle(data->Entity);
            }
            break;
        case EventId::TroopReachedPathEnd:
            OnTroopReachedPathEnd(cookie.As<SmartEntity>());
            break;
        case EventId::BuildingReplaced:
            OnBuildingReplaced(cookie.As<SmartEntity>());
            break;
        case EventId::WorldReset:
            OnWorldReset();
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

void TransportController::OnWorldReset() {
    // The map is emptied before the effects are cleaned up, so a finish callback that erases from
    // it can't disturb this loop.
    for (const auto& [troop, effect] : std::exchange(troopEffectsByEntity, {})) {
        effect->Cleanup();
    }
    // The ships are gone with the world, so they will never reach the end of their dust.
    for (const int effectKey : KeysOf(effectsByFlight)) {
        UnloadEffects(effectKey);
    }
    busyEntities.clear();
    busyTransportByFactory.clear();
    numTroopEffectsByStarport.clear();
}

void TransportController::SpawnVehicle(Contract* contract, SmartEntity* factory) {
    constexpr Vec3 ABOVE_FLOOR(0, 0.2f, 0);
    // One vehicle stands in a factory at a time. A contract that is started and then continued
    // doesn't add a second one.
    if (busyEntities.contains(factory)) {
        return;
    }
    auto* vehicle = Service::StaticDataController->GetOptional<TroopTypeVO>(contract->ProductUid);
    if (!vehicle) {
        Service::Logger->Error("Could not find troop with uid " + contract->ProductUid);
        return;
    }
    engine::SceneObject* model = WorldViewUtils::ModelOf(factory);
    engine::SceneObject* locator = model ? model->FindChild(FACTORY_VEHICLE_LOCATOR) : nullptr;
    // Returns before the factory is marked busy, so a later event can try again once the model is
    // there.
    if (!locator) {
        return;
    }
    // Marked before the model is requested, because OnVehicleAssetLoadSuccess looks the vehicle up
    // here to turn and scale it.
    busyEntities[factory] = vehicle;
    const auto onAttached = [this](engine::SceneObject* instance, SmartEntity* parent, float) {
        OnVehicleAssetLoadSuccess(instance, parent);
    };
    // The offset is relative to the factory. With the locator at (12, 1, 8) and the model at (10,
    // 0, 5) it is (2, 1.2, 3).
    const Vec3 offset = locator->Position() + ABOVE_FLOOR - model->Position();
    Service::FXManager->CreateAndAttachFXToEntity(factory, FactoryModelOf(vehicle), FACTORY_PRODUCT,
                                                  Bind(this, onAttached), false, offset, true);
}

void TransportController::OnVehicleAssetLoadSuccess(engine::SceneObject* instance, SmartEntity* factory) {
    constexpr int STANDING_READY = 4;
    if (auto* animator = instance->GetComponent<engine::Animator>()) {
        animator->SetInteger(EntityRenderController::ANIM_PROP_MOTIVATOR, STANDING_READY);
    }
    // Finds nothing if the vehicle was despawned while its model was loading; the instance then
    // keeps its own rotation and scale.
    if (const TroopTypeVO* vehicle = GetOr(busyEntities, factory)) {
        instance->SetEulerAngles({0, vehicle->FactoryRotation() - 90, 0});
        // Multiplies the scale the model came with, so a size built into the asset is kept.
        instance->SetLocalScale(instance->LocalScale() * vehicle->FactoryScaleFactor() * VEHICLE_SCALE);
    }
}

bool TransportController::DespawnVehicle(SmartEntity* factory) {
    // The entry tells whether a vehicle was shown at all; without one there is no effect to
    // remove.
    if (busyEntities.erase(factory) == 0) {
        return false;
    }
    Service::FXManager->RemoveAttachedFXFromEntity(factory, FACTORY_PRODUCT);
    return true;
}

void TransportController::SpawnTransport(ContractEventData* contractData) {
    // A factory has one ship under way at most. The request stays counted until the ship reaches
    // the starport, and is taken back here when no ship could be sent, or the factory would be
    // blocked for good.
    if (CountTransportRequest(contractData) && !DispatchShip(contractData)) {
        RemoveTransportRequest(contractData);
    }
}

bool TransportController::DispatchShip(ContractEventData* contractData) {
    const FactionType faction = contractData->BuildingVO->Faction();
    if (faction != FactionType::Empire && faction != FactionType::Rovuz) {
        return false;
    }
    auto* type = Service::StaticDataController->Get<TransportTypeVO>(
        faction == FactionType::Empire ? TRANSPORT_SHIP_EMPIRE : TRANSPORT_SHIP_ROVUZ);
    SmartEntity* starport = FindIdleStarport(contractData);
    // The starport is chosen first, so no ship is woken or created when there is nowhere to fly
    // to.
    SmartEntity* ship = starport ? FindIdleTransport(type) : nullptr;
    if (!ship) {
        return false;
    }
    const SmartEntity* factory = contractData->Entity;
    // A factory whose view isn't there yet counts as having its floor at height 0.
    engine::SceneObject* floor =
        factory->SceneObjectViewComp ? factory->SceneObjectViewComp->VehicleLocator.Get() : nullptr;
    const Vec3 pickup =
        WorldViewUtils::FootprintCenter(factory, FACTORY_WALL_HEIGHT + (floor ? floor->Position().y : 0));
    BuildSpline(ship->TransportComp->Spline, SPAWN_POSITION, pickup,
                WorldViewUtils::FootprintCenter(starport) + DOCK_OFFSET, starport, contractData);
    // Takes the ship out of the idle ones, so the next request won't pick it in mid-flight.
    ship->StateComp->SetCurState(EntityState::Moving);
    return true;
}

bool TransportController::CountTransportRequest(ContractEventData* contractData) {
    // Keeps the entries unique, which is why removing the first match is enough to free a factory.
    if (Contains(busyTransportByFactory, contractData->Entity)) {
        return false;
    }
    busyTransportByFactory.push_back(contractData->Entity);
    return true;
}

void TransportController::RemoveTransportRequest(ContractEventData* contractData) {
    RemoveFirst(busyTransportByFactory, contractData->Entity);
}

SmartEntity* TransportController::FindIdleTransport(TransportTypeVO* type) {
    for (TransportNode* node : *Service::EntityController->GetNodeList<TransportNode>()) {
        if (node->State->CurState() != EntityState::Idle) {
            continue;
        }
        // An idle ship's model may be hidden, and has to be shown again before it flies.
        if (node->Transport->GameObj) {
            node->Transport->GameObj->SetActive(true);
        }
        return node->Owner();
    }
    // The type matters only for a new ship. The number of ships grows to the most that were needed
    // at once.
    SmartEntity* ship = Service::EntityFactory->CreateTransportEntity(type);
    Service::EntityController->AddEntity(ship);
    return ship;
}

SmartEntity* TransportController::FindIdleStarport(ContractEventData* contractData) {
    SmartEntity* starport = StorageSpreadUtils::FindLeastFullStarport();
    if (starport) {
        // Finding a starport also reserves room in it for the unit, so this must be called once
        // per unit. The reserve makes units still on their way count when the next starport is
        // chosen.
        StorageSpreadUtils::AddTroopToStarportReserve(starport, TrainedUnitOf(contractData));
    }
    return starport;
}

void TransportController::BuildSpline(LinearSpline* spline, Vec3 startPosition, Vec3 pickupPosition,
                                      Vec3 dropoffPosition, SmartEntity* starport, ContractEventData* contractData) {
    constexpr Vec3 CRUISE_HEIGHT(0, 12, 0);
    constexpr Vec3 CLIMB_HEIGHT(0, 7, 0);
    constexpr Vec3 NOSE_DOWN(0, -0.2f, 0);
    constexpr float VERTICAL_SPEED = 0.3f;
    constexpr float CLIMB_SPEED = 0.25f;
    constexpr float DEPARTURE_SPEED = 0.7f;
    constexpr float DWELL_SECONDS = 2;
    // Each step is a share of the way and the speed ratio from there on.
    const auto cruise = [spline](Vec3 from, Vec3 to, std::initializer_list<Vec2> steps) {
        for (const Vec2 step : steps) {
            // For a leg from x = 0 to x = 100, the step {0.6, 0.9} puts a point at x = 60 with
            // speed ratio 0.9.
            spline->AddWayPoint(Lerp(from, to, step.x), Quat::LookRotation(to - from), step.y);
        }
    };
    // A stop is four points: 12 above the pad, on the pad for two seconds, 7 above it, and 12
    // above it again, already turned towards the next leg. The three callbacks belong to the
    // first, second and last of them.
    const auto callAt = [=](Vec3 pad, Vec3 facing, Vec3 onward, LinearSpline::WaypointReached overhead,
                            LinearSpline::WaypointReached liftOff, LinearSpline::WaypointReached away) {
        spline->AddWayPoint(pad + CRUISE_HEIGHT, Quat::LookRotation(facing), VERTICAL_SPEED, 0, std::move(overhead));
        spline->AddWayPoint(pad, Quat::LookRotation(facing), VERTICAL_SPEED, DWELL_SECONDS, std::move(liftOff));
        spline->AddWayPoint(pad + CLIMB_HEIGHT, Quat::LookRotation(facing + NOSE_DOWN), CLIMB_SPEED);
        // The course is normalized before the nose is lowered. Otherwise the tilt would shrink
        // with the length of the leg; this way it is about 11 degrees on a level course.
        spline->AddWayPoint(pad + CRUISE_HEIGHT, Quat::LookRotation(onward.Normalized() + NOSE_DOWN), DEPARTURE_SPEED,
                            0, std::move(away));
    };
    // A key for each flight keeps the dust of two ships apart, so one that leaves doesn't unload
    // the other's.
    const int effectKey = nextEffectKey++;
    // The callbacks run long after this method has returned, so they hold references to the
    // contract data and the starport.
    const auto atFactory = [this, data = Ref(contractData)] { FactoryReached(data); };
    const auto overStarport = [this, effectKey, dropoffPosition] {
        ArrivingAtBuilding();
        LoadAndPlayEffects(effectKey, dropoffPosition);
    };
    const auto atStarport = [this, port = Ref(starport), data = Ref(contractData)] { StarportReached(port, data); };
    const auto pastStarport = [this, effectKey] { UnloadEffects(effectKey); };

    const Vec3 overPickup = pickupPosition + CRUISE_HEIGHT;
    const Vec3 overDropoff = dropoffPosition + CRUISE_HEIGHT;
    spline->Start();
    // Begins at share 0, since no point exists yet, and slows down towards the factory.
    cruise(startPosition, overPickup, {{0, 1}, {0.6f, 0.9f}, {0.7f, 0.8f}, {0.8f, 0.7f}, {0.9f, 0.6f}});
    callAt(pickupPosition, FACTORY_ORIENTATION, overDropoff - overPickup,
           Bind(this, &TransportController::ArrivingAtBuilding), Bind(this, atFactory), nullptr);
    // Starts at share 0.2 because the stop before it already ended with a point at the beginning
    // of this leg.
    cruise(overPickup, overDropoff, {{0.2f, 0.8f}, {0.3f, 1}, {0.6f, 0.8f}, {0.7f, 0.6f}, {0.8f, 0.5f}, {0.9f, 0.4f}});
    callAt(dropoffPosition, STARPORT_ORIENTATION, startPosition - overDropoff, Bind(this, overStarport),
           Bind(this, atStarport), Bind(this, pastStarport));
    // Nothing follows this leg, so it includes its own end and leaves the ship where the next
    // flight begins.
    cruise(overDropoff, startPosition, {{0.2f, 0.8f}, {0.3f, 1}, {1, 1}});
}

void TransportController::ArrivingAtBuilding() {
    Service::EventManager->SendEvent(EventId::TransportArrived);
}

void TransportController::FactoryReached(ContractEventData* contractData) {
    // Also frees the factory's entry; SpawnVehicle would otherwise turn the next vehicle away when
    // the timer fires.
    DespawnVehicle(contractData->Entity);
    Service::ViewTimerManager->CreateViewTimer(
        VEHICLE_SPAWN_DELAY, false, Bind(this, &TransportController::CallbackSpawnVehicle), contractData->Entity);
    Service::EventManager->SendEvent(EventId::TransportDeparted);
}

// The queue is read only now, since the player may have changed it while the ship was leaving.
void TransportController::CallbackSpawnVehicle(uint32_t, const Cookie& factory) {
    auto* building = factory.As<SmartEntity>();
    // The building may have lost its component during the delay, and then there is no queue to
    // ask.
    Contract* next = building->BuildingComp
                         ? Service::ISupportController->FindCurrentContract(building->BuildingComp->BuildingTO->Key)
                         : nullptr;
    if (next && next->DeliveryType == DeliveryType::Vehicle) {
        SpawnVehicle(next, building);
    }
}

void TransportController::StarportReached(SmartEntity* starport, ContractEventData* contractData) {
    // From here on the factory can have another ship, though this one is still on its way back.
    RemoveTransportRequest(contractData);
    // The unit was only reserved when the ship was sent; now it shows in the starport.
    StorageSpreadUtils::AddTroopToStarportVisually(starport, TrainedUnitOf(contractData));
    Service::EventManager->SendEvent(EventId::TransportDeparted);
}

void TransportController::LoadAndPlayEffects(int effectKey, Vec3 position) {
    for (const auto& [assetName, delay] :
         {std::pair(LANDING_EFFECT, LANDING_EFFECT_DELAY), std::pair(TAKEOFF_EFFECT, TAKEOFF_EFFECT_DELAY)}) {
        const auto onLoaded = [this, effectKey, position, delay = delay](engine::EngineObject* asset, const Cookie&) {
            OnEffectLoaded(WorldViewUtils::Instantiate(asset), effectKey, position, delay);
        };
        // The first access creates the flight's entry. The handles are kept there so that
        // UnloadEffects can release them.
        Service::AssetManager->Load(effectsByFlight[effectKey].handles.emplace_back(), assetName, Bind(this, onLoaded));
    }
}

void TransportController::OnEffectLoaded(engine::SceneObject* dust, int effectKey, Vec3 position, float delay) {
    if (!dust) {
        return;
    }
    dust->SetPosition(position);
    effectsByFlight[effectKey].objects.emplace_back(dust);
    if (auto* particles = dust->GetComponent<engine::ParticleSystem>()) {
        // Both kinds of dust are loaded as the ship arrives overhead, and each waits for its own
        // moment by this delay.
        Service::ViewTimerManager->CreateViewTimer(delay, false, Bind(particles, [particles] { particles->Play(); }));
    }
}

void TransportController::UnloadEffects(int effectKey) {
    // The entry is taken out of the map first. A flight without one, such as after a world reset,
    // gets an empty set and nothing happens.
    FlightEffects effects = GetOr(effectsByFlight, effectKey);
    effectsByFlight.erase(effectKey);
    for (engine::SceneObject* dust : effects.objects) {
        engine::Destroy(dust);
    }
    for (AssetHandle& handle : effects.handles) {
        Service::AssetManager->Release(handle);
    }
}

void TransportController::SpawnInfantry(ContractEventData* contractData) {
    // The room is reserved even if the troop can't be placed below; it is then counted in without
    // a walk.
    SmartEntity* starport = FindIdleStarport(contractData);
    if (!starport) {
        return;
    }
    TroopTypeVO* type = TrainedUnitOf(contractData);
    SmartEntity* barracks = contractData->Entity;
    IntPosition position(barracks->TransformComp->X, barracks->TransformComp->Z);
    BoardCell* cell = nullptr;
    // The search begins at the barracks' own position. The troop is created with the position and
    // added to the cell that come out of it.
    if (!Service::TroopController->FinalizeSafeBoardPosition(type, barracks, position, cell, TeamType::Defender,
                                                             TroopSpawnMode::Unleashed, true) ||
        !cell) {
        StorageSpreadUtils::AddTroopToStarportVisually(starport, type);
        return;
    }
    SmartEntity* troop = Service::EntityFactory->CreateTroopEntity(type, TeamType::Defender, position, barracks,
                                                                   TroopSpawnMode::Unleashed, false, false, 0, true);
    Service::BoardController->Board->AddChild(troop->BoardItemComp->BoardItem, cell->X, cell->Z, nullptr, false);
    Service::EntityController->AddEntity(troop);
    // The walk starts only after the troop is on the board and known to the entity controller.
    WalkToStarport(troop, starport);

    // Compares the count before this troop is added, so the full effect goes to the first ones up
    // to the limit. Troops beyond it are counted too, because each finished effect takes one off.
    const bool showFullEffect = numTroopEffectsByStarport[starport]++ < MAX_TROOP_EFFECTS_PER_STARPORT;
    troopEffectsByEntity[troop] = New<TransportTroopEffect>(
        troop, type, starport, entityFader, Bind(this, &TransportController::OnTroopEffectFinished), showFullEffect);
}

void TransportController::OnTroopReachedPathEnd(SmartEntity* walker) {
    // Troops that aren't walking to a starport for this class have no effect here and are ignored.
    if (TransportTroopEffect* effect = GetOr(troopEffectsByEntity, walker)) {
        effect->OnTroopReachedPathEnd();
    }
}

void TransportController::OnTroopEffectFinished(SmartEntity* troop, SmartEntity* starport) {
    troopEffectsByEntity.erase(troop);
    // The count may be gone, for instance after a world reset, and then there is nothing to lower.
    if (int* boarding = Find(numTroopEffectsByStarport, starport)) {
        --*boarding;
    }
}

// An upgraded starport is a new entity, which inherits the count of the one that is gone.
void TransportController::OnBuildingReplaced(SmartEntity* building) {
    if (!building->StarportComp) {
        return;
    }
    for (const Ref<SmartEntity>& counted : KeysOf(numTroopEffectsByStarport)) {
        // A counted entity without its starport component is taken to be the replaced one. If it
        // had 3 troops boarding, the new entity starts at 3, so the limit on full effects carries
        // over.
        if (!counted->StarportComp) {
            const int boarding = numTroopEffectsByStarport[counted];
            numTroopEffectsByStarport.erase(counted);
            numTroopEffectsByStarport[building] = boarding;
            return;
        }
    }
}

}  // namespace kelvos
