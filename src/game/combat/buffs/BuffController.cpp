/*
 * Decides which buffs an entity or special attack receives and hands them to the entity's
 * BuffComponent or to the attack. Game events drive it: placement brings spawn, war and equipment
 * buffs, a hit brings those of the projectile, and an ability adds its own buff and takes it away
 * again. Buffs for entities pass through TryAddBuffStack, which checks armor and prevention. The
 * events that BuffComponent sends in return come back here and are passed to the visuals. The war
 * and equipment lists of each team are read when buffs are applied, so they have to be filled
 * before that.
 */
#include "game/combat/buffs/BuffController.h"

#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/combat/buffs/BuffComponent.h"
#include "game/combat/buffs/BuffVisuals.h"
#include "game/combat/damage/Bullet.h"
#include "game/combat/specialattacks/SpecialAttack.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/BattleRules.h"
#include "game/player/GameConstants.h"
#include "game/player/values/Buff.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/events/SquadRecords.h"
#include "game/staticdata/records/units/BuffTypeVO.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopAbilityVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

namespace {

BuffTypeVO* BuffTypeOf(const std::string& uid) {
    return Service::StaticDataController->Get<BuffTypeVO>(uid);
}

template <class T>
std::vector<T*> ListOfTeam(TeamType team, const std::vector<Ref<T>>& attackers, const std::vector<Ref<T>>& defenders) {
    // An undefined team gets nothing. Any other team that is not the attacker gets the defenders'
    // list.
    if (team == TeamType::Undefined) {
        return {};
    }
    return ToPointers(team == TeamType::Attacker ? attackers : defenders);
}

// Null when the troop has none.
BuffTypeVO* AbilitySelfBuffOf(const SmartEntity* troop) {
    // The null can be passed straight on, since TryAddBuffStack and RemoveBuffStack both ignore a
    // missing type. The entity must have a TroopComp.
    const TroopAbilityVO* ability = troop->TroopComp->AbilityVO;
    return ability && !ability->SelfBuff().empty() ? BuffTypeOf(ability->SelfBuff()) : nullptr;
}

bool BuildingShieldStarted(EventId id, const Cookie& cookie, SmartEntity* entity) {
    // ShieldStarted reaches all components waiting for it, so the cookie must name this very
    // entity. Other events pass, because a shielded troop gets this test too and still waits for
    // TroopViewReady, which would otherwise be turned away.
    return id != EventId::ShieldStarted || cookie.TryAs<SmartEntity>() == entity;
}

}  // namespace

BuffController::BuffController() : Visuals(New<BuffVisuals>()) {
    Service::BuffController = this;
    for (const EventId id : {EventId::TroopAbilityActivate, EventId::TroopAbilityDeactivate, EventId::EntityHit,
                             EventId::AddedBuff, EventId::RemovingBuff, EventId::TroopPlacedOnBoard,
                             EventId::BuildingPlacedOnBoard, EventId::SpecialAttackSpawned,
                             EventId::BattleLoadedForDefend, EventId::EquipmentBuffShaderRemove, EventId::WorldReset}) {
        Service::EventManager->RegisterObserver(this, id);
    }
}

void BuffController::TryAddBuffStack(SmartEntity* target, BuffTypeVO* type, ArmorType armor,
                                     BuffVisualPriority priority, SmartEntity* originator) {
    // Callers need not check for a null target or type. A buff that does not affect the given
    // armor is dropped before a component is created for it.
    if (!target || !type || !type->WillAffect(armor)) {
        return;
    }
    // The component is created on first need and stays on the entity, even if the buff is then
    // refused.
    if (!target->BuffComp) {
        target->Add(New<BuffComponent>());
    }
    BuffComponent* buffs = target->BuffComp;
    // Prevention is asked before the new buff is in the list, so only buffs already held can block
    // it.
    if (buffs->IsBuffPrevented(type)) {
        return;
    }
    buffs->AddBuffStack(type, armor, priority, originator);
    // A pass with no time elapsed lets a buff that is due at once fire now, and ApplyActiveBuffs
    // leaves out buffs that have not fired. The pass covers all buffs of the entity. Called from a
    // handler during UpdateBuffs on the same entity, it ends the outer pass early.
    buffs->UpdateBuffs(0);
    // Canceling comes last, so a buff that was refused above cancels nothing.
    buffs->RemoveBuffsCanceledBy(type);
}

