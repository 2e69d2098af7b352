/*
 * Turns one table of action names into character array constants and a list that can be searched
 * at compile time. Each row calls whatever macro is passed in as ACTION, so a new row feeds both
 * and they cannot drift apart. ServerCommand takes such a constant as a template argument, and its
 * ActionName asks IsKnown during the build whether the text is in the list. The table is one
 * logical line: a row without its closing backslash cuts it short, and a // remark inside it would
 * swallow the rows below, so only block comments fit there. A few strings that are not actions
 * follow at the end.
 */
#pragma once

// The name of every action that the client sends and the local server serves, each written once. The client's
// commands and the server's handlers name an action by its constant, and a command declared with a name that is
// missing here does not compile.
//
// To add one, add a line in its alphabetical place: the constant is the name in upper snake case, each dot and
// each inner capital starting a word.
//
// clang-format off
#define KELVOS_SERVER_ACTIONS(ACTION) \
    ACTION(AUTH_GET_AUTH_TOKEN, "auth.getAuthToken") \
    ACTION(AUTH_PREAUTH_GENERATE_PLAYER, "auth.preauth.generatePlayer") \
    ACTION(AUTH_PREAUTH_GENERATE_PLAYER_WITH_FACEBOOK, "auth.preauth.generatePlayerWithFacebook") \
    ACTION(CHEATS_BATTLE_STATS_SET, "cheats.battleStats.set") \
    ACTION(CHEATS_CONTRACTS_TIME_TRAVEL, "cheats.contracts.timeTravel") \
    ACTION(CHEATS_CRATE_ADD, "cheats.crate.add") \
    ACTION(CHEATS_CRATE_DAILY_SCHEDULE, "cheats.crate.daily.schedule") \
    ACTION(CHEATS_CREATION_SET, "cheats.creation.set") \
    ACTION(CHEATS_DEPLOYABLE_SET, "cheats.deployable.set") \
    ACTION(CHEATS_DEPLOYABLE_UPGRADE, "cheats.deployable.upgrade") \
    ACTION(CHEATS_EPISODES_EPISODE_SET, "cheats.episodes.episode.set") \
    ACTION(CHEATS_EPISODES_PROGRESS_CLEAR, "cheats.episodes.progress.clear") \
    ACTION(CHEATS_EPISODES_TASK_ACTION_SET, "cheats.episodes.task.action.set") \
    ACTION(CHEATS_EPISODES_TASK_PROGRESS_SET, "cheats.episodes.task.progress.set") \
    ACTION(CHEATS_EPISODES_TASK_SET, "cheats.episodes.task.set") \
    ACTION(CHEATS_EPISODES_TASK_TIMEGATE_SET, "cheats.episodes.task.timegate.set") \
    ACTION(CHEATS_EQUIPMENT_EARN_SHARD, "cheats.equipment.earnShard") \
    ACTION(CHEATS_EQUIPMENT_RESET, "cheats.equipment.reset") \
    ACTION(CHEATS_EQUIPMENT_SET, "cheats.equipment.set") \
    ACTION(CHEATS_GET_BATTLE_RECORD, "cheats.getBattleRecord") \
    ACTION(CHEATS_GUILD_SET_LEADER, "cheats.guild.setLeader") \
    ACTION(CHEATS_GUILD_SET_LEVEL, "cheats.guild.setLevel") \
    ACTION(CHEATS_GUILD_WAR_GET_TARGET, "cheats.guildWar.getTarget") \
    ACTION(CHEATS_GUILD_WAR_SET_TURNS, "cheats.guildWar.setTurns") \
    ACTION(CHEATS_GUILD_WAR_START, "cheats.guildWar.start") \
    ACTION(CHEATS_GUILD_WAR_TIME_TRAVEL, "cheats.guildWar.timeTravel") \
    ACTION(CHEATS_OBJECTIVE_PROGRESS_SET, "cheats.objectiveProgress.set") \
    ACTION(CHEATS_OBJECTIVES_SET, "cheats.objectives.set") \
    ACTION(CHEATS_PERKS_RESET_HAS_ACTIVATED_FIRST_PERK, "cheats.perks.resetHasActivatedFirstPerk") \
    ACTION(CHEATS_PERKS_SET_PERK_ACTIVATION_STATE, "cheats.perks.setPerkActivationState") \
    ACTION(CHEATS_PLAYER_RESET_GUILD_ADV, "cheats.player.resetGuildAdv") \
    ACTION(CHEATS_PLAYER_SET_LAST_PAYMENT_TIME, "cheats.player.setLastPaymentTime") \
    ACTION(CHEATS_PRIZES_ADD_UNITS, "cheats.prizes.addUnits") \
    ACTION(CHEATS_PRIZES_CLEAR_UNITS, "cheats.prizes.clearUnits") \
    ACTION(CHEATS_PVE_RESET, "cheats.pve.reset") \
    ACTION(CHEATS_PVP_MATCH, "cheats.pvp.match") \
    ACTION(CHEATS_PVP_MATCH_FAKE, "cheats.pvp.match.fake") \
    ACTION(CHEATS_RAIDS_COMPLETE, "cheats.raids.complete") \
    ACTION(CHEATS_RAIDS_RESET, "cheats.raids.reset") \
    ACTION(CHEATS_RESOURCES_SET, "cheats.resources.set") \
    ACTION(CHEATS_SAVE_BATTLE_RECORD, "cheats.saveBattleRecord") \
    ACTION(CHEATS_SET_CAMPAIGN_POINTS, "cheats.setCampaignPoints") \
    ACTION(CHEATS_SET_TOURNAMENT_MEDAL, "cheats.setTournamentMedal") \
    ACTION(CHEATS_SET_TROOP_DONATION_REP, "cheats.setTroopDonationRep") \
    ACTION(CHEATS_UNLOCK_ALL_MISSIONS, "cheats.unlockAllMissions") \
    ACTION(CHEATS_UNLOCK_SINGLE_MISSION, "cheats.unlockSingleMission") \
    ACTION(CONFIG_ENDPOINTS_GET, "config.endpoints.get") \
    ACTION(GUILD_BATTLE_SHARE, "guild.battle.share") \
    ACTION(GUILD_CREATE, "guild.create") \
    ACTION(GUILD_DEMOTE, "guild.demote") \
    ACTION(GUILD_EDIT, "guild.edit") \
    ACTION(GUILD_EJECT, "guild.eject") \
    ACTION(GUILD_GET, "guild.get") \
    ACTION(GUILD_GET_CHAT_KEY, "guild.get.chatKey") \
    ACTION(GUILD_GET_PUBLIC, "guild.get.public") \
    ACTION(GUILD_INVITE, "guild.invite") \
    ACTION(GUILD_INVITE_ACCEPT, "guild.invite.accept") \
    ACTION(GUILD_INVITE_GET, "guild.invite.get") \
    ACTION(GUILD_INVITE_REJECT, "guild.invite.reject") \
    ACTION(GUILD_INVITE_SENT, "guild.invite.sent") \
    ACTION(GUILD_JOIN, "guild.join") \
    ACTION(GUILD_JOIN_ACCEPT, "guild.join.accept") \
    ACTION(GUILD_JOIN_REJECT, "guild.join.reject") \
    ACTION(GUILD_JOIN_REQUEST, "guild.join.request") \
    ACTION(GUILD_LEADERBOARD_GET_LEADERS, "guild.leaderboard.getLeaders") \
    ACTION(GUILD_LEAVE, "guild.leave") \
    ACTION(GUILD_LIST_OPEN, "guild.list.open") \
    ACTION(GUILD_NOTIFICATIONS_GET, "guild.notifications.get") \
    ACTION(GUILD_PROMOTE, "guild.promote") \
    ACTION(GUILD_SEARCH_BY_NAME, "guild.search.byName") \
    ACTION(GUILD_TROOPS_DONATE, "guild.troops.donate") \
    ACTION(GUILD_TROOPS_REQUEST, "guild.troops.request") \
    ACTION(GUILD_WAR_ATTACK_BASE_COMPLETE, "guild.war.attackBase.complete") \
    ACTION(GUILD_WAR_ATTACK_BASE_START, "guild.war.attackBase.start") \
    ACTION(GUILD_WAR_ATTACK_PLAYER_COMPLETE, "guild.war.attackPlayer.complete") \
    ACTION(GUILD_WAR_ATTACK_PLAYER_START, "guild.war.attackPlayer.start") \
    ACTION(GUILD_WAR_BASE_SAVE, "guild.war.base.save") \
    ACTION(GUILD_WAR_CLAIM, "guild.war.claim") \
    ACTION(GUILD_WAR_DEPLOYABLE_SPEND, "guild.war.deployable.spend") \
    ACTION(GUILD_WAR_GET_BASE_STATUS, "guild.war.getBaseStatus") \
    ACTION(GUILD_WAR_GET_PARTICIPANT, "guild.war.getParticipant") \
    ACTION(GUILD_WAR_GET_SYNCED_PARTICIPANT, "guild.war.getSyncedParticipant") \
    ACTION(GUILD_WAR_MATCHMAKING_CANCEL, "guild.war.matchmaking.cancel") \
    ACTION(GUILD_WAR_MATCHMAKING_START, "guild.war.matchmaking.start") \
    ACTION(GUILD_WAR_SCOUT_PLAYER, "guild.war.scoutPlayer") \
    ACTION(GUILD_WAR_STATUS, "guild.war.status") \
    ACTION(GUILD_WAR_TROOPS_DONATE, "guild.war.troops.donate") \
    ACTION(GUILD_WAR_TROOPS_REQUEST, "guild.war.troops.request") \
    ACTION(PLAYER_ACCOUNT_EXTERNAL_GET, "player.account.external.get") \
    ACTION(PLAYER_ACCOUNT_EXTERNAL_REGISTER, "player.account.external.register") \
    ACTION(PLAYER_ACCOUNT_EXTERNAL_UNREGISTER, "player.account.external.unregister") \
    ACTION(PLAYER_ACCOUNT_RECOVER, "player.account.recover") \
    ACTION(PLAYER_AWARD_RATE_MY_APP, "player.award.rateMyApp") \
    ACTION(PLAYER_BATTLE_REPLAY_GET, "player.battle.replay.get") \
    ACTION(PLAYER_BUILDING_BUYOUT, "player.building.buyout") \
    ACTION(PLAYER_BUILDING_CANCEL, "player.building.cancel") \
    ACTION(PLAYER_BUILDING_CAPTURE, "player.building.capture") \
    ACTION(PLAYER_BUILDING_CLEAR, "player.building.clear") \
    ACTION(PLAYER_BUILDING_COLLECT, "player.building.collect") \
    ACTION(PLAYER_BUILDING_COLLECT_ALL, "player.building.collect.all") \
    ACTION(PLAYER_BUILDING_CONSTRUCT, "player.building.construct") \
    ACTION(PLAYER_BUILDING_INSTANT_UPGRADE, "player.building.instantUpgrade") \
    ACTION(PLAYER_BUILDING_MOVE, "player.building.move") \
    ACTION(PLAYER_BUILDING_MULTIMOVE, "player.building.multimove") \
    ACTION(PLAYER_BUILDING_REARM, "player.building.rearm") \
    ACTION(PLAYER_BUILDING_SWAP, "player.building.swap") \
    ACTION(PLAYER_BUILDING_UPGRADE, "player.building.upgrade") \
    ACTION(PLAYER_BUILDING_UPGRADE_ALL, "player.building.upgradeAll") \
    ACTION(PLAYER_CAMPAIGN_STORE_BUY, "player.campaignStore.buy") \
    ACTION(PLAYER_CONTENT_GET, "player.content.get") \
    ACTION(PLAYER_CRATE_AWARD, "player.crate.award") \
    ACTION(PLAYER_CRATE_CHECK_DAILY, "player.crate.checkDaily") \
    ACTION(PLAYER_CRATE_OPEN, "player.crate.open") \
    ACTION(PLAYER_DEPLOYABLE_BUYOUT, "player.deployable.buyout") \
    ACTION(PLAYER_DEPLOYABLE_CANCEL, "player.deployable.cancel") \
    ACTION(PLAYER_DEPLOYABLE_REMOVE, "player.deployable.remove") \
    ACTION(PLAYER_DEPLOYABLE_SPEND, "player.deployable.spend") \
    ACTION(PLAYER_DEPLOYABLE_TRAIN, "player.deployable.train") \
    ACTION(PLAYER_DEPLOYABLE_UPGRADE_START, "player.deployable.upgrade.start") \
    ACTION(PLAYER_DEVICE_DEREGISTER, "player.device.deregister") \
    ACTION(PLAYER_DEVICE_REGISTER, "player.device.register") \
    ACTION(PLAYER_EPISODES_PROGRESS_GET, "player.episodes.progress.get") \
    ACTION(PLAYER_EPISODES_TASKS_CLAIM, "player.episodes.tasks.claim") \
    ACTION(PLAYER_EPISODES_TASKS_INTRO_VIEWED, "player.episodes.tasks.intro.viewed") \
    ACTION(PLAYER_EPISODES_TASKS_PROGRESS_COMPLETE, "player.episodes.tasks.progress.complete") \
    ACTION(PLAYER_EPISODES_TASKS_PROGRESS_SKIP, "player.episodes.tasks.progress.skip") \
    ACTION(PLAYER_EPISODES_TASKS_TIMEGATE_SKIP, "player.episodes.tasks.timegate.skip") \
    ACTION(PLAYER_EPISODES_TASKS_TIMEGATE_START, "player.episodes.tasks.timegate.start") \
    ACTION(PLAYER_EQUIPMENT_ACTIVATE, "player.equipment.activate") \
    ACTION(PLAYER_EQUIPMENT_DEACTIVATE, "player.equipment.deactivate") \
    ACTION(PLAYER_EQUIPMENT_UPGRADE_START, "player.equipment.upgrade.start") \
    ACTION(PLAYER_ERROR, "player.error") \
    ACTION(PLAYER_FACTION_SET, "player.faction.set") \
    ACTION(PLAYER_FUE_COMPLETE, "player.fue.complete") \
    ACTION(PLAYER_FUE_SET_QUEST, "player.fue.setQuest") \
    ACTION(PLAYER_GET, "player.get") \
    ACTION(PLAYER_GET_SYNC_CONTENT, "player.getSyncContent") \
    ACTION(PLAYER_IDENTITY_GET, "player.identity.get") \
    ACTION(PLAYER_IDENTITY_SWITCH, "player.identity.switch") \
    ACTION(PLAYER_INVENTORY_TRANSFER, "player.inventory.transfer") \
    ACTION(PLAYER_KEEP_ALIVE, "player.keepAlive") \
    ACTION(PLAYER_LEADERBOARD_GET_FOR_FRIENDS, "player.leaderboard.getForFriends") \
    ACTION(PLAYER_LEADERBOARD_GET_LEADERS, "player.leaderboard.getLeaders") \
    ACTION(PLAYER_LEADERBOARD_TOURNAMENT_GET_LEADERS, "player.leaderboard.tournament.getLeaders") \
    ACTION(PLAYER_LEADERBOARD_TOURNAMENT_GET_RANK, "player.leaderboard.tournament.getRank") \
    ACTION(PLAYER_LEADERBOARD_TOURNAMENT_GET_RANKS, "player.leaderboard.tournament.getRanks") \
    ACTION(PLAYER_LOGIN, "player.login") \
    ACTION(PLAYER_MISSIONS_ACTIVATE_MISSION, "player.missions.activateMission") \
    ACTION(PLAYER_MISSIONS_CLAIM_CAMPAIGN, "player.missions.claimCampaign") \
    ACTION(PLAYER_MISSIONS_CLAIM_MISSION, "player.missions.claimMission") \
    ACTION(PLAYER_MISSIONS_MISSION_MAP, "player.missions.missionMap") \
    ACTION(PLAYER_MISSIONS_SHOW_INTRO, "player.missions.showIntro") \
    ACTION(PLAYER_MISSIONS_START_SPECOP, "player.missions.startSpecop") \
    ACTION(PLAYER_MISSIONS_UPDATE_COUNTERS, "player.missions.updateCounters") \
    ACTION(PLAYER_MISSIONS_UPDATE_PROGRESS, "player.missions.updateProgress") \
    ACTION(PLAYER_MONEY_RECEIPT_SIGN, "player.money.receipt.sign") \
    ACTION(PLAYER_MONEY_RECEIPT_VERIFY, "player.money.receipt.verify") \
    ACTION(PLAYER_NAME_SET, "player.name.set") \
    ACTION(PLAYER_NEIGHBOR_VISIT, "player.neighbor.visit") \
    ACTION(PLAYER_OBJECTIVE_CLAIM, "player.objective.claim") \
    ACTION(PLAYER_OBJECTIVE_FORCE_UPDATE, "player.objective.forceUpdate") \
    ACTION(PLAYER_PERKS_ACTIVATE, "player.perks.activate") \
    ACTION(PLAYER_PERKS_CANCEL, "player.perks.cancel") \
    ACTION(PLAYER_PERKS_INVEST, "player.perks.invest") \
    ACTION(PLAYER_PERKS_SKIP_COOLDOWN, "player.perks.skipCooldown") \
    ACTION(PLAYER_PLANET_OBJECTIVE, "player.planet.objective") \
    ACTION(PLAYER_PLANET_RELOCATE, "player.planet.relocate") \
    ACTION(PLAYER_PLANET_STATS, "player.planet.stats") \
    ACTION(PLAYER_PREFERENCES_SET, "player.preferences.set") \
    ACTION(PLAYER_PVE_COLLECT, "player.pve.collect") \
    ACTION(PLAYER_PVE_COMPLETE, "player.pve.complete") \
    ACTION(PLAYER_PVE_START, "player.pve.start") \
    ACTION(PLAYER_PVP_BATTLE_COMPLETE, "player.pvp.battle.complete") \
    ACTION(PLAYER_PVP_BATTLE_START, "player.pvp.battle.start") \
    ACTION(PLAYER_PVP_GET_NEXT_TARGET, "player.pvp.getNextTarget") \
    ACTION(PLAYER_PVP_GET_REVENGE_TARGET, "player.pvp.getRevengeTarget") \
    ACTION(PLAYER_PVP_RELEASE_TARGET, "player.pvp.releaseTarget") \
    ACTION(PLAYER_PVP_STATUS, "player.pvp.status") \
    ACTION(PLAYER_RAIDS_COMPLETE, "player.raids.complete") \
    ACTION(PLAYER_RAIDS_START, "player.raids.start") \
    ACTION(PLAYER_RAIDS_UPDATE, "player.raids.update") \
    ACTION(PLAYER_STATE_RESET, "player.state.reset") \
    ACTION(PLAYER_STORE_BUY, "player.store.buy") \
    ACTION(PLAYER_STORE_CRATE_BUY, "player.store.crate.buy") \
    ACTION(PLAYER_STORE_CRATE_BUY_LE, "player.store.crate.buyLE") \
    ACTION(PLAYER_STORE_MULTIBUY, "player.store.multibuy") \
    ACTION(PLAYER_STORE_OFFERS_BUY, "player.store.offers.buy") \
    ACTION(PLAYER_STORE_OFFERS_GET, "player.store.offers.get") \
    ACTION(PLAYER_STORE_OFFERS_RESERVE, "player.store.offers.reserve") \
    ACTION(PLAYER_STORE_OFFERS_TRIGGER, "player.store.offers.trigger") \
    ACTION(PLAYER_STORE_SHARD_OFFERS_BUY, "player.store.shard.offers.buy") \
    ACTION(PLAYER_STORE_SHARD_OFFERS_GET, "player.store.shard.offers.get") \
    ACTION(PLAYER_STORE_TOURNAMENT_BUY, "player.store.tournament.buy") \
    ACTION(PLAYER_STORE_TOURNAMENT_REDEEM, "player.store.tournament.redeem") \
    ACTION(PLAYER_TELVANE_CLAIM_REWARD, "player.telvane.claimReward") \
    ACTION(PLAYER_TELVANE_GET_COMMAND_CENTER_ENTRY, "player.telvane.getCommandCenterEntry") \
    ACTION(PLAYER_TELVANE_GET_EVENT_MESSAGE, "player.telvane.getEventMessage") \
    ACTION(TEST_AUTHTOKEN_IS_PLAYER_ID, "test.authtoken.isPlayerId") \
    ACTION(TEST_PLAYER_CONTENT_RESET, "test.player.content.reset") \
    /* the end of the table */
