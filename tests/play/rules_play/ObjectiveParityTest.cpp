#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/ObjectiveGroup.h"
#include "game/server/commands/MissionCommands.h"
#include "play/rules_play/ParityTable.h"
#include "server/ServerNotes.h"
#include "server/World.h"
#include "support/PlayerEdits.h"

namespace kelvos {

namespace {

using Model = nlohmann::json;

constexpr const char* PLANET = "planet1";
constexpr const char* STARSHIPS = "empireObjStarships";
constexpr const char* FLEET = "empireFleetCommand1";
// The day on which the table's games start, at noon, and half past ten that morning.
constexpr int64_t MIDNIGHT = 1717200000;
constexpr int64_t HALF_PAST_TEN = MIDNIGHT + 10 * 3600 + 1800;

// Rounds from that midnight of the given hours and grace, each with every objective of the bucket, the starships'
// met by a single starship.
CsvSheets Rounds(int32_t activeHours, int32_t graceHours) {
    return {{"ObjSeries", Concat("uid,objCount:int,periodHours:int,graceHours:int,startDate\nplanet1Daily,5,",
                                 activeHours, ",", graceHours, ",\"00:00,01-06-2024\"\n")},
            {"ObjTable", "uid,hq4:int,hq5:int,hq6:int\nempireObjStarships,1,1,1\n"}};
}

// A strafer that came out at half past ten in a fleet command, while the game was in a battle, in which it was closed:
// the server holds it, and the game hands it over at its start.
void AStarshipCameOutInABattle(Model& model) {
    PlayerEdits::AddBuilding(model, FLEET, 12, 8);
    model["contracts"].push_back({{"buildingId", FLEET},
                                  {"contractType", "SpecialAttack"},
                                  {"uid", "empireStrafer1"},
                                  {"endTime", HALF_PAST_TEN},
                                  {"tag", ""}});
}

void InABattle(server::World& world, const std::string& playerId) {
    Model player = world.Player(playerId);
    player[server::SERVER_NOTES][server::server_notes::IN_BATTLE] = true;
    world.SavePlayer(playerId, player);
}

// The crate's tap claims only what the game's own count has found complete.
Rules::Verdict TheGameFoundItComplete() {
    const auto group = Service::CurrentPlayer->Objectives.find(PLANET);
    if (group != Service::CurrentPlayer->Objectives.end()) {
        for (const ObjectiveProgress* objective : group->second->ProgressObjects) {
            if (objective->ObjectiveUid == STARSHIPS && objective->State == ObjectiveState::Complete) {
                return Rules::Yes();
            }
        }
    }
    return Rules::No(Rules::Why::NotComplete, STARSHIPS);
}

ICommand* ClaimTheStarships() {
    return New<ClaimObjectiveCommand>(New<ClaimObjectiveRequest>(Service::CurrentPlayer->PlayerId, PLANET, STARSHIPS));
}

// A unit counts toward the round that ran as it came out, whichever runs when it is handed over.
const bool OBJECTIVE_ROWS = AddParityRows({
    // Rounds of eleven hours and two of grace: the game is back at noon, in the grace of the round in which the
    // starship came out.
    {.name = "AStarshipThatCameOutBeforeTheGraceAndWasHandedOverInItClaimed",
     .action = ServerAction::PLAYER_OBJECTIVE_CLAIM,
     .state = AStarshipCameOutInABattle,
     .gameRule = TheGameFoundItComplete,
     .command = ClaimTheStarships,
     .contentPatch = Rounds(11, 2),
     .world = InABattle},
    // Rounds of ten hours and one of grace: the starship came out in the grace of the round before, and the game is
    // back at noon, an hour into the next.
    {.name = "AStarshipThatCameOutInTheGraceAndWasHandedOverInTheNextRoundClaimed",
     .action = ServerAction::PLAYER_OBJECTIVE_CLAIM,
     .state = AStarshipCameOutInABattle,
     .gameRule = TheGameFoundItComplete,
     .command = ClaimTheStarships,
     .honest = false,
     .contentPatch = Rounds(10, 1),
     .world = InABattle},
});

}  // namespace

}  // namespace kelvos
