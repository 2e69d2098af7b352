/*
 * Runs the attack cycle of one shooter as a chain of timed states. StartAttack leaves idle, by way
 * of a turn if the shooter must swing round, and from then on an Update makes one step to the next
 * state. Update does not look at the lock itself, so callers test IsUnlocked first. The volley is
 * fired while the pre-fire state is being left, so shots, events and deaths happen in the middle
 * of a state change; changingState and the test for Dying guard against that. The clip held by the
 * ShooterComponent decides whether another volley or a cool-down follows.
 */
#include "game/combat/attack/AttackFSM.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/PathingComponent.h"
#include "game/board/components/ShooterComponent.h"
#include "game/board/components/TeamComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/components/TroopComponent.h"
#include "game/board/components/WalkerComponent.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/pathing/PathView.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/combat/attack/ISimTimeProvider.h"
#include "game/combat/attack/ShooterController.h"
#include "game/combat/buffs/BuffComponent.h"
#include "game/combat/damage/Bullet.h"
#include "game/combat/damage/ProjectileController.h"
#include "game/combat/targeting/TargetingController.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/StateMachine.h"
#include "game/core/entities/Entity.h"
#include "game/core/math/IntMath.h"
#include "game/economy/rules/Units.h"
#include "game/player/values/Buff.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

// A state of the attack cycle, which may show as a state of the entity.
class AttackFSMState : public TimeLockedState {
public:
    AttackFSMState(AttackFSM* owner, uint32_t lockDuration) : TimeLockedState(owner, lockDuration) {}

    void OnEnter() override {
        TimeLockedState::OnEnter();
        if (const std::optional<EntityState> shown = ShownAs()) {
            Machine()->SetEntityState(*shown);
        }
    }

protected:
    virtual std::optional<EntityState> ShownAs() const { return std::nullopt; }
    AttackFSM* Machine() const { return static_cast<AttackFSM*>(Owner.Get()); }
};

class IdleState final : public AttackFSMState {
public:
    using AttackFSMState::AttackFSMState;
    // The base method is not called: idle has no lock and shows no entity state, so a Disable or
    // Moving set elsewhere stays in place.
    void OnEnter() override { ForceUnlock(); }
};

class TurnState final : public AttackFSMState {
public:
    using AttackFSMState::AttackFSMState;
    std::optional<EntityState> ShownAs() const override { return EntityState::Turning; }
};

class WarmupState final : public AttackFSMState {
public:
    using AttackFSMState::AttackFSMState;
    std::optional<EntityState> ShownAs() const override { return EntityState::WarmingUp; }

    void OnEnter() override {
        AttackFSMState::OnEnter();
        Service::EventManager->SendEvent(EventId::ShooterWarmingUp, Machine()->Entity);
    }
};

class PreFireState final : public AttackFSMState {
public:
    using AttackFSMState::AttackFSMState;
    std::optional<EntityState> ShownAs() const override { return EntityState::Attacking; }

    void OnExit(IState* next) override {
        AttackFSMState::OnExit(next);
        Machine()->Fire();
    }
};

// Has no entity state of its own, so the entity goes on showing Attacking through the shot delay.
class PostFireState final : public AttackFSMState {
public:
    using AttackFSMState::AttackFSMState;
};

class CooldownState final : public AttackFSMState {
public:
    using AttackFSMState::AttackFSMState;
    std::optional<EntityState> ShownAs() const override { return EntityState::CoolingDown; }

    void OnExit(IState* next) override {
        ShooterComponent* shooter = Machine()->ShooterComp;
        if (shooter->ShooterVO->ClipRetargeting()) {
            Service::TargetingController->ReevaluateTarget(shooter);
        }
        AttackFSMState::OnExit(next);
        // Runs on each way out of the cool-down, so a stop or a stun also leaves a full clip
        // behind. Without this refill Fire would find no shots left after the next warm-up. The
        // reload in TryStartAttack then finds a clip that is not empty and does not count it
        // twice.
        Service::ShooterController->Reload(shooter);
    }
};

class StunState final : public AttackFSMState {
public:
    using AttackFSMState::AttackFSMState;
};

