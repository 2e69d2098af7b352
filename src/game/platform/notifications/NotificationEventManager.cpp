/*
 * Turns the player's current state into a full set of local reminders and passes it to the
 * notification controller when the player leaves the home base. Events registered in Init reach
 * OnEvent, which asks for a rebuild; the rebuild goes ahead only in the home state and gathers the
 * result of each Get method in a fixed order. Those methods work out a delay or a moment, test it
 * against limits held in the type's record, and leave the record itself to one of two creators:
 * one for running contracts, one for reminders known by their type alone. Apart from the observer
 * registration, the only state kept between rebuilds is the faction suffix, which Init sets and
 * MessageId reads.
 */
#include "game/platform/notifications/NotificationEventManager.h"

#include "game/battle/defense/RaidDefenseController.h"
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/ICurrencyController.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/Spending.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/events/EpisodeController.h"
#include "game/platform/NotificationController.h"
#include "game/platform/notifications/NotificationObject.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/server/ServerAPI.h"
#include "game/squads/SquadController.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/records/PerksInfo.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/startup/states/ApplicationLoadState.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/records/world/SettingRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "runtime/engine/io/Clock.h"

namespace kelvos {

namespace {

// The player's choice of side flipped once; the reminders then speak to the new side.
constexpr const char* FACTION_FLIPPED = "ff";

// Most delays below are a server timestamp minus this clock, then added to the device's local
// time. Only the difference crosses over, so a device clock that is wrong does not change the
// wait: a stamp of 1600 at server time 1000 gives 600 seconds from now on the device.
int64_t ServerNow() {
    return Service::ServerAPI->ServerTime();
}

// A type without a sound in the sheets plays the device's own.
std::optional<std::string> SoundOf(const NotificationTypeVO* type) {
    return type->SoundName().empty() ? std::nullopt : std::optional<std::string>(type->SoundName());
}

}  // namespace

void NotificationEventManager::Init() {
    EventManager* events = Service::EventManager;
    events->RegisterObserver(this, {EventId::ApplicationPauseToggled, EventId::ApplicationQuit,
                                    EventId::BattleLoadStart, EventId::VisitPlayer});
    events->RegisterObserver(this, EventId::WorldLoadComplete, EventPriority::Notification);
    const SharedPlayerPrefs* prefs = Service::SharedPlayerPrefs;
    // The suffix is set here but never cleared. A later call that finds no flip, or a faction
    // other than these two, leaves the value from the earlier call in place.
    if (prefs && Service::CurrentPlayer && prefs->GetPref<std::string>(FACTION_FLIPPED) == "1") {
        switch (Service::CurrentPlayer->Faction()) {
            case FactionType::Rovuz:
                notifMessageKeySuffix = ROVUZ_SUFFIX;
                break;
            case FactionType::Empire:
                notifMessageKeySuffix = EMPIRE_SUFFIX;
                break;
            default:
                break;
        }
    }
}

EatResponse NotificationEventManager::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::ApplicationPauseToggled:
            // Only on the way into the background.
            if (cookie.As<bool>()) {
                RescheduleAllLocalNotifications();
            }
            break;
        // These have to arrive while the home state is still current; once the state machine has
        // moved on, the rebuild returns early and the earlier schedule stays.
        case EventId::ApplicationQuit:
        case EventId::VisitPlayer:
        case EventId::BattleLoadStart:
            RescheduleAllLocalNotifications();
            break;
        case EventId::WorldLoadComplete:
            // Asked for during start-up too, where the home-state rule below turns it away.
            if (Service::GameStateMachine && Service::GameStateMachine->IsIn<ApplicationLoadState>()) {
                RescheduleAllLocalNotifications();
            }
            break;
        default:
            break;
    }
    // The event is reported as not eaten whichever case ran, since the manager only reacts to it
    // and does not claim it.
    return EatResponse::NotEaten;
}

void NotificationEventManager::RescheduleAllLocalNotifications() {
    if (!Service::GameStateMachine || !Service::GameStateMachine->IsIn<HomeState>()) {
        return;
    }
    // The whole set goes over in a single call, even when it is empty, so a reminder that no
    // longer applies is dropped simply by not being built again.
    Service::NotificationController->BatchScheduleLocalNotifications(BuildAllLocalNotifications());
}

