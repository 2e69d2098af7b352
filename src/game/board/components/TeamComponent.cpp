/*
 * Swaps attacker and defender, so a second call restores the side; Undefined stays as it is.
 */
#include "game/board/components/TeamComponent.h"

namespace kelvos {

void TeamComponent::SwitchTeam() {
    if (TeamType == kelvos::TeamType::Attacker) {
        TeamType = kelvos::TeamType::Defender;
    } else if (TeamType == kelvos::TeamType::Defender) {
        TeamType = kelvos::TeamType::Attacker;
    }
}

}  // namespace kelvos