template <class From, class... To>
void AllowTransitions(StateMachine* machine) {
    (machine->SetLegalTransition<From, To>(), ...);
}

FactionType FactionOfShooter(const SmartEntity* entity) {
    if (entity->BuildingComp) {
        return entity->BuildingComp->BuildingType->Faction();
    }
    return entity->TroopComp ? entity->TroopComp->TroopType->Faction() : FactionType::Invalid;
}

// Null where the model has no such muzzle, or has not arrived.
engine::SceneObject* FindGunLocator(SceneObjectViewComponent* view, size_t step, size_t gun) {
    if (!view || step >= view->GunLocators().size() || gun >= view->GunLocators()[step].size()) {
        return nullptr;
    }
    return view->GunLocators()[step][gun];
}

}  // namespace

AttackFSM::AttackFSM(ISimTimeProvider* timeProvider, SmartEntity* entity, ShooterComponent* shooterComp,
                     HealthType healthType)
    : TimeLockedStateMachine(timeProvider),
      Entity(entity),
      ShooterComp(shooterComp),
      stateComp(entity->StateComp),
      transform(entity->TransformComp),
      healthType(healthType) {
    // The delays are copied into the states here, so a weapon record given to the shooter later
    // does not change this machine's timing. The locks for turn and stun are filled in just before
    // those states are entered.
    const IShooterVO* weapon = shooterComp->ShooterVO;
    idleState = New<IdleState>(this, 0u);
    turnState = New<TurnState>(this, 0u);
    warmupState = New<WarmupState>(this, weapon->WarmupDelay());
    preFireState = New<PreFireState>(this, weapon->AnimationDelay());
    postFireState = New<PostFireState>(this, weapon->ShotDelay());
    cooldownState = New<CooldownState>(this, weapon->CooldownDelay());
    stunState = New<StunState>(this, 0u);
    Service::ShooterController->Reload(shooterComp);
    RegisterTransitions();

    // A defending champion sleeps on its platform until its trigger wakes it.
    if (entity->TroopComp && entity->TroopComp->TroopType->Type() == TroopType::Champion &&
        entity->TeamComp->IsDefender()) {
        // Entering idle below shows no entity state, so Disable stays until Activate or something
        // else replaces it.
        SetEntityState(EntityState::Disable);
        stateComp->ForceUpdateAnimation = true;
    }
    SetTimeLockedState(idleState);
    LoadGunSequences();
}

void AttackFSM::RegisterTransitions() {
    AllowTransitions<IdleState, StunState, TurnState, WarmupState>(this);
    AllowTransitions<TurnState, IdleState, StunState, WarmupState>(this);
    AllowTransitions<WarmupState, IdleState, StunState, PreFireState>(this);
    AllowTransitions<PreFireState, IdleState, StunState, PostFireState>(this);
    AllowTransitions<PostFireState, IdleState, StunState, PreFireState, CooldownState>(this);
    AllowTransitions<CooldownState, IdleState, StunState, WarmupState>(this);
    // A stunned shooter can only go back to idle, so it turns or warms up again from the start.
    AllowTransitions<StunState, IdleState>(this);
}

void AttackFSM::LoadGunSequences() {
    if (Entity->TroopComp) {
        gunSequences = Entity->TroopComp->TroopShooterVO->Sequences();
    } else if (Entity->BuildingComp) {
        gunSequences = ShooterComp->OriginalShooterVO->Sequences();
    } else {
        Service::Logger->Error(
            "Attaching AttackFSM to Unsupported Entity. No Troop, Building, or Trap Componenet found.");
    }
}

void AttackFSM::Activate() {
    SetEntityState(EntityState::Idle);
    stateComp->ForceUpdateAnimation = true;
}

