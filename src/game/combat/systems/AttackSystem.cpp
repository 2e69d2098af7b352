#include "game/combat/systems/AttackSystem.h"

#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/combat/attack/TroopAttackController.h"
#include "game/combat/attack/TurretAttackController.h"
#include "game/combat/buffs/BuffComponent.h"
#include "game/combat/specialattacks/SpecialAttackController.h"
#include "game/core/Service.h"

namespace kelvos {

void AttackSystem::Update(uint32_t dt) {
    EntityController* game = Service::EntityController;
    // The next node is taken first: a troop that the last node's buff summons waits for the next step.
    for (const BuffNode* node = game->GetNodeList<BuffNode>()->Head(); node;) {
        BuffComponent* buffs = node->BuffComp;
        node = node->Next();
        buffs->UpdateBuffs(dt);
    }
    for (const TroopNode* node : *game->GetNodeList<TroopNode>()) {
        Service::TroopAttackController->UpdateTroop(node->Owner());
    }
    Service::SpecialAttackController->UpdateSpecialAttacks();
    for (const TurretNode* node : *game->GetNodeList<TurretNode>()) {
        Service::TurretController->UpdateTurret(node->Owner());
    }
}

}  // namespace kelvos
