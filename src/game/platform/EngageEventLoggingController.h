/*
 * Supplies the event names, the record that carries one event, and the controller that fills it.
 * Input arrives in two ways: game events through OnEvent, and account choices through two direct
 * calls. Both share the one record that the controller holds, so only one event can be in
 * preparation at a time, and TrackGameAction finishes it. The public getters for squad, device,
 * locale and time send nothing; they only answer their caller.
 */
#pragma once

#include "game/core/IEventObserver.h"

namespace kelvos {

// Used here only by pointer or reference, which spares users of this header the battle and mission
// headers.
class CampaignMissionVO;
class CurrentBattle;

// The names of the hosted analytics events that the game sends.
namespace EngageGameEvents {
// The name of a record until a Track method gives it another; Reset brings it back.
constexpr const char* ENGAGE_EVENT_NAME_INVALID = "test.invalid";
constexpr const char* FACEBOOK_CONNECT = "facebook.connect.manual";
constexpr const char* FACEBOOK_CONNECT_AUTO = "facebook.connect.auto";
constexpr const char* GOOGLE_CONNECT = "google.connect.manual";
constexpr const char* GOOGLE_CONNECT_AUTO = "google.connect.auto";
constexpr const char* GAMECENTER_CONNECT_AUTO = "gamecenter.connect.auto";
constexpr const char* PROFILE_SYNC_RESTORE = "profile.discard";
constexpr const char* PROFILE_SYNC_CONTINUE = "profile.continue";
// The pve and pvp groups mirror each other except for "pvp.skip"; the end names are chosen through
// the two EndEvents tables.
constexpr const char* ENGAGE_EVENT_NAME_PVE_START = "pve.start";
constexpr const char* ENGAGE_EVENT_NAME_PVE_COMPLETE_LOSE = "pve.complete_loss";
constexpr const char* ENGAGE_EVENT_NAME_PVE_ENDBATTLE_LOSE = "pve.endBattle_lose";
constexpr const char* ENGAGE_EVENT_NAME_PVE_COMPLETE_WIN = "pve.complete_win";
constexpr const char* ENGAGE_EVENT_NAME_PVE_PARTIAL_WIN = "pve.partial_win";
constexpr const char* ENGAGE_EVENT_NAME_PVE_ENDBATTLE_PARTIAL_WIN = "pve.endBattle_partial_win";
constexpr const char* ENGAGE_EVENT_NAME_PVP_START = "pvp.start";
constexpr const char* ENGAGE_EVENT_NAME_PVP_SKIP = "pvp.skip";
constexpr const char* ENGAGE_EVENT_NAME_PVP_COMPLETE_LOSE = "pvp.complete_loss";
constexpr const char* ENGAGE_EVENT_NAME_PVP_ENDBATTLE_LOSE = "pvp.endBattle_lose";
constexpr const char* ENGAGE_EVENT_NAME_PVP_COMPLETE_WIN = "pvp.complete_win";
constexpr const char* ENGAGE_EVENT_NAME_PVP_PARTIAL_WIN = "pvp.partial_win";
constexpr const char* ENGAGE_EVENT_NAME_PVP_ENDBATTLE_PARTIAL_WIN = "pvp.endBattle_partial_win";
constexpr const char* ENGAGE_EVENT_BATTLE_WATCH_REPLAY = "battle.watch_replay";
constexpr const char* ENGAGE_EVENT_NAME_FACTION_CHOICE = "faction_choice";
}  // namespace EngageGameEvents

// One named event on its way to the hosted service. Values are kept escaped, as in an address.
class EngageEventLog final : public Object {
public:
    static constexpr const char* PARAM_USER_ID = "user_id";
    static constexpr const char* PARAM_FACTION = "faction";
    static constexpr const char* PARAM_HQ_LEVEL = "hq_level";
    static constexpr const char* PARAM_PLANET = "planet";
    // t1 to t8 have no fixed meaning: t1 is the player's xp in a PvP start, the chapter in a PvE
    // start and the chosen side in a faction event.
    static constexpr const char* PARAM_T1 = "t1";
    static constexpr const char* PARAM_T2 = "t2";
    static constexpr const char* PARAM_T3 = "t3";
    static constexpr const char* PARAM_T4 = "t4";
    static constexpr const char* PARAM_T5 = "t5";
    static constexpr const char* PARAM_T6 = "t6";
    static constexpr const char* PARAM_T7 = "t7";
    static constexpr const char* PARAM_T8 = "t8";
    // Sent in place of missing text, so that the key still appears.
    static constexpr const char* VALUE_UNKNOWN = "unknown";

