#pragma once

#include "game/core/IEventObserver.h"
#include "game/economy/contracts/Contract.h"
#include "game/platform/notifications/NotificationObject.h"

namespace kelvos {

class NotificationTypeVO;

// Builds, from the player's state, every local notification that the device should show while the game is
// away, and hands the whole set over whenever the game is about to leave the home base. It keeps no schedule
// of its own: each rebuild starts from nothing and replaces what the device had.
class NotificationEventManager final : public Object, public IEventObserver {
public:
    static constexpr const char* NOTIFICATION_PREFIX = "notif_";
    static constexpr const char* NOTIFICATION_IN_PROGRESS_SUFFIX = "_progress";
    static constexpr const char* ROVUZ_SUFFIX = "_rovuz";
    static constexpr const char* EMPIRE_SUFFIX = "_empire";
    static constexpr double CONTRACT_TIME_BUFFER = 2.0;
    static constexpr double UNIT_CONTRACT_TIME_RECALCULATE_BUFFER = 2.0;
    static constexpr int32_t CRATE_EXPIRE_WINDOW_DELAY = 10;
    static constexpr int32_t SIX_MONTHS_IN_HOURS = 4383;

    static constexpr const char* BUILDING_NOTIFICATIONS = "notif1";
    static constexpr const char* UNITS_READY_NOTIFICATION = "notif2";
    static constexpr const char* RESEARCH_NOTIFICATIONS = "notif3";
    static constexpr const char* SHORT_REENGAGEMENT_NOTIFICATION = "notif4";
    static constexpr const char* LONG_REENGAGEMENT_NOTIFICATION = "notif5";
    static constexpr const char* RESOURCES_READY_NOTIFICATION = "notif6";
    static constexpr const char* NEXT_RAID_NOTIFICATION = "raid_start_next";
    static constexpr const char* SQUAD_WAR_USE_TURN = "squadwars_action_turns_reminder";
    static constexpr const char* PERKS_INACTIVE_NOTIFICATION = "perk_all_slots_empty";
    static constexpr const char* CRATE_EXPIRE_NOTIFICATION = "crate_expiration_warning";
    static constexpr const char* DAILY_CRATE_NOTIFICATION = "daily_crate_next";
    static constexpr const char* DAMAGE_PROT_EXP_NOTIFICATION = "protection_expire";
    static constexpr const char* SQUAD_WAR_ACTION_PHASE_START = "squadwars_action_phase_start";
    static constexpr const char* SQUAD_WAR_OUTCOME_UNKNOWN = "squadwars_reward_unknown";
    static constexpr const char* EPISODE_RESEARCH_READY = "episode_research";

    // Called at start-up and again when the first-time experience ends, which may change the faction.
    void Init();
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    // Does nothing outside the home base, where what was scheduled before stays.
    void RescheduleAllLocalNotifications();
    // Everything that the rebuild would hand over now, in the order it hands it.
    std::vector<Ref<NotificationObject>> BuildAllLocalNotifications();

    std::vector<Ref<NotificationObject>> GetBuildingNotifications();
    Ref<NotificationObject> GetGeneratorNotification();
    Ref<NotificationObject> GetNextRaidNotification();
    Ref<NotificationObject> GetInventoryCrateExpirationNotification();
    Ref<NotificationObject> GetNextDailyCrateNotification();
    Ref<NotificationObject> GetSquadWarUseTurnNotification();
    Ref<NotificationObject> GetUnitsCompleteNotification();
    Ref<NotificationObject> GetLastPerkExpiredNotification();
    Ref<NotificationObject> GetProtectionExpirationNotification();
    Ref<NotificationObject> GetEpisodeTimeGateReadyNotif();
    std::vector<Ref<NotificationObject>> GetSquadWarNotifications();
    std::vector<Ref<NotificationObject>> GetShortReengagementNotifs();
    std::vector<Ref<NotificationObject>> GetLongReengagementNotifs();

    // Null when the job has less time left than the type's minimum.
    Ref<NotificationObject> CreateSupportNotification(const std::string& productUid, int32_t remainingTime,
                                                      const std::string& buildingKey, const std::string& notifTypeKey,
                                                      const std::string& displayName, const std::string& levelText);
    Ref<NotificationObject> CreateBuildingNotification(const std::string& productUid, int32_t remainingTime,
                                                       const std::string& buildingKey);
    Ref<NotificationObject> CreateResearchNotification(const std::string& productUid, DeliveryType contractType,
                                                       int32_t remainingTime, const std::string& buildingKey);
    Ref<NotificationObject> CreateReengagementNotification(const std::string& notifTypeKey, DateTime time,
                                                           bool tryMessageSuffix);

    // Whether the local hour of the time lies within the type's valid hours, both ends included.
    bool CheckValidNotificationTime(const NotificationTypeVO* notifType, DateTime time) const;
    // The time moved on into the type's valid hours, keeping its minutes.
    DateTime EnsureValidNotificationTime(const NotificationTypeVO* notifType, DateTime time) const;
    bool IsValidNonTroopContract(const Contract* contract) const;

    const std::optional<std::string>& MessageKeySuffix() const { return notifMessageKeySuffix; }

private:
    // The builders that read the player's progress give nothing without it or during the first-time experience.
    bool IsPlayerReadyForReminders() const;
    NotificationTypeVO* TypeOf(const std::string& notifTypeKey) const;
    std::string MessageId(const std::string& notifTypeKey, bool withSuffix) const;
    // Second shape of record: no format arguments, and uid, key and object id all the type's uid.
    Ref<NotificationObject> CreateTypeNotification(const std::string& notifTypeKey, NotificationTime time,
                                                   bool tryMessageSuffix);

    std::optional<std::string> notifMessageKeySuffix;
};

}  // namespace kelvos
