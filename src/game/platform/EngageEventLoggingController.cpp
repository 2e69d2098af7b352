/*
 * Turns battle, replay, sign-in and faction events into named records with text parameters and
 * hands them to EngageManager. OnEvent picks a Track method by event id; that method empties the
 * one shared log, adds the common parameters and then its own under t1 to t8, sets the event name
 * and calls TrackGameAction, which sends the record and empties the log again. Player, battle and
 * squad are read afresh through Service, and a gap there often becomes "unknown" or -1 instead of
 * stopping the record. After Destroy the log is null, and neither events nor account reports go
 * out.
 */
#include "game/platform/EngageEventLoggingController.h"

#include "game/battle/BattleController.h"
#include "game/battle/BattleType.h"
#include "game/battle/CurrentBattle.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/platform/EngageManager.h"
#include "game/platform/EnvironmentController.h"
#include "game/player/BattleParticipant.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/Map.h"
#include "game/server/commands/AccountCommands.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadStateManager.h"
#include "game/squads/records/Squad.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "runtime/engine/io/Clock.h"

namespace kelvos {

namespace {

// The events that end a battle of one kind, one for each result that has one.
struct EndEvents {
    // The two tables below fill these fields by position, so the order here must match the order
    // of the names there.
    const char* completeLoss;
    // For a lost battle whose Canceled flag is set; partialWinEnded is its counterpart among the
    // wins.
    const char* lossEnded;
    // A complete win has no canceled variant, because three stars outrank the Canceled flag.
    const char* completeWin;
    const char* partialWin;
    const char* partialWinEnded;
};

constexpr EndEvents PVP_END_EVENTS = {
    EngageGameEvents::ENGAGE_EVENT_NAME_PVP_COMPLETE_LOSE, EngageGameEvents::ENGAGE_EVENT_NAME_PVP_ENDBATTLE_LOSE,
    EngageGameEvents::ENGAGE_EVENT_NAME_PVP_COMPLETE_WIN, EngageGameEvents::ENGAGE_EVENT_NAME_PVP_PARTIAL_WIN,
    EngageGameEvents::ENGAGE_EVENT_NAME_PVP_ENDBATTLE_PARTIAL_WIN};
// Serves every battle whose type is not Pvp.
constexpr EndEvents PVE_END_EVENTS = {
    EngageGameEvents::ENGAGE_EVENT_NAME_PVE_COMPLETE_LOSE, EngageGameEvents::ENGAGE_EVENT_NAME_PVE_ENDBATTLE_LOSE,
    EngageGameEvents::ENGAGE_EVENT_NAME_PVE_COMPLETE_WIN, EngageGameEvents::ENGAGE_EVENT_NAME_PVE_PARTIAL_WIN,
    EngageGameEvents::ENGAGE_EVENT_NAME_PVE_ENDBATTLE_PARTIAL_WIN};

// Null for a result that ends with no event of its own.
const char* EndEventOf(BattleResultType result, const EndEvents& events) {
    // GetBattleResultType yields just the five results listed here, so null covers UNKNOWN and
    // results added later.
    switch (result) {
        case BattleResultType::COMPLETE_LOSS:
            return events.completeLoss;
        case BattleResultType::COMPLETE_LOSS_ENDED:
            return events.lossEnded;
        case BattleResultType::COMPLETE_WIN:
            return events.completeWin;
        case BattleResultType::PARTIAL_WIN:
            return events.partialWin;
        case BattleResultType::PARTIAL_WIN_ENDED:
            return events.partialWinEnded;
        default:
            return nullptr;
    }
}

// Initialize registers for this list and Destroy unregisters from the same one, which keeps the
// two in step. An event added here also needs a case in OnEvent, or it arrives and is ignored.
constexpr EventId HOSTED_EVENTS[] = {EventId::PvpBattleSkipped,
                                     EventId::BattleStarted,
                                     EventId::BattleEnded,
                                     EventId::BattleReplayStarted,
                                     EventId::SettingsFacebookLoggedIn,
                                     EventId::SettingsGoogleLoggedIn,
                                     EventId::GameServicesSignedIn,
                                     EventId::FactionChosen};

// These capitalised words are the reported parameter text itself; changing their case changes the
// values that the service receives.
std::string YesNo(bool value) {
    return value ? "True" : "False";
}

// Null both when there is no combat controller and when it has no current battle, so one check is
// enough for the callers.
CurrentBattle* BattleUnderWay() {
    const BattleController* combat = Service::CombatController;
    return combat ? combat->GetCurrentBattle() : nullptr;
}

// Relies on StateManager being set whenever a squad controller exists; only the controller itself
// is checked.
const Squad* CurrentSquad() {
    const SquadController* squads = Service::SquadController;
    return squads ? squads->StateManager->GetCurrentSquad() : nullptr;
}

}  // namespace

// Takes raw text and escapes it once. A value escaped beforehand would have its percent signs
// escaped again, "%20" becoming "%2520". A key that is already present gets the new value.
void EngageEventLog::AddParam(const std::string& key, const std::string& value) {
    paramDict[key] = Text::UrlEscape(value);
}

// Puts back the invalid name as well as emptying the parameters, so that a record left unnamed
// cannot go out under the name of the one before it.
void EngageEventLog::Reset() {
    engageEventID = EngageGameEvents::ENGAGE_EVENT_NAME_INVALID;
    paramDict.clear();
}

// Publishes the object through Service and then registers for events, so Service::EventManager
// must already exist.
EngageEventLoggingController::EngageEventLoggingController() {
    Service::EngageEventLoggingController = this;
    Initialize();
}

void EngageEventLoggingController::Initialize() {
    log = New<EngageEventLog>();
    for (const EventId id : HOSTED_EVENTS) {
        Service::EventManager->RegisterObserver(this, id);
    }
}

// Dropping the log is what switches reporting off: OnEvent and TrackAccountSync both return early
// on a null log. The event manager is allowed to be null here, whereas Initialize requires it.
void EngageEventLoggingController::Destroy() {
    if (log) {
        log->Reset();
    }
    log = nullptr;
    if (EventManager* events = Service::EventManager) {
        for (const EventId id : HOSTED_EVENTS) {
            events->UnregisterObserver(this, id);
        }
    }
}

// Returns NotEaten on every path, so this observer never claims an event for itself. The log is
// checked here on behalf of the private Track methods that it calls, which use it without a check
// of their own.
EatResponse EngageEventLoggingController::OnEvent(EventId id, const Cookie& cookie) {
    if (GameConstants::ENGAGE_EVENT_LOGGING_DISABLED || !log) {
        return EatResponse::NotEaten;
    }
    switch (id) {
        case EventId::PvpBattleSkipped:
            TrackPvPBattleSkip();
            break;
        case EventId::BattleStarted:
            TrackBattleStart();
            break;
        case EventId::BattleEnded:
            TrackBattleEnd();
            break;
        case EventId::BattleReplayStarted:
            TrackWatchReplay();
            break;
        case EventId::SettingsFacebookLoggedIn:
            // The cookie must hold the type that goes with the event: a bool for the two settings
            // sign-ins, an AccountProvider for GameServicesSignedIn.
            TrackFacebookLogin(cookie.As<bool>());
            break;
        case EventId::SettingsGoogleLoggedIn:
            TrackGoogleManualLogin(cookie.As<bool>());
            break;
        case EventId::GameServicesSignedIn:
            TrackAutomaticSocialLogin(cookie);
            break;
        case EventId::FactionChosen:
            TrackFactionChosen();
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

// The parameters are passed by address, so they must stay filled until LogAction returns; that is
// why the reset comes after the call. With no EngageManager yet, the record is dropped and not
// kept for later.
void EngageEventLoggingController::TrackGameAction(EngageEventLog& eventLog) {
    if (!GameConstants::ENGAGE_EVENT_LOGGING_DISABLED) {
        if (EngageManager* engage = EngageManager::Instance()) {
            engage->LogAction(eventLog.engageEventID, &eventLog.GetParamDict());
        }
    }
    eventLog.Reset();
}

void EngageEventLoggingController::TrackAccountRestore(const std::string& idToRestore, const std::string& provider) {
    TrackAccountSync(EngageGameEvents::PROFILE_SYNC_RESTORE, idToRestore, provider);
}

void EngageEventLoggingController::TrackAccountContinue(const std::string& idToDiscard, const std::string& provider) {
    TrackAccountSync(EngageGameEvents::PROFILE_SYNC_CONTINUE, idToDiscard, provider);
}

// Reached by direct calls and not through OnEvent, so it makes its own check for a log dropped by
// Destroy. The switch for disabled logging is left to TrackGameAction. The account id goes into t1
// and the provider into t2.
void EngageEventLoggingController::TrackAccountSync(const char* name, const std::string& idActingOn,
                                                    const std::string& provider) {
    if (!log) {
        return;
    }
    log->Reset();
    AddCommonParameters(*log);
    log->AddParam(EngageEventLog::PARAM_T1, idActingOn);
    log->AddParam(EngageEventLog::PARAM_T2, provider);
    log->engageEventID = name;
    TrackGameAction(*log);
}

// With no battle to describe, nothing is sent. Any type other than Pvp counts as PvE.
void EngageEventLoggingController::TrackBattleStart() {
    const CurrentBattle* battle = BattleUnderWay();
    if (!battle) {
        return;
    }
    if (battle->Type == BattleType::Pvp) {
        TrackPvPBattleStart(*battle);
    } else {
        TrackPvEBattleStart(*battle);
    }
}

// The outcome is read from the current battle, so Won, Canceled and EarnedStars must be final by
// the time BattleEnded is raised, and the battle must still be there.
void EngageEventLoggingController::TrackBattleEnd() {
    const CurrentBattle* battle = BattleUnderWay();
    if (!battle) {
        return;
    }
    if (battle->Type == BattleType::Pvp) {
        TrackPvPBattleEnd(*battle);
    } else {
        TrackPvEBattleEnd(*battle);
    }
}

void EngageEventLoggingController::TrackPvPBattleStart(const CurrentBattle& battle) {
    log->Reset();
    AddCommonParameters(*log);
    AddCommonPvPParameters(*log, battle);
    // Name and parameters may be set in either order, as long as both come after Reset and before
    // TrackGameAction, which empties the log.
    log->engageEventID = EngageGameEvents::ENGAGE_EVENT_NAME_PVP_START;
    TrackGameAction(*log);
}

void EngageEventLoggingController::TrackPvEBattleStart(const CurrentBattle& battle) {
    log->Reset();
    AddCommonParameters(*log);
    AddCommonPvEParameters(*log, battle);
    log->engageEventID = EngageGameEvents::ENGAGE_EVENT_NAME_PVE_START;
    TrackGameAction(*log);
}

void EngageEventLoggingController::TrackPvPBattleEnd(const CurrentBattle& battle) {
    log->Reset();
    AddCommonParameters(*log);
    AddCommonPvPParameters(*log, battle);
    // Without a matching name the record keeps "test.invalid" from Reset and is still passed on.
    if (const char* name = EndEventOf(GetBattleResultType(battle), PVP_END_EVENTS)) {
        log->engageEventID = name;
    }
    TrackGameAction(*log);
}

// Runs the same course as TrackPvPBattleEnd, but t1 to t4 describe the mission and the names come
// from the PvE table. A canceled loss, for example, goes out as "pve.endBattle_lose".
void EngageEventLoggingController::TrackPvEBattleEnd(const CurrentBattle& battle) {
    log->Reset();
    AddCommonParameters(*log);
    AddCommonPvEParameters(*log, battle);
    if (const char* name = EndEventOf(GetBattleResultType(battle), PVE_END_EVENTS)) {
        log->engageEventID = name;
    }
    TrackGameAction(*log);
}

// The battle's type is not checked, unlike at start and end: the skip event itself is taken to
// mean PvP.
void EngageEventLoggingController::TrackPvPBattleSkip() {
    const CurrentBattle* battle = BattleUnderWay();
    if (!battle) {
        return;
    }
    log->Reset();
    AddCommonParameters(*log);
    AddCommonPvPParameters(*log, *battle);
    log->engageEventID = EngageGameEvents::ENGAGE_EVENT_NAME_PVP_SKIP;
    TrackGameAction(*log);
}

// Sent even when there is no battle or no attacker, with the role "unknown". Otherwise a player
// whose id equals the attacker's is reported as ATTACKER, and anyone else as DEFENDER.
void EngageEventLoggingController::TrackWatchReplay() {
    const CurrentBattle* battle = BattleUnderWay();
    log->Reset();
    AddCommonParameters(*log);
    std::string role = EngageEventLog::VALUE_UNKNOWN;
    if (battle && battle->Attacker) {
        role = battle->Attacker->PlayerId == GetPlayerId() ? "ATTACKER" : "DEFENDER";
    }
    log->AddParam(EngageEventLog::PARAM_T1, role);
    log->engageEventID = EngageGameEvents::ENGAGE_EVENT_BATTLE_WATCH_REPLAY;
    TrackGameAction(*log);
}

// t1 carries the event's flag and t2 tells whether the account is not connected. A login on a
// connected account gives "True" and "False"; with no player t2 is "True", the same as for an
// unconnected one.
void EngageEventLoggingController::TrackFacebookLogin(bool loggedIn) {
    const CurrentPlayer* player = Service::CurrentPlayer;
    log->Reset();
    AddCommonParameters(*log);
    log->AddParam(EngageEventLog::PARAM_T1, YesNo(loggedIn));
    log->AddParam(EngageEventLog::PARAM_T2, YesNo(!(player && player->IsConnectedAccount)));
    log->engageEventID = EngageGameEvents::FACEBOOK_CONNECT;
    TrackGameAction(*log);
}

void EngageEventLoggingController::TrackGoogleManualLogin(bool signingIn) {
    log->Reset();
    AddCommonParameters(*log);
    log->AddParam(EngageEventLog::PARAM_T1, YesNo(signingIn));
    log->engageEventID = EngageGameEvents::GOOGLE_CONNECT;
    TrackGameAction(*log);
}

// The name is settled before the log is touched, so a provider outside these three returns without
// sending anything.
void EngageEventLoggingController::TrackAutomaticSocialLogin(const Cookie& provider) {
    const char* name = nullptr;
    switch (provider.As<AccountProvider>()) {
        case AccountProvider::FACEBOOK:
            name = EngageGameEvents::FACEBOOK_CONNECT_AUTO;
            break;
        case AccountProvider::GAMECENTER:
            name = EngageGameEvents::GAMECENTER_CONNECT_AUTO;
            break;
        case AccountProvider::GOOGLEPLAY:
            name = EngageGameEvents::GOOGLE_CONNECT_AUTO;
            break;
        default:
            return;
    }
    log->Reset();
    AddCommonParameters(*log);
    log->engageEventID = name;
    TrackGameAction(*log);
}

// Reads the side from the player and not from the event, so the choice must already be stored when
// FactionChosen is raised.
void EngageEventLoggingController::TrackFactionChosen() {
    const CurrentPlayer* player = Service::CurrentPlayer;
    if (!player) {
        return;
    }
    log->Reset();
    AddCommonParameters(*log);
    log->AddParam(EngageEventLog::PARAM_T1, std::string(ToString(player->Faction())));
    log->engageEventID = EngageGameEvents::ENGAGE_EVENT_NAME_FACTION_CHOICE;
    TrackGameAction(*log);
}

// Fills four named keys and leaves t1 to t8 free for the event's own values. Each value has a
// fallback, so all four keys are present even before there is a player.
void EngageEventLoggingController::AddCommonParameters(EngageEventLog& eventLog) const {
    eventLog.AddParam(EngageEventLog::PARAM_USER_ID, GetPlayerId());
    eventLog.AddParam(EngageEventLog::PARAM_FACTION, GetPlayeFaction());
    eventLog.AddParam(EngageEventLog::PARAM_HQ_LEVEL, GetCurrentPlayerHQLevel());
    eventLog.AddParam(EngageEventLog::PARAM_PLANET, GetPlayerPlanet());
}

// Fills all eight slots; t4, t7 and t8 have no source here and carry "unknown", so the set of keys
// is the same for each PvP event. Without a player, xp and medals are 0, which makes the estimated
// bonus 0 as well.
void EngageEventLoggingController::AddCommonPvPParameters(EngageEventLog& eventLog, const CurrentBattle& battle) const {
    const CurrentPlayer* player = Service::CurrentPlayer;
    const int32_t xp = player ? player->CurrentXPAmount() : 0;
    const int32_t medals = player ? player->PlayerMedals() : 0;
    eventLog.AddParam(EngageEventLog::PARAM_T1, std::to_string(xp));
    eventLog.AddParam(EngageEventLog::PARAM_T2, std::to_string(EstimatedMatchBonus(xp, medals)));
    // t3, t5 and t6 describe the defender, whereas t1 and t2 describe the player.
    eventLog.AddParam(EngageEventLog::PARAM_T3, std::to_string(battle.DefenderBaseScore));
    eventLog.AddParam(EngageEventLog::PARAM_T4, EngageEventLog::VALUE_UNKNOWN);
    eventLog.AddParam(EngageEventLog::PARAM_T5, std::to_string(battle.DefenderHQLevel));
    eventLog.AddParam(EngageEventLog::PARAM_T6,
                      battle.Defender ? battle.Defender->PlayerId : std::string(EngageEventLog::VALUE_UNKNOWN));
    eventLog.AddParam(EngageEventLog::PARAM_T7, EngageEventLog::VALUE_UNKNOWN);
    eventLog.AddParam(EngageEventLog::PARAM_T8, EngageEventLog::VALUE_UNKNOWN);
}

// An empty mission id is not looked up. Without a mission all four slots say "unknown", so the
// keys are there either way.
void EngageEventLoggingController::AddCommonPvEParameters(EngageEventLog& eventLog, const CurrentBattle& battle) const {
    const CampaignMissionVO* mission = battle.MissionId.empty() ? nullptr : GetMission(battle.MissionId);
    eventLog.AddParam(EngageEventLog::PARAM_T1, mission ? mission->BIChapterId() : EngageEventLog::VALUE_UNKNOWN);
    eventLog.AddParam(EngageEventLog::PARAM_T2, mission ? mission->BIMissionId() : EngageEventLog::VALUE_UNKNOWN);
    eventLog.AddParam(EngageEventLog::PARAM_T3, mission ? mission->BIMissionName() : EngageEventLog::VALUE_UNKNOWN);
    eventLog.AddParam(EngageEventLog::PARAM_T4, mission ? mission->Uid() : EngageEventLog::VALUE_UNKNOWN);
}

// Stars matter only for a won battle. Won with 3 stars is COMPLETE_WIN even if canceled; won with
// 2 stars and canceled is PARTIAL_WIN_ENDED; lost and canceled is COMPLETE_LOSS_ENDED, whatever
// the stars.
BattleResultType EngageEventLoggingController::GetBattleResultType(const CurrentBattle& battle) {
    if (!battle.Won) {
        return battle.Canceled ? BattleResultType::COMPLETE_LOSS_ENDED : BattleResultType::COMPLETE_LOSS;
    }
    if (battle.EarnedStars > 2) {
        return BattleResultType::COMPLETE_WIN;
    }
    return battle.Canceled ? BattleResultType::PARTIAL_WIN_ENDED : BattleResultType::PARTIAL_WIN;
}

// A straight line in medals, multiplied by xp. With a slope of 0.5 and an intercept of 1, 10
// medals and 7 xp would give (5 + 1) * 7 = 42.
int32_t EngageEventLoggingController::EstimatedMatchBonus(int32_t xp, int32_t medals) {
    const float product = (GameConstants::PVP_MATCH_BONUS_ATTACKER_SLOPE * static_cast<float>(medals) +
                           GameConstants::PVP_MATCH_BONUS_ATTACKER_Y_INTERCEPT) *
                          static_cast<float>(xp);
    // In the default rounding mode a half goes to the even neighbour: 2.5 becomes 2 and 3.5
    // becomes 4. std::round would turn the first into 3.
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(product)));
}

// An empty id counts as none. TrackWatchReplay compares this result with the attacker's id, so the
// fallback text takes part in that comparison too.
std::string EngageEventLoggingController::GetPlayerId() const {
    const CurrentPlayer* player = Service::CurrentPlayer;
    return player && !player->PlayerId.empty() ? player->PlayerId : NO_PLAYER_ID;
}

std::string EngageEventLoggingController::GetPlayeFaction() const {
    const CurrentPlayer* player = Service::CurrentPlayer;
    return player ? std::string(ToString(player->Faction())) : EngageEventLog::VALUE_UNKNOWN;
}

// Sends "-1" when there is no player or no map to search.
std::string EngageEventLoggingController::GetCurrentPlayerHQLevel() const {
    const CurrentPlayer* player = Service::CurrentPlayer;
    return std::to_string(player && player->Map ? player->Map->FindHighestHqLevel() : -1);
}

std::string EngageEventLoggingController::GetPlayerPlanet() const {
    const CurrentPlayer* player = Service::CurrentPlayer;
    const PlanetVO* planet = player ? player->Planet() : nullptr;
    return planet ? planet->PlanetBIName() : EngageEventLog::VALUE_UNKNOWN;
}

// Uses the static data controller unchecked, so it must exist before a battle with a mission id is
// reported. The caller accepts a null result.
CampaignMissionVO* EngageEventLoggingController::GetMission(const std::string& uid) const {
    return Service::StaticDataController->Get<CampaignMissionVO>(uid);
}

// Empty when there is no squad, which a caller cannot tell from a squad with an empty name;
// GetMemberOrNonMember makes that distinction.
std::string EngageEventLoggingController::GetSquadName() const {
    const Squad* squad = CurrentSquad();
    return squad ? squad->SquadName : std::string();
}

std::string EngageEventLoggingController::GetSquadID() const {
    const Squad* squad = CurrentSquad();
    return squad ? squad->SquadID : std::string();
}

std::string EngageEventLoggingController::GetDeviceType() const {
    const EnvironmentController* environment = Service::EnvironmentController;
    return environment ? environment->GetMachine() : std::string();
}

std::string EngageEventLoggingController::GetDeviceModel() const {
    const EnvironmentController* environment = Service::EnvironmentController;
    return environment ? environment->GetModel() : std::string();
}

// Both time stamps read the UTC clock anew, so two calls made for one record can differ.
std::string EngageEventLoggingController::GetTimeStampInSeconds() const {
    return std::to_string(engine::Time::UtcNow().UnixSeconds());
}

std::string EngageEventLoggingController::GetTimeStampInMilliseconds() const {
    return std::to_string(engine::Time::UtcNow().UnixMilliseconds());
}

// Asks the environment until it gives a non-empty answer, then keeps that answer for the life of
// the object, so a later change of locale is not seen. An empty answer is not kept, and the next
// call asks again.
std::string EngageEventLoggingController::GetDeviceLocale() {
    if (deviceLocale.empty() && Service::EnvironmentController) {
        deviceLocale = Service::EnvironmentController->GetLocale();
    }
    return deviceLocale;
}

std::string EngageEventLoggingController::GetMemberOrNonMember() const {
    return CurrentSquad() ? "member" : "non_member";
}

// Comes from Lang on each call, whereas GetDeviceLocale comes from the environment and is kept.
std::string EngageEventLoggingController::GetLangLocale() const {
    return Service::Lang ? Service::Lang->Locale() : std::string();
}

}  // namespace kelvos
