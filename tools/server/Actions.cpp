#include "server/Actions.h"

namespace kelvos::server {

namespace {

// For an action that changes nothing here but the currencies, or asks after something that this server never has.
void Acknowledge(ActionCall&) {}

const std::map<std::string, ActionHandler>& ActionTable() {
    static const std::map<std::string, ActionHandler> TABLE = {
        {"player.login", session_actions::Login},
        {"player.get", session_actions::GetPlayer},
        {"player.getSyncContent", session_actions::GetInventory},
        {"player.content.get", session_actions::GetContent},
        {"player.store.shard.offers.get", session_actions::GetShardOffers},
        {"player.telvane.getCommandCenterEntry", session_actions::GetNoItems},
        {"player.telvane.getEventMessage", session_actions::GetNoItems},
        {"player.crate.checkDaily", session_actions::CheckDailyCrate},
        {"player.preferences.set", session_actions::SetPreferences},
        {"player.name.set", session_actions::SetName},
        {"player.faction.set", session_actions::SetFaction},
        {"player.fue.setQuest", session_actions::SetQuest},
        {"player.fue.complete", session_actions::CompleteTutorial},
        {"player.planet.stats", session_actions::GetPlanetStats},
        {"player.planet.relocate", session_actions::Relocate},

        {"player.building.construct", base_actions::Construct},
        {"player.building.upgrade", base_actions::Upgrade},
        {"player.building.instantUpgrade", base_actions::UpgradeInstantly},
        {"player.building.upgradeAll", base_actions::UpgradeAllWalls},
        {"player.building.swap", base_actions::Swap},
        {"player.building.clear", base_actions::Clear},
        {"player.building.capture", base_actions::Capture},
        {"player.building.buyout", base_actions::BuyOut},
        {"player.building.cancel", base_actions::Cancel},
        {"player.building.move", base_actions::Move},
        {"player.building.multimove", base_actions::MoveMany},
        {"player.building.collect", base_actions::Collect},
        {"player.building.collect.all", base_actions::CollectAll},
        {"player.building.rearm", base_actions::Rearm},
        {"player.deployable.train", base_actions::Train},
        {"player.deployable.buyout", base_actions::BuyOutUnits},
        {"player.deployable.cancel", base_actions::CancelUnits},
        {"player.deployable.remove", base_actions::RemoveUnits},
        {"player.deployable.upgrade.start", base_actions::ResearchUnit},
        {"player.equipment.upgrade.start", base_actions::ResearchEquipment},
        {"player.equipment.activate", base_actions::ActivateEquipment},
        {"player.equipment.deactivate", base_actions::DeactivateEquipment},
        {"player.store.buy", base_actions::Buy},

        {"player.pvp.getNextTarget", battle_actions::FindTarget},
        {"player.pvp.getRevengeTarget", battle_actions::FindRevengeTarget},
        {"player.pvp.battle.start", battle_actions::StartAttack},
        {"player.deployable.spend", battle_actions::SpendUnits},
        {"player.pvp.battle.complete", battle_actions::CompleteAttack},
        {"player.battle.replay.get", battle_actions::GetReplay},
        {"player.missions.activateMission", battle_actions::ActivateMission},
        {"player.pve.start", battle_actions::StartMission},
        {"player.pve.complete", battle_actions::CompleteMission},
        {"player.pve.collect", battle_actions::ClaimMission},
        {"player.missions.claimMission", battle_actions::ClaimMission},
        {"player.missions.claimCampaign", battle_actions::ClaimCampaign},
        {"player.missions.showIntro", battle_actions::NoteIntroSeen},

        {"config.endpoints.get", Acknowledge},
        {"guild.war.getParticipant", Acknowledge},
        {"player.account.external.get", Acknowledge},
        {"player.device.deregister", Acknowledge},
        {"player.device.register", Acknowledge},
        {"player.episodes.progress.get", Acknowledge},
        {"player.error", Acknowledge},
        {"player.keepAlive", Acknowledge},
        {"player.leaderboard.tournament.getRanks", Acknowledge},
        {"player.planet.objective", Acknowledge},
        {"player.pvp.releaseTarget", Acknowledge},
        {"player.pvp.status", Acknowledge},
        // No raids are planned here, so an update has nothing to tell.
        {"player.raids.update", Acknowledge},
        {"player.store.multibuy", Acknowledge},
        {"player.store.offers.get", Acknowledge},
    };
    return TABLE;
}

// A request with a checksum carries the amounts as they are after its action, finished clearings included.
void AdoptCurrencies(ActionCall& call) {
    if (call.args.contains("cs")) {
        for (const std::string currency : {"credits", "materials", "contraband", "crystals"}) {
            call.base.SetAmount(currency, NumberIn(call.args, "_" + currency));
        }
    }
}

// The client's contracts stand still from the search for an opponent until it is home again.
bool IsSentAwayFromHome(const std::string& action) {
    return action.starts_with("player.pvp.") || action.starts_with("player.pve.") ||
           action == "player.deployable.spend" || action == "player.keepAlive";
}

}  // namespace

void RunAction(const std::string& action, ActionCall& call) {
    const auto handler = ActionTable().find(action);
    if (handler == ActionTable().end()) {
        throw Refusal("this server does not have that action", WireStatus::UnknownAction);
    }
    const bool contractsRun = !IsSentAwayFromHome(action);
    if (contractsRun) {
        call.schedule.DeliverDue();
        call.schedule.Save();
    }
    handler->second(call);
    if (contractsRun) {
        // Work that takes no time.
        call.schedule.DeliverDue();
    }
    call.schedule.Save();
    AdoptCurrencies(call);
}

}  // namespace kelvos::server
