/*
 * Applies damage and healing to health components and carries a death through to the removal of
 * the entity. Hits, and buffs that proc on health or shield, end up in the long form of
 * ApplyHealthFragment, which works out the amount, clamps the health, announces the change and
 * passes it to HandleHealthChange. That one refreshes the health view, drops a troop's shield or
 * calls KillEntity. KillEntity strips components, takes the entity off the board and sends its
 * events in a fixed order; a troop then stays with entityFader until OnFadeOutComplete destroys
 * it.
 */
#include "game/combat/damage/HealthController.h"

#include "game/battle/BattleController.h"
#include "game/battle/LootController.h"
#include "game/board/EntityFactory.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/HealthComponent.h"
#include "game/board/components/ShieldComponents.h"
#include "game/board/components/ShooterComponent.h"
#include "game/board/components/StateComponent.h"
#include "game/board/components/TrackingComponent.h"
#include "game/board/components/TroopComponent.h"
#include "game/board/components/UnitComponents.h"
#include "game/board/views/HealthViewComponent.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/board/views/SupportViewComponent.h"
#include "game/board/views/TrackingSceneObjectViewComponent.h"
#include "game/combat/buffs/BuffComponent.h"
#include "game/combat/buffs/BuffController.h"
#include "game/combat/damage/HealthFragment.h"
#include "game/combat/damage/ProjectileController.h"
#include "game/combat/damage/ShieldController.h"
#include "game/combat/targeting/DamageableComponent.h"
#include "game/combat/traps/TrapController.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/math/IntMath.h"
#include "game/player/Building.h"
#include "game/player/values/Buff.h"
#include "game/player/values/EntityHealthChangedData.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/BuffTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/views/fx/effects/FXManager.h"
#include "game/views/world/EntityRenderController.h"
#include "game/views/world/EntityViewManager.h"
#include "game/views/world/ViewFader.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/engine/scene/Transform.h"

