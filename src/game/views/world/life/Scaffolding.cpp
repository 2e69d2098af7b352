/*
 * Puts scaffolding along two sides of a building while it is built, upgraded, swapped or repaired.
 * ShowScaffold records the pieces in viewObjects and requests their assets; OnAssetSuccess places
 * each model and attaches it to the building's view. If that view does not exist yet, the model
 * stays inactive and the building goes on waitingForView until BuildingViewReady arrives.
 * HideScaffold undoes all of this, whichever stage the pieces have reached.
 */
#include "game/views/world/life/Scaffolding.h"

#include "game/board/SmartEntity.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/rules/Units.h"
#include "game/player/Building.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/views/world/EntityViewParams.h"
#include "game/views/world/WorldViewUtils.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

ScaffoldingData::ScaffoldingData(SmartEntity* building, int offset, bool flip)
    : Building(building), Offset(offset), Flip(flip) {}

Scaffolding::Scaffolding() {
    Service::EventManager->RegisterObserver(
        this, {EventId::ContractStarted, EventId::ShowScaffolding, EventId::ChampionStartedRepairing,
               EventId::BuildingViewReady, EventId::BuildingConstructed, EventId::BuildingLevelUpgraded,
               EventId::BuildingSwapped, EventId::BuildingCancelled, EventId::ChampionRepaired, EventId::TroopCancelled,
               EventId::ViewObjectsPurged});
}

EatResponse Scaffolding::OnEvent(EventId id, const Cookie& cookie) {
    // Null for the events whose cookie is not contract data; their cases read the cookie
    // themselves.
    auto* data = cookie.TryAs<ContractEventData>();
    switch (id) {
        case EventId::ContractStarted: {
            const DeliveryType delivery = data->Contract->DeliveryType;
            if (ContractUtils::IsConstruction(delivery) || ContractUtils::IsUpgrade(delivery) ||
                ContractUtils::IsSwap(delivery)) {
                ShowScaffold(data);
            }
            break;
        }
        case EventId::ShowScaffolding:
        case EventId::ChampionStartedRepairing:
            ShowScaffold(data);
            break;
        case EventId::BuildingViewReady:
            OnBuildingViewReady(cookie.As<EntityViewParams>()->Entity);
            break;
        case EventId::ViewObjectsPurged:
            HideScaffold(cookie.As<SmartEntity>());
            break;
        case EventId::ChampionRepaired:
        case EventId::TroopCancelled:
            // These events also concern other buildings, whose scaffolding has to stay up.
            if (WorldViewUtils::IsBuildingOfType(data->Entity, BuildingType::ChampionPlatform)) {
                HideScaffold(data->Entity);
            }
            break;
        default:
            // The events that finish or cancel a job end up here, and they must carry contract
            // data.
            HideScaffold(data->Entity);
            break;
    }
    return EatResponse::NotEaten;
}

// Goes by the contract's delivery type, not by the building's own type.
bool Scaffolding::IsPrestige(ContractEventData* data) {
    const DeliveryType delivery = data->Contract->DeliveryType;
    return delivery == DeliveryType::BuildingPrestige || delivery == DeliveryType::UpgradeBuildingPrestige ||
           delivery == DeliveryType::SwapBuildingPrestige;
}

void Scaffolding::ShowScaffold(ContractEventData* data) {
    if (!data || !data->Entity) {
        Service::Logger->Warn(data ? "No building data to show scaffold."
                                   : "No contract/building data to show scaffold.");
        return;
    }
    SmartEntity* building = data->Entity;
    // More than one event can ask for the same building's scaffolding; the first request wins and
    // no second set is loaded.
    if (viewObjects.contains(building)) {
        return;
    }
    const BuildingTypeVO* type = WorldViewUtils::BuildingTypeOf(building);
    if (!type) {
        Service::Logger->Warn("Invalid building data to show scaffold.");
        return;
    }
    const char* faction = type->Faction() == FactionType::Empire ? "emp" : "rvz";
    const char* variant = IsPrestige(data) ? PRESTIGE_SCAFFOLD_PREFIX : "";
    for (const bool flip : {false, true}) {
        // The unflipped side follows SizeY and the flipped side SizeX. A side shorter than
        // MIN_SCAFFOLD_SIZE gets no pieces.
        const int length = std::min(flip ? type->SizeX() : type->SizeY(), MAX_SCAFFOLD_SIZE);
        for (int size = MIN_SCAFFOLD_SIZE; size <= length; ++size) {
            // The offset is what the size lacks to the full length: on a side of length 4, the
            // piece of size 3 has offset 1 and that of size 4 has offset 0.
            auto* piece = New<ScaffoldingData>(building, length - size, flip);
            // Stored before the load begins, so HideScaffold can release a piece that is still on
            // its way.
            viewObjects[building].emplace_back(piece);
            const std::string assetName = Format(SCAFFOLD_ASSET, faction, variant, size);
            Service::AssetManager->RegisterPreloadableAsset(assetName);
            Service::AssetManager->Load(piece->Handle, assetName, Bind(this, &Scaffolding::OnAssetSuccess),
                                        Bind(this, &Scaffolding::OnAssetFailure), piece);
        }
    }
}

