#include "game/core/Service.h"
#include "game/economy/GameRules.h"
#include "game/economy/shared/NameRules.h"
#include "game/economy/shared/SquadRules.h"
#include "game/economy/shared/UnitRules.h"
#include "game/player/CurrentPlayer.h"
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

// A squad in which the player is an officer, which a mate of his owns.
void AnOfficerOfASquad(server::World& world, const std::string& playerId) {
    FoundSquad(world, playerId, server::SquadRank::Officer, {AddMate(world, playerId)});
}

void AMemberOfASquad(server::World& world, const std::string& playerId) {
    FoundSquad(world, playerId, server::SquadRank::Member, {AddMate(world, playerId)});
}

// What the player chose on the squad screen to found a squad.
struct SquadForm {
    std::string name;
    std::string description = "We build, we hold";
    std::string symbol = "SquadSymbols_01";
    int32_t medals = 0;
};

Rules::Verdict FirstRefusal(std::initializer_list<Rules::Verdict> verdicts) {
    for (const Rules::Verdict& verdict : verdicts) {
        if (!verdict) {
            return verdict;
        }
    }
    return Rules::Yes();
}

// As the squad screen judges what was typed, and offers symbols and medals, before it sends a new squad.
std::function<Rules::Verdict()> JudgingTheNewSquad(SquadForm form) {
    return [=] {
        const Rules::CensoredWords& words = Service::ProfanityController->Words();
        return FirstRefusal({Rules::IsSquadNameAllowed(words, form.name, GameConstants::SQUAD_NAME_LENGTH_MIN,
                                                       GameConstants::SQUAD_NAME_LENGTH_MAX),
                             Rules::MayBeShown(words, form.description, false),
                             Rules::IsSquadSymbolAllowed(Service::CurrentPlayer->Faction(), form.symbol),
                             Rules::IsMedalRequirementAllowed(form.medals, GameConstants::SQUAD_CREATE_MIN_TROPHY_REQ,
                                                              GameConstants::SQUAD_CREATE_MAX_TROPHY_REQ)});
    };
}

std::function<void()> CreateTheSquad(SquadForm form) {
    return [=] {
        Service::SquadController->TakeAction(SquadMsgUtils::CreateNewSquadMessage(
            form.name, form.description, form.symbol, form.medals, true, nullptr, {}));
    };
}

// The same of what an edit changes, which the squad overview offers its owner alone.
std::function<Rules::Verdict()> JudgingTheEdit(SquadSettingsChange change) {
    return [=] {
        return FirstRefusal(
            {Rules::MayEditSquad(GameRules::SquadRank()),
             change.Desc ? Rules::MayBeShown(Service::ProfanityController->Words(), *change.Desc, false) : Rules::Yes(),
             change.Icon ? Rules::IsSquadSymbolAllowed(Service::CurrentPlayer->Faction(), *change.Icon) : Rules::Yes(),
             change.MinTrophies
                 ? Rules::IsMedalRequirementAllowed(*change.MinTrophies, GameConstants::SQUAD_CREATE_MIN_TROPHY_REQ,
                                                    GameConstants::SQUAD_CREATE_MAX_TROPHY_REQ)
                 : Rules::Yes()});
    };
}

std::function<void()> EditTheSquad(SquadSettingsChange change) {
    return [=] { Service::SquadController->TakeAction(SquadMsgUtils::CreateEditSquadMessage(change, nullptr, {})); };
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

ParityRow Creating(std::string rowName, SquadForm form, bool honest = true) {
    return {.name = std::move(rowName),
            .action = ServerAction::GUILD_CREATE,
            .state = WithTheStarterBase,
            .gameRule = JudgingTheNewSquad(form),
            .honest = honest,
            .send = CreateTheSquad(form),
            .refusalWords = SquadUtils::SQUAD_NAME_INVALID};
}

ParityRow Editing(std::string rowName, SquadSettingsChange change, bool honest = true,
                  std::function<void(server::World&, const std::string&)> squad = LeadingASquad) {
    return {.name = std::move(rowName),
            .action = ServerAction::GUILD_EDIT,
            .state = WithTheStarterBase,
            .gameRule = JudgingTheEdit(change),
            .honest = honest,
            .world = std::move(squad),
            .send = EditTheSquad(change),
            .refusalWords = SquadUtils::SQUAD_DESC_INVALID};
}

// The squad screens answer a refused squad in words, as a mistake of what was typed.
const bool SQUAD_ROWS = AddParityRows({
    Creating("ASquad", {.name = "IronWolves"}),
    Creating("ASquadNamedWithAReservedWord", {.name = "AdminCorps"}, false),
    Creating("ASquadWithANameTooLong", {.name = "TheIronWolvesOfDune"}, false),
    // The name's field takes no space, nor the characters that no call sign holds.
    Creating("ASquadNamedWithASpace", {.name = "Iron Wolves"}, false),
    Creating("ASquadNamedWithARefusedCharacter", {.name = "Iron&Ash"}, false),
    Creating("ASquadWithACensoredDescription", {.name = "IronWolves", .description = "No crap here"}, false),
    // The screen offers the common symbols and the side's own, and medals up to the content's most.
    Creating("ASquadOfItsSidesSymbolAskingTheMostMedals",
             {.name = "IronWolves", .symbol = "SquadSymbols_MakerEmpire", .medals = 10000}),
    Creating("ASquadOfTheOtherSidesSymbol", {.name = "IronWolves", .symbol = "SquadSymbols_MakerRovuz"}, false),
    Creating("ASquadOfASymbolThatTheScreenDoesNotOffer", {.name = "IronWolves", .symbol = "SquadSymbols_17"}, false),
    Creating("ASquadAskingMoreMedalsThanTheMost", {.name = "IronWolves", .medals = 10100}, false),
    // The screen's first step up from none is to the content's least.
    Creating("ASquadAskingFewerMedalsThanTheLeast", {.name = "IronWolves", .medals = 100}, false),
    Editing("ASquadsDescription", {.Desc = "Builders welcome"}),
    // The overview shows the edit button to the squad's owner alone.
    Editing("ASquadsDescriptionByAnOfficer", {.Desc = "Builders welcome"}, false, AnOfficerOfASquad),
    Editing("ASquadsSymbolByAMember", {.Icon = "SquadSymbols_16"}, false, AMemberOfASquad),
    Editing("ASquadsDescriptionWithACensoredWord", {.Desc = "Damn fine builders"}, false),
    Editing("ASquadsSymbolAndMedals", {.Icon = "SquadSymbols_16", .MinTrophies = 10000}),
    Editing("ASquadsSymbolOfTheOtherSide", {.Icon = "SquadSymbols_MakerRovuz"}, false),
    Editing("ASquadsMedalsAboveTheMost", {.MinTrophies = 10100}, false),
    Editing("ASquadsMedalsBelowTheLeast", {.MinTrophies = 100}, false),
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