namespace kelvos {

namespace {

constexpr int32_t FULL_PERCENTAGE = 100;

// An armour type beyond the end of the table, or one with a negative entry, counts as 100 percent.
// An entry of 0 is valid and leaves nothing of the hit.
int32_t GetHealthMultiplier(const IHealthComponent* health, std::span<const int32_t> damageMultipliers) {
    const size_t armor = static_cast<size_t>(health->ArmorType);
    return armor < damageMultipliers.size() && damageMultipliers[armor] >= 0 ? damageMultipliers[armor]
                                                                             : FULL_PERCENTAGE;
}

// Takes `percentage` by value and lets the target's buffs change that copy, with 100 as their
// base. Splash damage passes through Defense and then SplashDefense, so both count; healing looks
// at HealDefense alone.
int32_t ApplyDefenseBuffs(SmartEntity* target, HealthType type, bool fromSplash, int32_t percentage) {
    const BuffController* buffs = Service::BuffController;
    if (type == HealthType::Healing) {
        buffs->ApplyActiveBuffs(target, BuffModify::HealDefense, percentage, FULL_PERCENTAGE);
        return percentage;
    }
    buffs->ApplyActiveBuffs(target, BuffModify::Defense, percentage, FULL_PERCENTAGE);
    if (fromSplash) {
        buffs->ApplyActiveBuffs(target, BuffModify::SplashDefense, percentage, FULL_PERCENTAGE);
    }
    return percentage;
}

IHealthComponent* RaisedShieldOf(const SmartEntity* troop) {
    return troop->TroopShieldComp && troop->TroopShieldComp->IsActive() ? troop->TroopShieldHealthComp.Get() : nullptr;
}

// A troop may die differently while it carries a certain buff.
void ChooseDeathAnimation(SmartEntity* entity) {
    if (!entity->TroopComp || !entity->BuffComp) {
        return;
    }
    // The first entry whose buff is present decides, so the order of DeathAnimations() matters
    // when a troop carries several of them.
    for (const auto& [buffUid, animationId] : entity->TroopComp->TroopType->DeathAnimations()) {
        if (entity->BuffComp->HasBuff(buffUid)) {
            entity->StateComp->DeathAnimationID = animationId;
            return;
        }
    }
}

template <class... Components>
void RemoveComponents(SmartEntity* entity) {
    (entity->Remove<Components>(), ...);
}

// Answers the type that PostBuildingEntityKilled reports: Any for a building that was never seen.
BuildingType CollapseBuilding(SmartEntity* building) {
    building->Remove<DamageableComponent>();
    if (building->TrapComp || !building->SizeComp || !building->SceneObjectViewComp) {
        return BuildingType::Any;
    }
    Service::EventManager->SendEvent(EventId::BuildingDestroyed, building->BuildingComp->BuildingTO);
    Service::FXManager->CreateRubbleAtEntityPosition(building);
    Service::FXManager->CreateDestructionFX(building, true);
    return building->BuildingComp->BuildingType->Type();
}

}  // namespace

HealthController::HealthController() : entityFader(New<ViewFader>()) {
    Service::HealthController = this;
    Service::EventManager->RegisterObserver(this, EventId::ProcBuff);
}

int32_t HealthController::ApplyHealthFragment(IHealthComponent* health, const HealthFragment& fragment,
                                              bool fromSplash) {
    return ApplyHealthFragment(health, fragment, {}, FULL_PERCENTAGE, fromSplash, false, nullptr);
}

int32_t HealthController::ApplyHealthFragment(IHealthComponent* health, const HealthFragment& fragment,
                                              std::span<const int32_t> damageMultipliers, int32_t damagePercentage,
                                              bool fromSplash, bool fromBeam, SmartEntity* source) {
    // A dead target is left alone, so a late hit can't kill it twice and healing can't bring it
    // back. No event goes out in this case.
    if (!health || health->IsDead() || damagePercentage == 0) {
        return 0;
    }
    SmartEntity* entity = OwnerOf(health);
    const int32_t quantity = fromSplash ? fragment.SplashQuantity : fragment.Quantity;
    // The armour multiplier comes first, and the buffed percentage is taken from its result. A
    // quantity of 150 against a multiplier of 75 gives 150 * 75 / 100 = 112, as the integer
    // division drops the rest.
    const int32_t againstArmor = damageMultipliers.empty()
                                     ? quantity
                                     : quantity * GetHealthMultiplier(health, damageMultipliers) / FULL_PERCENTAGE;
    const int32_t amount =
        IntMath::GetPercent(ApplyDefenseBuffs(entity, fragment.Type, fromSplash, damagePercentage), againstArmor);

    const int32_t before = health->Health;
    // The clamp makes `delta` the change that really took place: 50 damage on 30 health gives -30,
    // and healing 50 at 90 of 100 gives 10.
    health->Health = fragment.Type == HealthType::Healing ? std::min(before + amount, health->MaxHealth)
                                                          : std::max(before - amount, 0);
    const int32_t delta = health->Health - before;
    // Observers learn of the change before HandleHealthChange acts on it, so a fatal hit is
    // reported ahead of the death. `quantity` is the fragment's own, before armour, defence buffs
    // and percentage.
    Service::EventManager->SendEvent(EventId::EntityHealthChanged,
                                     New<EntityHealthChangedData>(source, entity, delta, quantity, fromBeam));
    HandleHealthChange(OwnerOf(health), health, delta);
    return delta;
}

void HealthController::HandleHealthChange(SmartEntity* entity, IHealthComponent* health, int32_t delta) {
    LootController* loot = Service::CombatController->LootController;
    if (!entity || !loot) {
        return;
    }
    // Loot follows the entity's own health; healing and damage to a troop's shield don't touch it.
    if (health == entity->HealthComp && delta < 0) {
        loot->UpdateLootOnHealthChange(entity, entity->HealthComp, delta);
    }
    if (!health->IsDead()) {
        Service::EntityViewManager->CheckHealthView(entity);
        return;
    }
    // A troop's shield that runs out is switched off and the troop lives on. ImpactSingleTarget
    // and RaisedShieldOf test IsActive(), so later hits reach the body.
    if (health->ArmorType == ArmorType::Shield && entity->TroopShieldComp) {
        entity->TroopShieldComp->Deactiviate();
        return;
    }
    if (entity->TrapComp) {
        Service::TrapController->DestroyTrap(entity);
    }
    KillEntity(entity);
}

void HealthController::KillEntity(SmartEntity* entity) {
    if (!entity) {
        return;
    }
    EventManager* events = Service::EventManager;
    events->SendEvent(EventId::PreEntityKilled, entity);
    // Read up front, because `isBuilding` is needed again after DestroyEntity, when the entity can
    // no longer be asked.
    const bool isBuilding = entity->BuildingComp;
    const bool isTrap = entity->TrapComp;

    entity->StateComp->SetCurState(EntityState::Dying);
    // Reads the buffs as they stood at the moment of death, hence ahead of BuffComp->Die().
    ChooseDeathAnimation(entity);
    if (entity->BuffComp) {
        entity->BuffComp->Die();
    }
    // Without HealthComponent and TroopShieldComponent the body offers ImpactSingleTarget nothing
    // to damage, so bullets that land while it fades out take nothing from it.
    RemoveComponents<SecondaryTargetsComponent, TurretShooterComponent, ShooterComponent, HealthComponent,
                     TrackingComponent, TrackingSceneObjectViewComponent, HealthViewComponent, SupportViewComponent,
                     TroopShieldComponent>(entity);
    // Has to run while the entity still has its shield components. The other half goes through the
    // whole of KillEntity here, so its EntityKilled comes before this one's.
    KillOtherHalfOfShield(entity);
    const BuildingType collapsedType = isBuilding ? CollapseBuilding(entity) : BuildingType::Any;

    // The ground of any other building stays closed to deployments.
    Service::EntityFactory->RemoveEntity(entity, isTrap);
    entity->Remove<BoardItemComponent>();

    // The entity is off the board by now but not yet destroyed, so observers can still read the
    // components it has left.
    events->SendEvent(EventId::EntityKilled, entity);
    if (entity->TroopComp && entity->TroopComp->TroopType->Type() == TroopType::Hero) {
        events->SendEvent(EventId::HeroKilled, entity);
    } else if (entity->ChampionComp) {
        events->SendEvent(EventId::ChampionKilled, entity);
    }

    // A troop stays for its fade and its death projectile, and a trap isn't destroyed here.
    // Anything else is destroyed at once and mustn't be used below.
    if (entity->TroopComp) {
        DisposeOfTroop(entity);
    } else if (!isTrap) {
        Service::EntityFactory->DestroyEntity(entity, false, false);
    }
    if (isBuilding) {
        events->SendEvent(EventId::PostBuildingEntityKilled, collapsedType);
    }
}

// A generator and its dome die together. Cutting the link first keeps the second kill from coming back.
void HealthController::KillOtherHalfOfShield(SmartEntity* entity) {
    // When the generator dies, its dome loses ShieldBorderComponent and is then killed; that inner
    // call finds neither shield component and goes no further. The dome's death works the same way
    // round.
    if (entity->ShieldGeneratorComp && entity->ShieldGeneratorComp->ShieldBorderEntity) {
        SmartEntity* border = entity->ShieldGeneratorComp->ShieldBorderEntity;
        Service::ShieldController->ShieldBorderKilled(border);
        border->Remove<ShieldBorderComponent>();
        KillEntity(border);
    } else if (entity->ShieldBorderComp) {
        SmartEntity* generator = entity->ShieldBorderComp->ShieldGeneratorEntity;
        Service::ShieldController->ShieldBorderKilled(entity);
        generator->Remove<ShieldGeneratorComponent>();
        KillEntity(generator);
    }
}

void HealthController::DisposeOfTroop(SmartEntity* troop) {
    const TroopTypeVO* type = troop->TroopComp->TroopType;
    const SceneObjectViewComponent* view = troop->SceneObjectViewComp;
    entityFader->FadeOut(troop, FADE_OUT_DELAY, FADE_OUT_TIME, nullptr,
                         Bind(this, &HealthController::OnFadeOutComplete));
    if (view && type->Type() == TroopType::Vehicle) {
        Service::FXManager->CreateDestructionFX(troop, false);
    }
    if (!type->DeathProjectileType()) {
        return;
    }
    // The answer is empty when the projectile has no distance to cover, and then the corpse keeps
    // its rotation.
    const std::optional<int32_t> degrees = Service::ProjectileController->SpawnProjectileForDeath(
        troop, type->DeathProjectileType(), type->DeathProjectileDelay(), type->DeathProjectileDistance(),
        type->DeathProjectileDamage());
    if (degrees && view) {
        Service::EntityRenderController->SetTroopRotation(view->MainSceneObject(), static_cast<float>(*degrees));
    }
}

void HealthController::OnFadeOutComplete(const Cookie& fadedObject) {
    // The world may have been reset meanwhile.
    SmartEntity* troop = fadedObject.As<SmartEntity>();
    if (troop && Service::EntityFactory->GetEntityByID(troop->ID)) {
        Service::EntityFactory->DestroyEntity(troop, true, false);
    }
}

EatResponse HealthController::OnEvent(EventId, const Cookie& cookie) {
    const BuffEventData* data = cookie.As<BuffEventData>();
    ProcBuffOnTarget(data->BuffObj, data->Target);
    return EatResponse::NotEaten;
}

void HealthController::ProcBuffOnTarget(const Buff* buff, SmartEntity* target) {
    IHealthComponent* body = target->HealthComp;
    IHealthComponent* shield = RaisedShieldOf(target);
    switch (buff->BuffType->Modify()) {
        case BuffModify::Health:
            ApplyProcHealthChange(shield ? shield : body, buff);
            break;
        // A dome's own health is its shield. For other targets this means the raised troop shield,
        // and without one the null makes ApplyProcHealthChange do nothing.
        case BuffModify::Shield:
            ApplyProcHealthChange(target->ShieldBorderComp ? body : shield, buff);
            break;
        case BuffModify::MaxHealth:
            // Refills the body too: one at 40 of 100 whose maximum becomes 150 ends at 150 of 150.
            // ApplyHealthFragment isn't involved, so no EntityHealthChanged is sent.
            if (body) {
                buff->ApplyStacks(body->MaxHealth, body->MaxHealth);
                body->Health = body->MaxHealth;
            }
            break;
        default:
            break;
    }
}

void HealthController::ApplyProcHealthChange(IHealthComponent* health, const Buff* buff) {
    if (!health) {
        return;
    }
    // The stacks work on a copy, and the difference becomes a fragment: 80 health that they turn
    // into 65 makes 15 damage. Going through ApplyHealthFragment brings in the target's defence
    // buffs, the clamp, the event and a possible death.
    int32_t wanted = health->Health;
    buff->ApplyStacks(wanted, health->MaxHealth);
    const int32_t change = wanted - health->Health;
    if (change != 0) {
        const HealthType type = change > 0 ? HealthType::Healing : HealthType::Damaging;
        ApplyHealthFragment(health, HealthFragment(nullptr, type, std::abs(change)), false);
    }
}

}  // namespace kelvos
