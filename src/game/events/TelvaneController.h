#pragma once

#include "game/core/IEventObserver.h"

namespace kelvos {

class AbstractTelvaneTab;
class BattleEntry;
class CommandCenterVO;
class DevNoteEntryVO;
class ITimestamped;
class TelvaneController;
class TelvaneGetCommandCenterEntriesResponse;
class TelvaneGetMessagesResponse;
class TelvaneScreen;
class TransmissionVO;
class ICommand;
class TransmissionsTelvanePopupView;

// The sources of the news feed, which are also its tabs.
KELVOS_ENUM(TelvaneControllerType, CommandCenter = 0, DevNotes = 1, Transmissions = 2, Count = 3);

using TelvanePreparedDelegate = Delegate<void()>;

// One source of the news feed's content. It prepares its list when asked and reports how much of it is new.
class ITelvaneContoller {
public:
    virtual ~ITelvaneContoller() = default;
    virtual TelvaneControllerType ControllerType() const = 0;
    // `lastTimeViewed` is when the player last opened its tab, in server seconds.
    virtual void PrepareContent(int32_t lastTimeViewed) = 0;
};

// The entries that the server features, in their time window and for their audience, by priority.
class CommandCenterTelvaneController final : public Object, public virtual ITelvaneContoller {
public:
    explicit CommandCenterTelvaneController(TelvaneController* owner) : owner(owner) {}

    TelvaneControllerType ControllerType() const override { return TelvaneControllerType::CommandCenter; }
    void PrepareContent(int32_t lastTimeViewed) override;
    void OnSuccess(TelvaneGetCommandCenterEntriesResponse* response, const Cookie& cookie);
    void OnFailure(uint32_t status, const Cookie& cookie);
    bool HasNewPromoEntry() const;
    // The new entries of the last preparation, and the daily crate when it came after the tab's last look.
    int32_t CountNew() const;
    // The tab was looked at, up to that mark: its entries are new no more, nor a daily crate received by then.
    void Looked(int64_t mark);
    bool IsDuplicateFeaturedItem(const CommandCenterVO* vo) const;
    static int32_t ComparePriority(const CommandCenterVO* a, const CommandCenterVO* b);

    std::vector<Ref<CommandCenterVO>> FeaturedItems;

private:
    TelvaneController* owner;
    int32_t lastTimeCCViewed = 0;
    int32_t newFeaturedItems = 0;
    int64_t lookedUpTo = 0;
};

// The developers' notes of static data in their time window, newest first.
class DevNotesTelvaneController final : public Object, public virtual ITelvaneContoller {
public:
    static constexpr int32_t MAX_DEVNOTES_BADGE_COUNT = 3;

    explicit DevNotesTelvaneController(TelvaneController* owner) : owner(owner) {}

    TelvaneControllerType ControllerType() const override { return TelvaneControllerType::DevNotes; }
    void PrepareContent(int32_t lastTimeViewed) override;

    std::vector<Ref<DevNoteEntryVO>> DevNotes;

private:
    TelvaneController* owner;
};

// The transmissions of the player's side and those the server makes for the player, newest first; some of
// them, and the report of the battles fought while the player was away, also play in a popup.
class TransmissionsTelvaneController final : public Object, public virtual ITelvaneContoller {
public:
    static constexpr const char* TRANSM_TUT_DAILY_CRATE_ROVUZ_UID = "transm_tut_daily_crate_r";
    static constexpr const char* TRANSM_TUT_DAILY_CRATE_EMPIRE_UID = "transm_tut_daily_crate_e";

    explicit TransmissionsTelvaneController(TelvaneController* owner = nullptr);

