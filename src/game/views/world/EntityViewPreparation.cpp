/*
 * Turns a scene object into the finished view of an entity. PrepareEntityView runs the steps in a
 * fixed order: it binds the model to the view component, adds the views for the entity's kind,
 * collects the locators, and then hides the model and lets the render controller place it. The
 * SceneObjectViewComponent is the shared state, which the later steps and the effect callbacks
 * read. Attachments and sparks load on their own and may arrive after the preparation has ended,
 * so their callbacks check that the view still exists.
 */
#include "game/board/BuildingController.h"
#include "game/board/EntityRef.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/AssetComponent.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/ShooterComponent.h"
#include "game/board/components/TroopComponent.h"
#include "game/board/views/GeneratorViewComponent.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/board/views/SupportViewComponent.h"
#include "game/board/views/TrapViewComponent.h"
#include "game/board/views/TroopShieldViewComponent.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/player/GameConstants.h"
#include "game/player/values/TrapEventData.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/world/IMapDataLoader.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/buildings/TrapTypeVO.h"
#include "game/staticdata/records/units/TroopAbilityVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/UpgradeFlagManager.h"
#include "game/views/world/AssetMeshData.h"
#include "game/views/world/EntityRenderController.h"
#include "game/views/world/EntityViewManager.h"
#include "game/views/world/EntityViewParams.h"
#include "game/views/world/WorldViewUtils.h"
#include "game/views/world/editing/BuildingTooltipController.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

// Sorts the model's marker objects into the view by parts of their names. A marker goes to the
// first match only. Hit and effect locators gather in lists, while for the center of mass and the
// vehicle locator the last match stays.
void CollectLocators(SceneObjectViewComponent* view, const AssetMeshData* meshData) {
    for (engine::SceneObject* marker : meshData->OtherObjects) {
        const std::string& name = marker->Name();
        if (Text::Contains(name, "center_of_mass")) {
            view->CenterOfMass = marker;
        } else if (Text::Contains(name, "locator_hit")) {
            view->HitLocators.emplace_back(marker);
        } else if (Text::Contains(name, "locator_vehicle")) {
            view->VehicleLocator = marker;
        } else if (Text::Contains(name, "locator_effect")) {
            view->EffectLocators.emplace_back(marker);
        }
    }
}

// Locator i joins the group that the sequence names for it, and the groups fire in rising order.
void SetupGunLocatorsBySequence(const std::vector<Ref<engine::SceneObject>>& locators, const IntList& sequence,
                                SceneObjectViewComponent::LocatorGroups& groups, const std::string& uid) {
    // Groups that are already filled stay as they are; the call only logs.
    if (!groups.empty()) {
        Service::Logger->ErrorFormat("SetupGunLocatorsBySequence : numOrderedGunLocators = {0}on model {1}",
                                     groups.size(), uid);
        return;
    }
    if (locators.size() != sequence.size()) {
        Service::Logger->ErrorFormat("GunSequence length ({0}) doesn't matchnumber of gun locators ({1}) for {2}",
                                     sequence.size(), locators.size(), uid);
        // Without a number for each locator no order can be built, so all of them go into a single
        // group and the unit can still fire.
        groups.push_back(locators);
        return;
    }
    // The map sorts by number, which gives the firing order. Locators A, B, C with the sequence 2,
    // 1, 2 become the groups [B] and [A, C]. The numbers need not be consecutive, as only their
    // order counts.
    std::map<int, std::vector<Ref<engine::SceneObject>>> byNumber;
    for (size_t i = 0; i < locators.size(); ++i) {
        if (IsAlive(locators[i])) {
            byNumber[sequence[i]].push_back(locators[i]);
        } else {
            // A dead locator is left out, but the index still moves on, so the others keep their
            // own numbers. A number whose locators are all dead forms no group.
            Service::Logger->WarnFormat("Cannot find gun locator {0} for model {1}.", i, uid);
        }
    }
    for (auto& [number, group] : byNumber) {
        groups.push_back(std::move(group));
    }
}

