/*
 * Turns game events into clips, particles and shuttle changes on building models.
 * BuildingViewReady gives an entity its BuildingAnimationComponent, and entities without one are
 * passed over. Contract events set the two flags on that component, and most events then lead to
 * UpdateAnimation, which chooses between the active clip, the idle clip and a frozen pose.
 * Armories and contraband generators get a further step that keeps their clips in line with their
 * shuttles. Door and spark effects are played on top of this and change no flags.
 */
#include "game/views/world/life/BuildingAnimationController.h"

#include "game/battle/defense/RaidDefenseController.h"
#include "game/board/BuildingLookupController.h"
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/PostBattleRepairController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/BuildingPartComponents.h"
#include "game/board/components/StateComponent.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/math/Rand.h"
#include "game/economy/CurrencyCollectionTag.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/ArmoryUtils.h"
#include "game/economy/rules/StorageSpreadUtils.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/armory/ArmoryScreen.h"
#include "game/views/world/AssetMeshData.h"
#include "game/views/world/EntityViewParams.h"
#include "game/views/world/WorldViewUtils.h"
#include "game/views/world/life/ShuttleAnim.h"
#include "game/views/world/life/ShuttleController.h"
#include "runtime/engine/animation/ClipPlayer.h"
#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

using Clips = BuildingAnimationController;

bool IsHomeBaseShown() {
    return Service::GameStateMachine->IsIn<HomeState>();
}

bool IsArmoryInUse() {
    return ArmoryUtils::IsAnyEquipmentActive(Service::CurrentPlayer->ActiveArmory);
}

// Null for an entity whose model has no clips.
engine::ClipPlayer* ClipsOf(const SmartEntity* entity) {
    return entity && entity->BuildingAnimationComp ? entity->BuildingAnimationComp->Anim.Get() : nullptr;
}

// Reads BuildingAnimationComp without a check, so callers must first have found clips through
// ClipsOf. Being held still overrides every reason to animate, including a running contract.
bool IsHeldStill(SmartEntity* entity) {
    return Service::GameStateMachine->IsIn<EditBaseState>() || entity->BuildingAnimationComp->BuildingUpgrading ||
           Service::PostBattleRepairController->IsEntityInRepair(entity);
}

// The clip is looked up before anything is stopped, so a model that lacks it goes on playing what
// it was playing. The Stop lets a clip that is already running start over.
bool RestartIfPresent(engine::ClipPlayer* anim, const char* clip) {
    if (!anim || !anim->GetClip(clip)) {
        return false;
    }
    anim->Stop();
    return anim->Play(clip);
}

// Active is looked up first, so that a model without it is not left standing at the end of its
// intro. The result is true only if the intro started and Active was queued behind it.
bool PlayIntroThenActive(engine::ClipPlayer* anim) {
    return anim->GetClip(Clips::ACTIVE_ANIM) && RestartIfPresent(anim, Clips::INTRO_ANIM) &&
           anim->PlayQueued(Clips::ACTIVE_ANIM);
}

}  // namespace

BuildingAnimationController::BuildingAnimationController() {
    Service::BuildingAnimationController = this;
    Service::EventManager->RegisterObserver(
        this, {EventId::ShuttleAnimStateChanged, EventId::GameStateChanged, EventId::WorldLoadComplete,
               EventId::ContractStarted, EventId::ContractContinued, EventId::ContractStopped,
               EventId::GeneratorJustFilled, EventId::CurrencyCollected, EventId::BuildingViewReady,
               EventId::EntityPostBattleRepairStarted, EventId::EntityPostBattleRepairFinished, EventId::TroopRecruited,
               EventId::StorageDoorEvent, EventId::ScreenClosing, EventId::EquipmentDeactivated});
}

