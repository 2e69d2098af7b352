/*
 * Decides which buildings have a ship and what that ship does next. Events and direct calls end in
 * UpdateShuttle, which removes the ship, passes a new fill level to the present one, or creates
 * one and loads its model and dust. Once the model has arrived, Animate turns the stored fill into
 * queued states, by different rules for starports, contraband generators and armories. The map of
 * shuttles is the shared state: a ship that is no longer its building's entry there is unloaded
 * when its model comes in.
 */
#include "game/views/world/life/ShuttleController.h"

#include "game/board/BuildingLookupController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/views/MeterShaderComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/CurrencyCollectionTag.h"
#include "game/economy/rules/ArmoryUtils.h"
#include "game/economy/rules/StorageSpreadUtils.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/CivilianRecords.h"
#include "game/views/world/AssetMeshData.h"
#include "game/views/world/EntityViewParams.h"
#include "game/views/world/WorldViewUtils.h"
#include "game/views/world/life/ShadowAnim.h"
#include "game/views/world/life/ShuttleAnim.h"
#include "runtime/engine/animation/ClipPlayer.h"
#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

engine::SceneObject* InstantiateStillDust(engine::EngineObject* asset) {
    engine::SceneObject* dust = WorldViewUtils::Instantiate(asset);
    // Kept still until ShuttleAnim plays it at lift-off or landing.
    if (auto* particles = dust ? dust->GetComponent<engine::ParticleSystem>() : nullptr) {
        particles->Stop();
    }
    return dust;
}

// A new ship, whose state is None, counts as neither, and so does one that is lifting off.
bool IsLandingOrParked(const ShuttleAnim* shuttle) {
    return shuttle->State() == ShuttleState::Landing || shuttle->State() == ShuttleState::Idle;
}

void EnqueueStates(ShuttleAnim* shuttle, std::initializer_list<ShuttleState> states) {
    // When the ship is free, the first state starts playing inside this loop and the others line
    // up behind it.
    for (const ShuttleState state : states) {
        shuttle->EnqueueState(state);
    }
}

}  // namespace

ShuttleController::ShuttleController() {
    Service::ShuttleController = this;
    Service::EventManager->RegisterObserver(this, {EventId::BuildingViewReady, EventId::CurrencyCollected},
                                            EventPriority::AfterDefault);
    Service::EventManager->RegisterObserver(
        this, {EventId::StarportMeterUpdated, EventId::EntityDestroyed, EventId::UserLiftedBuilding,
               EventId::BuildingReplaced, EventId::EquipmentDeactivated});
    SortShuttleAssetDataByFactionAndLevel();
}

void ShuttleController::SortShuttleAssetDataByFactionAndLevel() {
    for (const TransportTypeVO* type : Service::StaticDataController->GetAll<TransportTypeVO>()) {
        if (type->TransportType() != TransportType::Troop) {
            continue;
        }
        if (type->Faction() == FactionType::Rovuz) {
            // emplace keeps the first name found for a level; further records of the same faction
            // and level are ignored.
            rovuzShuttles.emplace(type->Level(), type->AssetName());
        } else if (type->Faction() == FactionType::Empire) {
            empireShuttles.emplace(type->Level(), type->AssetName());
        }
    }
}