void BuffController::RemoveBuffStack(SmartEntity* target, BuffTypeVO* type) {
    if (target && type && target->BuffComp) {
        target->BuffComp->RemoveBuffStack(type);
    }
}

void BuffController::ApplyActiveBuffs(SmartEntity* target, BuffModify modify, int32_t& value, int32_t maxValue) const {
    // Without a target or buffs the value stays as the caller set it.
    if (target && target->BuffComp) {
        target->BuffComp->ApplyActiveBuffs(modify, value, maxValue);
    }
}

void BuffController::AddAttackerWarBuff(WarBuffVO* buff) {
    // Duplicates are kept, and a war buff listed twice is applied twice to an entity. Entities
    // already placed do not receive one that is added later.
    attackerWarBuffs.emplace_back(buff);
}

void BuffController::AddDefenderWarBuff(WarBuffVO* buff) {
    defenderWarBuffs.emplace_back(buff);
}

void BuffController::ClearWarBuffs() {
    // Only empties the lists. Buffs already given to entities stay on them.
    attackerWarBuffs.clear();
    defenderWarBuffs.clear();
}

std::vector<WarBuffVO*> BuffController::GetListOfWarBuffsBasedOnTeam(TeamType team) const {
    return ListOfTeam(team, attackerWarBuffs, defenderWarBuffs);
}

void BuffController::AddAttackerEquipmentBuff(EquipmentEffectVO* effect) {
    attackerEquipmentBuffs.emplace_back(effect);
}

void BuffController::AddDefenderEquipmentBuff(EquipmentEffectVO* effect) {
    defenderEquipmentBuffs.emplace_back(effect);
}

void BuffController::ClearEquipmentBuffs() {
    attackerEquipmentBuffs.clear();
    defenderEquipmentBuffs.clear();
}

std::vector<EquipmentEffectVO*> BuffController::GetEquipmentBuffsForTeam(TeamType team) const {
    return ListOfTeam(team, attackerEquipmentBuffs, defenderEquipmentBuffs);
}

EatResponse BuffController::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::TroopPlacedOnBoard:
            // Troops take their spawn buffs first and then go on to the same steps as buildings.
            // The order matters, because a buff already held can prevent or be canceled by a later
            // one.
            ApplySpawnBuffs(cookie.As<SmartEntity>());
            [[fallthrough]];
        case EventId::BuildingPlacedOnBoard:
            ApplyEntityWarBuffs(cookie.As<SmartEntity>());
            ApplyEquipmentBuffs(cookie.As<SmartEntity>());
            break;
        case EventId::SpecialAttackSpawned:
            ApplySpecialAttackBuffs(cookie.As<SpecialAttack>());
            break;
        case EventId::BattleLoadedForDefend:
            // Brings the defenders' equipment to buildings that already stand on the board, and
            // then schedules the removal of the shaders this may have put on them.
            ApplyEquipmentBuffsToExistingBuildings();
            RemoveAllEquipmentBuffShader(GameConstants::EQUIPMENT_SHADER_DELAY_DEFENSE);
            break;
        case EventId::EntityHit:
            ApplyProjectileBuffs(cookie.As<Bullet>());
            break;
        case EventId::TroopAbilityActivate: {
            auto* troop = cookie.As<SmartEntity>();
            // Uses the armor of the troop's type, and the troop counts as the originator of its
            // own buff.
            TryAddBuffStack(troop, AbilitySelfBuffOf(troop), troop->TroopComp->TroopType->ArmorType(),
                            BuffVisualPriority::SelfAbility, troop);
            break;
        }
        case EventId::TroopAbilityDeactivate:
            // Takes off one stack, the counterpart of the one added on activation.
            RemoveBuffStack(cookie.As<SmartEntity>(), AbilitySelfBuffOf(cookie.As<SmartEntity>()));
            break;
        case EventId::EquipmentBuffShaderRemove:
            // The cookie carries the delay in milliseconds.
            RemoveAllEquipmentBuffShader(cookie.As<int32_t>());
            break;
        case EventId::AddedBuff:
            // BuffComponent sends this for a new entry only, so further stacks do not reach the
            // visuals from here.
            Visuals->OnAddedBuff(cookie.As<BuffEventData>()->BuffObj, cookie.As<BuffEventData>()->Target);
            break;
        case EventId::RemovingBuff:
            // Arrives while the buff is still in the entity's list.
            Visuals->OnRemovingBuff(cookie.As<BuffEventData>()->BuffObj, cookie.As<BuffEventData>()->Target);
            break;
        case EventId::WorldReset:
            Visuals->Clear();
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

