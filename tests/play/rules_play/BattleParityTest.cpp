#include "game/battle/pvp/BattleCommands.h"
#include "game/economy/GameRules.h"
#include "game/economy/shared/AttackRules.h"
#include "play/rules_play/ParityTable.h"
#include "server/World.h"

namespace kelvos {

namespace {

using Model = nlohmann::json;

// The starter base, whose army is empty, or with a rifleman in it.
void WithAnEmptyArmy(Model&) {}

void WithARifleman(Model& model) {
    model["inventory"]["subStorage"]["troop"]["storage"] = {{"empireRifleman1", {{"amount", 1}, {"capacity", -1}}}};
}

// Another player under no shield, whom a search may find: the refusal is then the rule's alone.
void WithAnOpponent(server::World& world, const std::string& playerId) {
    AddMate(world, playerId, [](Model& model) { model.erase("protectedUntil"); });
}

// As the planet's screen asks before it searches for an opponent.
Rules::Verdict Searching() {
    return Rules::HasUnitsToAttack(GameRules::Holdings(), false, false);
}

ICommand* Search() {
    return New<PvpGetNextTargetCommand>(New<PvpGetNextTargetRequest>());
}

const bool BATTLE_ROWS = AddParityRows({
    // A search for an opponent with a unit to attack with, or with none.
    {.name = "ASearchWithARiflemanInTheArmy",
     .action = ServerAction::PLAYER_PVP_GET_NEXT_TARGET,
     .state = WithARifleman,
     .gameRule = Searching,
     .command = Search,
     .world = WithAnOpponent},
    {.name = "ASearchWithAnEmptyArmy",
     .action = ServerAction::PLAYER_PVP_GET_NEXT_TARGET,
     .state = WithAnEmptyArmy,
     .gameRule = Searching,
     .command = Search,
     .honest = false,
     .world = WithAnOpponent},
});

}  // namespace

}  // namespace kelvos