float TooltipHeightOffsetOf(const SmartEntity* entity) {
    if (entity->BuildingComp) {
        return entity->BuildingComp->BuildingType->TooltipHeightOffset();
    }
    return entity->TroopComp ? entity->TroopComp->TroopType->TooltipHeightOffset() : 0;
}

}  // namespace

// Binds the model and builds everything that hangs on it. It runs for a first model and for a
// replacement, so the steps that add a component first check whether the entity has it already.
void EntityViewManager::PrepareEntityView(SmartEntity* entity, engine::SceneObject* sceneObject) {
    // Leads from the scene object back to its entity.
    sceneObject->GetOrAddComponent<EntityRef>()->Entity = entity;
    // This comes before the other steps because they find the view or the model through the
    // entity.
    SceneObjectViewComponent* view = BindView(entity, sceneObject);
    AddBuildingViews(entity);
    if (entity->TrapComp && !entity->TrapViewComp) {
        AddTrapView(entity, sceneObject);
    }
    if (const AssetMeshData* meshData = WorldViewUtils::MeshDataOf(sceneObject)) {
        // The locators must be in the view before effects can attach to them.
        CollectLocators(view, meshData);
    }
    LoadPlanetAttachments(entity, sceneObject);
    if (entity->FactoryComp) {
        LoadSparkEffect(entity);
    }
    SetupGunLocators(entity, view);
    // Reads TroopComp without a check, so only troops may carry a troop shield.
    if (entity->TroopShieldHealthComp && !entity->TroopShieldViewComp) {
        entity->Add(New<TroopShieldViewComponent>(entity->TroopComp->TroopType));
    }

    // The render controller shows it once it stands in its place.
    sceneObject->SetActive(false);
    // Shows bars at once for an entity that arrives damaged or with a troop shield.
    CheckHealthView(entity);
    // The user interface may not exist yet when a model arrives, so each link is tested before
    // use.
    if (GameConstants::UPGRADE_FLAG_ENABLED && Service::UXController && Service::UXController->UpgradeFlagManager) {
        Service::UXController->UpgradeFlagManager->CheckAndLoadUpgradeView(entity);
    }
    CheckMeterShaderView(entity);
    // Must stay behind SetActive(false) above, or the model that the render controller shows would
    // be hidden again.
    Service::EntityRenderController->UpdateNewEntityView(entity);
}

// Creates the view component for the first model and exchanges the model on later calls. The
// component itself survives the exchange, so pointers to it stay valid.
SceneObjectViewComponent* EntityViewManager::BindView(SmartEntity* entity, engine::SceneObject* sceneObject) {
    SceneObjectViewComponent* view = entity->SceneObjectViewComp;
    if (!view) {
        view = New<SceneObjectViewComponent>(sceneObject, TooltipHeightOffsetOf(entity));
        entity->Add(view);
        // Only a building's first model asks for the sparks here; the exchange below does not.
        if (entity->BuildingComp) {
            LoadSparkEffect(entity);
        }
        return view;
    }
    // Walls and traps change their model while they stand.
    engine::SceneObject* oldModel = view->MainSceneObject();
    // Binding the same model again must not destroy it, so nothing happens in that case.
    if (oldModel != sceneObject) {
        view->SetMainSceneObject(sceneObject);
        if (oldModel) {
            // The new model takes the old one's place, which has to be read before the old one is
            // destroyed.
            sceneObject->SetPosition(oldModel->Position());
            engine::Destroy(oldModel);
        }
    }
    return view;
}

void EntityViewManager::AddBuildingViews(SmartEntity* entity) {
    if (entity->SupportComp && !entity->SupportViewComp) {
        entity->Add(New<SupportViewComponent>());
        // A building that is still being purchased gets its support view but no tooltip yet.
        if (entity != Service::BuildingController->PurchasingBuilding()) {
            Service::BuildingTooltipController->EnsureBuildingTooltip(entity);
        }
    }
    if (entity->GeneratorComp && !entity->GeneratorViewComp) {
        entity->Add(New<GeneratorViewComponent>(entity));
    }
}