EatResponse ShuttleController::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::BuildingViewReady: {
            SmartEntity* building = cookie.As<EntityViewParams>()->Entity;
            // A view can become ready again for a generator that has its ship, so a present entry
            // is left alone.
            if (WorldViewUtils::IsContrabandGenerator(building) && !shuttles.contains(building) &&
                Service::GameStateMachine->IsIn<HomeState>()) {
                UpdateContrabandShuttle(building);
            }
            break;
        }
        case EventId::CurrencyCollected:
            // Collecting lowers the fill, which brings a new ship down when the last one has left.
            if (auto* tag = cookie.As<CurrencyCollectionTag>(); tag->Type == CurrencyType::Contraband) {
                UpdateContrabandShuttle(tag->Building);
            }
            break;
        case EventId::StarportMeterUpdated: {
            auto* meter = cookie.As<MeterShaderComponent>();
            UpdateShuttle(OwnerOf(meter), meter->Percentage, ShuttleType::Regular);
            break;
        }
        case EventId::EntityDestroyed:
            OnEntityDestroyed(cookie.As<uint32_t>());
            break;
        case EventId::BuildingReplaced: {
            auto* building = cookie.As<SmartEntity>();
            if (WorldViewUtils::IsBuildingOfType(building, BuildingType::Starport)) {
                // The new entity has no ship yet. The middle value gives it one that lands and
                // parks.
                UpdateShuttle(building, DEFAULT_ANIM_PERCENTAGE, ShuttleType::Regular);
            } else if (WorldViewUtils::IsContrabandGenerator(building)) {
                UpdateShuttle(building, DEFAULT_ANIM_PERCENTAGE, ShuttleType::Contraband);
            }
            break;
        }
        case EventId::UserLiftedBuilding:
            RemoveStarportShuttle(cookie.As<SmartEntity>());
            break;
        case EventId::EquipmentDeactivated:
            // The event is applied to every armory; DestroyArmoryShuttle decides for each whether
            // its ship may go.
            for (SmartEntity* armory : EntitiesOf(Service::BuildingLookupController->ArmoryNodeList.Get())) {
                DestroyArmoryShuttle(armory);
            }
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

void ShuttleController::OnEntityDestroyed(uint32_t entityId) {
    // The event carries only an id, while the map is keyed by entity, so the keys are searched.
    // The search ends with the removal, as a building has one entry at most.
    for (SmartEntity* building : KeysOf(shuttles)) {
        if (building->ID == entityId) {
            RemoveStarportShuttle(building);
            return;
        }
    }
}

void ShuttleController::UpdateContrabandShuttle(SmartEntity* generator) {
    const BuildingComponent* building = generator->BuildingComp;
    // A storage of 0 counts as 1, which keeps the division valid. With 150 accrued of 600 the fill
    // is 0.25.
    const auto capacity = static_cast<float>(std::max(building->BuildingType->Storage(), 1));
    UpdateShuttle(generator, static_cast<float>(building->BuildingTO->AccruedCurrency) / capacity,
                  ShuttleType::Contraband);
}

void ShuttleController::UpdateArmoryShuttle(SmartEntity* armory) {
    // The fill only has to be above 0 here, so that UpdateShuttle keeps the ship; the armory's
    // animation doesn't read it.
    UpdateShuttle(armory, DEFAULT_ANIM_PERCENTAGE, ShuttleType::Armory);
}

ShuttleAnim* ShuttleController::GetShuttleForStarport(SmartEntity* building) const {
    return GetOr(shuttles, building);
}

void ShuttleController::RemoveStarportShuttle(SmartEntity* building) {
    if (ShuttleAnim* shuttle = GetShuttleForStarport(building)) {
        // With the entry gone, a model that still arrives is recognised in OnAssetSuccess as
        // belonging to no building and is unloaded.
        shuttles.erase(building);
        shuttle->Unload();
    }
}

void ShuttleController::DestroyArmoryShuttle(SmartEntity* armory) {
    const ShuttleAnim* shuttle = GetShuttleForStarport(armory);
    // While other equipment is active, a ship in the middle of its drop-off stays.
    if (shuttle && (shuttle->State() == ShuttleState::Idle ||
                    !ArmoryUtils::IsAnyEquipmentActive(Service::CurrentPlayer->ActiveArmory))) {
        RemoveStarportShuttle(armory);
    }
}

