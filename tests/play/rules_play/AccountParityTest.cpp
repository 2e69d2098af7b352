#include "game/economy/GameRules.h"
#include "game/economy/shared/IdentityRules.h"
#include "game/server/commands/AccountCommands.h"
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

const bool ACCOUNT_ROWS = AddParityRows({
    // The first flip, which makes the account's identity of the other side.
    {"ASecondIdentityAtTheHeadquartersThatOpensIt", ServerAction::PLAYER_IDENTITY_SWITCH, WithTheThirdHeadquarters,
     MakingASecondIdentity(), SwitchToTheSecondIdentity(), true, FLIP_AT_THE_THIRD_HEADQUARTERS},
    {"ASecondIdentityBelowTheHeadquartersThatOpensIt", ServerAction::PLAYER_IDENTITY_SWITCH, WithTheStarterHeadquarters,
     MakingASecondIdentity(), SwitchToTheSecondIdentity(), false, FLIP_AT_THE_THIRD_HEADQUARTERS},
});

}  // namespace

}  // namespace kelvos
