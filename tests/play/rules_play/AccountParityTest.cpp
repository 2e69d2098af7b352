#include "game/core/Service.h"
#include "game/economy/GameRules.h"
#include "game/economy/shared/IdentityRules.h"
#include "game/economy/shared/NameRules.h"
#include "game/player/GameConstants.h"
#include "game/server/commands/AccountCommands.h"
#include "game/squads/ProfanityController.h"
#include "play/rules_play/ParityTable.h"

namespace kelvos {

namespace {

using Model = nlohmann::json;

void WithTheStarterHeadquarters(Model&) {}

void WithTheThirdHeadquarters(Model& model) {
    SetUid(model, "bld_1", "empireHQ3");
}

// The sample content opens the second identity above the highest headquarters that it has.
const CsvSheets FLIP_AT_THE_THIRD_HEADQUARTERS = {{"GameConstants", "uid,value\nfaction_flipping_unlock_level,3"}};

std::function<Rules::Verdict()> MakingASecondIdentity() {
    return [] { return Rules::CanMakeSecondIdentity(GameRules::Content(), GameRules::Holdings()); };
}

std::function<ICommand*()> SwitchToTheSecondIdentity() {
    return []() -> ICommand* { return New<PlayerIdentitySwitchCommand>(New<PlayerIdentityRequest>(1)); };
}

// As the call sign screen cleans and judges what was typed before it sends it.
std::function<Rules::Verdict()> TakingTheCallSign(std::string typed) {
    return [=] {
        return Rules::IsCallSignAllowed(Service::ProfanityController->Words(), Rules::CleanName(typed),
                                        GameConstants::USER_NAME_MIN_CHARACTERS,
                                        GameConstants::USER_NAME_MAX_CHARACTERS);
    };
}

std::function<ICommand*()> SetTheCallSign(std::string typed) {
    return [=]() -> ICommand* { return New<SetPlayerNameCommand>(Rules::CleanName(typed)); };
}

// A newcomer at the story's choice of a side, whose base is still the content's default side's.
void AtTheStorysChoiceOfASide(Model& model) {
    model["faction"] = "";
    model["isFueInProgress"] = true;
    model["currentQuest"] = "fue_intro_choose";
}

// As the faction screen asks before it takes the side.
std::function<Rules::Verdict()> ChoosingTheSide(FactionType side) {
    return [=] { return Rules::CanChooseSide(GameRules::Holdings(), side); };
}

std::function<ICommand*()> SetTheSide(FactionType side) {
    return [=]() -> ICommand* { return New<SetFactionCommand>(New<SetFactionRequest>(side)); };
}

const bool ACCOUNT_ROWS = AddParityRows({
    // The side chosen in the story, and an Empire player's past it, whose squad and rivals count on his side.
    {"ASideChosenInTheStory", ServerAction::PLAYER_FACTION_SET, AtTheStorysChoiceOfASide,
     ChoosingTheSide(FactionType::Rovuz), SetTheSide(FactionType::Rovuz)},
    {"ASideChosenAgainOnceTheStoryIsOver", ServerAction::PLAYER_FACTION_SET, WithTheStarterHeadquarters,
     ChoosingTheSide(FactionType::Rovuz), SetTheSide(FactionType::Rovuz), false},
    // A call sign of the player's own, one that holds a word that the content reserves, and one of a censored word
    // spelled out with the characters that a second look takes away.
    {"ACallSign", ServerAction::PLAYER_NAME_SET, WithTheStarterHeadquarters, TakingTheCallSign("Nova  Rider"),
     SetTheCallSign("Nova  Rider")},
    {"ACallSignWithAReservedWord", ServerAction::PLAYER_NAME_SET, WithTheStarterHeadquarters,
     TakingTheCallSign("TheAdmin"), SetTheCallSign("TheAdmin"), false},
    {"ACallSignWithACensoredWordSpelledOut", ServerAction::PLAYER_NAME_SET, WithTheStarterHeadquarters,
     TakingTheCallSign("d.a.m.n"), SetTheCallSign("d.a.m.n"), false},
    // The first flip, which makes the account's identity of the other side.
    {"ASecondIdentityAtTheHeadquartersThatOpensIt", ServerAction::PLAYER_IDENTITY_SWITCH, WithTheThirdHeadquarters,
     MakingASecondIdentity(), SwitchToTheSecondIdentity(), true, FLIP_AT_THE_THIRD_HEADQUARTERS},
    {"ASecondIdentityBelowTheHeadquartersThatOpensIt", ServerAction::PLAYER_IDENTITY_SWITCH, WithTheStarterHeadquarters,
     MakingASecondIdentity(), SwitchToTheSecondIdentity(), false, FLIP_AT_THE_THIRD_HEADQUARTERS},
});

}  // namespace

}  // namespace kelvos
