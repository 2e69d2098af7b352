/*
 * Takes an entity from an asset name to a model in the scene and an event that tells the rest of
 * the game. A request goes through LoadEntityAsset to AssetSuccess or AssetFailure, and both lead
 * to ProcessSceneObject, which prepares the view and then sends the ready event or leaves that to
 * the add-on load. The entity's AssetComponent holds the requested name and the handles, and so
 * decides whether a request is new, repeated or a replacement. The health and meter checks work on
 * an entity that already has its view and can be run again at any time.
 */
#include "game/views/world/EntityViewManager.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/AssetComponent.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/HealthComponent.h"
#include "game/board/components/ShieldComponents.h"
#include "game/board/components/SizeComponent.h"
#include "game/board/components/TransportComponent.h"
#include "game/board/components/TrapComponent.h"
#include "game/board/components/TroopComponent.h"
#include "game/board/views/HealthViewComponent.h"
#include "game/board/views/MeterShaderComponent.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/board/views/SupportViewComponent.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/economy/rules/Units.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/values/ValueHolders.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/world/WorldPreloader.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/CivilianRecords.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/views/world/AssetMeshData.h"
#include "game/views/world/EntityViewParams.h"
#include "game/views/world/WallConnector.h"
#include "game/views/world/WorldViewUtils.h"
#include "game/views/world/life/ShadowAnim.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/scene/BoxCollider.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

// Gives the model a name made of kind, uid and entity ID, so a troop with ID 12 ends in "#12".
// Entities that are neither troop, building nor transport keep the name their model came with.
void NameAfterEntity(engine::SceneObject* model, const SmartEntity* entity) {
    if (entity->TroopComp) {
        model->SetName(Concat("Troop ", entity->TroopComp->TroopType->Uid(), " #", entity->ID));
    } else if (entity->BuildingComp) {
        model->SetName(Concat("Building ", entity->BuildingComp->BuildingType->Uid(), " #", entity->ID));
    } else if (entity->TransportComp) {
        model->SetName(Concat("Transport ", entity->TransportComp->TransportType->Uid(), " #", entity->ID));
    }
}

// The box stands on the ground whatever the model's height. Depth runs along x and width along z,
// because every building is turned by a quarter.
void SetColliderHelper(engine::SceneObject* model, const SizeComponent* size, bool flat) {
    const float sizeX = Units::GridToWorldX(size->Depth);
    const float sizeZ = Units::GridToWorldZ(size->Width);
    const float lift = model->Position().y;
    // With world sizes 6 and 4 and a model at y 2, the tall box is 2 + 5 = 7 high. The flat one
    // ignores the lift and keeps its fixed height.
    const float height = flat ? EntityViewManager::BUILDING_COLLIDER_BASE_HEIGHT : lift + (sizeX + sizeZ) / 2;
    auto* collider = model->GetOrAddComponent<engine::BoxCollider>();
    collider->Size = {sizeX, height, sizeZ};
    // The center is relative to the model, so the lift is taken off again. In the example above 7
    // / 2 - 2 gives 1.5, and the box reaches from 2 below the model to 5 above it, that is from
    // ground level to 7.
    collider->Center = {0, height / 2 - lift, 0};
}

}  // namespace

EntityViewManager::EntityViewManager() {
    Service::EntityViewManager = this;
    WallConnector = New<kelvos::WallConnector>();
}

// Picks the asset name and passes it on. A connector name wins over the name in the asset
// component, and a clearable's name, which depends on the player's planet, replaces either. Only
// buildings ask for a collider.
void EntityViewManager::LoadEntityAsset(SmartEntity* entity) {
    std::string assetName = WallConnector->GetConnectorAssetName(entity);
    if (assetName.empty() && entity->AssetComp) {
        assetName = entity->AssetComp->AssetName;
    }
    if (WorldViewUtils::IsBuildingOfType(entity, BuildingType::Clearable)) {
        assetName =
            GameUtils::GetClearableAssetName(entity->BuildingComp->BuildingType, Service::CurrentPlayer->Planet());
    }
    LoadEntityAsset(entity, assetName, entity->BuildingComp != nullptr);
}