std::vector<Ref<NotificationObject>> NotificationEventManager::BuildAllLocalNotifications() {
    std::vector<Ref<NotificationObject>> all;
    const auto addList = [&all](std::vector<Ref<NotificationObject>> list) {
        for (Ref<NotificationObject>& item : list) {
            all.push_back(std::move(item));
        }
    };
    // A single-item builder answers null when its reminder does not apply, and the null is dropped
    // here. The list builders go through addList, which does not test its items, so they must
    // leave nulls out themselves.
    const auto add = [&all](Ref<NotificationObject> item) {
        if (item) {
            all.push_back(std::move(item));
        }
    };
    // The order of these calls is the order of the batch. A new builder has to be added here to
    // take effect, through add or addList according to what it returns.
    addList(GetBuildingNotifications());
    add(GetGeneratorNotification());
    add(GetNextRaidNotification());
    add(GetInventoryCrateExpirationNotification());
    add(GetNextDailyCrateNotification());
    add(GetSquadWarUseTurnNotification());
    add(GetUnitsCompleteNotification());
    add(GetLastPerkExpiredNotification());
    add(GetProtectionExpirationNotification());
    add(GetEpisodeTimeGateReadyNotif());
    addList(GetSquadWarNotifications());
    addList(GetShortReengagementNotifs());
    addList(GetLongReengagementNotifs());
    return all;
}

// A true result also vouches that the player and the campaign progress are not null, and callers
// go on to use the player without testing it again.
bool NotificationEventManager::IsPlayerReadyForReminders() const {
    const CurrentPlayer* player = Service::CurrentPlayer;
    return player && player->CampaignProgress && !player->CampaignProgress->FueInProgress;
}

std::vector<Ref<NotificationObject>> NotificationEventManager::GetBuildingNotifications() {
    std::vector<Ref<NotificationObject>> list;
    if (!IsPlayerReadyForReminders()) {
        return list;
    }
    ISupportController* support = Service::ISupportController;
    // One reminder at most for each support building, taken from its current contract. The
    // building's key goes along as the reminder's key, which tells apart two buildings working on
    // the same product.
    for (const SupportNode* node : *Service::EntityController->GetNodeList<SupportNode>()) {
        const std::string& buildingKey = node->BuildingComp->BuildingTO->Key;
        Contract* contract = support->FindCurrentContract(buildingKey);
        if (!contract) {
            continue;
        }
        const int32_t remaining = contract->GetRemainingTimeForSim();
        Ref<NotificationObject> item;
        switch (contract->DeliveryType) {
            case DeliveryType::Building:
            case DeliveryType::UpgradeBuilding:
            case DeliveryType::BuildingPrestige:
            case DeliveryType::UpgradeBuildingPrestige:
                item = CreateBuildingNotification(contract->ProductUid, remaining, buildingKey);
                break;
            case DeliveryType::UpgradeTroop:
            case DeliveryType::UpgradeStarship:
            case DeliveryType::UpgradeEquipment:
                item = CreateResearchNotification(contract->ProductUid, contract->DeliveryType, remaining, buildingKey);
                break;
            // Other deliveries, such as troops and creatures, get no reminder per building;
            // GetUnitsCompleteNotification covers stored units with one reminder for the whole
            // base.
            default:
                break;
        }
        // Null here means either a delivery type not handled above or a contract with less time
        // left than the type's minimum.
        if (item) {
            list.push_back(std::move(item));
        }
    }
    return list;
}

Ref<NotificationObject> NotificationEventManager::GetGeneratorNotification() {
    // The readiness test must come first, because it is what guarantees a player for the second
    // test to read.
    if (!IsPlayerReadyForReminders() || Service::CurrentPlayer->FirstTimePlayer) {
        return nullptr;
    }
    const int32_t untilFull = Service::ICurrencyController->CalculateTimeUntilAllGeneratorsFull();
    // Stricter than the test in CreateSupportNotification, which lets a time equal to the minimum
    // through. With a minimum of 60, generators full in 60 seconds give nothing, while 61 seconds
    // gives a reminder 63 seconds from now, the contract buffer included.
    if (untilFull <= TypeOf(RESOURCES_READY_NOTIFICATION)->MinCompletionTime()) {
        return nullptr;
    }
    return CreateSupportNotification(RESOURCES_READY_NOTIFICATION, untilFull, RESOURCES_READY_NOTIFICATION,
                                     RESOURCES_READY_NOTIFICATION, "", "");
}