// Empty for a faction without shuttles.
std::string ShuttleController::AssetNameFor(SmartEntity* building, ShuttleType type) const {
    if (type != ShuttleType::Regular) {
        return type == ShuttleType::Contraband ? CONTRABAND_SHUTTLE_ASSET : ARMORY_SHUTTLE_ASSET;
    }
    const BuildingTypeVO* starport = building->BuildingComp->BuildingType;
    if (starport->Faction() == FactionType::Empire) {
        // A level without a record of its own falls back to the faction's fixed asset.
        return GetOr(empireShuttles, starport->Lvl(), EMPIRE_SHUTTLE_ASSET);
    }
    return starport->Faction() == FactionType::Rovuz ? GetOr(rovuzShuttles, starport->Lvl(), ROVUZ_SHUTTLE_ASSET) : "";
}

void ShuttleController::UpdateShuttle(SmartEntity* building, float percent, ShuttleType type) {
    // An empty starport loses its ship, but an empty contraband generator keeps one waiting to be
    // filled. A building whose type can't be found has its ship removed as well.
    if (!WorldViewUtils::BuildingTypeOf(building) || (percent <= 0 && type != ShuttleType::Contraband)) {
        RemoveStarportShuttle(building);
        return;
    }
    if (ShuttleAnim* present = GetShuttleForStarport(building)) {
        // A ship whose model is still on its way starts from the latest fill.
        present->Percentage = percent;
        Animate(present);
        return;
    }
    const std::string assetName = AssetNameFor(building, type);
    if (assetName.empty()) {
        return;
    }
    auto* shuttle = New<ShuttleAnim>(building);
    shuttle->Percentage = percent;
    shuttle->IsContrabandShuttle = type == ShuttleType::Contraband;
    shuttle->IsArmoryShuttle = type == ShuttleType::Armory;
    // Stored before the loads begin, because OnAssetSuccess accepts a ship only when it is the
    // building's entry.
    shuttles[building] = shuttle;
    AssetManager* assets = Service::AssetManager;
    for (const std::string& name : std::array<std::string, 3>{LANDING_EFFECT, TAKEOFF_EFFECT, assetName}) {
        assets->RegisterPreloadableAsset(name);
    }
    // The dust has no failure handler: a ship without it still flies, and the placing and playing
    // code skips what is missing.
    assets->Load(shuttle->LandingHandle, LANDING_EFFECT, Bind(this, &ShuttleController::OnLandingFxSuccess), nullptr,
                 shuttle);
    assets->Load(shuttle->TakeoffHandle, TAKEOFF_EFFECT, Bind(this, &ShuttleController::OnTakeOffFxSuccess), nullptr,
                 shuttle);
    assets->Load(shuttle->MainHandle, assetName, Bind(this, &ShuttleController::OnAssetSuccess),
                 Bind(this, &ShuttleController::OnAssetFailure), shuttle);
}

void ShuttleController::Animate(ShuttleAnim* shuttle) {
    // Until the model is in place the fill is only remembered; OnAssetSuccess comes back here with
    // it.
    if (!shuttle->Anim) {
        return;
    }
    if (shuttle->IsArmoryShuttle) {
        AnimateArmoryShuttle(shuttle);
    } else if (shuttle->IsContrabandShuttle) {
        AnimateContrabandShuttle(shuttle, shuttle->Percentage);
    } else {
        AnimateShuttle(shuttle, shuttle->Percentage);
    }
}

void ShuttleController::AnimateShuttle(ShuttleAnim* shuttle, float percent) {
    // Read once, before anything is queued. A new ship at a full starport has state None in both
    // checks, so it gets Landing, Idle, LiftOff and Hover in one go. With a fresh read the second
    // check would see Landing and leave it parked.
    const ShuttleState state = shuttle->State();
    if (state == ShuttleState::None) {
        EnqueueStates(shuttle, {ShuttleState::Landing, ShuttleState::Idle});
    }
    // A ship that is still landing gets no lift-off now; a later update has to bring it once the
    // ship is idle.
    if (percent >= 1 && (state == ShuttleState::None || state == ShuttleState::Idle)) {
        EnqueueStates(shuttle, {ShuttleState::LiftOff, ShuttleState::Hover});
    }
}

