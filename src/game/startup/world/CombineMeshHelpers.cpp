/*
 * Chooses which building renderers are merged into shared meshes, one combiner for each kind of
 * building. The base class turns a kind into a list of renderers: it asks the subclass for the
 * buildings, drops those that are not eligible, and collects the parts and shadow of the rest. The
 * home helper adds two rules of its own: it leaves meshes alone while the base is being edited,
 * and it lifts the selection while it combines. The battle helper only supplies its kinds, its
 * exception and its list of buildings.
 */
#include "game/startup/world/CombineMeshHelpers.h"

#include "game/board/BuildingController.h"
#include "game/board/BuildingLookupController.h"
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/core/Service.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/world/MeshCombiner.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/views/world/AssetMeshData.h"
#include "game/views/world/editing/BuildingMover.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {
namespace {

// Null or destroyed objects and objects without a renderer add nothing, so callers need not check
// first.
void AddRendererFromObject(std::vector<engine::Renderer*>& renderers, const engine::SceneObject* object) {
    if (auto* renderer = engine::IsAlive(object) ? object->GetComponent<engine::Renderer>() : nullptr) {
        renderers.push_back(renderer);
    }
}

// An entity contributes only if it has a view, a main object and AssetMeshData on that object. One
// that lacks any of these is passed over and the others are still combined.
void AddRenderersFromEntity(std::vector<engine::Renderer*>& renderers, const SmartEntity* entity) {
    const engine::SceneObject* model =
        entity->SceneObjectViewComp ? entity->SceneObjectViewComp->MainSceneObject() : nullptr;
    const AssetMeshData* meshData = model ? model->GetComponent<AssetMeshData>() : nullptr;
    if (!meshData) {
        return;
    }
    for (const engine::SceneObject* part : meshData->SelectableObjects) {
        // Flags wave.
        if (part && !part->Name().starts_with("flagMesh")) {
            AddRendererFromObject(renderers, part);
        }
    }
    AddRendererFromObject(renderers, meshData->ShadowObject);
}

bool IsHomeBaseBeingEdited() {
    return Service::GameStateMachine->IsIn<EditBaseState>() || Service::GameStateMachine->IsIn<BaseLayoutToolState>();
}

// The mover fills in the selected building and its offset on deselection, and the same two values
// restore it afterwards. The work must be finished when it returns, because the selection comes
// back right after it.
template <class Work>
void WithoutSelection(Work work) {
    BuildingMover* mover = Service::BuildingController->GetBuildingMoverForCombineMeshManager();
    Ref<SmartEntity> selected;
    Vec3 offset;
    mover->DeselectBuildingBeforeCombiningMesh(selected, offset);
    work();
    mover->SelectBuildingAfterCombiningMesh(selected, offset);
}

}  // namespace

// Null entities and those without a building type are refused. The kind is tested first, and then
// the subclass may still turn down single types within an eligible kind.
bool AbstractCombineMeshHelper::IsEntityEligible(SmartEntity* entity) const {
    const BuildingTypeVO* type = entity && entity->BuildingComp ? entity->BuildingComp->BuildingType.Get() : nullptr;
    return type && IsBuildingTypeEligible(type->Type()) && IsEntityEligibleForEligibleBuildingType(*type);
}

std::vector<engine::Renderer*> AbstractCombineMeshHelper::GetRenderersToCombine(BuildingType kind) const {
    std::vector<engine::Renderer*> renderers;
    for (SmartEntity* entity : GetBuildingEntityListByType(kind)) {
        if (IsEntityEligible(entity)) {
            AddRenderersFromEntity(renderers, entity);
        }
    }
    return renderers;
}

void AbstractCombineMeshHelper::CombineAllMeshTypes(const Combiners& combiners) {
    for (const BuildingType kind : GetEligibleBuildingTypes()) {
        // The map must hold a combiner for every eligible kind, since at() does not add a missing
        // one. A kind with no buildings still reaches its combiner, with an empty list.
        combiners.at(kind)->CombineMeshes(GetRenderersToCombine(kind));
    }
}