Ref<NotificationObject> NotificationEventManager::GetNextRaidNotification() {
    RaidDefenseController* raids = Service::RaidDefenseController;
    if (!raids || !raids->AreRaidsAccessible()) {
        return nullptr;
    }
    const uint32_t seconds = raids->GetSecondsTillNextRaid();
    // Zero is taken as a missing start time and not as a raid beginning now, so it is logged and
    // nothing is scheduled.
    if (seconds == 0) {
        Service::Logger->Error("Failed to schedule raid notif due to invalid start time: " +
                               Service::CurrentPlayer->CurrentRaidId);
        return nullptr;
    }
    const DateTime time = engine::Time::LocalNow().AddSeconds(seconds);
    // A raid that starts outside the valid hours gets no reminder. Moving the time, as the
    // re-engagement reminders do, would announce the start after it had happened.
    if (!CheckValidNotificationTime(TypeOf(NEXT_RAID_NOTIFICATION), time)) {
        return nullptr;
    }
    return CreateTypeNotification(NEXT_RAID_NOTIFICATION, NotificationTime::Local(time), false);
}

Ref<NotificationObject> NotificationEventManager::GetInventoryCrateExpirationNotification() {
    const CurrentPlayer* player = Service::CurrentPlayer;
    // Tested by hand instead of through IsPlayerReadyForReminders, so this reminder can also be
    // built during the first-time experience.
    if (!player || !player->Prizes || !player->Prizes->Crates) {
        return nullptr;
    }
    const int64_t now = ServerNow();
    const CrateData* crate = GameUtils::GetNextInventoryCrateToExpire(
        player->Prizes->Crates, static_cast<uint32_t>(now + GameConstants::CRATE_EXPIRATION_WARNING_NOTIF_MINIMUM));
    if (!crate) {
        return nullptr;
    }
    // The constant is in minutes and the timestamps are in seconds. Widening before the
    // multiplication keeps the product in 64 bits.
    const int64_t window = static_cast<int64_t>(GameConstants::CRATE_EXPIRATION_WARNING_NOTIF) * 60;
    const int64_t left = static_cast<int64_t>(crate->ExpiresTimeStamp) - now;
    // Inside the warning window the reminder comes almost at once; otherwise it waits until the
    // window opens, but never less than one window's length. With a window of 3600 seconds, 3000
    // left gives 10, 5000 left gives max(1400, 3600) = 3600, and 10000 left gives 6400. The delay
    // in the last two cases is still shorter than the time left.
    const int64_t delay = left <= window ? CRATE_EXPIRE_WINDOW_DELAY : std::max(left - window, window);
    const DateTime time = engine::Time::LocalNow().AddSeconds(static_cast<double>(delay));
    if (!CheckValidNotificationTime(TypeOf(CRATE_EXPIRE_NOTIFICATION), time)) {
        return nullptr;
    }
    return CreateTypeNotification(CRATE_EXPIRE_NOTIFICATION, NotificationTime::Local(time), false);
}

Ref<NotificationObject> NotificationEventManager::GetNextDailyCrateNotification() {
    if (!IsPlayerReadyForReminders() || !GameConstants::CRATE_DAILY_CRATE_ENABLED) {
        return nullptr;
    }
    const InventoryCrates* crates = Service::CurrentPlayer->Prizes->Crates;
    // Zero stands for a time that was never set. Without this test the subtraction below would
    // give a large negative wait and the reminder would vanish without a log entry.
    if (crates->NextDailyCrateTime == 0) {
        Service::Logger->Error("Did not schedule next daily crate notif due to invalid scheduled time");
        return nullptr;
    }
    // The offset is in minutes and shifts the reminder from the moment the crate is due. A crate
    // due in 1000 seconds with an offset of 5 gives 1000 + 300 = 1300 seconds.
    const int64_t untilCrate = static_cast<int64_t>(crates->NextDailyCrateTime) +
                               static_cast<int64_t>(GameConstants::CRATE_DAILY_CRATE_NOTIF_OFFSET) * 60 - ServerNow();
    const NotificationTypeVO* type = TypeOf(DAILY_CRATE_NOTIFICATION);
    // The test against zero holds even if the type's minimum were negative, so a past moment is
    // never scheduled.
    if (untilCrate <= 0 || untilCrate <= type->MinCompletionTime()) {
        return nullptr;
    }
    const DateTime time = engine::Time::LocalNow().AddSeconds(static_cast<double>(untilCrate));
    if (!CheckValidNotificationTime(type, time)) {
        return nullptr;
    }
    return CreateTypeNotification(DAILY_CRATE_NOTIFICATION, NotificationTime::Local(time), false);
}

