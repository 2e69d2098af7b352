#include "game/battle/defense/RaidDefenseController.h"
#include "game/battle/pvp/BattleCommands.h"
#include "game/core/Service.h"
#include "game/economy/GameRules.h"
#include "game/economy/shared/AttackRules.h"
#include "game/player/CurrentPlayer.h"
#include "game/server/commands/RaidCommands.h"
#include "game/server/commands/SquadWarCommands.h"
#include "game/squads/SquadController.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "play/rules_play/ParityTable.h"
#include "server/ServerNotes.h"
#include "server/Squads.h"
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

// At the headquarters' level that a war party needs, with the army empty or a rifleman in it.
void AtAWarPartysHeadquarters(Model& model) {
    SetUid(model, "bld_1", "empireHQ3");
}

void AtAWarPartysHeadquartersWithARifleman(Model& model) {
    AtAWarPartysHeadquarters(model);
    WithARifleman(model);
}

// The player's squad prepares a war with a party of three, he among them or not, and he scouts the base of a mate of
// the party, whose id the world's making keeps for the command, or the first buff base of the war that his game met.
struct WarScouting {
    bool inTheParty = true;
    std::shared_ptr<std::string> scouted = std::make_shared<std::string>();

    void operator()(server::World& world, const std::string& playerId) const {
        std::vector<std::string> mates = {AddMate(world, playerId), AddMate(world, playerId), AddMate(world, playerId)};
        const std::string squadId =
            FoundSquad(world, playerId, inTheParty ? server::SquadRank::Owner : server::SquadRank::Member, mates);
        const std::vector<std::string> party =
            inTheParty ? std::vector{playerId, mates[0], mates[1]} : std::vector{mates[0], mates[1], mates[2]};
        SignUpForWar(world, squadId, party);
        *scouted = mates[1];
    }
};

// As the war board asks before it scouts a base: one of the party with units to attack with, any other member always.
Rules::Verdict Scouting() {
    if (!Service::SquadController->WarManager->GetCurrentParticipantState()) {
        return Rules::Yes();
    }
    return Rules::HasUnitsToAttack(GameRules::Holdings(), false, false);
}

ParityRow ScoutingAWarBase(std::string name, void (*state)(Model&), bool inTheParty, bool honest) {
    const WarScouting scouting{.inTheParty = inTheParty};
    return {.name = std::move(name),
            .action = ServerAction::GUILD_WAR_SCOUT_PLAYER,
            .state = state,
            .gameRule = Scouting,
            .command = [scouted = scouting.scouted]() -> ICommand* {
                return New<ScoutSquadWarParticipantCommand>(New<SquadWarParticipantIdRequest>(*scouted));
            },
            .honest = honest,
            .world = scouting};
}

ParityRow ScoutingABuffBase(std::string name, void (*state)(Model&), bool honest) {
    return {.name = std::move(name),
            .action = ServerAction::GUILD_WAR_GET_BASE_STATUS,
            .state = state,
            .gameRule = Scouting,
            .command = []() -> ICommand* {
                const std::string buffBase =
                    Service::SquadController->WarManager->CurrentSquadWar->BuffBases.at(0)->BuffBaseId;
                return New<SquadWarGetBuffBaseStatusCommand>(New<SquadWarGetBuffBaseStatusRequest>(buffBase));
            },
            .honest = honest,
            .world = WarScouting{}};
}

// The headquarters at the level from which the night's raids come, with a scout tower.
void WhereRaidsCome(Model& model) {
    SetUid(model, "bld_1", "empireHQ4");
    model["map"]["buildings"].push_back({{"key", "tower"}, {"uid", "empireScoutTower1"}, {"x", 10}, {"z", -16}});
}

// The night's raid's window open since a minute: the server times the windows from the first that it noted, and the
// base was made at the clock's time, which its generators' last collection tells.
void WithARaidOpen(server::World& world, const std::string& playerId) {
    nlohmann::json player = world.Player(playerId);
    int64_t madeAt = 0;
    for (const nlohmann::json& building : player["playerModel"]["map"]["buildings"]) {
        madeAt = std::max(madeAt, building.value("lastCollectTime", int64_t{0}));
    }
    player[server::SERVER_NOTES][server::server_notes::RAIDS]["first"] = madeAt - 60;
    world.SavePlayer(playerId, player);
}

// As the base's buttons offer the defence while the raid's window is open.
Rules::Verdict DefendingTheRaid() {
    if (!Service::RaidDefenseController->IsRaidAvailable()) {
        return Rules::No(Rules::Why::NotOffered);
    }
    return Rules::HasRaids(GameRules::Content(), GameRules::Holdings());
}

ICommand* DefendTheRaid() {
    return New<RaidDefenseStartCommand>(
        New<RaidDefenseStartRequest>(Service::CurrentPlayer->PlanetId(), Service::CurrentPlayer->CurrentRaid->Uid()));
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
    // A war's base scouted by one of its party with a unit to attack with, or with none, and by a member outside the
    // party with none.
    ScoutingAWarBase("AWarPartysScoutingWithARifleman", AtAWarPartysHeadquartersWithARifleman, true, true),
    ScoutingAWarBase("AWarPartysScoutingWithAnEmptyArmy", AtAWarPartysHeadquarters, true, false),
    ScoutingAWarBase("AScoutingFromOutsideTheWarPartyWithAnEmptyArmy", AtAWarPartysHeadquarters, false, true),
    ScoutingABuffBase("AWarPartysBuffBaseScoutingWithARifleman", AtAWarPartysHeadquartersWithARifleman, true),
    ScoutingABuffBase("AWarPartysBuffBaseScoutingWithAnEmptyArmy", AtAWarPartysHeadquarters, false),
    // A raid defended where raids come, or at the starter headquarters without a scout tower.
    {.name = "ARaidDefendedAtTheRaidsHeadquartersWithAScoutTower",
     .action = ServerAction::PLAYER_RAIDS_START,
     .state = WhereRaidsCome,
     .gameRule = DefendingTheRaid,
     .command = DefendTheRaid,
     .world = WithARaidOpen},
    {.name = "ARaidDefendedAtTheStarterHeadquarters",
     .action = ServerAction::PLAYER_RAIDS_START,
     .state = WithAnEmptyArmy,
     .gameRule = DefendingTheRaid,
     .command = DefendTheRaid,
     .honest = false,
     .world = WithARaidOpen},
});

}  // namespace

}  // namespace kelvos