    TelvaneControllerType ControllerType() const override { return TelvaneControllerType::Transmissions; }
    void PrepareContent(int32_t lastTimeViewed) override;
    // The same, with the game's next batch rather than at once.
    void PrepareWithTheNextBatch(int32_t lastTimeViewed);
    void FinishPreparingTransmissions(std::vector<Ref<TransmissionVO>> msgVOs);
    const std::vector<Ref<TransmissionVO>>& Transmissions() const { return transmissions; }
    const std::vector<Ref<TransmissionVO>>& IncomingTransmissions() const { return incomingTransmissions; }

    void InitBattlesTransmission(const std::vector<BattleEntry*>& battles);
    bool HasNewBattles() const;
    int32_t GetInCommingTransmissionCount() const { return static_cast<int32_t>(incomingTransmissions.size()); }
    bool IsTransmissionPopupOpened() const { return popupView != nullptr; }
    void OnTransmissionPopupIntialized(TransmissionsTelvanePopupView* popup);
    void OnTransmissionPopupClosed();
    // Both count from 1, as the popup does.
    void UpdateIncomingTransmission(int32_t index);
    void DismissIncomingTransmission(int32_t index);

    bool IsIncomingTransmission(const TransmissionVO* vo) const;
    static bool IsWarTransmission(const TransmissionVO* vo);
    static bool IsSquadLevelUpTransmission(const TransmissionVO* vo);
    static bool IsDailyCrateTransmission(const TransmissionVO* vo);
    static bool IsDailyCrateTutorialTransmission(const TransmissionVO* vo);
    bool DuplicateTransmission(const TransmissionVO* vo) const;
    static int32_t CompareIncommingPriorites(const TransmissionVO* a, const TransmissionVO* b);
    bool HasSeenDailyCrateTutorial() const;
    void InitTransmissionsTest(const std::vector<TransmissionVO*>& testTransmissions);

    TransmissionVO* BattleTransmission() const { return battleVO.Get(); }
    int32_t TransmissionIndex() const { return transmissionIndex; }

private:
    ICommand* AskForMessages(int32_t lastTimeViewed);
    void OnMessages(TelvaneGetMessagesResponse* response, const Cookie& cookie);
    void OnMessagesFailed(uint32_t status, const Cookie& cookie);
    void ShowCurrent();
    static bool IsInsideCurrentWarPhase(const TransmissionVO* vo);

    TelvaneController* owner;
    std::vector<Ref<TransmissionVO>> transmissions;
    std::vector<Ref<TransmissionVO>> incomingTransmissions;
    int32_t transmissionIndex = 0;
    Ref<TransmissionVO> battleVO;
    Ref<TransmissionsTelvanePopupView> popupView;
    int32_t lastTransmissionTimeViewed = 0;
};

// The news feed: it has its three sources prepare their content, keeps the count of new items of each tab for the
// badge of the HUD's news button, opens the feed, runs the buttons of its entries and claims their rewards.
class TelvaneController final : public Object, public IEventObserver {
public:
    static constexpr int32_t NO_NEW_ENTRIES = 0;
    static constexpr const char* TELVANE_RELOCATE_NO_PC = "TELVANE_RELOCATE_NO_PC";
    static constexpr const char* TELVANE_REWARD_REDEEMED = "tq_reward_redeemed";
    static constexpr const char* TELVANE_REWARD_CLAIMED = "tq_reward_claimed_desc";
    static constexpr const char* TELVANE_NO_PC = "tq_noPC";
    static constexpr const char* TELVANE_UPGRADE_REQUIRED = "tq_upgrade_required";

    // What the buttons of an entry may do.
    static constexpr const char* CONFLICT = "conflict";
    static constexpr const char* PLANET = "planet";
    static constexpr const char* BATTLE = "battle";
    static constexpr const char* LEADER = "leader";
    static constexpr const char* GALAXY = "galaxy";
    static constexpr const char* HOME = "home";
    static constexpr const char* WAR_BOARD = "gotowarboard";
    static constexpr const char* WEB = "web";
    static constexpr const char* REWARD = "reward";
    static constexpr const char* CONFLICT_END = "conflictend";
    static constexpr const char* STORE = "store";
    static constexpr const char* TELVANE = "telvane";
    static constexpr const char* STORY = "story";
    static constexpr const char* RELOCATE = "relocate";
    static constexpr const char* SQUADCHAT = "squadchat";
    static constexpr const char* SQUADLIST = "squadlist";
    static constexpr const char* SQUAD_LEVELUP = "squadlevelup";
    static constexpr const char* DAILY_CRATE_REWARD = "dailycratereward";