Ref<NotificationObject> NotificationEventManager::GetSquadWarUseTurnNotification() {
    const SquadController* squads = Service::SquadController;
    const SquadWarManager* wars = squads ? squads->WarManager.Get() : nullptr;
    if (!wars || !wars->CurrentSquadWar) {
        return nullptr;
    }
    const SquadWarParticipantState* participant = wars->GetCurrentParticipantState();
    const int64_t actionEnd = wars->CurrentSquadWar->ActionEndTimeStamp;
    const int64_t now = ServerNow();
    // The reminder is about unused turns, so it needs a participant with at least one turn left
    // and an action phase that has not ended.
    if (!participant || participant->TurnsLeft < 1 || now >= actionEnd) {
        return nullptr;
    }
    // The constant is the lead in hours before the action phase ends. With the end 36000 seconds
    // away and a lead of 4 hours, the delay is 36000 - 14400 = 21600 seconds. Below 1 the moment
    // to remind has passed, and nothing is sent late.
    const int64_t delay = actionEnd - now - static_cast<int64_t>(GameConstants::WAR_NOTIF_ACTION_TURNS_REMINDER) * 3600;
    if (delay < 1) {
        return nullptr;
    }
    const DateTime time = engine::Time::LocalNow().AddSeconds(static_cast<double>(delay));
    if (!CheckValidNotificationTime(TypeOf(SQUAD_WAR_USE_TURN), time)) {
        return nullptr;
    }
    return CreateTypeNotification(SQUAD_WAR_USE_TURN, NotificationTime::Local(time), false);
}

Ref<NotificationObject> NotificationEventManager::GetUnitsCompleteNotification() {
    if (!IsPlayerReadyForReminders()) {
        return nullptr;
    }
    ISupportController* support = Service::ISupportController;
    // One reminder serves all buildings and fires when the slowest is done, so only the longest
    // time is kept. With no eligible building it stays 0, which CreateSupportNotification turns
    // away as long as the type's minimum is above zero.
    int32_t longest = 0;
    for (SmartEntity* building : EntitiesOf(Service::EntityController->GetNodeList<SupportNode>())) {
        const std::string& buildingKey = building->Get<BuildingComponent>()->BuildingTO->Key;
        // A building under construction or upgrade already has its own reminder from
        // GetBuildingNotifications, and a frozen one is left out.
        if (ContractUtils::IsBuildingConstructing(building) || ContractUtils::IsBuildingUpgrading(building) ||
            support->IsBuildingFrozen(buildingKey)) {
            continue;
        }
        Contract* contract = support->FindCurrentContract(buildingKey);
        if (!contract || !support->IsContractValidForStorage(contract)) {
            continue;
        }
        // A creature contract counts alone with its own remaining time. For troops the time of all
        // the building's troop contracts is taken, so the reminder waits for the whole queue and
        // not just for the unit in progress.
        const int32_t time = IsValidNonTroopContract(contract)
                                 ? contract->GetRemainingTimeForSim()
                                 : ContractUtils::CalculateRemainingTimeOfAllTroopContracts(building);
        longest = std::max(longest, time);
    }
    return CreateSupportNotification(UNITS_READY_NOTIFICATION, longest, UNITS_READY_NOTIFICATION,
                                     UNITS_READY_NOTIFICATION, "", "");
}

Ref<NotificationObject> NotificationEventManager::GetLastPerkExpiredNotification() {
    if (!IsPlayerReadyForReminders() || !Service::PerkManager) {
        return nullptr;
    }
    const std::vector<ActivatedPerkData*> active = Service::PerkManager->GetPlayerActivePerks();
    if (active.empty()) {
        return nullptr;
    }
    const int64_t now = ServerNow();
    int64_t latest = 0;
    for (const ActivatedPerkData* perk : active) {
        // Perks that have run out by the server's clock are skipped. Of the rest the latest end
        // counts, since the reminder is for the moment when none is left: perks ending in 600 and
        // 7200 seconds give 7200.
        if (static_cast<int64_t>(perk->EndTime) > now) {
            latest = std::max(latest, static_cast<int64_t>(perk->EndTime) - now);
        }
    }
    // A wait equal to the minimum is accepted here. The hour of the day is not checked, so this
    // reminder may fire at night.
    if (latest <= 0 || latest < TypeOf(PERKS_INACTIVE_NOTIFICATION)->MinCompletionTime()) {
        return nullptr;
    }
    const DateTime time = engine::Time::LocalNow().AddSeconds(static_cast<double>(latest));
    return CreateTypeNotification(PERKS_INACTIVE_NOTIFICATION, NotificationTime::Local(time), false);
}