    void AddParam(const std::string& key, const std::string& value);
    void Reset();
    // Refers to the log's own map and is no copy: the next Reset empties what the caller holds.
    const OrderedMap<std::string, std::string>& GetParamDict() const { return paramDict; }

    // Goes out as written, without the escaping that AddParam applies to values.
    std::string engageEventID = EngageGameEvents::ENGAGE_EVENT_NAME_INVALID;

private:
    // A PvP event uses 12 keys, the four common ones and t1 to t8; the total must stay within
    // EngageManager's payload limit.
    OrderedMap<std::string, std::string> paramDict;
};

// How a battle ended, for the hosted events.
KELVOS_ENUM(BattleResultType, UNKNOWN = 0, COMPLETE_LOSS = 1, COMPLETE_LOSS_ENDED = 2, COMPLETE_WIN = 3,
            PARTIAL_WIN = 4, PARTIAL_WIN_ENDED = 5);

// Reports a few moments of the game to the hosted analytics service: battles, replays, sign-ins, the choice of a
// side and the settling of an account conflict. It works apart from the game's own analytics log.
class EngageEventLoggingController final : public Object, public IEventObserver {
public:
    // Sent as user_id when there is no player or the player's id is empty.
    static constexpr const char* NO_PLAYER_ID = "NO_PLAYER_ID";

    using BattleResultType = kelvos::BattleResultType;

    EngageEventLoggingController();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void Destroy();

    void TrackAccountRestore(const std::string& idToRestore, const std::string& provider);
    void TrackAccountContinue(const std::string& idToDiscard, const std::string& provider);
    // Sends the event unless the hosted events are switched off, and empties the log either way.
    void TrackGameAction(EngageEventLog& eventLog);

    // Meant for a battle that is over, and never returns UNKNOWN.
    static BattleResultType GetBattleResultType(const CurrentBattle& battle);
    // The estimated bonus of a match, as the PvP events carry it.
    static int32_t EstimatedMatchBonus(int32_t xp, int32_t medals);

    std::string GetSquadName() const;
    std::string GetSquadID() const;
    // Fixed answers, here and in GetViewNetwork; neither depends on the device or the player.
    std::string GetNetwork() const { return "u"; }
    std::string GetViewNetwork() const { return "a"; }
    std::string GetDeviceType() const;
    std::string GetDeviceModel() const;
    std::string GetTimeStampInSeconds() const;
    std::string GetTimeStampInMilliseconds() const;
    // Not const, because the first non-empty answer is stored in deviceLocale.
    std::string GetDeviceLocale();
    std::string GetMemberOrNonMember() const;
    std::string GetLangLocale() const;

private:
    void Initialize();
    void TrackAccountSync(const char* name, const std::string& idActingOn, const std::string& provider);
    // From here to TrackFactionChosen the methods count on a log that exists, which OnEvent checks
    // before it calls them.
    void TrackBattleStart();
    void TrackBattleEnd();
    void TrackPvPBattleStart(const CurrentBattle& battle);
    void TrackPvPBattleEnd(const CurrentBattle& battle);
    void TrackPvEBattleStart(const CurrentBattle& battle);
    void TrackPvEBattleEnd(const CurrentBattle& battle);
    void TrackPvPBattleSkip();
    void TrackWatchReplay();
    void TrackFacebookLogin(bool loggedIn);
    void TrackGoogleManualLogin(bool signingIn);
    void TrackAutomaticSocialLogin(const Cookie& provider);
    void TrackFactionChosen();
    void AddCommonParameters(EngageEventLog& eventLog) const;
    void AddCommonPvPParameters(EngageEventLog& eventLog, const CurrentBattle& battle) const;
    void AddCommonPvEParameters(EngageEventLog& eventLog, const CurrentBattle& battle) const;
    std::string GetPlayerId() const;
    std::string GetPlayeFaction() const;
    std::string GetCurrentPlayerHQLevel() const;
    std::string GetPlayerPlanet() const;
    CampaignMissionVO* GetMission(const std::string& uid) const;

    // Made by Initialize, reused for each event, and null after Destroy.
    Ref<EngageEventLog> log;
    std::string deviceLocale;
};

}  // namespace kelvos