// Starts a load, or settles the request at once when the name is unchanged, empty or preloaded. In
// those cases the ready event can be sent before this method returns, so callers must be prepared
// for it.
void EntityViewManager::LoadEntityAsset(SmartEntity* entity, const std::string& assetName, bool createCollider) {
    auto* params = New<EntityViewParams>(entity, createCollider);
    AssetComponent* asset = entity->AssetComp;
    if (!asset) {
        Service::Logger->Error("Entity is missing asset component: " + assetName);
        AssetFailure(params);
        return;
    }
    if (asset->RequestedAssetName == assetName) {
        // If the name is the same but there is no model yet, the load is still running and will
        // send the event itself. An empty name has no load to wait for, so it is reported as
        // missing straight away.
        if (assetName.empty() || WorldViewUtils::ModelOf(entity)) {
            SendReadyEvent(params, assetName.empty());
        }
        return;
    }

    // The old asset must be let go before the new name is stored, because UnloadEntityAsset clears
    // RequestedAssetName.
    if (asset->RequestedAssetHandle != AssetHandle::Invalid) {
        UnloadEntityAsset(entity);
    }
    asset->RequestedAssetName = assetName;
    if (assetName.empty()) {
        AssetFailure(params);
        return;
    }
    Service::AssetManager->RegisterPreloadableAsset(assetName);
    WorldPreloadAsset* preloaded =
        Service::WorldPreloader ? Service::WorldPreloader->GetPreloadedAsset(assetName) : nullptr;
    if (preloaded) {
        // The entity takes over the preloader's handle, so a later UnloadEntityAsset releases it
        // like one that came from Load.
        asset->RequestedAssetHandle = preloaded->Handle;
        AssetSuccess(preloaded->GameObj, params);
        return;
    }
    Service::AssetManager->Load(asset->RequestedAssetHandle, assetName, Bind(this, &EntityViewManager::AssetSuccess),
                                Bind(this, &EntityViewManager::AssetFailure), params);
}

// Releases the model's handle and those of the add-ons. Clearing the name matters as much as the
// release: otherwise the next request for the same asset would count as a repeat and load nothing.
void EntityViewManager::UnloadEntityAsset(SmartEntity* entity) {
    AssetComponent* asset = entity->AssetComp;
    if (!asset) {
        return;
    }
    if (asset->RequestedAssetHandle != AssetHandle::Invalid) {
        Service::AssetManager->Release(asset->RequestedAssetHandle);
        asset->RequestedAssetName.clear();
    }
    // The exchange empties the component's list first, so a second unload finds no add-on handles
    // to release again.
    for (AssetHandle& handle : std::exchange(asset->AddOnsAssetHandles, {})) {
        Service::AssetManager->Release(handle);
    }
}

// Takes off the view components only. The asset handles stay with the AssetComponent until
// UnloadEntityAsset runs.
void EntityViewManager::DestroyView(SmartEntity* entity) {
    entity->Remove<SceneObjectViewComponent>();
    entity->Remove<HealthViewComponent>();
    entity->Remove<SupportViewComponent>();
}

void EntityViewManager::AssetSuccess(engine::EngineObject* asset, const Cookie& cookie) {
    auto* model = Cast<engine::SceneObject>(asset);
    // An asset that is no scene object, or one already destroyed, is handled like a failed load.
    if (IsAlive(model)) {
        ProcessSceneObject(model, cookie.As<EntityViewParams>(), false);
    } else {
        AssetFailure(cookie);
    }
}

// A building needs a view even without a model, or it could be neither touched nor waited for.
void EntityViewManager::AssetFailure(const Cookie& cookie) {
    auto* params = cookie.As<EntityViewParams>();
    if (params->Entity->BuildingComp) {
        ProcessSceneObject(New<engine::SceneObject>(), params, true);
    }
}

// The common end of successful and failed loads. For a failed load the model is an empty scene
// object, which still gets its collider and view components.
void EntityViewManager::ProcessSceneObject(engine::SceneObject* sceneObject, EntityViewParams* params,
                                           bool isMissingAsset) {
    SmartEntity* entity = params->Entity;
    NameAfterEntity(sceneObject, entity);
    // A transport keeps its model and shadow in its own component. It gets no entity view and
    // sends no ready event, hence the early return.
    if (TransportComponent* transport = entity->TransportComp) {
        transport->GameObj = sceneObject;
        transport->ShadowSceneObject = sceneObject->FindChild("shadowMesh");
        transport->ShadowMaterial = ShadowAnim::MakeShadowMaterial(transport->ShadowSceneObject);
        return;
    }
    if (isMissingAsset) {
        // This has to follow NameAfterEntity, which would overwrite the suffix.
        sceneObject->SetName(sceneObject->Name() + " MISSING");
    }
    PrepareSceneObject(entity, sceneObject, params->CreateCollider);
    // The order of the test matters: a missing asset never reaches LoadAddOns, which uses
    // AssetComp without a check, and an entity without that component ends up here as missing.
    if (isMissingAsset || !LoadAddOns(params)) {
        SendReadyEvent(params, isMissingAsset);
    }
}