Ref<NotificationObject> NotificationEventManager::GetProtectionExpirationNotification() {
    // In seconds: the warning comes half an hour before protection ends. With 5400 seconds left it
    // fires after 3600, and with less than 1800 left there is no warning.
    constexpr int32_t WARNING_BEFORE_END = 1800;
    const int32_t left = GameUtils::GetProtectionTimeRemaining();
    if (left < WARNING_BEFORE_END) {
        return nullptr;
    }
    // Of all the types, this one may be missing from the sheets.
    const NotificationTypeVO* type =
        Service::StaticDataController->GetOptional<NotificationTypeVO>(DAMAGE_PROT_EXP_NOTIFICATION);
    if (!type || left - WARNING_BEFORE_END < type->MinCompletionTime()) {
        return nullptr;
    }
    const DateTime time = engine::Time::LocalNow().AddSeconds(left - WARNING_BEFORE_END);
    return CreateTypeNotification(DAMAGE_PROT_EXP_NOTIFICATION, NotificationTime::Local(time), false);
}

Ref<NotificationObject> NotificationEventManager::GetEpisodeTimeGateReadyNotif() {
    const EpisodeController* episodes = Service::EpisodeController;
    if (!episodes || !episodes->IsTaskTimeGateActive()) {
        return nullptr;
    }
    const int64_t untilOpen = static_cast<int64_t>(episodes->GetTaskTimeGateEndTime()) - ServerNow();
    // A gate that opens this very second still gets its reminder; only one already past is
    // dropped.
    if (untilOpen < 0) {
        return nullptr;
    }
    const DateTime time = engine::Time::LocalNow().AddSeconds(static_cast<double>(untilOpen));
    return CreateTypeNotification(EPISODE_RESEARCH_READY, NotificationTime::Local(time), false);
}

std::vector<Ref<NotificationObject>> NotificationEventManager::GetSquadWarNotifications() {
    std::vector<Ref<NotificationObject>> list;
    const SquadController* squads = Service::SquadController;
    const SquadWarManager* wars = squads ? squads->WarManager.Get() : nullptr;
    if (!squads || !squads->StateManager->GetCurrentSquad() || !wars || !wars->CurrentSquadWar ||
        !wars->GetCurrentParticipantState()) {
        return list;
    }
    const SquadWarData* war = wars->CurrentSquadWar;
    const int64_t now = ServerNow();
    // The server's own moments, read as universal time whatever the device's zone.
    const auto at = [&](const char* typeKey, int64_t stamp) {
        // Only moments still ahead are added. Before preparation ends both reminders below are
        // made, after that only the outcome one, and once both stamps have passed the list stays
        // empty.
        if (now < stamp) {
            list.push_back(
                CreateTypeNotification(typeKey, NotificationTime::Universal(DateTime::FromUnixSeconds(stamp)), false));
        }
    };
    at(SQUAD_WAR_ACTION_PHASE_START, war->PrepEndTimeStamp);
    at(SQUAD_WAR_OUTCOME_UNKNOWN, war->ActionEndTimeStamp);
    return list;
}

std::vector<Ref<NotificationObject>> NotificationEventManager::GetShortReengagementNotifs() {
    std::vector<Ref<NotificationObject>> list;
    const NotificationTypeVO* shortType = TypeOf(SHORT_REENGAGEMENT_NOTIFICATION);
    const int32_t repeat = shortType->RepeatTime();
    const int32_t span = TypeOf(LONG_REENGAGEMENT_NOTIFICATION)->RepeatTime();
    // A repeat of zero would keep the loop below from ever advancing. The span is the long type's
    // repeat, so short reminders fill the stretch up to the first long one.
    if (repeat < 1 || span < 1) {
        return list;
    }
    // Only the first time is fitted into the valid hours; the later ones are counted from it. A
    // repeat that is a multiple of 24 therefore keeps the same hour of day throughout.
    DateTime time = EnsureValidNotificationTime(shortType, engine::Time::LocalNow().AddHours(repeat));
    // The number of reminders is the span divided by the repeat, rounded up. A repeat of 24 and a
    // span of 72 give three, at 24, 48 and 72 hours from now when the first needs no shift.
    for (int32_t hours = 0; hours < span; hours += repeat) {
        list.push_back(CreateReengagementNotification(SHORT_REENGAGEMENT_NOTIFICATION, time, true));
        time = time.AddHours(repeat);
    }
    return list;
}

