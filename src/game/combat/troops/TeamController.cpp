/*
 * Moves an entity to the other side when a team-switch buff is added and moves it back when that
 * buff is being removed. OnEvent treats both events alike, because SwitchTeam is a toggle: two
 * calls restore the first side. The corruption mark set on the way stays after the switch back,
 * and KillAllCorruptedEntities finds its victims by it.
 */
#include "game/combat/troops/TeamController.h"

#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/MarkerComponents.h"
#include "game/board/components/UnitComponents.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/grid/BoardItem.h"
#include "game/combat/attack/TroopAttackController.h"
#include "game/combat/damage/HealthController.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/rules/BattleRules.h"
#include "game/player/values/Buff.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/units/BuffTypeVO.h"

namespace kelvos {

TeamController::TeamController() {
    Service::TeamController = this;
    Service::EventManager->RegisterObserver(this, EventId::AddedBuff);
    Service::EventManager->RegisterObserver(this, EventId::RemovingBuff);
}

EatResponse TeamController::OnEvent(EventId, const Cookie& cookie) {
    const BuffEventData* data = cookie.As<BuffEventData>();
    SmartEntity* target = data->Target;
    // A dead target keeps the side it has, even when its buff is taken off.
    if (data->BuffObj->BuffType->Modify() == BuffModify::SwitchTeam && !GameUtils::IsEntityDead(target)) {
        if (!target->CorruptionComp) {
            target->Add(New<CorruptionComponent>());
        }
        SwitchTeam(target);
    }
    return EatResponse::NotEaten;
}

void TeamController::SwitchTeam(SmartEntity* entity) {
    if (!entity->TeamComp) {
        return;
    }
    // The side must change first, since the marker components below are chosen by the new value.
    entity->TeamComp->SwitchTeam();
    if (entity->TroopComp) {
        AttachTeamSpecificTroopComponents(entity, entity->TeamComp->TeamType);
    }
    if (entity->ShooterComp) {
        Service::TroopAttackController->RefreshTarget(entity);
        // Clearing comes after RefreshTarget, so the shooter leaves without a target from its
        // former side.
        entity->ShooterComp->SetTarget(nullptr);
    }
    Service::EventManager->SendEvent(EventId::EntitySwitchedTeam, entity);
}

void TeamController::AttachTeamSpecificTroopComponents(SmartEntity* troop, TeamType team) {
    if (team == TeamType::Attacker) {
        troop->Remove<DefenderComponent>();
        troop->Add(New<AttackerComponent>());
    } else if (team == TeamType::Defender) {
        // A new defender takes its present cell as its position; off the board grid, the
        // transform's coordinates stand in.
        const BoardCell* cell = troop->BoardItemComp->BoardItem->CurrentCell;
        const int32_t x = cell ? cell->X : troop->TransformComp->X;
        const int32_t z = cell ? cell->Z : troop->TransformComp->Z;
        troop->Remove<AttackerComponent>();
        troop->Add(New<DefenderComponent>(x, z, nullptr, false, 0));
    }
}

void TeamController::KillAllCorruptedEntities() {
    for (const auto& entity : EntitiesOf(Service::EntityController->GetNodeList<CorruptedEntityNode>())) {
        // Some marked entities may have died during the battle.
        if (!GameUtils::IsEntityDead(entity)) {
            Service::HealthController->KillEntity(entity);
        }
    }
}

}  // namespace kelvos