// Adds the trap view only if the model has both an animator and a child named "Contents". If one
// is missing, the problem is logged and the trap stays without a view, which SetupTrapAnim
// accepts.
void EntityViewManager::AddTrapView(SmartEntity* entity, engine::SceneObject* sceneObject) {
    const std::string& assetName = entity->AssetComp->AssetName;
    auto* animator = sceneObject->GetComponent<engine::Animator>();
    if (!animator) {
        Service::Logger->ErrorFormat(
            "A trap has been added that does not have an animation controller. Building Uid: {0}, AssetName: {1}",
            GetEntityUid(entity), assetName);
        return;
    }
    if (!sceneObject->FindChild("Contents")) {
        Service::Logger->ErrorFormat(
            "A trap has been added that does not have a Contents transform. Building Uid: {0}, AssetName: {1}",
            GetEntityUid(entity), assetName);
        return;
    }
    // The component has to be on the entity before SetupTrapAnim, which fetches it from there and
    // returns early without it.
    entity->Add(New<TrapViewComponent>(animator));
    SetupTrapAnim(entity);
}

// Points the trap view at the animators of the current model. It takes everything from the entity,
// so it can be called again after the model has changed.
void EntityViewManager::SetupTrapAnim(SmartEntity* entity) {
    engine::SceneObject* model = WorldViewUtils::ModelOf(entity);
    TrapViewComponent* trapView = entity->TrapViewComp;
    if (!model || !trapView) {
        return;
    }
    trapView->SetAnim(model->GetComponent<engine::Animator>());
    TrapTypeVO* type = entity->TrapComp->Type;
    // Other kinds of trap have no turret, and the main animator is all they need.
    if (type->EventType() != TrapEventType::Turret) {
        return;
    }
    // The static data gives the turret's path inside the model. A wrong path is logged with the
    // trap's uid, and TurretAnim is then left untouched.
    const std::string& path = type->TurretTED()->TurretAnimatorName;
    engine::SceneObject* turret = model->FindChild(path);
    if (!turret) {
        Service::Logger->ErrorFormat("Trap {0}: Cannot find a gameobject in path {1}", GetEntityUid(entity), path);
        return;
    }
    trapView->TurretAnim = turret->GetComponent<engine::Animator>();
    // TurretAnim is null after this message, so users of the trap view must expect that for a
    // turret trap too.
    if (!trapView->TurretAnim) {
        Service::Logger->ErrorFormat("Trap {0}: Cannot find an animator on gameobject in path {1}",
                                     GetEntityUid(entity), path);
    }
}

// Hangs the extra models on a troop that belong to the planet of the current map. An attachment
// needs both the troop's attachment id and this planet in its list, and several may match. Without
// map data there is no planet, and nothing is loaded.
void EntityViewManager::LoadPlanetAttachments(SmartEntity* entity, engine::SceneObject* sceneObject) {
    TroopTypeVO* troop = entity->TroopComp ? entity->TroopComp->TroopType.Get() : nullptr;
    if (!troop || troop->PlanetAttachmentId().empty()) {
        return;
    }
    IMapDataLoader* loader = Service::WorldTransitioner->GetMapDataLoader();
    PlanetVO* planet = loader ? loader->GetPlanetData() : nullptr;
    for (PlanetAttachmentVO* attachment : Service::StaticDataController->GetAll<PlanetAttachmentVO>()) {
        if (!planet || attachment->AttachmentId() != troop->PlanetAttachmentId() ||
            !Contains(attachment->Planets(), planet->Uid())) {
            continue;
        }
        engine::SceneObject* locator = sceneObject->FindDescendant(attachment->Locator());
        if (!locator) {
            Service::Logger->ErrorFormat(
                "Locator {0} not found in asset {1}, and it should be according to PlanetAttachmentData {2}",
                attachment->Locator(), troop->AssetName(), attachment->Uid());
            // A missing locator is no reason to drop the attachment: it hangs on the model's root
            // instead.
            locator = sceneObject;
        }
        // Each attachment gets its own handle and its own cookie, so the loads can finish in any
        // order.
        AssetHandle handle{};
        Service::AssetManager->Load(handle, attachment->AssetName(),
                                    Bind(this, &EntityViewManager::OnPlanetAttachmentLoaded), nullptr,
                                    New<PlanetAttachmentTO>(entity, locator));
    }
}

