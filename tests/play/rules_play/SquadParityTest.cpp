#include "game/core/Service.h"
#include "game/economy/shared/NameRules.h"
#include "game/player/GameConstants.h"
#include "game/squads/ProfanityController.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/records/SquadMsg.h"
#include "play/rules_play/ParityTable.h"
#include "server/World.h"

namespace kelvos {

namespace {

using Model = nlohmann::json;

void WithTheStarterBase(Model&) {}

// A squad that the player leads, which his saved state knows nothing of.
void LeadingASquad(server::World& world, const std::string& playerId) {
    FoundSquad(world, playerId, server::SquadRank::Owner);
}

// As the squad screen judges what was typed before it sends a new squad.
std::function<Rules::Verdict()> NamingTheSquad(std::string name, std::string description) {
    return [=] {
        const Rules::CensoredWords& words = Service::ProfanityController->Words();
        if (const Rules::Verdict named = Rules::IsSquadNameAllowed(words, name, GameConstants::SQUAD_NAME_LENGTH_MIN,
                                                                   GameConstants::SQUAD_NAME_LENGTH_MAX);
            !named) {
            return named;
        }
        return Rules::MayBeShown(words, description, false);
    };
}

std::function<void()> CreateTheSquad(std::string name, std::string description) {
    return [=] {
        Service::SquadController->TakeAction(
            SquadMsgUtils::CreateNewSquadMessage(name, description, "SquadSymbols_01", 0, true, nullptr, {}));
    };
}

// As the squad screen judges a description before it sends an edit.
std::function<Rules::Verdict()> DescribingTheSquad(std::string description) {
    return [=] { return Rules::MayBeShown(Service::ProfanityController->Words(), description, false); };
}

std::function<void()> EditTheDescription(std::string description) {
    return [=] {
        Service::SquadController->TakeAction(SquadMsgUtils::CreateEditSquadMessage({.Desc = description}, nullptr, {}));
    };
}

ParityRow Creating(std::string rowName, std::string squadName, std::string description, bool honest = true) {
    return {.name = std::move(rowName),
            .action = ServerAction::GUILD_CREATE,
            .state = WithTheStarterBase,
            .gameRule = NamingTheSquad(squadName, description),
            .honest = honest,
            .send = CreateTheSquad(squadName, description),
            .refusalWords = SquadUtils::SQUAD_NAME_INVALID};
}

ParityRow Editing(std::string rowName, std::string description, bool honest = true) {
    return {.name = std::move(rowName),
            .action = ServerAction::GUILD_EDIT,
            .state = WithTheStarterBase,
            .gameRule = DescribingTheSquad(description),
            .honest = honest,
            .world = LeadingASquad,
            .send = EditTheDescription(description),
            .refusalWords = SquadUtils::SQUAD_DESC_INVALID};
}

// The squad screens answer a refused name or description in words, as a mistake of what was typed.
const bool SQUAD_ROWS = AddParityRows({
    Creating("ASquad", "Iron Wolves", "We build, we hold"),
    Creating("ASquadNamedWithAReservedWord", "Admin Corps", "We build, we hold", false),
    Creating("ASquadWithANameTooLong", "The Iron Wolves Of Dune", "We build, we hold", false),
    Creating("ASquadWithACensoredDescription", "Iron Wolves", "No crap here", false),
    Editing("ASquadsDescription", "Builders welcome"),
    Editing("ASquadsDescriptionWithACensoredWord", "Damn fine builders", false),
});

}  // namespace

}  // namespace kelvos
