/*
 * Lets troops swap to their ability's weapon and speed data and back, and keeps the cool-down
 * between two uses. Requests wait in two id queues, one for users and one for automatic abilities,
 * until ProcessPendingAbilities runs ActivateAbility on them. A timer or a clip count then leads
 * to DeactivateAbility, which restores the original data and starts the cool-down; its end puts an
 * automatic ability back in the queue. The DeployedTroop record carries timers, clip count and
 * effects through this cycle, and Forget must clear it when the troop dies or the battle ends.
 */
#include "game/combat/troops/TroopAbilityController.h"

#include "game/battle/BattleController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/ShooterComponent.h"
#include "game/board/components/StateComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/components/TroopComponent.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/combat/attack/AttackFSM.h"
#include "game/combat/damage/HealthFragment.h"
#include "game/combat/targeting/TargetingController.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/entities/Entity.h"
#include "game/core/scene/WeaponTrail.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/BattleRules.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "game/staticdata/records/units/TroopAbilityVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/views/fx/effects/ZevbladeHitEffect.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

TroopAbilityVO* AbilityOf(const DeployedTroop* deployed) {
    const TroopComponent* troop = deployed->Entity->TroopComp;
    return troop ? troop->AbilityVO.Get() : nullptr;
}

engine::SceneObject* ModelOf(const DeployedTroop* deployed) {
    const SceneObjectViewComponent* view = deployed->Entity->SceneObjectViewComp;
    return view ? view->MainSceneObject() : nullptr;
}

// A clip count of zero is what OnClipUsed takes as "not counting", so both the count and the
// shooter's flag are put back together.
void StopCountingClips(DeployedTroop* deployed) {
    deployed->AbilityClipCount = 0;
    if (ShooterComponent* shooter = deployed->Entity->ShooterComp) {
        shooter->ShouldCountClips = false;
    }
}

// Done once per troop, at the first activation that finds a model. With fewer than two lifetimes
// given, both stay at zero and the trail is left as it is.
void SetUpEffects(DeployedTroop* deployed, engine::SceneObject* model) {
    deployed->EffectsSetup = true;
    deployed->WeaponTrail = model->GetComponentInChildren<WeaponTrail>();
    const std::vector<float>& lifetimes = AbilityOf(deployed)->WeaponTrailFxParams();
    if (lifetimes.size() >= 2) {
        deployed->WeaponTrailActivateLifetime = lifetimes[0];
        deployed->WeaponTrailDeactivateLifetime = lifetimes[1];
    }
}

// Builds a fresh attack state machine on the data the troop has now, so SetVOData has to be called
// before it, both on the way into the ability and on the way out.
void ResetAttackFSM(SmartEntity* troop) {
    ShooterComponent* shooter = troop->ShooterComp;
    if (!troop->StateComp || !shooter) {
        Service::Logger->ErrorFormat("ResetAttackFSM {0} is null", shooter ? "StateComp" : "ShooterComp");
        return;
    }
    troop->StateComp->Reset();
    TroopRole role = troop->TroopComp->TroopShooterVO->TroopRole();
    // An ability may name no role of its own. The original one then decides, so a healer still
    // heals during such an ability instead of doing damage.
    if (role == TroopRole::None) {
        role = troop->TroopComp->OriginalTroopShooterVO->TroopRole();
    }
    shooter->Reset();
    const HealthType healthType = role == TroopRole::Healer ? HealthType::Healing : HealthType::Damaging;
    shooter->AttackFSM = New<AttackFSM>(Service::CombatController.Get(), troop, shooter, healthType);
}

}  // namespace

DeployedTroop::DeployedTroop(std::string uid, SmartEntity* entity) : Uid(std::move(uid)), Entity(entity) {}

TroopAbilityController::TroopAbilityController() {
    Service::TroopAbilityController = this;
    for (const EventId id :
         {EventId::EntityKilled, EventId::EntityDestroyed, EventId::BattleEndProcessing, EventId::ShooterClipUsed}) {
        Service::EventManager->RegisterObserver(this, id);
    }
}