std::vector<Ref<NotificationObject>> NotificationEventManager::GetLongReengagementNotifs() {
    std::vector<Ref<NotificationObject>> list;
    const NotificationTypeVO* longType = TypeOf(LONG_REENGAGEMENT_NOTIFICATION);
    const int32_t repeat = longType->RepeatTime();
    if (repeat < 1) {
        Service::Logger->Error("LongTermNotification has 0 repeat time");
        return list;
    }
    DateTime time = EnsureValidNotificationTime(longType, engine::Time::LocalNow().AddHours(repeat));
    // The limit is included and the count starts at 0, so at least one reminder is made even for a
    // repeat longer than six months. A repeat of 168 hours gives 27, for hours 0 to 4368.
    for (int32_t hours = 0; hours <= SIX_MONTHS_IN_HOURS; hours += repeat) {
        list.push_back(CreateReengagementNotification(LONG_REENGAGEMENT_NOTIFICATION, time, true));
        time = time.AddHours(repeat);
    }
    return list;
}

Ref<NotificationObject> NotificationEventManager::CreateSupportNotification(
    const std::string& productUid, int32_t remainingTime, const std::string& buildingKey,
    const std::string& notifTypeKey, const std::string& displayName, const std::string& levelText) {
    const NotificationTypeVO* type = TypeOf(notifTypeKey);
    // The minimum keeps out jobs too short to be worth a reminder. Time equal to the minimum
    // passes, and callers must be ready for null.
    if (remainingTime < type->MinCompletionTime()) {
        return nullptr;
    }
    const Lang* lang = Service::Lang;
    std::string message = lang->Get(MessageId(notifTypeKey, true), displayName, levelText);
    // The in-progress text never takes the faction suffix; only the message does. Both receive the
    // same two format arguments, which may be empty.
    std::string inProgress =
        lang->Get(NOTIFICATION_PREFIX + notifTypeKey + NOTIFICATION_IN_PROGRESS_SUFFIX, displayName, levelText);
    // The buffer puts the reminder two seconds after the expected end, so 100 seconds left fires
    // at 102. Valid hours are not consulted for contracts.
    const DateTime time = engine::Time::LocalNow().AddSeconds(remainingTime + CONTRACT_TIME_BUFFER);
    // The building key goes before the product uid here, the reverse of this method's own
    // parameter order. Both are strings, so the compiler would not notice a swap.
    return New<NotificationObject>(type->Uid(), std::move(inProgress), std::move(message), SoundOf(type),
                                   NotificationTime::Local(time), buildingKey, productUid);
}

Ref<NotificationObject> NotificationEventManager::CreateBuildingNotification(const std::string& productUid,
                                                                             int32_t remainingTime,
                                                                             const std::string& buildingKey) {
    const BuildingTypeVO* building = Service::StaticDataController->Get<BuildingTypeVO>(productUid);
    return CreateSupportNotification(productUid, remainingTime, buildingKey, BUILDING_NOTIFICATIONS,
                                     LangUtils::GetBuildingDisplayName(building), LangUtils::GetLevelText(building));
}

