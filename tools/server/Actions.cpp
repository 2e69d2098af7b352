#include "server/Actions.h"

#include "game/server/ServerActions.h"
#include "server/Wire.h"

namespace kelvos::server {

namespace {

// For an action that changes nothing here but the currencies, or asks after something that this server never has.
void Acknowledge(ActionCall&) {}

const std::map<std::string, ActionHandler>& ActionTable() {
    static const std::map<std::string, ActionHandler> TABLE = {
        {ServerAction::PLAYER_LOGIN, session_actions::Login},
        {ServerAction::PLAYER_ACCOUNT_EXTERNAL_GET, account_actions::GetExternalAccounts},
        {ServerAction::PLAYER_ACCOUNT_EXTERNAL_REGISTER, account_actions::RegisterExternalAccount},
        {ServerAction::PLAYER_ACCOUNT_EXTERNAL_UNREGISTER, account_actions::UnregisterExternalAccount},
        {ServerAction::PLAYER_ACCOUNT_RECOVER, account_actions::RecoverAccount},
        {ServerAction::PLAYER_AWARD_RATE_MY_APP, account_actions::AwardRating},
        {ServerAction::PLAYER_GET, session_actions::GetPlayer},
        {ServerAction::PLAYER_GET_SYNC_CONTENT, session_actions::GetInventory},
        {ServerAction::PLAYER_CONTENT_GET, session_actions::GetContent},
        {ServerAction::PLAYER_TELVANE_GET_COMMAND_CENTER_ENTRY, news_actions::GetCommandCenterEntries},
        {ServerAction::PLAYER_TELVANE_GET_EVENT_MESSAGE, news_actions::GetEventMessages},
        {ServerAction::PLAYER_TELVANE_CLAIM_REWARD, news_actions::ClaimReward},
        {ServerAction::PLAYER_PREFERENCES_SET, session_actions::SetPreferences},
        {ServerAction::PLAYER_NAME_SET, session_actions::SetName},
        {ServerAction::PLAYER_FACTION_SET, session_actions::SetFaction},
        {ServerAction::PLAYER_FUE_SET_QUEST, session_actions::SetQuest},
        {ServerAction::PLAYER_FUE_COMPLETE, session_actions::CompleteTutorial},
        {ServerAction::PLAYER_IDENTITY_GET, session_actions::GetIdentity},
        {ServerAction::PLAYER_IDENTITY_SWITCH, session_actions::SwitchIdentity},
        {ServerAction::PLAYER_PLANET_STATS, session_actions::GetPlanetStats},
        {ServerAction::PLAYER_PLANET_RELOCATE, session_actions::Relocate},

        {ServerAction::PLAYER_BUILDING_CONSTRUCT, base_actions::Construct},
        {ServerAction::PLAYER_BUILDING_UPGRADE, base_actions::Upgrade},
        {ServerAction::PLAYER_BUILDING_INSTANT_UPGRADE, base_actions::UpgradeInstantly},
        {ServerAction::PLAYER_BUILDING_UPGRADE_ALL, base_actions::UpgradeAllWalls},
        {ServerAction::PLAYER_BUILDING_SWAP, base_actions::Swap},
        {ServerAction::PLAYER_BUILDING_CLEAR, base_actions::Clear},
        {ServerAction::PLAYER_BUILDING_CAPTURE, base_actions::Capture},
        {ServerAction::PLAYER_BUILDING_BUYOUT, base_actions::BuyOut},
        {ServerAction::PLAYER_BUILDING_CANCEL, base_actions::Cancel},
        {ServerAction::PLAYER_BUILDING_MOVE, base_actions::Move},
        {ServerAction::PLAYER_BUILDING_MULTIMOVE, base_actions::MoveMany},
        {ServerAction::PLAYER_BUILDING_COLLECT, base_actions::Collect},
        {ServerAction::PLAYER_BUILDING_COLLECT_ALL, base_actions::CollectAll},
        {ServerAction::PLAYER_BUILDING_REARM, base_actions::Rearm},
        {ServerAction::PLAYER_DEPLOYABLE_TRAIN, base_actions::Train},
        {ServerAction::PLAYER_DEPLOYABLE_BUYOUT, base_actions::BuyOutUnits},
        {ServerAction::PLAYER_DEPLOYABLE_CANCEL, base_actions::CancelUnits},
        {ServerAction::PLAYER_DEPLOYABLE_REMOVE, base_actions::RemoveUnits},
        {ServerAction::PLAYER_DEPLOYABLE_UPGRADE_START, base_actions::ResearchUnit},
        {ServerAction::PLAYER_EQUIPMENT_UPGRADE_START, base_actions::ResearchEquipment},
        {ServerAction::PLAYER_EQUIPMENT_ACTIVATE, base_actions::ActivateEquipment},
        {ServerAction::PLAYER_EQUIPMENT_DEACTIVATE, base_actions::DeactivateEquipment},
        {ServerAction::PLAYER_STORE_BUY, base_actions::Buy},

        {ServerAction::PLAYER_CRATE_CHECK_DAILY, store_actions::CheckDailyCrate},
        {ServerAction::PLAYER_STORE_CRATE_BUY, store_actions::BuyCrate},
        {ServerAction::PLAYER_CRATE_OPEN, store_actions::OpenInventoryCrate},
        {ServerAction::PLAYER_CRATE_AWARD, store_actions::AwardCrate},
        {ServerAction::PLAYER_INVENTORY_TRANSFER, store_actions::TransferPrize},
        {ServerAction::PLAYER_STORE_SHARD_OFFERS_GET, store_actions::GetShardOffers},
        {ServerAction::PLAYER_STORE_SHARD_OFFERS_BUY, store_actions::BuyShards},
        {ServerAction::PLAYER_MONEY_RECEIPT_SIGN, store_actions::SignReceipt},
        {ServerAction::PLAYER_MONEY_RECEIPT_VERIFY, store_actions::VerifyReceipt},
        {ServerAction::PLAYER_STORE_OFFERS_GET, store_actions::GetOffers},
        {ServerAction::PLAYER_STORE_OFFERS_TRIGGER, store_actions::TriggerOffer},
        {ServerAction::PLAYER_STORE_OFFERS_RESERVE, store_actions::ReserveOffer},
        {ServerAction::PLAYER_STORE_OFFERS_BUY, store_actions::BuyOffer},
        {ServerAction::PLAYER_STORE_CRATE_BUY_LE, store_actions::BuyLimitedEditionItem},

        {ServerAction::PLAYER_PVP_GET_NEXT_TARGET, battle_actions::FindTarget},
        {ServerAction::PLAYER_PVP_GET_REVENGE_TARGET, battle_actions::FindRevengeTarget},
        {ServerAction::PLAYER_PVP_RELEASE_TARGET, battle_actions::ReleaseTarget},
        {ServerAction::PLAYER_PVP_BATTLE_START, battle_actions::StartAttack},
        {ServerAction::PLAYER_DEPLOYABLE_SPEND, battle_actions::SpendUnits},
        {ServerAction::PLAYER_PVP_BATTLE_COMPLETE, battle_actions::CompleteAttack},
        {ServerAction::PLAYER_BATTLE_REPLAY_GET, battle_actions::GetReplay},
        {ServerAction::PLAYER_MISSIONS_ACTIVATE_MISSION, battle_actions::ActivateMission},
        {ServerAction::PLAYER_PVE_START, battle_actions::StartMission},
        {ServerAction::PLAYER_PVE_COMPLETE, battle_actions::CompleteMission},
        {ServerAction::PLAYER_PVE_COLLECT, mission_actions::ClaimMission},
        {ServerAction::PLAYER_MISSIONS_UPDATE_COUNTERS, mission_actions::UpdateMissionCounters},
        {ServerAction::PLAYER_MISSIONS_UPDATE_PROGRESS, mission_actions::UpdateMissionProgress},
        {ServerAction::PLAYER_MISSIONS_CLAIM_MISSION, mission_actions::ClaimMission},
        {ServerAction::PLAYER_MISSIONS_CLAIM_CAMPAIGN, mission_actions::ClaimCampaign},
        {ServerAction::PLAYER_MISSIONS_MISSION_MAP, mission_actions::GetMissionMap},
        {ServerAction::PLAYER_PLANET_OBJECTIVE, mission_actions::GetObjectives},
        {ServerAction::PLAYER_OBJECTIVE_FORCE_UPDATE, mission_actions::ForceObjectiveUpdate},
        {ServerAction::PLAYER_OBJECTIVE_CLAIM, mission_actions::ClaimObjective},
        {ServerAction::PLAYER_RAIDS_UPDATE, mission_actions::UpdateRaids},
        {ServerAction::PLAYER_RAIDS_START, mission_actions::StartRaid},
        {ServerAction::PLAYER_RAIDS_COMPLETE, mission_actions::CompleteRaid},
        {ServerAction::PLAYER_PVP_STATUS, mission_actions::GetPvpStatus},
        {ServerAction::PLAYER_MISSIONS_SHOW_INTRO, battle_actions::NoteIntroSeen},

        {ServerAction::PLAYER_LEADERBOARD_TOURNAMENT_GET_RANKS, event_actions::GetRanks},
        {ServerAction::PLAYER_LEADERBOARD_TOURNAMENT_GET_RANK, event_actions::GetRank},
        {ServerAction::PLAYER_STORE_TOURNAMENT_REDEEM, event_actions::Redeem},
        {ServerAction::PLAYER_EPISODES_PROGRESS_GET, event_actions::GetEpisodeProgress},
        {ServerAction::PLAYER_EPISODES_TASKS_INTRO_VIEWED, event_actions::NoteEpisodeIntroViewed},
        {ServerAction::PLAYER_EPISODES_TASKS_PROGRESS_SKIP, event_actions::SkipTaskProgress},
        {ServerAction::PLAYER_EPISODES_TASKS_PROGRESS_COMPLETE, event_actions::CompleteTaskProgress},
        {ServerAction::PLAYER_EPISODES_TASKS_TIMEGATE_START, event_actions::StartTimeGate},
        {ServerAction::PLAYER_EPISODES_TASKS_TIMEGATE_SKIP, event_actions::SkipTimeGate},
        {ServerAction::PLAYER_EPISODES_TASKS_CLAIM, event_actions::ClaimTask},

        {ServerAction::GUILD_CREATE, squad_actions::Create},
        {ServerAction::GUILD_EDIT, squad_actions::Edit},
        {ServerAction::GUILD_JOIN, squad_actions::Join},
        {ServerAction::GUILD_LEAVE, squad_actions::LeaveSquad},
        {ServerAction::GUILD_JOIN_REQUEST, squad_actions::Apply},
        {ServerAction::GUILD_JOIN_ACCEPT, squad_actions::AcceptApplication},
        {ServerAction::GUILD_JOIN_REJECT, squad_actions::RejectApplication},
        {ServerAction::GUILD_INVITE, squad_actions::Invite},
        {ServerAction::GUILD_INVITE_ACCEPT, squad_actions::AcceptInvite},
        {ServerAction::GUILD_INVITE_REJECT, squad_actions::RejectInvite},
        {ServerAction::GUILD_INVITE_GET, squad_actions::GetInvites},
        {ServerAction::GUILD_INVITE_SENT, squad_actions::GetInvitesSent},
        {ServerAction::GUILD_PROMOTE, squad_actions::Promote},
        {ServerAction::GUILD_DEMOTE, squad_actions::Demote},
        {ServerAction::GUILD_EJECT, squad_actions::Eject},
        {ServerAction::GUILD_TROOPS_REQUEST, squad_actions::RequestTroops},
        {ServerAction::GUILD_TROOPS_DONATE, squad_actions::DonateTroops},
        {ServerAction::GUILD_BATTLE_SHARE, squad_actions::ShareBattle},
        {ServerAction::GUILD_GET, squad_actions::Get},
        {ServerAction::GUILD_GET_PUBLIC, squad_actions::GetPublic},
        {ServerAction::GUILD_LIST_OPEN, squad_actions::ListOpen},
        {ServerAction::GUILD_LEADERBOARD_GET_LEADERS, leaderboard_actions::GetSquadLeaders},
        {ServerAction::PLAYER_LEADERBOARD_GET_LEADERS, leaderboard_actions::GetPlayerLeaders},
        {ServerAction::PLAYER_LEADERBOARD_GET_FOR_FRIENDS, leaderboard_actions::GetFriendLeaders},
        {ServerAction::PLAYER_LEADERBOARD_TOURNAMENT_GET_LEADERS, leaderboard_actions::GetTournamentLeaders},
        {ServerAction::PLAYER_NEIGHBOR_VISIT, leaderboard_actions::VisitNeighbor},
        {ServerAction::GUILD_SEARCH_BY_NAME, squad_actions::SearchByName},
        {ServerAction::GUILD_NOTIFICATIONS_GET, squad_actions::GetNotifications},
        {ServerAction::GUILD_GET_CHAT_KEY, squad_actions::GetChatKey},
        {ServerAction::PLAYER_PERKS_INVEST, perk_actions::Invest},
        {ServerAction::PLAYER_PERKS_ACTIVATE, perk_actions::Activate},
        {ServerAction::PLAYER_PERKS_CANCEL, perk_actions::Cancel},
        {ServerAction::PLAYER_PERKS_SKIP_COOLDOWN, perk_actions::SkipCooldown},
        {ServerAction::GUILD_WAR_STATUS, war_actions::GetStatus},
        {ServerAction::GUILD_WAR_GET_PARTICIPANT, war_actions::GetParticipant},
        {ServerAction::GUILD_WAR_GET_SYNCED_PARTICIPANT, war_actions::GetSyncedParticipant},
        {ServerAction::GUILD_WAR_SCOUT_PLAYER, war_actions::ScoutPlayer},
        {ServerAction::GUILD_WAR_GET_BASE_STATUS, war_actions::GetBaseStatus},
        {ServerAction::GUILD_WAR_ATTACK_PLAYER_START, war_actions::StartPlayerAttack},
        {ServerAction::GUILD_WAR_ATTACK_PLAYER_COMPLETE, war_actions::CompletePlayerAttack},
        {ServerAction::GUILD_WAR_ATTACK_BASE_START, war_actions::StartBuffBaseAttack},
        {ServerAction::GUILD_WAR_ATTACK_BASE_COMPLETE, war_actions::CompleteBuffBaseAttack},
        {ServerAction::GUILD_WAR_BASE_SAVE, war_actions::SaveBase},
        {ServerAction::GUILD_WAR_CLAIM, war_actions::Claim},
        {ServerAction::GUILD_WAR_MATCHMAKING_START, war_actions::StartMatchmaking},
        {ServerAction::GUILD_WAR_MATCHMAKING_CANCEL, war_actions::CancelMatchmaking},
        {ServerAction::GUILD_WAR_DEPLOYABLE_SPEND, war_actions::SpendUnits},
        {ServerAction::GUILD_WAR_TROOPS_REQUEST, war_actions::RequestTroops},
        {ServerAction::GUILD_WAR_TROOPS_DONATE, war_actions::DonateTroops},

        {ServerAction::CONFIG_ENDPOINTS_GET, Acknowledge},
        {ServerAction::PLAYER_DEVICE_DEREGISTER, session_actions::DeregisterDevice},
        {ServerAction::PLAYER_DEVICE_REGISTER, session_actions::RegisterDevice},
        {ServerAction::PLAYER_ERROR, Acknowledge},
        {ServerAction::PLAYER_KEEP_ALIVE, Acknowledge},
        {ServerAction::PLAYER_STORE_MULTIBUY, Acknowledge},
    };
    return TABLE;
}

// As the client adds a grant to its storages once it hears of it: the loot currencies and reputation as far as there
// is room for them.
int64_t AddToStorage(SavedBase& base, const std::string& currency, int64_t amount) {
    const bool isHeld = Contains(LOOT_CURRENCIES, currency) || currency == "reputation";
    const int64_t added = isHeld ? std::min(amount, base.RoomFor(currency)) : amount;
    base.AddAmount(currency, added);
    return added;
}

// A request with a checksum carries the amounts as they are after its action, finished clearings included.
void AdoptCurrencies(ActionCall& call) {
    if (call.args.contains("cs")) {
        for (const std::string currency : {"credits", "materials", "contraband", "crystals"}) {
            AdoptAmount(call, currency);
        }
    }
}

// The client's contracts stand still from the search for an opponent until it is home again.
bool IsSentAwayFromHome(const std::string& action) {
    return action.starts_with("player.pvp.") || action.starts_with("player.pve.") ||
           action == ServerAction::PLAYER_DEPLOYABLE_SPEND || action == ServerAction::PLAYER_KEEP_ALIVE;
}

}  // namespace

int64_t AdoptAmount(ActionCall& call, const std::string& currency) {
    call.base.SetAmount(currency, NumberIn(call.args, "_" + currency));
    if (const auto granted = call.grantedEarlierInBatch.find(currency); granted != call.grantedEarlierInBatch.end()) {
        AddToStorage(call.base, currency, granted->second);
    }
    return call.base.Amount(currency);
}

int64_t SquadStorageOf(SavedBase& base) {
    int64_t capacity = 0;
    for (const Document& building : base.KnownBuildings()) {
        if (const BuildingRule& rule = base.RuleOf(building); rule.type == BuildingType::Squad) {
            capacity += rule.storage;
        }
    }
    return capacity;
}

int64_t ActedAt(int64_t commandTime, int64_t serverTime) {
    if (commandTime == 0) {
        return serverTime;
    }
    return std::clamp(commandTime, serverTime - COMMAND_LAG_SECONDS, serverTime);
}

void RunAction(const std::string& action, ActionCall& call) {
    const auto handler = ActionTable().find(action);
    if (handler == ActionTable().end()) {
        throw Refusal("this server does not have that action", WireStatus::UnknownAction);
    }
    const bool contractsRun = !IsSentAwayFromHome(action) && !battle_actions::IsInBattle(call.player);
    if (contractsRun) {
        call.schedule.DeliverDue();
        call.schedule.Save();
        mission_actions::CountTrainedUnits(call);
        base_actions::NoteEndedResearch(call);
    }
    // The request for the endpoints comes before the login, and hands over what ended while the game was closed; the
    // login names it to the game with what it hands over itself. A running game has handed over the same as the
    // server at its other commands.
    if (action == ServerAction::CONFIG_ENDPOINTS_GET) {
        for (Document& job : call.schedule.TakeFinishedJobs()) {
            call.player[SERVER_NOTES][FINISHED_CONTRACTS].push_back(std::move(job));
        }
    } else if (action != ServerAction::PLAYER_LOGIN && call.player.contains(SERVER_NOTES)) {
        call.player[SERVER_NOTES].erase(FINISHED_CONTRACTS);
    }
    handler->second(call);
    if (contractsRun) {
        // Work that takes no time.
        call.schedule.DeliverDue();
    }
    call.schedule.Save();
    mission_actions::CountTrainedUnits(call);
    AdoptCurrencies(call);
    for (const auto& [currency, amount] : call.grantedAfterAmounts) {
        call.grantedUnheard[currency] += AddToStorage(call.base, currency, amount);
    }
}

}  // namespace kelvos::server