void TroopAbilityController::OnTroopSpawned(SmartEntity* troop) {
    if (!troop->TroopComp || !troop->TroopComp->AbilityVO) {
        return;
    }
    auto* deployed = New<DeployedTroop>(troop->TroopComp->TroopType->Uid(), troop);
    // The map's reference keeps the record alive; the timers and the queues refer to it by pointer
    // or by id.
    deployedTroops[troop->ID] = deployed;
    const TroopAbilityVO* ability = troop->TroopComp->AbilityVO;
    // A troop whose ability is not automatic is recorded but not queued, and waits for a request.
    if (!ability->Auto()) {
        return;
    }
    // From the spawn itself: started at the next step, the cool-down ended a step late.
    if (ability->CooldownOnSpawn()) {
        // The troop joins the automatic queue when this cool-down ends, or within this very call
        // if the cool-down time is zero.
        StartCoolDown(deployed);
    } else {
        autoActivatedEntityIDs.push_back(troop->ID);
    }
}

void TroopAbilityController::UserActivateAbility(uint32_t entityId) {
    userActivatedEntityIDs.push_back(entityId);
}

void TroopAbilityController::ActivateHeroAbility(const std::string& heroUid) {
    for (const auto& [entityId, deployed] : deployedTroops) {
        // If several troops share the uid, the one that spawned first is taken and the search
        // ends.
        if (deployed->Uid == heroUid) {
            UserActivateAbility(entityId);
            return;
        }
    }
}

void TroopAbilityController::ProcessPendingAbilities() {
    // The queue is emptied before the loop, so a request made during an activation waits for the
    // next call instead of changing the list being walked. User requests are served ahead of
    // automatic ones.
    for (const uint32_t entityId : std::exchange(userActivatedEntityIDs, {})) {
        ActivateAbility(entityId);
    }
    // An activation may kill or summon troops, which changes the queue; hence the copy.
    const std::vector<uint32_t> latestFirst(autoActivatedEntityIDs.rbegin(), autoActivatedEntityIDs.rend());
    for (const uint32_t entityId : latestFirst) {
        // A troop that is not ready stays queued and is tried again at the next call. One
        // forgotten earlier in this loop is no longer found and is skipped.
        if (CanAutoActivateAbility(entityId)) {
            // Taken out before activating, so that it is not started again at the next step;
            // EndCoolDown is what queues it anew.
            RemoveFirst(autoActivatedEntityIDs, entityId);
            ActivateAbility(entityId);
        }
    }
}

DeployedTroop* TroopAbilityController::FindDeployedTroop(uint32_t entityId) const {
    const Ref<DeployedTroop>* deployed = Find(deployedTroops, entityId);
    return deployed ? deployed->Get() : nullptr;
}

bool TroopAbilityController::CanAutoActivateAbility(uint32_t entityId) const {
    const DeployedTroop* deployed = FindDeployedTroop(entityId);
    if (!deployed || !deployed->Entity->ShooterComp) {
        return false;
    }
    // A recast ability may cut into whatever the attack state machine is doing; others wait until
    // it allows a switch.
    return AbilityOf(deployed)->RecastAbility() || deployed->Entity->ShooterComp->AttackFSM->CanSwitchAbility();
}

bool TroopAbilityController::ActivateAbility(uint32_t entityId) {
    DeployedTroop* deployed = FindDeployedTroop(entityId);
    TroopAbilityVO* ability = deployed ? AbilityOf(deployed) : nullptr;
    // With neither clips nor a duration nothing would ever end the ability, so it is refused.
    if (!ability || (ability->ClipCount() < 1 && ability->Duration() == 0)) {
        return false;
    }
    SmartEntity* troop = deployed->Entity;
    if (troop->StateComp->CurState() == EntityState::Dying) {
        return false;
    }

    deployed->Activated = true;
    // The ability record stands in for both the shooter data and the speed data, which is why it
    // is passed twice.
    troop->TroopComp->SetVOData(ability, ability);
    troop->TroopComp->IsAbilityModeActive = true;
    troop->TroopComp->UpdateWallAttackerTroop = false;
    if (troop->ShooterComp) {
        troop->ShooterComp->SetVOData(ability);
    }
    ResetTargetAndSendEvent(troop, EventId::TroopAbilityActivate);
    // The listeners run inside the call above, and a death there leads to Forget, which drops the
    // record. The pointer may be stale by now, so the troop is looked up again by its id.
    if (!FindDeployedTroop(entityId)) {
        return true;  // Its own buff has killed it.
    }
    EnableEffects(deployed);

    // Clips take precedence over time: with a clip count of 3 and a duration set, no timer is made
    // and the third clip ends the ability.
    if (ability->ClipCount() < 1) {
        // Activating again while the ability runs restarts its time; the old timer would otherwise
        // end the new run early.
        Service::SimTimerManager->EnsureTimerKilled(deployed->AbilityTimer);
        const auto onExpired = [this](uint32_t, const Cookie& cookie) {
            DeactivateAbility(cookie.As<DeployedTroop>());
        };
        deployed->AbilityTimer =
            Service::SimTimerManager->CreateSimTimer(ability->Duration(), false, Bind(this, onExpired), deployed);
    } else if (troop->ShooterComp) {
        deployed->AbilityClipCount = ability->ClipCount();
        // Set after the shooter's reset in ResetAttackFSM, so that the reset cannot undo it.
        troop->ShooterComp->ShouldCountClips = true;
    }
    return true;
}

