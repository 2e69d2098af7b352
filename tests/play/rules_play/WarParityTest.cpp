#include "game/economy/GameRules.h"
#include "game/economy/shared/BuildingRules.h"
#include "game/server/commands/BuildingCommands.h"
#include "play/rules_play/ParityTable.h"
#include "server/World.h"

namespace kelvos {

namespace {

using Model = nlohmann::json;

// At the headquarters' level that a war party needs.
void AtTheWarsHeadquarters(Model& model) {
    SetUid(model, "bld_1", "empireHQ3");
}

// The player leads a squad whose party of three, he and two mates of his base, prepares a war.
void PreparingAWar(server::World& world, const std::string& playerId) {
    const std::vector<std::string> mates = {AddMate(world, playerId), AddMate(world, playerId)};
    const std::string squadId = FoundSquad(world, playerId, server::SquadRank::Owner, mates);
    SignUpForWar(world, squadId, {playerId, mates[0], mates[1]});
}

// The war base is the home base as it stood when the war began, and the layout tool places its buildings on the board
// as at home.
std::function<Rules::Verdict()> LayingOut(std::vector<Rules::Placement> placements) {
    return [=] { return Rules::CanPlaceAll(GameRules::Holdings(), placements); };
}

std::function<ICommand*()> SaveTheWarBase(std::vector<Rules::Placement> placements) {
    return [=]() -> ICommand* {
        auto* positions = New<PositionMap>();
        for (const Rules::Placement& placement : placements) {
            positions->AddPosition(placement.key, {placement.x, placement.z});
        }
        return New<WarBaseSaveCommand>(New<WarBaseSaveRequest>(Ref<PositionMap>(positions)));
    };
}

ParityRow SavingTheWarBase(std::string name, std::vector<Rules::Placement> placements, bool honest = true) {
    return {.name = std::move(name),
            .action = ServerAction::GUILD_WAR_BASE_SAVE,
            .state = AtTheWarsHeadquarters,
            .gameRule = LayingOut(placements),
            .command = SaveTheWarBase(placements),
            .honest = honest,
            .world = PreparingAWar};
}

const bool WAR_ROWS = AddParityRows({
    SavingTheWarBase("AWarBasesTurretMovedToAFreePlace", {{"bld_9", 12, 12}}),
    SavingTheWarBase("AWarBasesTurretsSwappingTheirPlaces", {{"bld_9", -6, -6}, {"bld_10", 3, 3}}),
    SavingTheWarBase("AWarBasesTurretOnTheHeadquarters", {{"bld_9", 0, 0}}, false),
    SavingTheWarBase("AWarBasesTurretOffTheBoard", {{"bld_9", -22, 12}}, false),
});

}  // namespace

}  // namespace kelvos