void EntityViewManager::OnPlanetAttachmentLoaded(engine::EngineObject* asset, const Cookie& cookie) {
    auto* attachment = cookie.As<PlanetAttachmentTO>();
    // The entity may have lost its view while the attachment was loading. The cookie keeps the
    // entity alive, so this check can still be made.
    if (!attachment->Entity->SceneObjectViewComp) {
        return;
    }
    if (engine::SceneObject* instance = WorldViewUtils::AttachInstance(asset, attachment->Locator)) {
        // Shows the attachment itself; whether it can be seen still depends on the troop's model
        // above it.
        instance->SetActive(true);
    }
}

// Requests the spark effect with the entity itself as the cookie. The view is looked up only on
// arrival, so it may still be incomplete when this is called.
void EntityViewManager::LoadSparkEffect(SmartEntity* entity) {
    const std::string& assetName = Service::StaticDataController->Get<EffectsTypeVO>("effect203")->AssetName();
    Service::AssetManager->RegisterPreloadableAsset(assetName);
    // Never released: every building of every world uses this effect.
    AssetHandle handle{};
    Service::AssetManager->Load(handle, assetName, Bind(this, &EntityViewManager::OnSparkEffectLoaded), nullptr,
                                entity);
}

void EntityViewManager::OnSparkEffectLoaded(engine::EngineObject* asset, const Cookie& cookie) {
    SceneObjectViewComponent* view = cookie.As<SmartEntity>()->SceneObjectViewComp;
    if (!view) {
        return;
    }
    // Each effect locator gets its own instance, and the view keeps them all so that they can be
    // found later. A model without effect locators gets no sparks.
    for (engine::SceneObject* locator : view->EffectLocators) {
        if (engine::SceneObject* sparks = WorldViewUtils::AttachInstance(asset, locator)) {
            view->EffectSceneObjects.emplace_back(sparks);
        }
    }
}

// Divides the model's gun locators between normal fire and the troop's ability, then groups each
// set by its own firing sequence. Entities that do not shoot and models without gun locators are
// skipped.
void EntityViewManager::SetupGunLocators(SmartEntity* entity, SceneObjectViewComponent* view) {
    const AssetMeshData* meshData = WorldViewUtils::MeshDataOf(view->MainSceneObject());
    if (!entity->ShooterComp || !meshData || meshData->GunLocatorObjects.empty()) {
        return;
    }
    // A copy, because locators are taken out below while the mesh data has to keep the full list
    // for the lookup by number.
    std::vector<Ref<engine::SceneObject>> primary = meshData->GunLocatorObjects;
    if (TroopAbilityVO* ability = entity->TroopComp ? entity->TroopComp->AbilityVO.Get() : nullptr) {
        std::vector<Ref<engine::SceneObject>> alternate;
        for (const int number : ability->AltGunLocators()) {
            // The numbers count from 1. With four locators and the alternates 2 and 4, the second
            // and fourth move to the ability and the first and third stay primary. Numbers outside
            // 1 to 4 are passed over.
            if (number >= 1 && number <= CountOf(meshData->GunLocatorObjects)) {
                alternate.push_back(meshData->GunLocatorObjects[static_cast<size_t>(number - 1)]);
                RemoveFirst(primary, alternate.back());
            }
        }
        // Without a valid alternate locator the view's alternate groups are not set up at all.
        if (!alternate.empty()) {
            SetupGunLocatorsBySequence(alternate, ability->GunSequence(), view->SetupAlternateGunLocators(),
                                       GetEntityUid(entity));
        }
    }
    // The primary sequence has to match what is left after the alternates are removed: two numbers
    // in the example above, not four.
    SetupGunLocatorsBySequence(primary, entity->ShooterComp->ShooterVO->GunSequence(), view->GunLocators(),
                               GetEntityUid(entity));
}

}  // namespace kelvos