Ref<NotificationObject> NotificationEventManager::CreateResearchNotification(const std::string& productUid,
                                                                             DeliveryType contractType,
                                                                             int32_t remainingTime,
                                                                             const std::string& buildingKey) {
    StaticDataController* staticData = Service::StaticDataController;
    std::string displayName;
    std::string levelText;
    // The product uid says nothing about its kind, so the contract type decides which sheet it is
    // looked up in. A new research delivery needs a case here as well as in
    // GetBuildingNotifications; without one its texts would have empty names.
    switch (contractType) {
        case DeliveryType::UpgradeTroop: {
            const TroopTypeVO* troop = staticData->Get<TroopTypeVO>(productUid);
            displayName = LangUtils::GetTroopDisplayName(troop);
            levelText = LangUtils::GetLevelText(troop);
            break;
        }
        case DeliveryType::UpgradeStarship: {
            const SpecialAttackTypeVO* starship = staticData->Get<SpecialAttackTypeVO>(productUid);
            displayName = LangUtils::GetStarshipDisplayName(starship);
            levelText = LangUtils::GetLevelText(starship);
            break;
        }
        case DeliveryType::UpgradeEquipment: {
            const EquipmentVO* equipment = staticData->Get<EquipmentVO>(productUid);
            displayName = LangUtils::GetEquipmentDisplayName(equipment);
            levelText = LangUtils::GetLevelText(equipment);
            break;
        }
        default:
            break;
    }
    return CreateSupportNotification(productUid, remainingTime, buildingKey, RESEARCH_NOTIFICATIONS, displayName,
                                     levelText);
}

Ref<NotificationObject> NotificationEventManager::CreateReengagementNotification(const std::string& notifTypeKey,
                                                                                 DateTime time, bool tryMessageSuffix) {
    return CreateTypeNotification(notifTypeKey, NotificationTime::Local(time), tryMessageSuffix);
}

Ref<NotificationObject> NotificationEventManager::CreateTypeNotification(const std::string& notifTypeKey,
                                                                         NotificationTime time, bool tryMessageSuffix) {
    const NotificationTypeVO* type = TypeOf(notifTypeKey);
    const Lang* lang = Service::Lang;
    // The type key serves as both key and object id, so reminders of one type made in the same
    // rebuild, such as the re-engagement series, differ only in their time.
    return New<NotificationObject>(
        type->Uid(), lang->Get(NOTIFICATION_PREFIX + notifTypeKey + NOTIFICATION_IN_PROGRESS_SUFFIX),
        lang->Get(MessageId(notifTypeKey, tryMessageSuffix)), SoundOf(type), time, notifTypeKey, notifTypeKey);
}

bool NotificationEventManager::CheckValidNotificationTime(const NotificationTypeVO* notifType, DateTime time) const {
    // Only the hour is compared. With valid hours 9 to 21, 21:59 passes and 22:00 does not. The
    // earliest hour must not exceed the latest: a range across midnight such as 22 to 6 would
    // match no hour.
    const int32_t hour = time.Hour();
    return notifType->EarliestValidTime() <= hour && hour <= notifType->LatestValidTime();
}

DateTime NotificationEventManager::EnsureValidNotificationTime(const NotificationTypeVO* notifType,
                                                               DateTime time) const {
    const int32_t hour = time.Hour();
    // Too early moves forward within the same day: with valid hours 9 to 21, 03:20 gains 6 hours
    // and becomes 09:20.
    if (hour < notifType->EarliestValidTime()) {
        return time.AddHours(notifType->EarliestValidTime() - hour);
    }
    // Too late moves to the next day's earliest hour, never back: with the same hours, 23:20 gains
    // 9 + 24 - 23 = 10 hours and becomes 09:20 tomorrow.
    if (hour > notifType->LatestValidTime()) {
        return time.AddHours(notifType->EarliestValidTime() + 24 - hour);
    }
    return time;
}

bool NotificationEventManager::IsValidNonTroopContract(const Contract* contract) const {
    // Any other delivery that is valid for storage is timed as part of a troop queue, so a new
    // kind that does not queue like troops has to be added here.
    return contract->DeliveryType == DeliveryType::Creature;
}

NotificationTypeVO* NotificationEventManager::TypeOf(const std::string& notifTypeKey) const {
    // Callers use the result without a null test, so each key passed in needs its record in the
    // static data. A type that may be absent has to go through GetOptional, as the protection
    // reminder does.
    return Service::StaticDataController->Get<NotificationTypeVO>(notifTypeKey);
}

std::string NotificationEventManager::MessageId(const std::string& notifTypeKey, bool withSuffix) const {
    std::string id = NOTIFICATION_PREFIX + notifTypeKey;
    // With the suffix "_rovuz" set, the type "notif4" gives "notif_notif4_rovuz"; with none set,
    // or when the caller does not ask for it, the id is "notif_notif4". Each type whose message
    // asks for the suffix therefore needs a text for both factions.
    if (withSuffix && notifMessageKeySuffix) {
        id += *notifMessageKeySuffix;
    }
    return id;
}

}  // namespace kelvos
