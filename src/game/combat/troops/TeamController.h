#pragma once

#include "game/board/TeamType.h"
#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class SmartEntity;

// Turns an entity against its own side for as long as a team-switch buff lasts on it.
class TeamController final : public Object, public virtual IEventObserver {
public:
    TeamController();

    void SwitchTeam(SmartEntity* entity);
    // Whatever has ever been turned dies with the end of the battle.
    void KillAllCorruptedEntities();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    static void AttachTeamSpecificTroopComponents(SmartEntity* troop, TeamType team);
};

}  // namespace kelvos