void AbstractCombineMeshHelper::CombineMesh(BuildingType kind, MeshCombiner* combiner) {
    combiner->CombineMeshes(GetRenderersToCombine(kind));
}

void AbstractCombineMeshHelper::UncombineMesh(MeshCombiner* combiner) {
    combiner->UncombineMesh();
}

std::span<const BuildingType> HomeBaseCombineMeshHelper::GetEligibleBuildingTypes() const {
    using enum BuildingType;
    static constexpr BuildingType HOME_SUPPORTED_BUILDING_TYPES[] = {Starport, Wall, Storage, ShieldGenerator,
                                                                     Clearable};
    return HOME_SUPPORTED_BUILDING_TYPES;
}

bool HomeBaseCombineMeshHelper::IsEntityEligibleForEligibleBuildingType(const BuildingTypeVO& type) const {
    // Only storage of credits is left out. Storage of another currency passes, and so does a wall,
    // whatever its currency.
    return type.Type() != BuildingType::Storage || type.Currency() != CurrencyType::Credits;
}

std::vector<SmartEntity*> HomeBaseCombineMeshHelper::GetBuildingEntityListByType(BuildingType kind) const {
    return Service::BuildingLookupController->GetBuildingListByType(kind);
}

void HomeBaseCombineMeshHelper::CombineAllMeshTypes(const Combiners& combiners) {
    if (!IsHomeBaseBeingEdited()) {
        // The call names the base class so that it runs the shared loop and not this override
        // again. One deselection covers all the kinds.
        WithoutSelection([&] { AbstractCombineMeshHelper::CombineAllMeshTypes(combiners); });
    }
}

void HomeBaseCombineMeshHelper::CombineMesh(BuildingType kind, MeshCombiner* combiner) {
    if (IsHomeBaseBeingEdited()) {
        return;
    }
    const auto combine = [&] { AbstractCombineMeshHelper::CombineMesh(kind, combiner); };
    // The selection is disturbed only if it belongs to the kind being combined: with a wall
    // selected, combining storage leaves it selected, while combining walls lifts it for the
    // duration.
    const SmartEntity* selected = Service::BuildingController->SelectedBuilding();
    if (selected && selected->BuildingComp && selected->BuildingComp->BuildingType->Type() == kind) {
        WithoutSelection(combine);
    } else {
        combine();
    }
}

void HomeBaseCombineMeshHelper::UncombineMesh(MeshCombiner* combiner) {
    // During editing the combiner is left as it is, in step with the two combining methods, which
    // also do nothing then.
    if (!IsHomeBaseBeingEdited()) {
        combiner->UncombineMesh();
    }
}

std::span<const BuildingType> BattleBaseCombineMeshHelper::GetEligibleBuildingTypes() const {
    using enum BuildingType;
    static constexpr BuildingType BATTLE_SUPPORTED_BUILDING_TYPES[] = {Barracks,        Starport,  Resource, Storage,
                                                                       ShieldGenerator, Clearable, Factory,  Blocker};
    return BATTLE_SUPPORTED_BUILDING_TYPES;
}

bool BattleBaseCombineMeshHelper::IsEntityEligibleForEligibleBuildingType(const BuildingTypeVO& type) const {
    // Outpost defense generators keep their own renderers, while other shield generators are
    // combined.
    return type.Type() != BuildingType::ShieldGenerator || type.SubType() != BuildingSubType::OutpostDefenseGenerator;
}

// Builds a new list from all building nodes and erases the other kinds, so combining all eight
// battle kinds walks the buildings eight times.
std::vector<SmartEntity*> BattleBaseCombineMeshHelper::GetBuildingEntityListByType(BuildingType kind) const {
    std::vector<SmartEntity*> buildings = EntitiesOf(Service::EntityController->GetNodeList<BuildingNode>());
    std::erase_if(buildings,
                  [kind](const SmartEntity* building) { return building->BuildingComp->BuildingType->Type() != kind; });
    return buildings;
}

}  // namespace kelvos