// Chooses the event by the kind of entity, with the building check last so that it overrides the
// others. Only buildings have a failure event; for the rest isMissingAsset makes no difference.
void EntityViewManager::SendReadyEvent(EntityViewParams* params, bool isMissingAsset) {
    EventId id = params->Entity->KobitComp ? EventId::KobitViewReady : EventId::TroopViewReady;
    if (params->Entity->BuildingComp) {
        id = isMissingAsset ? EventId::BuildingViewFailed : EventId::BuildingViewReady;
    }
    Service::EventManager->SendEvent(id, params);
}

// True when the ready event is left to the last add-on.
bool EntityViewManager::LoadAddOns(EntityViewParams* params) {
    SmartEntity* entity = params->Entity;
    TrapComponent* trap = entity->TrapComp;
    if (!trap || trap->AddOns.empty()) {
        return false;
    }
    // A skin may replace the list.
    Service::EventManager->SendEvent(EventId::TrapCreated, trap);

    // Names, cookies and handles run in parallel: entry i of each belongs to the same add-on,
    // which is how OnAddOnLoaded learns the parent to attach to.
    std::vector<std::string> names;
    std::vector<Cookie> cookies;
    for (const AddOnMapping& addOn : trap->AddOns) {
        names.push_back(addOn.Model);
        cookies.emplace_back(New<AddOnViewParams>(entity, addOn.Parent));
        Service::AssetManager->RegisterPreloadableAsset(addOn.Model);
    }
    std::vector<AssetHandle> handles(names.size());
    // The completion callback gets the params of the model's own load, so listeners receive the
    // same cookie with or without add-ons.
    const auto onComplete = [this](const Cookie& cookie) { SendReadyEvent(cookie.As<EntityViewParams>(), false); };
    Service::AssetManager->MultiLoad(handles, names, Bind(this, &EntityViewManager::OnAddOnLoaded), nullptr, cookies,
                                     Bind(this, onComplete), params);
    // UnloadEntityAsset releases what is stored here, so handles left out of this list would stay
    // loaded.
    Append(entity->AssetComp->AddOnsAssetHandles, handles);
    return true;
}

// Looks the model up when the add-on arrives, since the view may have gone or changed during the
// load. A missing parent is logged only if there is a model to search.
void EntityViewManager::OnAddOnLoaded(engine::EngineObject* asset, const Cookie& cookie) {
    auto* params = cookie.As<AddOnViewParams>();
    engine::SceneObject* model = WorldViewUtils::ModelOf(params->Entity);
    engine::SceneObject* parent = model ? model->FindChild(params->ParentName) : nullptr;
    if (model && !parent) {
        Service::Logger->ErrorFormat(
            "Add On Parent not found!  There's a mismatch between the CMS AddOn parent name ({0}) and the loaded model "
            "({1})",
            params->ParentName, model->Name());
    }
    WorldViewUtils::AttachInstance(asset, parent);
}

// Building colliders start out flat; SetCollider can make them tall later.
void EntityViewManager::PrepareSceneObject(SmartEntity* entity, engine::SceneObject* sceneObject, bool createCollider) {
    if (createCollider && entity->SizeComp) {
        SetColliderHelper(sceneObject, entity->SizeComp, true);
    }
    PrepareEntityView(entity, sceneObject);
}

// Measures the model's height at the moment of the call, so a box made before a lift does not
// follow the change until this runs again. Without a model or a size nothing happens.
void EntityViewManager::SetCollider(SmartEntity* entity, bool flat) {
    engine::SceneObject* model = WorldViewUtils::ModelOf(entity);
    if (model && entity->SizeComp) {
        SetColliderHelper(model, entity->SizeComp, flat);
    }
}

