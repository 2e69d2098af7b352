/*
 * Answers questions about an entity's side from one field that SwitchTeam can change, so answers
 * should not be cached; for Undefined both are false.
 */
#pragma once

#include "game/board/TeamType.h"
#include "game/core/entities/Entity.h"

namespace kelvos {

// The side an entity fights for.
class TeamComponent final : public ComponentBase {
public:
    explicit TeamComponent(kelvos::TeamType teamType) : TeamType(teamType) {}

    bool CanDestructBuildings() const { return TeamType == kelvos::TeamType::Attacker; }
    bool IsDefender() const { return TeamType == kelvos::TeamType::Defender; }
    void SwitchTeam();

    kelvos::TeamType TeamType;
};

}  // namespace kelvos
