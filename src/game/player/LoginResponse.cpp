/*
 * Spreads one server answer over the current player and several services. FromObject runs the
 * helpers in turn: account data and running battles come from the top level, then base, squad,
 * progress and standing from "playerModel", and last the liveness times and the A/B tests. Values
 * are written as they are read, so an exception on the way leaves the earlier ones in place.
 * Members fetched with At are required, while those fetched with Find, or guarded by a check, may
 * be absent and then mostly leave the player's old value standing.
 */
#include "game/player/LoginResponse.h"

#include "game/core/Logger.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/core/utils/StringUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/player/BattleHistory.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/player/ModelReading.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/ActiveArmory.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/player/progress/ObjectiveGroup.h"
#include "game/player/progress/TournamentProgress.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/server/ServerTime.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadServices.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/records/PerksInfo.h"
#include "game/squads/records/Squad.h"
#include "game/squadwar/SquadWarData.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/story/QuestController.h"

// The order of reading matters: raids are looked up by the planet that the map has set, the liveness block
// uses the preferences, and the setters raise their events as they go.

namespace kelvos {
namespace {

constexpr const char* PREF_LAST_LOGIN_TIME = "llt";

void ReadLoginScalars(CurrentPlayer& player, const Json& scalars) {
    // The setter runs only if Read reports a value. Calling it regardless would set the rating to
    // the local 0 whenever the answer leaves it out.
    if (int32_t rating = 0; scalars.Read("attackRating", rating)) {
        player.SetAttackRating(rating);
    }
    if (int32_t rating = 0; scalars.Read("defenseRating", rating)) {
        player.SetDefenseRating(rating);
    }
    scalars.Read("attacksWon", player.AttacksWon);
    scalars.Read("attacksLost", player.AttacksLost);
    scalars.Read("defensesWon", player.DefensesWon);
    scalars.Read("defensesLost", player.DefensesLost);
}

void ReadLoginAccount(CurrentPlayer& player, const Json& login) {
    // A player with nothing to resume may get null here. Any other shape is the server's fault, but only the
    // resumed story is lost by it, not the whole login.
    if (const Json* triggers = login.Find("triggers"); triggers && !triggers->IsNull()) {
        if (triggers->IsArray()) {
            Service::QuestController->SavePendingTriggers(*triggers);
        } else {
            Service::Logger->Warn("The login's triggers are not a list; no story trigger is resumed");
        }
    }
    player.FirstTimePlayer = login.At("firstTimePlayer").AsBool();
    // Three outcomes: an absent member leaves FirstLoginTime as it was, a string is converted to a
    // number, and any other kind of value sets it to 0.
    if (const Json* created = login.Find("created")) {
        player.FirstLoginTime = created->IsString() ? created->ToUInt() : 0;
    }
    login["clientInfo"].Read("clientVersion", player.LatestAppVersion);
    login["clientInfo"].Read("locale", player.CurrentLang);
    // Nothing in it is used, but an answer without it is no login answer.
    login.At("clientPrefs");

    ReadLoginScalars(player, login["scalars"]);
    // Must come before ReadLoginLiveness, which takes the previous login time out of these
    // preferences and then overwrites it.
    Service::SharedPlayerPrefs->Populate(login["sharedPrefs"]);
    if (const Json* name = login.Find("name")) {
        player.SetPlayerName(name->AsString());
    }
    login["purchaseTracking"].Read("totalSpend", player.TotalSpend);
    login["purchaseTracking"].Read("totalPurchases", player.TotalPurchases);
    ReadStrictBool(login, "pushRewarded", player.IsPushIncentivized);
    ReadStrictBool(login, "banned", player.Banned);
}

void ReadLoginRunningBattles(CurrentPlayer& player, const Json& login) {
    // Cleared first, so that an answer without a running defense also ends one noted earlier.
    player.CurrentlyDefending = false;
    if (const Json& defense = login["currentlyDefending"]; defense.IsObject()) {
        // The session's clock starts only after this answer, so the answer's own time has to serve.
        uint32_t now = ServerTime::Time();
        // Replaces the fallback in `now` only if the answer carries the time; otherwise the value
        // from ServerTime stays.
        login["liveness"].Read("lastLoginTime", now);
        player.CurrentlyDefendingExpireTime = defense.At("expiration").ToUInt();
        // The comparison is strict. With an expiration of 1000, a `now` of 940 means that the
        // defense is still running, while 1000 means that it is over.
        player.CurrentlyDefending = player.CurrentlyDefendingExpireTime > now;
    }
    if (const Json& attack = login["currentlyAttacking"]; attack.IsObject()) {
        player.CurrentlyAtacking = attack;
    }
}

void ReadLoginBase(CurrentPlayer& player, const Json& model) {
    // The faction is mandatory: RequireString throws a JsonReadError if it is not a string, and
    // the rest of the login is then not read.
    player.SetFaction(StringUtils::ParseEnum<FactionType>(RequireString(model, "faction")));
    // This and the other FromObject calls here fill objects that the player must already hold.
    // Only the four sub-models at the end of LoginResponse::FromObject are created on demand.
    player.Map->FromObject(model.At("map"));
    player.BattleHistory->FromObject(model.At("battleLogs"));
    // If the member is present but not a string, RestoredQuest becomes empty; if it is absent, the
    // old value stays.
    ReadIfString(model, "currentQuest", player.RestoredQuest);
    player.SpecOpIntros = model["intros"].ToStrings();

    model.Read("protectedUntil", player.ProtectedUntil);
    model.Read("protectionFrom", player.ProtectionFrom);
    for (const auto& [pack, time] : model["protectionCooldownUntil"].Members()) {
        player.AddProtectionCooldownUntil(pack, time.ToUInt());
    }

    // The inventory member itself is required, but one without a capacity is not read, and the
    // player's Inventory keeps its present contents.
    if (const Json& inventory = model.At("inventory"); !inventory["capacity"].IsNull()) {
        player.Inventory->FromObject(inventory);
    }
    player.Prizes->FromObject(model["prizes"]);
    // These two get the whole model instead of a single member, so they pick out their own parts
    // of it.
    player.CampaignProgress->FromObject(model);
    player.TournamentProgress->FromObject(model);
}

void ReadLoginSquad(CurrentPlayer& player, const Json& model, const Json& login) {
    SquadStateManager* state = Service::SquadController->StateManager;
    // Without a guildId neither the player's Squad nor the join date is touched. The squad object
    // is obtained from the leaderboard controller by its id and then filled from the login's data.
    if (const Json& guild = model["guildInfo"]; guild.Has("guildId")) {
        player.Squad = Service::LeaderboardController->GetOrCreateSquad(guild["guildId"].ToText());
        player.Squad->FromLoginObject(guild);
        guild.Read("joinDate", state->JoinDate);
    }
    std::string lastNotificationId;
    login["liveness"].Read("lastNotificationId", lastNotificationId);
    // The id arrives as text. "57" gives 57, while text that does not parse and negative numbers
    // such as "-3" both give 0, so the stored id is never below zero.
    state->LoginNotificationId = std::max<int64_t>(ParseInt64(lastNotificationId).value_or(0), 0);
    login.Read("lastTroopRequestTime", state->TroopRequestDate);
    login.Read("lastWarTroopRequestTime", state->WarTroopRequestDate);
    if (const Json& donated = model["donatedTroops"]; donated.IsObject()) {
        state->Troops = SquadUtils::GetSquadDonatedTroopsFromObject(donated);
    }
}

void ReadLoginProgress(CurrentPlayer& player, const Json& model) {
    // At least one entry in deviceInfo is needed to set the notifications level to its default;
    // otherwise the setting is left alone.
    if (!model["deviceInfo"].Members().empty()) {
        PlayerSettings::SetNotificationsLevel(PlayerSettings::DEFAULT_NOTIFICATIONS_LEVEL);
    }
    // Find tells an absent list from an empty one: an absent list leaves the controller's
    // contracts alone, an empty one is still passed on.
    if (const Json* contracts = model.Find("contracts")) {
        Service::ISupportController->UpdateCurrentContractsListFromServer(*contracts);
    }
    if (const Json* planets = model.Find("unlockedPlanets")) {
        player.UpdateUnlockedPlanetsFromServer(*planets);
    }
    player.Objectives = ObjectiveGroup::ReadGroupsByPlanet(model["playerObjectives"]);
    player.UpdatePerksInfo(model["perksInfo"]);
    if (const Json& episode = model["episodeProgressInfo"]; episode.IsObject()) {
        player.UpdateEpisodeProgressInfo(episode);
    }
    // Called whether or not the answer has the member. If ActiveArmory, ArmoryInfo, PerksInfo or
    // TroopDonationProgress is still unset afterwards, EnsureSubModel supplies it.
    player.UpdateActiveArmory(model["activeArmory"]);
    player.UpdateArmoryInfo(model["armoryInfo"]);
    player.UpdateShardsInfo(model["shards"]);
    player.UpdateCreatureTrapData(model["creatureTrapData"]);
    player.SetTroopDonationProgress(model["troopDonationProgress"]);
    player.UpdateCurrentRaid(model["raids"]);
    player.UpdateTelvaneRewardsFromServer(model["telvaneRewards"]);
    model.Read("relocationStarCount", player.RelocationStarsCount);
    if (const Json* frozen = model.Find("frozenBuildings")) {
        Service::ISupportController->UpdateFrozenBuildingsListFromServer(*frozen);
    }
    // The capital letter is the server's.
    player.DamagedBuildings = model.At("DamagedBuildings").ToIntMap();
    player.UnlockedLevels->FromObject(model["upgrades"]);
}

void ReadLoginStanding(CurrentPlayer& player, const Json& model) {
    ReadStrictBool(model, "isConnectedAccount", player.IsConnectedAccount);
    ReadStrictBool(model, "isRateIncentivized", player.IsRateIncentivized);
    model.Read("lastWarParticipationTime", player.LastWarParticipationTime);
    // The number of identities is the number of entries in this object; the times themselves are
    // not looked at here.
    if (const Json& identities = model["identitySwitchTimes"]; identities.IsObject()) {
        player.NumIdentities = CountOf(identities.Members());
    }
    // Reading the offer's id doubles as the test for an open offer. Once there is an id,
    // triggerDate is required.
    if (const Json& offer = model["openOffer"]; offer.Read("offerUid", player.OfferId)) {
        player.TriggerDate = offer.At("triggerDate").ToUInt();
    }
    model.Read("lastPaymentTime", player.LastPaymentTime);
}

// Moves the stored login time into LastLoginTime before storing the new one; the other order would
// lose it. With "1000" stored and 5000 in the answer, LoginTime becomes 5000, LastLoginTime 1000
// and the preference "5000".
void ReadLoginLiveness(CurrentPlayer& player, const Json& liveness) {
    if (liveness.Read("lastLoginTime", player.LoginTime)) {
        SharedPlayerPrefs* prefs = Service::SharedPlayerPrefs;
        // Asked for as text first, because the numeric form gives 0 for a missing preference. This
        // way LastLoginTime keeps its value when no earlier login is recorded.
        if (!prefs->GetPref<std::string>(PREF_LAST_LOGIN_TIME).empty()) {
            player.LastLoginTime = prefs->GetPref<uint32_t>(PREF_LAST_LOGIN_TIME);
        }
        // DISPATCH_TYPE_NONE changes the local cache alone; no save command goes to the server.
        prefs->SetPref(PREF_LAST_LOGIN_TIME, Concat(player.LoginTime), SharedPrefDispatchTypes::DISPATCH_TYPE_NONE);
    }
    liveness.Read("sessionCountToday", player.SessionCountToday);
    liveness.Read("installDate", player.InstallDate);
}

// Creates the object only where the reference is empty, so it has to run after the readers and
// leaves what they filled untouched.
template <class T>
void EnsureSubModel(Ref<T>& model) {
    if (!model) {
        model = New<T>();
    }
}

}  // namespace

void LoginResponse::FromObject(const Json& obj) {
    CurrentPlayer& player = *Service::CurrentPlayer;
    ReadLoginAccount(player, obj);
    ReadLoginRunningBattles(player, obj);

    const Json& model = obj.At("playerModel");
    ReadLoginBase(player, model);
    ReadLoginSquad(player, model, obj);
    ReadLoginProgress(player, model);
    ReadLoginStanding(player, model);

    ReadLoginLiveness(player, obj["liveness"]);
    // The set is rebuilt at each login, so a test that the answer no longer names disappears from
    // the player.
    player.AbTests.clear();
    for (const auto& [test, variant] : obj["abTests"].Members()) {
        if (test != JSON_COMMENT_KEY) {
            player.AbTests[test] = variant;
        }
    }

    // The server leaves out, or sends empty, what a player has never used; the game counts on having it.
    EnsureSubModel(player.ActiveArmory);
    EnsureSubModel(player.ArmoryInfo);
    EnsureSubModel(player.PerksInfo);
    EnsureSubModel(player.TroopDonationProgress);
}

}  // namespace kelvos