// clang-format on

namespace kelvos::ServerAction {

// Makes one row into one declaration: ACTION(PLAYER_LOGIN, "player.login") becomes inline
// constexpr char PLAYER_LOGIN[] = "player.login"; an array of 13 characters with its terminator.
// It has to be an array and not a const char*, because ActionName deduces SIZE from a reference to
// an array and a pointer has lost that length. The inline gives the program one object per
// constant, however many sources include this header. The semicolon belongs to this macro, as the
// rows of the table have no separators of their own; the macro for the list below ends in a comma
// instead.
#define KELVOS_SERVER_ACTION_CONSTANT(CONSTANT, NAME) inline constexpr char CONSTANT[] = NAME;
// Passes the macro's name without arguments, and the table then calls it once per row. The
// constants land in the ServerAction namespace, which is why commands write
// ServerAction::PLAYER_LOGIN. Two rows with the same constant are a redefinition and stop the
// build, but two constants with the same text compile and merely put that text into the list
// twice, so a copied row needs both of its halves changed. All these declarations count as
// standing on this one line, so a compiler message about a bad row may point here as well as into
// the table. The helper macro is undefined right after use, to keep its name out of the sources
// that include this header.
KELVOS_SERVER_ACTIONS(KELVOS_SERVER_ACTION_CONSTANT)
#undef KELVOS_SERVER_ACTION_CONSTANT

#define KELVOS_SERVER_ACTION_NAME(CONSTANT, NAME) std::string_view(NAME),
inline constexpr std::string_view ALL[] = {KELVOS_SERVER_ACTIONS(KELVOS_SERVER_ACTION_NAME)};
#undef KELVOS_SERVER_ACTION_NAME

// Tells whether the text equals a whole entry of the table. The comparison is exact in length and
// in case: "guild.get" is found because it has a row of its own, not because "guild.get.public"
// begins with it, while "guild", "Guild.get" and an empty text are not found. It must stay
// constexpr, since the consteval constructor of ActionName calls it while compiling. That
// constructor hands over a character array, which becomes a string_view that ends before the
// terminator, so the terminator takes no part in the comparison. The function has to follow ALL,
// which it reads.
constexpr bool IsKnown(std::string_view action) {
    // A plain search from the first row to the last, which returns the end of the list when no
    // entry matches. It needs no sorted table, so a row in the wrong alphabetical place is still
    // found. For the names of commands the whole walk happens in the compiler and costs nothing at
    // run time; a call with a text known only at run time compares entry by entry, through the
    // full table for an unknown name. For "player.building.swapp" the search reaches the end and
    // gives false, and ActionName then calls a function that is not constexpr, which a constant
    // expression may not do, so the build stops.
    return std::find(std::begin(ALL), std::end(ALL), action) != std::end(ALL);
}

// The tag of a construction that a reward paid for: the client places such a building where it finds room and tells
// of it so, and the server places only what it granted.
inline constexpr char REWARDED_BUILDING_TAG[] = "rewarded";

// The contexts of the crates that an objective's claim and a war's claim open: the game's collection screen confirms
// every other crate with the server as it closes, and these, which their claims confirm already, not again.
inline constexpr char OBJECTIVE_CRATE_CONTEXT[] = "objec";
// Like the tag and the context above, this is a value and not an action: it has no row in the
// table, IsKnown gives false for it, and a ServerCommand declared with it would not compile. These
// constants are written out by hand because the table would also put them into ALL. Compare one
// with a std::string or a std::string_view, which looks at the characters; an == between two
// character arrays or pointers compares addresses, and may be false for equal texts.
inline constexpr char SQUAD_WAR_CRATE_CONTEXT[] = "sqwar";

}  // namespace kelvos::ServerAction