void TroopAbilityController::DeactivateAbility(DeployedTroop* deployed) {
    // The id is cleared at once, as the timer that may have led here is spent.
    deployed->AbilityTimer = 0;
    SmartEntity* troop = deployed->Entity;
    TroopComponent* troopComp = troop->TroopComp;
    if (!troopComp) {
        Service::Logger->Error("TroopAbilityConroller.DeactivateAbility: troopComp = Null");
        return;
    }
    // The originals go back in before the reset below, which reads the role and builds the state
    // machine from them.
    troopComp->SetVOData(troopComp->OriginalTroopShooterVO, troopComp->OriginalSpeedVO);
    troopComp->IsAbilityModeActive = false;
    if (troop->ShooterComp) {
        troop->ShooterComp->SetVOData(troop->ShooterComp->OriginalShooterVO);
    }
    ResetTargetAndSendEvent(troop, EventId::TroopAbilityDeactivate);
    DisableEffects(deployed);
    StopCountingClips(deployed);
    deployed->Activated = false;
    // The cool-down runs from the end of the ability, not from its start.
    StartCoolDown(deployed);
}

void TroopAbilityController::StartCoolDown(DeployedTroop* deployed) {
    const uint32_t coolDownTime = AbilityOf(deployed)->CoolDownTime();
    // Without a cool-down the end is handled in this same call and no timer is made.
    if (coolDownTime == 0) {
        EndCoolDown(deployed);
        return;
    }
    // Two running timers would end the cool-down twice and queue an automatic ability twice.
    Service::SimTimerManager->EnsureTimerKilled(deployed->CoolDownTimer);
    const auto onExpired = [this](uint32_t, const Cookie& cookie) { EndCoolDown(cookie.As<DeployedTroop>()); };
    deployed->CoolDownTimer =
        Service::SimTimerManager->CreateSimTimer(coolDownTime, false, Bind(this, onExpired), deployed);
}

void TroopAbilityController::EndCoolDown(DeployedTroop* deployed) {
    deployed->CoolDownTimer = 0;
    Service::EventManager->SendEvent(EventId::TroopAbilityCoolDownComplete, deployed->Entity);
    const TroopAbilityVO* ability = AbilityOf(deployed);
    // The ability is null if the troop component has gone, and such a troop is not queued again.
    if (ability && ability->Auto()) {
        autoActivatedEntityIDs.push_back(deployed->Entity->ID);
    }
}

// The old target is dropped before listeners hear of the change, and the attack state machine is
// rebuilt after them. They may kill the troop, and a dead one must not have its state reset.
void TroopAbilityController::ResetTargetAndSendEvent(SmartEntity* troop, EventId id) {
    Service::TargetingController->InvalidateCurrentTarget(troop);
    Service::EventManager->SendEvent(id, troop);
    if (!GameUtils::IsEntityDead(troop)) {
        ResetAttackFSM(troop);
    }
}

EatResponse TroopAbilityController::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::EntityKilled:
            // The two death events carry different cookies, the entity itself here and a bare id
            // below. Whichever comes second finds no record and does nothing.
            Forget(cookie.As<SmartEntity>()->ID);
            break;
        case EventId::EntityDestroyed:
            Forget(cookie.As<uint32_t>());
            break;
        case EventId::ShooterClipUsed:
            OnClipUsed(cookie.As<ShooterComponent>());
            break;
        case EventId::BattleEndProcessing:
            // The loop goes over the keys because Forget erases from the map.
            for (const uint32_t entityId : KeysOf(deployedTroops)) {
                Forget(entityId);
            }
            // Forget clears queued ids for recorded troops alone, so requests for unknown ids are
            // dropped here.
            userActivatedEntityIDs.clear();
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