void Scaffolding::OnAssetSuccess(engine::EngineObject* asset, const Cookie& cookie) {
    auto* piece = cookie.As<ScaffoldingData>();
    SmartEntity* building = piece->Building;
    const BuildingTypeVO* type = WorldViewUtils::BuildingTypeOf(building);
    piece->GameObj = WorldViewUtils::Instantiate(asset);
    engine::SceneObject* model = piece->GameObj;
    if (!model || !type) {
        UnloadScaffold(piece);
        return;
    }
    // Building, side and offset make the name unique. HideScaffold detaches by this name, so it
    // must not change after attaching.
    model->SetName(Format(SCAFFOLD_NAME, building->ID, piece->Flip ? "L" : "R", piece->Offset));
    // Half the footprint, measured from the building's centre. A 4 by 3 building gives 2 cells in
    // x and 1.5 in z; a flipped piece with offset 1 then sits at 1 cell in x and 1.5 in z.
    const Vec3 farCorner = Vec3(Units::GridToWorldX(type->SizeX()), 0, Units::GridToWorldZ(type->SizeY())) / 2;
    model->SetLocalPosition(farCorner -
                            (piece->Flip ? Vec3::Right() : Vec3::Forward()) * Units::GridToWorldX(piece->Offset));
    // The asset name does not contain the side, so one set of models serves both, mirrored in x
    // and turned for the flipped side.
    model->SetLocalScale({piece->Flip ? -1.0f : 1.0f, 1, 1});
    model->SetEulerAngles({0, piece->Flip ? -180.0f : -90.0f, 0});
    if (building->SceneObjectViewComp) {
        AttachToView(model, building->SceneObjectViewComp);
        return;
    }
    model->SetActive(false);
    // Several pieces can arrive before the view does, but OnBuildingViewReady removes a single
    // entry, so the building is listed once.
    if (!Contains(waitingForView, building)) {
        waitingForView.emplace_back(building);
    }
}

void Scaffolding::OnAssetFailure(const Cookie& cookie) {
    // The piece keeps its place in viewObjects without a GameObj, so code that walks the list has
    // to test for that.
    UnloadScaffold(cookie.As<ScaffoldingData>());
}

void Scaffolding::OnBuildingViewReady(SmartEntity* building) {
    if (!RemoveFirst(waitingForView, building)) {
        return;
    }
    for (const ScaffoldingData* piece : GetOr(viewObjects, building)) {
        // Pieces still loading have no GameObj; OnAssetSuccess attaches them directly once they
        // arrive, as the view exists by then.
        if (piece->GameObj && !piece->GameObj->ActiveSelf()) {
            piece->GameObj->SetActive(true);
            AttachToView(piece->GameObj, building->SceneObjectViewComp);
        }
    }
}

void Scaffolding::AttachToView(engine::SceneObject* piece, SceneObjectViewComponent* view) {
    view->AttachSceneObject(piece->Name(), piece, piece->LocalPosition(), false, false);
}

void Scaffolding::HideScaffold(SmartEntity* building) {
    for (ScaffoldingData* piece : GetOr(viewObjects, building)) {
        // Detaching needs the model's name, so it comes before UnloadScaffold destroys the model.
        if (piece->GameObj && building->SceneObjectViewComp) {
            building->SceneObjectViewComp->DetachSceneObject(piece->GameObj->Name());
        }
        UnloadScaffold(piece);
    }
    viewObjects.erase(building);
    // Otherwise a view that becomes ready later would still find the building waiting.
    RemoveFirst(waitingForView, building);
}

// Releasing the handle also calls off a piece that has not arrived yet.
void Scaffolding::UnloadScaffold(ScaffoldingData* piece) {
    // Clearing GameObj keeps the piece from pointing at a destroyed model.
    engine::Destroy(std::exchange(piece->GameObj, nullptr));
    Service::AssetManager->Release(piece->Handle);
}

}  // namespace kelvos