    // What each tab showed when it was last opened: the newest stamp among its items, in server seconds.
    static constexpr const char* COMMAND_CENTER_VIEWED_PREF = "tq_ts_c";
    static constexpr const char* DEV_NOTES_VIEWED_PREF = "tq_ts_d";
    static constexpr const char* TRANSMISSIONS_VIEWED_PREF = "tq_ts_t";

    TelvaneController();

    // A preparation asked for while another runs replaces its handler, but a null handler leaves it in place.
    void PrepareContent(TelvanePreparedDelegate preparedHandler);
    void ContentPrepared(const ITelvaneContoller* controller, int32_t newEntries);
    void SetTabCount(const ITelvaneContoller* controller, int32_t newEntries);
    int32_t CalculateBadgeCount() const;
    int32_t TabCount(TelvaneControllerType type) const;
    void OpenTelvane();
    void CloseTelvane();
    void RegisterForTelvaneToReopenAfterCrateReward();
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void SetLastViewed(AbstractTelvaneTab* tab);
    void EnableAllTelvaneTabButtons();
    void DisableAllTelvaneTabButtons();

    void InitBattlesTransmission(const std::vector<BattleEntry*>& battles);
    bool HasNewBattles() const;
    void UpdateIncomingTransmission(int32_t index);
    void DismissIncomingTransmission(int32_t index);

    // Newest first.
    static int32_t CompareTimestamps(const ITimestamped* a, const ITimestamped* b);
    void ClearTimestamps();
    void HandleCallToActionButton(const std::string& action, const std::string& data);
    void HandleCallToActionButton(const std::string& action, const std::string& data, const Cookie& cookie);
    // Claims a limited-time reward once; a reward already received is not claimed again.
    void ClaimReward(const std::string& limitedTimeRewardUid, const std::string& contextUid);

    void GoToPlanet(const std::string& uid);
    void GoToBattleLog();
    void GoToLeaderBoard();
    void GoToWarBoard();
    void GoToSquadMessage();
    void GoToFeatureSquad();
    void GoToSquadAdvancement();
    void OpenPlanetView(const std::string& data);
    void GoToGalaxyView(const std::string& data);
    void OpenPrizeInventoryScreen();
    void OpenStore(const std::string& action, const std::string& data);
    void OpenRelocateView(const std::string& data);

    Ref<CommandCenterTelvaneController> CommandCenterController;
    Ref<DevNotesTelvaneController> DevNotesController;
    Ref<TransmissionsTelvaneController> TransmissionsController;

private:
    void CloseFeed();
    void PrepareNews();
    // The planet of an entry's data, or the player's own.
    static std::string PlanetOf(const std::string& data);
    void ShowUpgradeRequired() const;
    // The newest stamp among what the tab of that type shows: its entries' start times, and the daily crate's receipt.
    int64_t NewestShown(TelvaneControllerType type) const;

    TelvanePreparedDelegate preparedHandler;
    // The squad, by id, that the player was in when the content was last prepared; empty without one.
    std::string preparedSquadId;
    // The daily crate, by uid, that the player could open when the content was last prepared; empty without one.
    std::string preparedDailyCrate;
    // News that the game heard of away from home, for which the transmissions are prepared on the way back.
    bool newsWaiting = false;
    OrderedMap<TelvaneControllerType, int32_t> tabCounts;
    OrderedMap<TelvaneControllerType, int32_t> tabStamps;
    Ref<TelvaneScreen> telvaneScreen;
};

}  // namespace kelvos