void ShuttleController::AnimateContrabandShuttle(ShuttleAnim* shuttle, float percent) {
    // A fill of 0.4 brings the ship down and parks it. At 1 it lifts off, and the next report of 1
    // finds it neither landing nor parked and removes it. A later fill below 1 then creates a new
    // ship.
    if (percent < 1) {
        if (!IsLandingOrParked(shuttle)) {
            EnqueueStates(shuttle, {ShuttleState::Landing, ShuttleState::Idle});
        }
    } else if (IsLandingOrParked(shuttle)) {
        shuttle->EnqueueState(ShuttleState::LiftOff);
    } else {
        RemoveStarportShuttle(shuttle->Starport);
    }
}

void ShuttleController::AnimateArmoryShuttle(ShuttleAnim* shuttle) {
    if (ArmoryUtils::IsAnyEquipmentActive(Service::CurrentPlayer->ActiveArmory)) {
        // Each call queues another drop-off, so a second activation during the first plays after
        // it.
        EnqueueStates(shuttle, {ShuttleState::DropOff, ShuttleState::Idle});
    }
}

void ShuttleController::OnAssetSuccess(engine::EngineObject* asset, const Cookie& cookie) {
    auto* shuttle = cookie.As<ShuttleAnim>();
    engine::SceneObject* ship = WorldViewUtils::Instantiate(asset);
    engine::SceneObject* building = WorldViewUtils::ModelOf(shuttle->Starport);
    // Set before the checks, so that the unloading below also destroys the new instance.
    shuttle->GameObj = ship;
    if (!ship || GetShuttleForStarport(shuttle->Starport) != shuttle) {
        // Only this ship is unloaded. The map is left alone, since the entry may by now belong to
        // a newer ship.
        shuttle->Unload();
    } else if (!building && (shuttle->IsContrabandShuttle || shuttle->IsArmoryShuttle)) {
        // These two need their building's model, whereas a starport's ship can stand on the
        // footprint without it.
        RemoveStarportShuttle(shuttle->Starport);
    } else {
        engine::SceneObject* pad =
            shuttle->IsContrabandShuttle ? WorldViewUtils::FindMarker(building, FACTORY_VEHICLE_LOCATOR) : nullptr;
        // A generator without the marker gets its ship at the centre of its footprint.
        ship->SetPosition(pad ? pad->Position() : WorldViewUtils::FootprintCenter(shuttle->Starport));
        ship->SetEulerAngles({0, -90, 0});
        const AssetMeshData* meshData = WorldViewUtils::MeshDataOf(ship);
        shuttle->Anim = ship->GetComponent<engine::ClipPlayer>();
        shuttle->CenterOfMass = WorldViewUtils::FindMarker(ship, ShadowAnim::CENTER_OF_MASS);
        shuttle->ShadowSceneObject = meshData ? meshData->ShadowObject : nullptr;
        // The shadow parts are filled in before Animate, as the first clip starts the frame
        // updates that move them.
        shuttle->ShadowMaterial = ShadowAnim::MakeShadowMaterial(shuttle->ShadowSceneObject);
        // The smuggler's ship of a generator that was full before it came stays on its pad until a later fill.
        if (!shuttle->IsContrabandShuttle || shuttle->Percentage < 1 || IsLandingOrParked(shuttle)) {
            Animate(shuttle);
        }
    }
    // Runs whichever way the load went, including for ships that were just dropped.
    StorageSpreadUtils::UpdateAllStarportFullnessMeters();
}

// The entry stays, so that the building does not ask again until its shuttle is removed.
void ShuttleController::OnAssetFailure(const Cookie& cookie) {
    cookie.As<ShuttleAnim>()->Unload();
}

void ShuttleController::OnLandingFxSuccess(engine::EngineObject* asset, const Cookie& cookie) {
    cookie.As<ShuttleAnim>()->LandingEffect = InstantiateStillDust(asset);
}

void ShuttleController::OnTakeOffFxSuccess(engine::EngineObject* asset, const Cookie& cookie) {
    cookie.As<ShuttleAnim>()->TakeOffEffect = InstantiateStillDust(asset);
}

}  // namespace kelvos