void TroopAbilityController::OnClipUsed(ShooterComponent* shooter) {
    DeployedTroop* deployed = FindDeployedTroop(shooter->Entity->ID);
    // The count must be above zero, or a troop that is not counting would pass the comparison with
    // its very first clip. With a count of 3, two used clips change nothing and the third ends the
    // ability.
    if (deployed && deployed->AbilityClipCount > 0 &&
        std::cmp_greater_equal(shooter->NumClipsUsed, deployed->AbilityClipCount)) {
        DeactivateAbility(deployed);
    }
}

void TroopAbilityController::Forget(uint32_t entityId) {
    DeployedTroop* deployed = FindDeployedTroop(entityId);
    if (!deployed) {
        return;
    }
    StopHitEffect(deployed);
    // Both timers hold this record as their cookie, so they must be stopped before it is erased,
    // or they would fire for a troop that is gone.
    Service::SimTimerManager->EnsureTimerKilled(deployed->AbilityTimer);
    Service::SimTimerManager->EnsureTimerKilled(deployed->CoolDownTimer);
    StopCountingClips(deployed);
    // Erasing may free the record, so everything that needs it comes earlier.
    deployedTroops.erase(entityId);
    std::erase(userActivatedEntityIDs, entityId);
    // An id may have been queued more than once, hence the removal of all its occurrences.
    std::erase(autoActivatedEntityIDs, entityId);
}

void TroopAbilityController::EnableEffects(DeployedTroop* deployed) {
    engine::SceneObject* model = ModelOf(deployed);
    if (!model) {
        return;
    }
    // Without a model the method has already returned, so the setup is left for a later
    // activation.
    if (!deployed->EffectsSetup) {
        SetUpEffects(deployed, model);
    }
    const SmartEntity* troop = deployed->Entity;
    const TroopAbilityVO* ability = AbilityOf(deployed);
    if (!ability->AltGunLocators().empty()) {
        troop->SceneObjectViewComp->SwitchGunLocators(true);
    }
    // The scale is set outright, not multiplied onto the present one, so repeated activations do
    // not add up. DisableEffects returns it to one.
    model->SetLocalScale(Vec3::One() * ability->PersistentScaling());
    if (!ability->PersistentEffect().empty()) {
        // An effect left from an earlier activation is ended first; overwriting the reference
        // would leave it running.
        StopHitEffect(deployed);
        deployed->ZevbladeHitFx =
            New<ZevbladeHitEffect>(ability->ProjectileType()->SplashRadius(), troop->TransformComp->CenterGridX(),
                                   troop->TransformComp->CenterGridZ(), model, ability->PersistentEffect(),
                                   troop->TroopComp->TroopType->Faction());
    }
    if (deployed->WeaponTrail && deployed->WeaponTrailActivateLifetime > 0.0f) {
        deployed->WeaponTrail->ChangeLifeTime(deployed->WeaponTrailActivateLifetime);
    }
}

void TroopAbilityController::DisableEffects(DeployedTroop* deployed) {
    // This comes before the model check, so the hit effect ends even if the troop's view has gone.
    StopHitEffect(deployed);
    engine::SceneObject* model = ModelOf(deployed);
    if (!model) {
        return;
    }
    deployed->Entity->SceneObjectViewComp->SwitchGunLocators(false);
    model->SetLocalScale(Vec3::One());
    if (deployed->WeaponTrail && deployed->WeaponTrailDeactivateLifetime > 0.0f) {
        deployed->WeaponTrail->ChangeLifeTime(deployed->WeaponTrailDeactivateLifetime);
    }
}

void TroopAbilityController::StopHitEffect(DeployedTroop* deployed) {
    if (deployed->ZevbladeHitFx) {
        deployed->ZevbladeHitFx->StopFxAndDestroy();
        // Clearing the reference makes a second call harmless, which matters because both
        // DisableEffects and Forget come through here.
        deployed->ZevbladeHitFx = nullptr;
    }
}

}  // namespace kelvos