void BuffController::ApplySpawnBuffs(SmartEntity* troop) {
    const ArmorType armor = GameUtils::DeduceArmorType(troop);
    if (armor == ArmorType::Invalid) {
        return;
    }
    for (const std::string& uid : troop->TroopComp->TroopType->SpawnApplyBuffs()) {
        // Spawn buffs not meant for the troop itself are passed over.
        if (BuffTypeVO* type = BuffTypeOf(uid); type->ApplyToSelf()) {
            TryAddBuffStack(troop, type, armor, BuffVisualPriority::Default, troop);
        }
    }
}

void BuffController::ApplyProjectileBuffs(const Bullet* bullet) {
    SmartEntity* target = bullet->Target;
    // A bullet may have no target, and one that is dead by the time of the hit gets no buffs. A
    // target without a team is left out because friend and foe could not be told apart below.
    if (!target || !target->TeamComp || bullet->ProjectileType->ApplyBuffs().empty() ||
        GameUtils::IsEntityDead(target)) {
        return;
    }
    const ArmorType armor = GameUtils::DeduceArmorType(target);
    if (armor == ArmorType::Invalid) {
        return;
    }
    for (const std::string& uid : bullet->ProjectileType->ApplyBuffs()) {
        BuffTypeVO* type = BuffTypeOf(uid);
        // Compared with the team stored in the bullet, so the owner itself is not needed for this.
        const bool isAlly = target->TeamComp->TeamType == bullet->OwnerTeam;
        const bool appliesByTeam = isAlly ? type->ApplyToAllies() : type->ApplyToEnemies();
        // When a shooter hits itself, only ApplyToSelf decides. A type with ApplyToAllies but not
        // ApplyToSelf reaches its teammates and skips the shooter, although the shooter is on the
        // same team.
        if (target == bullet->Owner ? type->ApplyToSelf() : appliesByTeam) {
            TryAddBuffStack(target, type, armor, BuffVisualPriority::Default, bullet->Owner);
        }
    }
}

void BuffController::ApplyEntityWarBuffs(SmartEntity* entity) {
    if (!entity->TeamComp) {
        return;
    }
    for (WarBuffVO* warBuff : GetListOfWarBuffsBasedOnTeam(entity->TeamComp->TeamType)) {
        ApplyWarBuff(entity, warBuff);
    }
}

void BuffController::ApplyWarBuff(SmartEntity* entity, WarBuffVO* warBuff) {
    // The armor is chosen by each case below rather than always deduced from the entity, and
    // WillAffect in TryAddBuffStack is checked against it. The entity counts as its own
    // originator.
    const auto add = [&](const std::string& uid, ArmorType armor) {
        TryAddBuffStack(entity, BuffTypeOf(uid), armor, BuffVisualPriority::SquadWars, entity);
    };
    // Invalid stands for a missing component, so the cases below can compare types without
    // checking for null.
    const TroopType troopType = entity->TroopComp ? entity->TroopComp->TroopType->Type() : TroopType::Invalid;
    const BuildingType buildingType =
        entity->BuildingComp ? entity->BuildingComp->BuildingType->Type() : BuildingType::Invalid;
    switch (warBuff->BuffType()) {
        case SquadWarBuffType::ShieldRegeneration:
            if (entity->ShieldGeneratorComp || entity->TroopShieldHealthComp) {
                // The armor is Shield even for a troop or building whose body has another type,
                // because the buff is meant for the shield. The entity's kind only selects which
                // of the two buffs is used.
                add(entity->BuildingComp ? warBuff->BuildingBuffUid() : warBuff->TroopBuffUid(), ArmorType::Shield);
                // The component is still missing if the buff was refused for its armor and the
                // entity held none before.
                if (entity->BuffComp) {
                    // Makes visuals that wait on the building signal appear when this entity's
                    // shield starts, instead of when its model is ready.
                    entity->BuffComp->SetBuildingLoadedEvent(EventId::ShieldStarted, BuildingShieldStarted);
                }
            }
            break;
        case SquadWarBuffType::HealthRegeneration:
        // Both kinds reach infantry only, and what they do is left to the buff record.
        case SquadWarBuffType::InfantryDamage:
            if (troopType == TroopType::Infantry) {
                add(warBuff->TroopBuffUid(), ArmorType::Infantry);
            }
            break;
        case SquadWarBuffType::VehicleDamage:
            if (troopType == TroopType::Vehicle) {
                add(warBuff->TroopBuffUid(), ArmorType::Vehicle);
            }
            break;
        case SquadWarBuffType::MaxHealth:
            // Among buildings only the headquarters and walls profit, and only if they have
            // health. Their armor differs, so it is deduced.
            if (entity->HealthComp && (buildingType == BuildingType::HQ || buildingType == BuildingType::Wall)) {
                add(warBuff->BuildingBuffUid(), GameUtils::DeduceArmorType(entity));
            }
            break;
        // SpecialAttackDamage ends up here because it concerns no entity on the board.
        // ApplySpecialAttackBuffs deals with it.
        default:
            break;
    }
}