EatResponse BuildingAnimationController::OnEvent(EventId id, const Cookie& cookie) {
    // The payload type differs by event, so either pointer may be null here. Each case must use
    // only the one that its event carries.
    auto* entity = cookie.TryAs<SmartEntity>();
    auto* data = cookie.TryAs<ContractEventData>();
    switch (id) {
        case EventId::BuildingViewReady:
            OnBuildingViewReady(cookie.As<EntityViewParams>()->Entity);
            break;
        case EventId::WorldLoadComplete:
        case EventId::GameStateChanged:
            UpdateAnimations();
            break;
        case EventId::ContractStarted:
        case EventId::ContractContinued:
            StartAnimationOnContractStarted(data->Entity, data->Contract);
            break;
        case EventId::ContractStopped:
            UpdateAnimationOnContractStopped(entity);
            break;
        case EventId::CurrencyCollected:
            // Collecting empties a generator, which can make it eligible for the active clip
            // again.
            UpdateAnimation(cookie.As<CurrencyCollectionTag>()->Building);
            break;
        case EventId::GeneratorJustFilled:
            UpdateAnimationOnGeneratorFull(entity);
            break;
        case EventId::EntityPostBattleRepairStarted:
        case EventId::EntityPostBattleRepairFinished:
            UpdateAnimation(entity);
            break;
        case EventId::TroopRecruited:
            // Only infantry deliveries move the doors; other delivery types leave the clip alone.
            if (data->Contract->DeliveryType == DeliveryType::Infantry) {
                PlayDoors(data->Entity, {"OpenDoors", "CloseDoors", "IdleClosed"});
            }
            break;
        case EventId::StorageDoorEvent:
            // The doors stay as they are once the storage is full, that is at a fullness of 1 or
            // more.
            if (entity->StorageComp && entity->StorageComp->CurrentFullnessPercentage < 1) {
                PlayDoors(entity, {"OpenDoor", "CloseDoor"});
            }
            break;
        case EventId::ScreenClosing:
            if (cookie.Is<ArmoryScreen>()) {
                UpdateAllArmoryAnimations();
            }
            break;
        case EventId::EquipmentDeactivated:
            UpdateAllArmoryAnimations();
            break;
        case EventId::ShuttleAnimStateChanged:
            OnShuttleStateChanged(cookie.As<ShuttleAnim>());
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

void BuildingAnimationController::OnBuildingViewReady(SmartEntity* entity) {
    engine::SceneObject* model = WorldViewUtils::ModelOf(entity);
    auto* anim = model ? model->GetComponent<engine::ClipPlayer>() : nullptr;
    if (!anim) {
        return;
    }
    // The component is replaced only when the model has a different clip player. For a repeated
    // event on the same model it is kept, and with it the Manufacturing and BuildingUpgrading
    // flags.
    if (ClipsOf(entity) != anim) {
        const AssetMeshData* meshData = WorldViewUtils::MeshDataOf(model);
        entity->AddOrReplace(New<BuildingAnimationComponent>(
            anim, meshData ? meshData->ListOfParticleSystems : std::vector<Ref<engine::ParticleSystem>>()));
    }
    UpdateAnimation(entity);
}

void BuildingAnimationController::OnShuttleStateChanged(ShuttleAnim* shuttle) {
    // An armory's shuttle is removed at its state change, while other starports only have their
    // generator clip brought into line with the shuttle.
    if (WorldViewUtils::IsBuildingOfType(shuttle->Starport, BuildingType::Armory)) {
        Service::ShuttleController->DestroyArmoryShuttle(shuttle->Starport);
    } else {
        UpdateContraBandGeneratorAnimation(shuttle->Starport, shuttle);
    }
}

void BuildingAnimationController::PlayAnimation(engine::ClipPlayer* anim, const std::string& name) {
    anim->Stop();
    if (engine::ClipState* clip = anim->State(name)) {
        clip->Time = Service::Rand->ViewRangeFloat(0, clip->Length());
        anim->Play(name);
    } else {
        // A model without the named clip falls back to the player's default clip, from its start.
        anim->Play();
    }
}

// Freezes the model in the last pose of its idle clip.
void BuildingAnimationController::StopAnimation(engine::ClipPlayer* anim) {
    anim->Stop();
    if (engine::ClipState* idle = anim->State(IDLE_ANIMATION_TRACK)) {
        // Normalized time 1 is the end of the clip whatever its length. Sample applies that pose
        // at once, so the Stop after it leaves the model holding the pose. Without an idle clip
        // the model is merely stopped.
        idle->SetNormalizedTime(1);
        anim->Play(IDLE_ANIMATION_TRACK);
        anim->Sample();
        anim->Stop();
    }
}

// The tests run in order of strength: being held still refuses, then Manufacturing accepts, and
// only then does the building type decide. A manufacturing building is therefore active even when
// the home base is not shown.
bool BuildingAnimationController::BuildingEligibleForActiveAnimation(SmartEntity* entity) const {
    if (IsHeldStill(entity)) {
        return false;
    }
    if (entity->BuildingAnimationComp->Manufacturing) {
        return true;
    }
    const BuildingTypeVO* type = WorldViewUtils::BuildingTypeOf(entity);
    if (!type) {
        return false;
    }
    const Building* record = entity->BuildingComp->BuildingTO;
    const bool atHome = IsHomeBaseShown();
    switch (type->Type()) {
        case BuildingType::HQ:
            return true;
        case BuildingType::ShieldGenerator:
            return type->SubType() == BuildingSubType::OutpostDefenseGenerator;
        case BuildingType::Barracks:
        case BuildingType::Cantina:
        case BuildingType::KobitHut:
            return atHome;
        case BuildingType::ScoutTower:
            return atHome && Service::RaidDefenseController->IsRaidAvailable();
        case BuildingType::Resource:
            // The comparison is strict: with a storage of 500, accrued currency of 499 is active
            // and 500 is not. The storage case below works the same way.
            return atHome && record->AccruedCurrency < type->Storage();
        case BuildingType::Storage:
            return atHome && record->CurrentStorage < type->Storage();
        case BuildingType::Armory:
            return atHome && IsArmoryInUse();
        default:
            return false;
    }
}

// UpdateAnimation asks this only after the active test has failed, so at home a scout tower idles
// when no raid is available. An armory idles when no equipment is active.
bool BuildingAnimationController::BuildingEligibleForIdleAnimation(SmartEntity* entity) const {
    if (IsHeldStill(entity) || !IsHomeBaseShown()) {
        return false;
    }
    return WorldViewUtils::IsBuildingOfType(entity, BuildingType::ScoutTower) ||
           (WorldViewUtils::IsBuildingOfType(entity, BuildingType::Armory) && !IsArmoryInUse());
}

void BuildingAnimationController::UpdateAnimation(SmartEntity* entity, bool updateContraband) {
    engine::ClipPlayer* anim = ClipsOf(entity);
    if (!anim || entity->TrapComp) {
        return;
    }
    // Decided once and used for both clip and particles, so that the particles run with the active
    // clip and are stopped for the idle clip and the frozen pose.
    const bool active = BuildingEligibleForActiveAnimation(entity);
    if (active) {
        PlayAnimation(anim);
    } else if (BuildingEligibleForIdleAnimation(entity)) {
        PlayAnimation(anim, IDLE_ANIMATION_TRACK);
    } else {
        StopAnimation(anim);
    }
    for (engine::ParticleSystem* particles : entity->BuildingAnimationComp->ListOfParticleSystems) {
        active ? particles->Play() : particles->Stop();
    }
    // Must follow the choice of clip, because the armory step asks whether the idle clip is
    // playing.
    UpdateArmoryAnimation(entity);
    if (updateContraband) {
        UpdateContraBandShipAnimation(entity);
    }
}

void BuildingAnimationController::UpdateAnimations() {
    for (SmartEntity* entity : EntitiesOf(Service::EntityController->GetNodeList<BuildingRenderNode>())) {
        UpdateAnimation(entity);
        const BuildingComponent* building = entity->BuildingComp;
        if (building->BuildingType->Type() == BuildingType::Resource &&
            building->BuildingTO->CurrentStorage >= building->BuildingType->Storage()) {
            // Has to come after UpdateAnimation, which would otherwise replace the Full clip. A
            // generator with a current storage of 500 out of 500 gets it, one with 499 does not.
            UpdateAnimationOnGeneratorFull(entity);
        }
    }
    if (IsHomeBaseShown()) {
        StorageSpreadUtils::UpdateAllStarportFullnessMeters();
    }
}

void BuildingAnimationController::UpdateArmoryAnimation(SmartEntity* entity) {
    engine::ClipPlayer* anim = ClipsOf(entity);
    if (!anim || !IsHomeBaseShown() || !WorldViewUtils::IsBuildingOfType(entity, BuildingType::Armory)) {
        return;
    }
    // With no equipment active, the idle clip is restarted and the shuttle removed. Otherwise the
    // intro runs only if the idle clip is still playing, so it marks the change from unused to
    // used. A later call finds Intro or Active playing and does nothing, and the shuttle is
    // updated only when the intro really started.
    if (!IsArmoryInUse() && RestartIfPresent(anim, IDLE_ANIMATION_TRACK)) {
        Service::ShuttleController->DestroyArmoryShuttle(entity);
    } else if (entity->StateComp->CurState() == EntityState::Idle && anim->IsPlaying(IDLE_ANIMATION_TRACK) &&
               PlayIntroThenActive(anim)) {
        Service::ShuttleController->UpdateArmoryShuttle(entity);
    }
}

void BuildingAnimationController::UpdateAllArmoryAnimations() {
    for (SmartEntity* armory : EntitiesOf(Service::BuildingLookupController->ArmoryNodeList.Get())) {
        UpdateArmoryAnimation(armory);
    }
}

void BuildingAnimationController::UpdateContraBandShipAnimation(SmartEntity* entity) {
    if (!WorldViewUtils::IsContrabandGenerator(entity)) {
        return;
    }
    // The shuttle is settled first and then looked up again, so the generator's clip follows the
    // shuttle as it now stands. If there is none, the clip is left unchanged.
    if (!IsHomeBaseShown() || ContractUtils::IsBuildingUpgrading(entity) ||
        ContractUtils::IsBuildingConstructing(entity)) {
        Service::ShuttleController->RemoveStarportShuttle(entity);
    } else {
        Service::ShuttleController->UpdateContrabandShuttle(entity);
    }
    UpdateContraBandGeneratorAnimation(entity, Service::ShuttleController->GetShuttleForStarport(entity));
}

void BuildingAnimationController::UpdateContraBandGeneratorAnimation(SmartEntity* entity, ShuttleAnim* shuttle) {
    engine::ClipPlayer* anim = ClipsOf(entity);
    if (!anim || !shuttle || !WorldViewUtils::IsContrabandGenerator(entity)) {
        return;
    }
    // Landing and lift-off show the Full clip, a shuttle at rest the intro followed by Active. Any
    // other state keeps the present clip.
    if (shuttle->State() == ShuttleState::Landing || shuttle->State() == ShuttleState::LiftOff) {
        RestartIfPresent(anim, FULL_ANIM);
    } else if (shuttle->State() == ShuttleState::Idle) {
        PlayIntroThenActive(anim);
    }
}

void BuildingAnimationController::UpdateAnimationOnGeneratorFull(SmartEntity* entity) {
    if (IsHomeBaseShown()) {
        RestartIfPresent(ClipsOf(entity), FULL_ANIM);
        // For a contraband generator the shuttle has the last word: if it is at rest, the intro
        // and Active replace the Full clip just started.
        UpdateContraBandShipAnimation(entity);
    }
}

void BuildingAnimationController::StartAnimationOnContractStarted(SmartEntity* entity, Contract* contract) {
    if (!ClipsOf(entity) || Service::ISupportController->IsBuildingFrozen(entity->BuildingComp->BuildingTO->Key)) {
        return;
    }
    BuildingAnimationComponent* animation = entity->BuildingAnimationComp;
    // Written afresh at each start or continuation, while Manufacturing below is only ever
    // switched on here. A production contract sets Manufacturing; an upgrade that follows sets
    // BuildingUpgrading and leaves Manufacturing true, so the earlier production is remembered
    // while the building is held still.
    animation->BuildingUpgrading =
        ContractUtils::IsConstruction(contract->DeliveryType) || ContractUtils::IsUpgrade(contract->DeliveryType);
    animation->Manufacturing = animation->Manufacturing || !animation->BuildingUpgrading;
    UpdateAnimation(entity);
}

void BuildingAnimationController::UpdateAnimationOnContractStopped(SmartEntity* entity) {
    if (!ClipsOf(entity)) {
        return;
    }
    BuildingAnimationComponent* animation = entity->BuildingAnimationComp;
    // One stop ends one kind of work. If an upgrade was under way, only that flag is cleared and a
    // remembered production resumes its active clip; the next stop, finding no upgrade, clears
    // Manufacturing.
    if (!std::exchange(animation->BuildingUpgrading, false)) {
        animation->Manufacturing = false;
    }
    // Passes false, so the contraband shuttle is left alone when a contract stops.
    UpdateAnimation(entity, false);
}

void BuildingAnimationController::PlayDoors(SmartEntity* entity, std::initializer_list<const char*> clips) {
    engine::ClipPlayer* anim = ClipsOf(entity);
    // Doors move only on a building that may be active, so one being upgraded, repaired or edited
    // keeps its frozen pose.
    if (!anim || !BuildingEligibleForActiveAnimation(entity)) {
        return;
    }
    anim->Stop();
    for (const char* clip : clips) {
        // Queued clips run one after another, so the order of the list is the order of the
        // movement.
        anim->PlayQueued(clip);
    }
}

void BuildingAnimationController::FactorySpark(int message, SceneObjectViewComponent* view) {
    PrepareFactorySparkWithEvent(message, view);
}

void BuildingAnimationController::DepotSpark(int message, SceneObjectViewComponent* view) {
    PrepareFactorySparkWithEvent(message, view);
}

void BuildingAnimationController::PrepareFactorySparkWithEvent(int message, SceneObjectViewComponent* view) {
    // With three effect objects the cues 0 to 2 are accepted and others ignored. The test for a
    // negative cue must come before the cast to size_t, which would turn -1 into a huge index.
    if (!view || message < 0 || message >= CountOf(view->EffectSceneObjects)) {
        return;
    }
    engine::SceneObject* effect = view->EffectSceneObjects[static_cast<size_t>(message)];
    // The particle system is expected on the effect's first child, not on the effect object
    // itself.
    engine::SceneObject* emitter = IsAlive(effect) ? effect->Child(0) : nullptr;
    if (auto* sparks = emitter ? emitter->GetComponent<engine::ParticleSystem>() : nullptr) {
        sparks->WorldSpace = true;
        PlayStopParticle(sparks);
    }
}

void BuildingAnimationController::PlayStopParticle(engine::ParticleSystem* particles) {
    if (particles) {
        // Stopping first lets the burst start again when a new cue arrives while the last one is
        // still running.
        particles->Stop();
        particles->Play();
    }
}

}  // namespace kelvos
