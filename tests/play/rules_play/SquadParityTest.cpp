#include "game/core/Service.h"
#include "game/economy/GameRules.h"
#include "game/economy/shared/NameRules.h"
#include "game/economy/shared/UnitRules.h"
#include "game/player/GameConstants.h"
#include "game/squads/ProfanityController.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/records/SquadMsg.h"
#include "play/rules_play/ParityTable.h"
#include "server/World.h"
#include "support/PlayerEdits.h"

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

// A squad mate, with a squad building to hold what he is given, has asked the squad for troops.
void AMatesRequestForTroops(server::World& world, const std::string& playerId) {
    const std::string mate = AddMate(
        world, playerId, [](Model& model) { PlayerEdits::AddBuilding(model, "empireSquadBuilding1", 14, -10); });
    FoundSquad(world, playerId, server::SquadRank::Member, {mate});
    PostTroopRequest(world, mate, 4);
}

std::function<void(Model&)> Holding(std::string uid) {
    return [=](Model& model) { PlayerEdits::SetUnits(model, "troop", uid, 3); };
}

// As the donation screen lists the player's troops to give.
std::function<Rules::Verdict()> GivingA(std::string uid) {
    return [=] {
        const Rules::UnitLevel* troop = GameRules::Content().Unit(uid);
        return troop ? Rules::CanGive(GameRules::Holdings(), *troop) : Rules::No(Rules::Why::UnknownContent, uid);
    };
}

// Two of the troop, to the request that the game's feed shows.
std::function<void()> GiveTwoToTheRequest(std::string uid) {
    return [=] {
        for (const Ref<SquadMsg>& message : Service::SquadController->MsgManager->GetExistingMessages()) {
            if (message->Type == SquadMsgType::TroopRequest && message->OwnerData) {
                Service::SquadController->TakeAction(SquadMsgUtils::CreateDonateMessage(
                    message->OwnerData->PlayerId, {{uid, 2}}, 2, message->NotifId, nullptr, {}));
                return;
            }
        }
        throw std::runtime_error("the game's feed shows no request for troops");
    };
}

ParityRow Giving(std::string rowName, std::string uid, bool honest = true, CsvSheets contentPatch = {}) {
    return {.name = std::move(rowName),
            .action = ServerAction::GUILD_TROOPS_DONATE,
            .state = Holding(uid),
            .gameRule = GivingA(uid),
            .honest = honest,
            .contentPatch = std::move(contentPatch),
            .world = AMatesRequestForTroops,
            .send = GiveTwoToTheRequest(uid)};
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
    Creating("ASquad", "IronWolves", "We build, we hold"),
    Creating("ASquadNamedWithAReservedWord", "AdminCorps", "We build, we hold", false),
    Creating("ASquadWithANameTooLong", "TheIronWolvesOfDune", "We build, we hold", false),
    // The name's field takes no space, nor the characters that no call sign holds.
    Creating("ASquadNamedWithASpace", "Iron Wolves", "We build, we hold", false),
    Creating("ASquadNamedWithARefusedCharacter", "Iron&Ash", "We build, we hold", false),
    Creating("ASquadWithACensoredDescription", "IronWolves", "No crap here", false),
    Editing("ASquadsDescription", "Builders welcome"),
    Editing("ASquadsDescriptionWithACensoredWord", "Damn fine builders", false),
});

// A gift of troops to a mate's request, which the game takes for out of step when it is refused.
const bool GIFT_ROWS = AddParityRows({
    Giving("AGiftOfTroops", "empireRifleman1"),
    Giving("AGiftOfTheOtherSidesTroops", "rovuzRifleman1", false),
    Giving("AGiftOfATroopThatTheContentKeepsBack", "empireRaider1", false,
           {{"TroopData", "uid,preventDonation:flag\nempireRaider1,yes"}}),
});

}  // namespace

}  // namespace kelvos