void BuffController::ApplyEquipmentBuffs(SmartEntity* entity) {
    if (!entity->TeamComp) {
        return;
    }
    for (const EquipmentEffectVO* effect : GetEquipmentBuffsForTeam(entity->TeamComp->TeamType)) {
        const bool affectsTroop =
            entity->TroopComp && Contains(effect->AffectedTroopIds(), entity->TroopComp->TroopType->TroopID());
        const bool affectsBuilding = entity->BuildingComp && Contains(effect->AffectedBuildingIds(),
                                                                      entity->BuildingComp->BuildingType->BuildingID());
        // An effect needs to list the entity's troop id or building id. One match is enough for
        // all of the effect's buffs to be tried.
        if (!affectsTroop && !affectsBuilding) {
            continue;
        }
        for (const std::string& uid : effect->BuffUids()) {
            TryAddBuffStack(entity, BuffTypeOf(uid), GameUtils::DeduceArmorType(entity), BuffVisualPriority::Equipment,
                            entity);
        }
    }
}

void BuffController::ApplyEquipmentBuffsToExistingBuildings() {
    // Without equipment there is no new shader either, so the reset event is left out as well.
    if (defenderEquipmentBuffs.empty()) {
        return;
    }
    for (const auto& building : EntitiesOf(Service::EntityController->GetNodeList<BuildingNode>())) {
        // Each building is matched by its own team, so the defenders' effects go to the defenders'
        // buildings.
        ApplyEquipmentBuffs(building);
    }
    // Sent once after the loop, when all buildings have their buffs.
    Service::EventManager->SendEvent(EventId::ShaderResetOnEntity);
}

// The buffs are stored on the attack itself rather than on an entity. No armor is checked here,
// since there is no target yet to check it against.
void BuffController::ApplySpecialAttackBuffs(SpecialAttack* attack) const {
    for (const WarBuffVO* warBuff : GetListOfWarBuffsBasedOnTeam(attack->TeamType)) {
        // The other kinds of war buff are for entities and go through ApplyWarBuff.
        if (warBuff->BuffType() == SquadWarBuffType::SpecialAttackDamage) {
            attack->AddAppliedBuff(BuffTypeOf(warBuff->TroopBuffUid()), BuffVisualPriority::SquadWars);
        }
    }
    for (const EquipmentEffectVO* effect : GetEquipmentBuffsForTeam(attack->TeamType)) {
        // Matched by the attack's id, as troops and buildings are by theirs in
        // ApplyEquipmentBuffs.
        if (!Contains(effect->AffectedSpecialAttackIds(), attack->VO->SpecialAttackID())) {
            continue;
        }
        for (const std::string& uid : effect->BuffUids()) {
            attack->AddAppliedBuff(BuffTypeOf(uid), BuffVisualPriority::Equipment);
        }
    }
}

void BuffController::RemoveAllEquipmentBuffShader(int32_t delayMillis) {
    // No timer is started when the defenders have no equipment buffs.
    if (!defenderEquipmentBuffs.empty()) {
        // The timer takes seconds. The cast keeps the fraction: 1500 becomes 1.5, where whole
        // numbers would give 1.
        Service::ViewTimerManager->CreateViewTimer(static_cast<float>(delayMillis) / 1000.0f, false,
                                                   Bind(Visuals.Get(), &BuffVisuals::RemoveBuffShaders));
    }
}

}  // namespace kelvos