bool AttackFSM::StartAttack() {
    const std::optional<Target> target = Service::ShooterController->GetTargetToAttack(Entity);
    if (!target || (Entity->TroopComp && Entity->TroopComp->TroopShooterVO->TargetSelf())) {
        return SetTimeLockedState(warmupState);
    }

    const PathView* walk = Entity->PathingComp ? Entity->PathingComp->PathView.Get() : nullptr;
    // A walking troop faces along its path, not towards its last target. With the previous turn at
    // (4, 6) and the next at (10, 6) the old facing becomes (6, 0). This has to be read before the
    // state change below, which replaces Moving.
    if (stateComp->CurState() == EntityState::Moving && walk && walk->GetPrevTurn() && walk->GetNextTurn()) {
        lastLookAt = {walk->GetNextTurn()->X - walk->GetPrevTurn()->X, walk->GetNextTurn()->Z - walk->GetPrevTurn()->Z};
    }
    const Point wantedFacing{target->TargetBoardX - transform->CenterGridX(),
                             target->TargetBoardZ - transform->CenterGridZ()};
    // The turn time must be taken before lastLookAt is overwritten, or the angle would be zero,
    // and before the state is entered, because OnEnter reads LockDuration. A turn of 0 ms skips
    // the turn state.
    turnState->LockDuration = GetTurnTime(wantedFacing);
    lastLookAt = wantedFacing;
    transform->FaceAlong(wantedFacing.x, wantedFacing.z);
    return SetTimeLockedState(turnState->LockDuration >= 1 ? turnState : warmupState);
}

uint32_t AttackFSM::GetTurnTime(Point wantedFacing) const {
    // Rotation speeds are thousandths of a radian per second; a half turn is pi of them.
    constexpr int64_t HALF_TURN = 3'142'000;
    const int64_t rotationSpeed = Entity->WalkerComp ? Entity->WalkerComp->SpeedVO->RotationSpeed() : 0;
    // (0, 0) has no direction, so a first attack from standing starts without a turn. So does one
    // that follows an attack on a target at the shooter's own centre cell, unless the shooter is
    // walking. An entity without a WalkerComp gets speed 0 and spends no time turning.
    if (lastLookAt == Point{} || rotationSpeed < 1) {
        return 0;
    }
    int32_t angle = std::abs(IntMath::Atan2Lookup(wantedFacing.x, wantedFacing.z) -
                             IntMath::Atan2Lookup(lastLookAt.x, lastLookAt.z));
    if (angle > IntMath::ATANLUT_PI) {
        angle = 2 * IntMath::ATANLUT_PI - angle;
    }
    // A quarter turn at a speed of 3142 gives 1571000 / 3142 = 500, doubled to 1000 ms. The
    // product needs 64 bits, since an int32_t would overflow from an angle of 684 upwards. The
    // division rounds down before the doubling, so the result is even.
    return 2 * static_cast<uint32_t>(angle * HALF_TURN / (rotationSpeed * IntMath::ATANLUT_PI));
}

// Makes at most one step of the cycle per call. With a clip of 4 and two guns in each step, the
// machine fires 2, goes through post-fire back to pre-fire, fires 2 more, finds the clip empty and
// cools down. In idle nothing happens; it takes StartAttack to begin again.
void AttackFSM::Update() {
    const TimeLockedState* state = CurrentTimeLockedState;
    if (state == turnState || state == cooldownState) {
        SetTimeLockedState(warmupState);
    } else if (state == warmupState) {
        SetTimeLockedState(preFireState);
    } else if (state == preFireState) {
        SetTimeLockedState(postFireState);
    } else if (state == stunState) {
        SetTimeLockedState(idleState);
    } else if (state == postFireState && Service::ShooterController->NeedsReload(ShooterComp)) {
        SetTimeLockedState(cooldownState);
    } else if (state == postFireState) {
        // Passing through this state makes the view restart the attack animation.
        if (IsGunSequenceDone()) {
            SetEntityState(EntityState::AttackingReset);
        }
        SetTimeLockedState(preFireState);
    }
}

bool AttackFSM::StopAttacking(bool isTroop) {
    // Done before the tests, so a troop's stop event is sent and its entity state set even when
    // the machine itself refuses and false is returned.
    if (isTroop) {
        Service::ShooterController->StopAttacking(stateComp);
    }
    // A volley may, through what it hits, come back to stop or stun the shooter that is firing it.
    if (!IsAttacking() || InStrictCoolDownState() || changingState) {
        return false;
    }
    SetTimeLockedState(idleState);
    return true;
}

