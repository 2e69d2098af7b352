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
    // Asked for all the same, since the step that first asks for a list decides the order of its nodes.
    const BuffNode* first = game->GetNodeList<BuffNode>()->Head();
    // A component without buffs has nothing to count down, so while no entity holds one the walk is left out.
    // The next node is taken first: a troop that the last node's buff summons waits for the next step.
    for (const BuffNode* node = BuffComponent::AnyHeld() ? first : nullptr; node;) {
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
