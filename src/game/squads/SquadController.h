#pragma once

#include "game/squads/SquadMsgManager.h"
#include "game/squads/SquadServerManager.h"
#include "game/squads/SquadStateManager.h"

namespace kelvos {

class Squad;
class SquadInvite;
class SquadMsg;
class SquadWarBuffManager;
class SquadWarData;
class SquadWarManager;

// The way in to everything about the player's squad, for screens, the HUD, wars and the story. It owns the
// squad's managers and does what spans several of them: enabling them at start-up, leaving, troop requests,
// the level-up celebration bookkeeping, invitation checks and chat.
class SquadController final : public Object {
public:
    using ActionCallback = Delegate<void(bool success, const kelvos::Cookie& cookie)>;
    using InvitesCheckedCallback = Delegate<void()>;

    static constexpr float PULL_FREQUENCY_CHAT_OPEN_DEFAULT = 5.0f;
    static constexpr float PULL_FREQUENCY_CHAT_CLOSED_DEFAULT = 30.0f;
    static constexpr int32_t MESSAGE_LIMIT = 50;
    static constexpr const char* LANG_NO_SQUADMATES_TO_DONATE = "s_noSquadmatesToDonate";
    static constexpr const char* REQUEST_TROOPS_DEFAULT = "REQUEST_TROOPS_DEFAULT";
    static constexpr const char* REQUEST_WAR_TROOPS_DEFAULT = "REQUEST_WAR_TROOPS_DEFAULT";
    static constexpr const char* CURRENT_PLAYER_EJECTED = "CURRENT_PLAYER_EJECTED";
    static constexpr const char* LEAVE_A_SQUAD = "LEAVE_A_SQUAD";
    static constexpr const char* HOSTED_CHAT_DISABLED_MESSAGE = "HOSTED_CHAT_DISABLED_MESSAGE";
    static constexpr const char* HIGHEST_VIEWED_SQUAD_LEVEL_PREF = "HighestViewedSquadLvlUP";
    static constexpr const char* PERK_BADGES_PREF = "perk_badges";

    SquadController();

    // Once, at start-up: SquadUpdateCompleted follows, at once or with the squad's answer.
    void Enable();
    void Destroy();

    void UpdateCurrentSquad();
    void UpdateSquadInvitesReceived();
    void UpdateCurrentSquadWar();
    void TakeAction(SquadMsg* message);

    // The local effect of an action's answer, with the squad as it was before it.
    void OnPlayerActionSuccess(SquadAction type, SquadMsg* message);
    void OnPlayerActionFailure(SquadMsg* message, uint32_t status);
    // After a refusal that the game forgives, which another member's action or a phase change may have caused: tells
    // the player in the words of the text id, and asks for the squad, and with it its war, as they stand now.
    void TellAndCatchUp(const std::string& textId);

    // The reactions to new squad messages.
    void OnNewSquadMsgsReceived(const std::vector<Ref<SquadMsg>>& messages);
    void OnSquadLeveledUp(SquadMsg* message);
    void OnPerkUnlocked(SquadMsg* message);
    void OnPerkUpgraded(SquadMsg* message);
    void OnPerkInvestment(SquadMsg* message);

    // Every road out of a squad (his own leave, being put out, a move into another) ends in this one leaving: what
    // the game held of the squad, its war included, is let go.
    void LeaveSquad(const std::string& message);
    // Every road into a squad (his own join, an invitation accepted, an application accepted) ends in this one
    // joining, with the squad's record as far as the game knows it. The levels that the squad reached before he came
    // count as seen, as the server's record tells them at the next fetch of the squad.
    // The entry is the server's number of the newest message then, after which the feed is news.
    void JoinSquad(Squad* squad, int64_t entryNotificationId);
    // The current squad's record has just been filled from the server's.
    void OnCurrentSquadFetched();
    // The player's application to this squad was accepted: he leaves the squad he is in and joins this one.
    void OnApplicationAccepted(const std::string& squadId, int64_t entryNotificationId);
    // The player was let into this squad, which the server did by taking him out of any other: he leaves that here.
    void LeaveForAnother(const std::string& squadId);
    void ClearPrefsForNewSquad(int32_t squadLevel);
    void SetLastViewedSquadLevelUp(int32_t squadLevel);
    int32_t GetLastViewedSquadLevelUp() const;
    bool HavePendingSquadLevelCelebration() const;

    void HandleSquadInvitesReceived(const std::vector<Ref<SquadInvite>>& invites);
    void CheckSquadInvitesSentToPlayers(const std::vector<std::string>& playerIds, InvitesCheckedCallback callback);
    // The ids are absent when the question failed.
    void HandleSquadInvitesSentToPlayers(const std::optional<std::vector<std::string>>& playerIds,
                                         InvitesCheckedCallback callback);
    void InitSquadWarState(SquadWarData* war);

    void PublishChatMessage(const std::string& text);

    void SyncCurrentPlayerRole();
    void SyncCurrentPlayerPlanet();

    void ShowTroopRequestScreen(const std::string& requestText, bool isWarRequest);
    void SendTroopRequest(const std::string& requestText, bool isWarRequest);

    Ref<SquadServerManager> ServerManager;
    Ref<SquadStateManager> StateManager;
    Ref<SquadMsgManager> MsgManager;
    Ref<SquadWarManager> WarManager;
    Ref<SquadWarBuffManager> BuffManager;
    // Seconds.
    float PullFrequencyChatOpen = PULL_FREQUENCY_CHAT_OPEN_DEFAULT;
    float PullFrequencyChatClosed = PULL_FREQUENCY_CHAT_CLOSED_DEFAULT;
    int32_t MessageLimit = MESSAGE_LIMIT;

private:
    // Whether what the message tells is in what the game holds already: the login's model for most, the perks that
    // the player has been shown for perk and level news. Judged by the server's numbers of its messages, never by
    // a clock: a message that the game has not been shown yet is news, whenever it was posted.
    bool IsAccountedFor(const SquadMsg* message) const;
    void ReactTo(SquadMsg* message, bool& refresh, bool& perkSeen);

    // Joined since the squad's record was last fetched.
    bool levelSeenAtFetch = false;
};

}  // namespace kelvos