void AttackFSM::Stun(int32_t millisecondsToStun) {
    if (changingState) {
        return;
    }
    stunState->LockDuration = static_cast<uint32_t>(millisecondsToStun);
    SetTimeLockedState(stunState);
}

bool AttackFSM::IsAttacking() const {
    // A stun counts as attacking too. That keeps TryStartAttack from starting a new cycle until
    // Update has brought the machine back to idle.
    return CurrentTimeLockedState != idleState;
}

bool AttackFSM::IsUnlocked() const {
    return CurrentTimeLockedState->IsUnlocked();
}

bool AttackFSM::CanSwitchAbility() const {
    return !IsAttacking() || CurrentTimeLockedState == turnState;
}

bool AttackFSM::InStrictCoolDownState() const {
    return CurrentTimeLockedState == cooldownState && ShooterComp->ShooterVO->StrictCooldown();
}

uint32_t AttackFSM::GetTurnDelayInMs() const {
    return turnState->LockDuration;
}

void AttackFSM::SetEntityState(EntityState state) {
    // A shooter can die of its own volley, in the middle of a change of state.
    if (stateComp->CurState() != EntityState::Dying) {
        stateComp->SetCurState(state);
    }
}

void AttackFSM::Fire() {
    constexpr float DEFAULT_MUZZLE_HEIGHT = 2.0f;
    if (gunSequences.empty()) {
        return;
    }
    // Asked once, so all guns of the volley share one target even if an early shot kills it.
    const std::optional<Target> target = Service::ShooterController->GetTargetToAttack(Entity);
    // The step moves on before firing. With three steps the volleys after a reset use index 1, 2
    // and 0, and at 0 IsGunSequenceDone turns true; with a single step it is true after each
    // volley.
    shotIndex = (shotIndex + 1) % CountOf(gunSequences);

    Vec3 fallback{Units::BoardToWorldX(transform->CenterX()), 0.0f, Units::BoardToWorldZ(transform->CenterZ())};
    SceneObjectViewComponent* view = Entity->SceneObjectViewComp;
    if (view && view->MainSceneObject()) {
        fallback = view->MainSceneObject()->Position();
    }
    fallback.y = DEFAULT_MUZZLE_HEIGHT;

    const int32_t gunCount = GetOr(gunSequences, shotIndex + 1);
    // Tested again for each gun: a step of 3 guns with 2 shots left fires 2, and a shooter killed
    // by its own shot may lose its TeamComp, which FireAShot reads.
    for (int32_t gun = 0; gun < gunCount && ShooterComp->ShotsRemainingInClip > 0 && Entity->TeamComp; ++gun) {
        engine::SceneObject* locator = FindGunLocator(view, shotIndex, gun);
        FireAShot(locator ? locator->Position() : fallback, target, locator);
    }
}

void AttackFSM::FireAShot(const Vec3& startPos, const std::optional<Target>& target, engine::SceneObject* gunLocator) {
    const IShooterVO* weapon = ShooterComp->ShooterVO;
    // Without a target or a projectile the shot still sends its event and uses up the clip,
    // otherwise the machine would not reach its cool-down.
    if (target && weapon->ProjectileType()) {
        const ShotSource source{
            .Payload = HealthFragment(Entity, healthType, weapon->Damage()),
            .Team = Entity->TeamComp->TeamType,
            .Attacker = Entity,
            .ProjectileType = weapon->ProjectileType(),
            .Faction = FactionOfShooter(Entity),
            .AppliedBuffs = Entity->BuffComp ? Entity->BuffComp->Buffs : std::vector<Ref<Buff>>(),
            .WorldLocation = startPos,
            .GunLocator = gunLocator,
        };
        Service::ProjectileController->SpawnProjectileForTarget(source, 0, transform->CenterGridX(),
                                                                transform->CenterGridZ(), *target, true);
    }
    Service::EventManager->SendEvent(EventId::EntityAttackedTarget, Entity);
    Service::ShooterController->DecreaseShotsRemainingInClip(ShooterComp);
}

}  // namespace kelvos
