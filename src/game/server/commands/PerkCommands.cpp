/*
 * Passes the answers of perk commands on to the perk manager or the current squad, and decides
 * which failures a command may survive. Investing touches shared squad state, so its answer
 * updates the squad first and sends the event last, when listeners can already read the new
 * values.
 */
#include "game/server/commands/PerkCommands.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/server/ServerConstants.h"
#include "game/squads/SquadController.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/records/Squad.h"
#include "game/staticdata/json/Json.h"

namespace kelvos {

void PlayerPerksDataResponse::FromObject(const Json& obj) {
    Service::PerkManager->UpdatePlayerPerksData(obj);
}

void PlayerPerkSkipCooldownResponse::FromObject(const Json& obj) {
    Service::PerkManager->PurchaseCooldownSkipResponse(obj);
}

void PlayerPerkInvestResponse::FromObject(const Json& obj) {
    SquadStateManager* state = Service::SquadController->StateManager;
    // The player may have left the squad while the command was under way.
    if (Squad* squad = state->GetCurrentSquad()) {
        squad->UpdateSquadPerks(obj["perkStatus"]);
        // The level is set from both numbers together; with either one missing it stays as it was.
        if (obj.Has("guildLevel") && obj.Has("totalRepInvested")) {
            squad->UpdateSquadLevel(obj["guildLevel"].ToInt(), obj["totalRepInvested"].ToInt());
        }
    }
    // Adds to the session's total, even when there is no squad any more: answers of 100 and then
    // 50 raise it by 150.
    state->NumRepDonatedInSession += obj["newRepInvested"].ToInt();
    Service::EventManager->SendEvent(EventId::SquadPerkUpdated);
}

OnCompleteAction PlayerPerkInvestCommand::OnFailure(uint32_t status, const Json& data) {
    if (status == ServerConstants::STATUS_CODE_GUILD_OVERTAKEN) {
        return EatFailure(status, data);
    }
    // Unlike activating a perk, investing also lets the statuses pass that
    // IsPerkCommandStatusFatal does not count as fatal.
    return GameUtils::IsPerkCommandStatusFatal(status) ? GameActionCommand::OnFailure(status, data)
                                                       : OnCompleteAction::Ok;
}

OnCompleteAction PlayerPerkActivateCommand::OnFailure(uint32_t status, const Json& data) {
    return status == ServerConstants::STATUS_CODE_GUILD_OVERTAKEN ? EatFailure(status, data)
                                                                  : GameActionCommand::OnFailure(status, data);
}

}  // namespace kelvos