void EntityViewManager::CheckHealthView(SmartEntity* entity) {
    // A shield and its generator share the generator's bars; whichever shows brings the other along.
    if (entity->ShieldBorderComp) {
        if (SmartEntity* generator = entity->ShieldBorderComp->ShieldGeneratorEntity) {
            SceneObjectViewComponent* view = generator->SceneObjectViewComp;
            // The shield's bar is the secondary one, here and in the generator's branch below. The
            // result goes into the next call as showAtFullHealth, so a damaged shield also brings
            // up the bar of an undamaged generator.
            const bool shown = ShowHealthView(generator, entity->HealthComp, view, false, true, false, false);
            ShowHealthView(generator, generator->HealthComp, view, true, false, shown, true);
        }
        return;
    }
    SceneObjectViewComponent* view = entity->SceneObjectViewComp;
    if (entity->ShieldGeneratorComp) {
        const bool shown = ShowHealthView(entity, entity->HealthComp, view, true, false, false, true);
        if (SmartEntity* shield = entity->ShieldGeneratorComp->ShieldBorderEntity) {
            ShowHealthView(entity, shield->HealthComp, view, false, true, shown, false);
        }
        return;
    }
    TroopShieldHealthComponent* troopShield = entity->TroopShieldHealthComp;
    // A troop's shield bar shows even when full, and through shieldShown it brings the health bar
    // with it. A troop without a shield shows its bar only when damaged.
    const bool shieldShown = troopShield && ShowHealthView(entity, troopShield, view, true, true, true, false);
    ShowHealthView(entity, entity->HealthComp, view, true, troopShield != nullptr, shieldShown, true);
}

// Shows or updates one of the two bars of an entity and tells whether it is showing. Callers use
// the result to decide if the partner bar should appear at full health.
bool EntityViewManager::ShowHealthView(SmartEntity* entity, IHealthComponent* health,
                                       SceneObjectViewComponent* viewToAttachTo, bool hasPrimary, bool hasSecondary,
                                       bool showAtFullHealth, bool isUpdatingPrimary) {
    if (entity->TrapComp) {
        return false;
    }
    const bool damaged = health && health->Health < health->MaxHealth;
    // Health 80 of 100 counts as damaged and shows; 100 of 100 shows only on request. Otherwise
    // the elements are torn down, and since both bars live in one component, this affects the
    // partner as well.
    if (!health || !viewToAttachTo || !(damaged || showAtFullHealth)) {
        if (entity->HealthViewComp) {
            entity->HealthViewComp->TeardownElements();
        }
        return false;
    }
    if (!entity->HealthViewComp) {
        entity->Add(New<HealthViewComponent>());
    }
    HealthViewComponent* bars = entity->HealthViewComp;
    // The two flags that say which bars exist count only here. Once the elements are set up, later
    // calls change values, not the layout.
    if (!bars->IsInitialized) {
        bars->SetupElements(viewToAttachTo, hasPrimary, hasSecondary);
    }
    bars->UpdateHealth(health->Health, health->MaxHealth, !isUpdatingPrimary);
    // Damage restarts the fade timer each time. A full bar starts it only if none is running, so
    // repeated checks do not keep the bar on screen.
    if (damaged || !bars->WillFadeOnTimer()) {
        bars->GoAwayIn(HEALTH_FADE_TIME);
    }
    return true;
}

// Adds the meter component once. If the model has no meter object nothing is added, and a later
// call looks again.
void EntityViewManager::CheckMeterShaderView(SmartEntity* entity) {
    if (entity->MeterShaderComp) {
        return;
    }
    if (MeterShaderComponent* meter = CreateMeterShaderComponentIfApplicable(WorldViewUtils::ModelOf(entity))) {
        entity->Add(meter);
    }
}

MeterShaderComponent* EntityViewManager::CreateMeterShaderComponentIfApplicable(engine::SceneObject* sceneObject) {
    AssetMeshData* meshData = WorldViewUtils::MeshDataOf(sceneObject);
    return meshData && meshData->MeterObject ? New<MeterShaderComponent>(meshData->MeterObject) : nullptr;
}

// Gives a name for log messages, so it has an answer for every entity: one with ID 7 that is
// neither building nor troop becomes "<entity 7>".
std::string EntityViewManager::GetEntityUid(SmartEntity* entity) const {
    if (entity->BuildingComp) {
        return entity->BuildingComp->BuildingType->Uid();
    }
    return entity->TroopComp ? entity->TroopComp->TroopType->Uid() : Format("<entity {0}>", entity->ID);
}

}  // namespace kelvos
