/*
 * Fills the three tabs of the news feed, counts what is new in each, and carries out what the
 * feed's buttons ask. A preparation hands each tab's controller the time of the last look at it,
 * kept in the player prefs. Each gathers its entries, from static data, the server or both, and
 * reports a count through ContentPrepared, which runs the waiting handler once three tabs have
 * reported. A look at a tab moves its mark forward through SetLastViewed, so that the next
 * preparation counts only later entries. Game events start further preparations, whole ones or of
 * the transmissions alone.
 */
#include "game/events/TelvaneController.h"

#include "game/battle/BattleController.h"
#include "game/board/BuildingLookupController.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/utils/StringUtils.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/events/AudienceConditionUtils.h"
#include "game/events/TelvaneScreen.h"
#include "game/galaxy/CampaignScreenSection.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/platform/GameUtilsPlatform.h"
#include "game/player/BattleEntry.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/server/AbstractRequest.h"
#include "game/server/PlayerIdChecksumRequest.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/WorldCommands.h"
#include "game/squads/SquadController.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/records/Squad.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/events/NewsFeedRecords.h"
#include "game/staticdata/records/store/RewardVO.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/screens/StoreScreen.h"
#include "game/story/ActionChain.h"
#include "game/ui/framework/GameUtilsInterface.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ConfirmRelocateScreen.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"

namespace kelvos {

namespace {

// Only read here: a squad level up to this one gets no popup any more.
constexpr const char* HIGHEST_VIEWED_SQUAD_LEVEL_UP_PREF = "HighestViewedSquadLvlUP";
constexpr const char* DAILY_CRATE_TUTORIAL_PREF = "DailyCrateTut";
// Set to 1 by ShowCurrent once the lesson has been on screen. It is a different pref from the one
// above, which HasSeenDailyCrateTutorial reads.
constexpr const char* DAILY_CRATE_TRANSMISSION_TUTORIAL_PREF = "DailyCrateTransTutorialViewed";

// Narrowed to the 32 bits in which the start and end times of the entries are compared with it.
int32_t FeedServerNow() {
    return static_cast<int32_t>(Service::ServerAPI->ServerTime());
}

int32_t IntPref(const char* name) {
    return Service::SharedPlayerPrefs->GetPref<int32_t>(name);
}

// Empty for a player without a squad, so joining, leaving and changing squads all show as a
// changed string when it is compared with preparedSquadId.
std::string CurrentSquadId() {
    const CurrentPlayer* player = Service::CurrentPlayer;
    return player && player->Squad ? player->Squad->SquadID : std::string();
}

// The daily crate that the player may open, which the command center shows among its entries.
const CrateData* DailyCrate() {
    // Each link may be missing, and the answer is then null, the same as when there is no daily
    // crate to open.
    const CurrentPlayer* player = Service::CurrentPlayer;
    return player && player->Prizes && player->Prizes->Crates ? player->Prizes->Crates->GetDailyCrateIfAvailable()
                                                              : nullptr;
}

HUD* TheHUD() {
    return Service::UXController ? Service::UXController->HUD.Get() : nullptr;
}

// A missing lookup controller reads as no navigation center, so the planet and galaxy buttons then
// ask for the upgrade.
bool HasNavigationCenter() {
    return Service::BuildingLookupController && Service::BuildingLookupController->HasNavigationCenter();
}

// Newest first, whatever the kind of item.
template <class Record>
void SortNewestFirst(std::vector<Ref<Record>>& items) {
    // Stable, so entries with the same start time keep the order in which they were gathered.
    std::ranges::stable_sort(items, [](const Ref<Record>& a, const Ref<Record>& b) {
        return TelvaneController::CompareTimestamps(a.Get(), b.Get()) < 0;
    });
}

}  // namespace

// Asks the server for the entries and returns; the count is reported later, from OnSuccess or
// OnFailure. The list is emptied already here, so that a failed request leaves none of the former
// entries in the tab.
void CommandCenterTelvaneController::PrepareContent(int32_t lastTimeViewed) {
    FeaturedItems.clear();
    lastTimeCCViewed = lastTimeViewed;
    auto* command = New<TelvaneGetCommandCenterEntriesCommand>(lastTimeViewed, New<CurrentPlayerRequest>());
    command->AddSuccessCallback(Bind(this, &CommandCenterTelvaneController::OnSuccess));
    command->AddFailureCallback(Bind(this, &CommandCenterTelvaneController::OnFailure));
    Service::ServerAPI->Enqueue(command);
}

void CommandCenterTelvaneController::OnSuccess(TelvaneGetCommandCenterEntriesResponse* response, const Cookie& cookie) {
    // The cookie's time, if it holds one, goes before the member, which a later preparation may
    // have changed since. An entry is new when it starts after this stamp.
    const int32_t stamp = static_cast<int32_t>(cookie.TryAs<int64_t>().value_or(lastTimeCCViewed));
    const int32_t now = FeedServerNow();
    int32_t newEntries = 0;
    // Another preparation may have been answered since this one asked: its entries give way to this answer's, which
    // would otherwise all read as duplicates and count for nothing.
    FeaturedItems.clear();
    for (const Ref<CommandCenterVO>& entry : response->CCVOs) {
        if (IsDuplicateFeaturedItem(entry)) {
            Service::Logger->Error("Duplicate entry in ordane center featured items repsonse: " + entry->Uid());
            continue;
        }
        // The start belongs to the window and the end does not: an entry from 100 to 200 shows at
        // 100 and is gone at 200. Those meant for other players are dropped here too, so they add
        // nothing to the count.
        if (entry->StartTime() <= now && now < entry->EndTime() &&
            AudienceConditionUtils::IsValidForClient(entry->AudienceConditions())) {
            FeaturedItems.push_back(entry);
            newEntries += entry->StartTime() > stamp ? 1 : 0;
        }
    }
    std::ranges::stable_sort(FeaturedItems, [](const Ref<CommandCenterVO>& a, const Ref<CommandCenterVO>& b) {
        return ComparePriority(a.Get(), b.Get()) < 0;
    });
    // Both are stored before the report, because CountNew reads them.
    newFeaturedItems = newEntries;
    lastTimeCCViewed = stamp;
    owner->ContentPrepared(this, CountNew());
}

// A failure has to report as well: ContentPrepared waits for three tabs, and without this one the
// handler of the preparation would not run.
void CommandCenterTelvaneController::OnFailure(uint32_t, const Cookie&) {
    owner->ContentPrepared(this, TelvaneController::NO_NEW_ENTRIES);
}

// Adds one to the new entries for a daily crate received after the last look. Two marks are kept,
// the one the preparation started from and the one a look set since, and the later counts: with
// 100 and 250, a crate received at 200 is not new, one received at 300 is.
int32_t CommandCenterTelvaneController::CountNew() const {
    const CrateData* daily = DailyCrate();
    const int64_t mark = std::max<int64_t>(lastTimeCCViewed, lookedUpTo);
    return newFeaturedItems + (daily && static_cast<int64_t>(daily->ReceivedTimeStamp) > mark ? 1 : 0);
}

// Called when the player looks at the tab. The entries' count is dropped so that a later recount,
// made when the daily crate changes, does not bring it back; the mark moves only forward.
void CommandCenterTelvaneController::Looked(int64_t mark) {
    newFeaturedItems = 0;
    lookedUpTo = std::max(lookedUpTo, mark);
}

// Measures against the time of the last preparation, which Looked leaves as it is, and not against
// lookedUpTo.
bool CommandCenterTelvaneController::HasNewPromoEntry() const {
    return std::ranges::any_of(FeaturedItems, [this](const Ref<CommandCenterVO>& entry) {
        return entry->IsPromo() && entry->StartTime() > lastTimeCCViewed;
    });
}

// Compares with the entries accepted so far, which is why the list must be empty when an answer
// starts to fill it.
bool CommandCenterTelvaneController::IsDuplicateFeaturedItem(const CommandCenterVO* vo) const {
    return std::ranges::any_of(FeaturedItems,
                               [vo](const Ref<CommandCenterVO>& entry) { return entry->Uid() == vo->Uid(); });
}

// The lower number comes first: priority 1 stands before priority 3. The transmissions' comparison
// goes the other way round.
int32_t CommandCenterTelvaneController::ComparePriority(const CommandCenterVO* a, const CommandCenterVO* b) {
    return a->Priority() - b->Priority();
}

// Needs static data alone, so the report is made before this returns.
// TelvaneController::PrepareContent depends on that when it clears its counts first.
void DevNotesTelvaneController::PrepareContent(int32_t lastTimeViewed) {
    DevNotes.clear();
    const int32_t now = FeedServerNow();
    int32_t newEntries = 0;
    for (DevNoteEntryVO* note : Service::StaticDataController->GetAll<DevNoteEntryVO>()) {
        if (note->StartTime() <= now && now < note->EndTime()) {
            DevNotes.emplace_back(note);
            newEntries += note->StartTime() > lastTimeViewed ? 1 : 0;
        }
    }
    SortNewestFirst(DevNotes);
    // The limit holds for the badge only; the tab still lists every note that is in its window.
    owner->ContentPrepared(this, std::min(newEntries, MAX_DEVNOTES_BADGE_COUNT));
}

// One transmission serves all battle reports: InitBattlesTransmission fills it, the opening popup
// gives it its speaker, and the closing popup resets it.
TransmissionsTelvaneController::TransmissionsTelvaneController(TelvaneController* owner)
    : owner(owner), battleVO(New<TransmissionVO>()) {
    battleVO->SetType(TransmissionType::Battle);
}

// Differs from PrepareWithTheNextBatch only in how the command is sent. Either way the answer
// arrives in OnMessages or OnMessagesFailed, and the count is reported from there.
void TransmissionsTelvaneController::PrepareContent(int32_t lastTimeViewed) {
    BattleController::SyncAskedAnywhere(AskForMessages(lastTimeViewed));
}

void TransmissionsTelvaneController::PrepareWithTheNextBatch(int32_t lastTimeViewed) {
    Service::ServerAPI->Enqueue(AskForMessages(lastTimeViewed));
}

// Builds the command for both ways of preparing. The time of the last look is stored before the
// command goes out, since FinishPreparingTransmissions judges by it what is new.
ICommand* TransmissionsTelvaneController::AskForMessages(int32_t lastTimeViewed) {
    lastTransmissionTimeViewed = lastTimeViewed;
    auto* command = New<TelvaneGetMessagesCommand>(New<CurrentPlayerRequest>());
    command->AddSuccessCallback(Bind(this, &TransmissionsTelvaneController::OnMessages));
    command->AddFailureCallback(Bind(this, &TransmissionsTelvaneController::OnMessagesFailed));
    return command;
}

void TransmissionsTelvaneController::OnMessages(TelvaneGetMessagesResponse* response, const Cookie&) {
    FinishPreparingTransmissions(response->MessageVOs);
}

// Reports so that the preparation can complete. The lists stay as the last answered preparation
// left them, because only FinishPreparingTransmissions rebuilds them.
void TransmissionsTelvaneController::OnMessagesFailed(uint32_t, const Cookie&) {
    if (owner) {
        owner->ContentPrepared(this, TelvaneController::NO_NEW_ENTRIES);
    }
}

// Builds two lists in turn: transmissions, which the tab shows and the badge counts, and from it
// incomingTransmissions, the shorter list that the popup pages through. The messages come by
// value, so sorting them here leaves the response's own list in its order.
void TransmissionsTelvaneController::FinishPreparingTransmissions(std::vector<Ref<TransmissionVO>> msgVOs) {
    transmissions.clear();
    incomingTransmissions.clear();
    transmissionIndex = 0;
    // A look may have come since the news was asked for, which rides with the game's next batch: what it showed is
    // not new in the answer either.
    lastTransmissionTimeViewed =
        std::max(lastTransmissionTimeViewed, IntPref(TelvaneController::TRANSMISSIONS_VIEWED_PREF));
    const bool tutorialSeen = IntPref(DAILY_CRATE_TRANSMISSION_TUTORIAL_PREF) == 1;
    const int32_t now = FeedServerNow();
    const FactionType faction = Service::CurrentPlayer->Faction();
    int32_t newEntries = 0;

    for (TransmissionVO* vo : Service::StaticDataController->GetAll<TransmissionVO>()) {
        // A record without a start time, which reads as zero or less, would pass the test against
        // now and is therefore ruled out by itself.
        const bool inWindow = vo->StartTime() > 0 && vo->StartTime() <= now && now < vo->EndTime();
        if (vo->Faction() != faction || !inWindow || (tutorialSeen && IsDailyCrateTutorialTransmission(vo))) {
            continue;
        }
        transmissions.emplace_back(vo);
        newEntries += vo->StartTime() > lastTransmissionTimeViewed ? 1 : 0;
    }

    // Sorted before the cut, so that the cut drops the oldest: of 12 messages with a maximum of
    // 10, the 10 newest are taken. The maximum is held at zero or above because a negative one
    // would turn into a huge size_t and lift the limit.
    SortNewestFirst(msgVOs);
    const size_t places =
        std::min(msgVOs.size(), static_cast<size_t>(std::max(0, GameConstants::TELVANE_EVENT_MESSAGE_MAX_COUNT)));
    for (size_t i = 0; i < places; ++i) {
        TransmissionVO* vo = msgVOs[i];
        // Looks among the static records as well as the messages already taken. A duplicate still
        // uses up its place: with 10 places and one duplicate among them, nine messages are added.
        if (DuplicateTransmission(vo)) {
            Service::Logger->Error("Duplicate entry in transmission event messages repsonse: " + vo->Uid());
            continue;
        }
        transmissions.emplace_back(vo);
        // A message of a war phase that is over stays in the tab but adds nothing to the badge.
        if (vo->StartTime() > lastTransmissionTimeViewed && (!IsWarTransmission(vo) || IsInsideCurrentWarPhase(vo))) {
            ++newEntries;
        }
    }
    // Merges the static records and the messages into one order. The loop below relies on it: when
    // the popup's list is full, what is left out is the oldest.
    SortNewestFirst(transmissions);

    const int32_t seenSquadLevel = IntPref(HIGHEST_VIEWED_SQUAD_LEVEL_UP_PREF);
    const bool perkTutorialSeen = Service::PerkManager && Service::PerkManager->HasPlayerSeenPerkTutorial();
    // The squad level-up chosen so far. The popup tells of one only, the highest above the level
    // already seen: with 3 seen and levels 4, 6 and 5 coming in that order, 4 is listed, 6
    // replaces it and 5 is passed over.
    Ref<TransmissionVO> levelUp;
    for (const Ref<TransmissionVO>& vo : transmissions) {
        // Tested before anything is added, so the list never grows past the limit here, and a
        // limit of zero leaves it empty.
        if (static_cast<int32_t>(incomingTransmissions.size()) >= GameConstants::TELVANE_MAX_INCOMING_TRANSMISSIONS) {
            break;
        }
        if (!IsIncomingTransmission(vo) || (IsWarTransmission(vo) && !IsInsideCurrentWarPhase(vo))) {
            continue;
        }
        if (IsSquadLevelUpTransmission(vo)) {
            // Without the perk tutorial seen, no level-up reaches the popup, whatever its level;
            // the tab above lists it all the same.
            if (!perkTutorialSeen || (levelUp && levelUp->SquadLevel() >= vo->SquadLevel()) ||
                vo->SquadLevel() <= seenSquadLevel) {
                continue;
            }
            if (levelUp) {
                std::erase(incomingTransmissions, levelUp);
            }
            levelUp = vo;
        }
        // The lesson counts as seen once the popup has shown it (ShowCurrent): listed only, a preparation before the
        // player opens the feed would drop it unseen.
        if (!tutorialSeen && IsDailyCrateTransmission(vo)) {
            continue;
        }
        incomingTransmissions.push_back(vo);
    }
    // The order changes from newest first to highest priority first. The sort is stable, so
    // transmissions of equal priority remain newest first.
    std::ranges::stable_sort(incomingTransmissions, [](const Ref<TransmissionVO>& a, const Ref<TransmissionVO>& b) {
        return CompareIncommingPriorites(a.Get(), b.Get()) < 0;
    });
    if (owner) {
        owner->ContentPrepared(this, newEntries);
    }
}

// Puts the battles among the popup's transmissions. It has to follow a preparation, not precede
// it, because FinishPreparingTransmissions empties the list. Battles that leave no attacker data
// add nothing.
void TransmissionsTelvaneController::InitBattlesTransmission(const std::vector<BattleEntry*>& battles) {
    battleVO->InitBattleData(battles);
    if (!HasNewBattles()) {
        return;
    }
    incomingTransmissions.push_back(battleVO);
    std::ranges::stable_sort(incomingTransmissions, [](const Ref<TransmissionVO>& a, const Ref<TransmissionVO>& b) {
        return CompareIncommingPriorites(a.Get(), b.Get()) < 0;
    });
    // The battles can take the list one past its limit, and the last entry then goes, the one of
    // lowest priority. Among equals that is the one added last, which may be the battles' own.
    if (static_cast<int32_t>(incomingTransmissions.size()) > GameConstants::TELVANE_MAX_INCOMING_TRANSMISSIONS) {
        incomingTransmissions.pop_back();
    }
}

bool TransmissionsTelvaneController::HasNewBattles() const {
    return !battleVO->AttackerData().empty();
}

// Ties the popup to this controller until OnTransmissionPopupClosed. The tab buttons are off for
// that time, and closing turns them on again.
void TransmissionsTelvaneController::OnTransmissionPopupIntialized(TransmissionsTelvanePopupView* popup) {
    if (owner) {
        owner->DisableAllTelvaneTabButtons();
    }
    popupView = popup;
    // Told before ShowCurrent, which may close the popup at once if the list is empty.
    popup->SetMaxTransmissionIndex(GetInCommingTransmissionCount());
    if (HasNewBattles()) {
        const CurrentPlayer* player = Service::CurrentPlayer;
        // Filled in as the popup opens and not with the battles, so that the speaker fits the
        // faction and planet the player has at this moment.
        battleVO->SetCharacterID(GameUtils::GetTransmissionHoloId(player->Faction(), player->PlanetId()));
        battleVO->SetFaction(player->Faction());
    }
    ShowCurrent();
}

// Runs its steps once for each opened popup: popupView is null afterwards, and a second call
// returns at the test. The incoming list goes too, so the same transmissions do not pop up again
// before another preparation lists them.
void TransmissionsTelvaneController::OnTransmissionPopupClosed() {
    if (!popupView) {
        return;
    }
    battleVO->ResetAttackerData();
    popupView = nullptr;
    incomingTransmissions.clear();
    transmissionIndex = 0;
    if (owner) {
        owner->EnableAllTelvaneTabButtons();
    }
}

// The index counts from one, as the popup does, and is held to the list: 5 with three
// transmissions shows the third. Zero and below change nothing.
void TransmissionsTelvaneController::UpdateIncomingTransmission(int32_t index) {
    if (index <= 0) {
        return;
    }
    transmissionIndex = std::min(index - 1, std::max(0, GetInCommingTransmissionCount() - 1));
    ShowCurrent();
}

// Takes the transmission out and keeps the position, into which the next one moves: dismissing 2
// of 3 removes the second and shows the former third as the new second. An index past the end
// removes nothing.
void TransmissionsTelvaneController::DismissIncomingTransmission(int32_t index) {
    if (index < 1) {
        return;
    }
    transmissionIndex = index - 1;
    // The preparation may have shortened the list since the popup showed this number, and erasing
    // past its end would be undefined.
    if (transmissionIndex < GetInCommingTransmissionCount()) {
        incomingTransmissions.erase(incomingTransmissions.begin() + transmissionIndex);
    }
    ShowCurrent();
}

// A preparation while the popup is open may have emptied the list under it: the popup then goes, and the feed
// shows its first tab.
void TransmissionsTelvaneController::ShowCurrent() {
    if (!popupView) {
        return;
    }
    if (incomingTransmissions.empty()) {
        // Must come before the next call, which sets popupView to null.
        popupView->RefreshView(nullptr);
        OnTransmissionPopupClosed();
        if (owner) {
            owner->HandleCallToActionButton(TelvaneController::TELVANE, "CommandCenter");
        }
        return;
    }
    // A dismissal can leave the position behind the last transmission; the popup is then given
    // null instead of an entry outside the list.
    const bool inside = transmissionIndex >= 0 && transmissionIndex < GetInCommingTransmissionCount();
    TransmissionVO* shown = inside ? incomingTransmissions[static_cast<size_t>(transmissionIndex)].Get() : nullptr;
    popupView->RefreshView(shown);
    // From the next preparation on, the lesson is left out of both lists, and transmissions of
    // daily crate rewards may enter the popup.
    if (shown && IsDailyCrateTutorialTransmission(shown)) {
        Service::SharedPlayerPrefs->SetPref(DAILY_CRATE_TRANSMISSION_TUTORIAL_PREF, "1");
    }
}

// Decides what may pop up by itself. The lesson may at any time, since its own pref ends it;
// everything else must be newer than the last look and of a type listed below. Other types are
// found only in the tab.
bool TransmissionsTelvaneController::IsIncomingTransmission(const TransmissionVO* vo) const {
    if (IsDailyCrateTutorialTransmission(vo)) {
        return true;
    }
    if (vo->StartTime() <= lastTransmissionTimeViewed) {
        return false;
    }
    switch (vo->Type()) {
        case TransmissionType::Generic:
        case TransmissionType::Conflict:
        case TransmissionType::WarPreparation:
        case TransmissionType::WarStart:
        case TransmissionType::WarEnded:
        case TransmissionType::GuildLevelUp:
        case TransmissionType::DailyCrateReward:
            return true;
        default:
            return false;
    }
}

// These three types are held to the current war phase, in the badge's count and in the popup.
bool TransmissionsTelvaneController::IsWarTransmission(const TransmissionVO* vo) {
    return vo->Type() == TransmissionType::WarPreparation || vo->Type() == TransmissionType::WarStart ||
           vo->Type() == TransmissionType::WarEnded;
}

bool TransmissionsTelvaneController::IsSquadLevelUpTransmission(const TransmissionVO* vo) {
    return vo->Type() == TransmissionType::GuildLevelUp;
}

bool TransmissionsTelvaneController::IsDailyCrateTransmission(const TransmissionVO* vo) {
    return vo->Type() == TransmissionType::DailyCrateReward;
}

// Recognized by uid, not by type, so IsDailyCrateTransmission may answer differently for the same
// record.
bool TransmissionsTelvaneController::IsDailyCrateTutorialTransmission(const TransmissionVO* vo) {
    return vo->Uid() == TRANSM_TUT_DAILY_CRATE_ROVUZ_UID || vo->Uid() == TRANSM_TUT_DAILY_CRATE_EMPIRE_UID;
}

// Searches the whole tab list, so a message is also refused when a static record already has its
// uid.
bool TransmissionsTelvaneController::DuplicateTransmission(const TransmissionVO* vo) const {
    return std::ranges::any_of(transmissions, [vo](const Ref<TransmissionVO>& had) { return had->Uid() == vo->Uid(); });
}

// The higher number comes first, the reverse of ComparePriority: priority 9 stands before priority
// 2.
int32_t TransmissionsTelvaneController::CompareIncommingPriorites(const TransmissionVO* a, const TransmissionVO* b) {
    return b->Priority() - a->Priority();
}

bool TransmissionsTelvaneController::HasSeenDailyCrateTutorial() const {
    return IntPref(DAILY_CRATE_TUTORIAL_PREF) > 0;
}

// Fills the popup's list with the given transmissions and all static ones of the player's faction,
// without the tests of time, type, duplicates and limit that a real preparation makes.
void TransmissionsTelvaneController::InitTransmissionsTest(const std::vector<TransmissionVO*>& testTransmissions) {
    incomingTransmissions.clear();
    const FactionType faction = Service::CurrentPlayer->Faction();
    for (TransmissionVO* vo : testTransmissions) {
        if (vo->Faction() == faction) {
            incomingTransmissions.emplace_back(vo);
        }
    }
    for (TransmissionVO* vo : Service::StaticDataController->GetAll<TransmissionVO>()) {
        if (vo->Faction() == faction) {
            incomingTransmissions.emplace_back(vo);
        }
    }
    if (owner) {
        // Sets the count without a report, so no event is sent and no waiting handler runs.
        owner->SetTabCount(this, GetInCommingTransmissionCount());
    }
}

// False without a squad controller or war manager; war messages then neither count as new nor pop
// up.
bool TransmissionsTelvaneController::IsInsideCurrentWarPhase(const TransmissionVO* vo) {
    const SquadController* squads = Service::SquadController;
    const SquadWarManager* wars = squads ? squads->WarManager.Get() : nullptr;
    return wars && wars->IsTimeWithinCurrentSquadWarPhase(static_cast<uint32_t>(vo->StartTime()));
}

// The three tab controllers must exist before the observer is registered, as OnEvent calls on
// them. InventoryCrateCollectionClosed is missing from the list on purpose of its short use:
// RegisterForTelvaneToReopenAfterCrateReward adds it when needed.
TelvaneController::TelvaneController() {
    Service::TelvaneController = this;
    CommandCenterController = New<CommandCenterTelvaneController>(this);
    DevNotesController = New<DevNotesTelvaneController>(this);
    TransmissionsController = New<TransmissionsTelvaneController>(this);
    Service::EventManager->RegisterObserver(
        this, {EventId::PlanetRelocate, EventId::SquadJoinedByCurrentPlayer, EventId::SquadLeft,
               EventId::BuildingLevelUpgraded, EventId::TroopLevelUpgraded, EventId::StarshipLevelUpgraded,
               EventId::EquipmentUpgraded, EventId::SquadUpdated, EventId::WarPhaseChanged, EventId::SquadLeveledUp,
               EventId::CrateInventoryUpdated, EventId::GameStateChanged});
}

// Starts all three tabs from their stored marks. The handler runs when the third has reported,
// which can be long after this returns, as two of them wait for the server.
void TelvaneController::PrepareContent(TelvanePreparedDelegate handler) {
    Service::EventManager->SendEvent(EventId::TelvaneContentPrepareStarted);
    // Another preparation may be waited for: only a new handler takes its place.
    if (handler) {
        preparedHandler = std::move(handler);
    }
    // Squad and daily crate are noted at the start, not at the answer. OnEvent compares with them,
    // so a change that comes while the server is still being asked is noticed.
    preparedSquadId = CurrentSquadId();
    const CrateData* daily = DailyCrate();
    preparedDailyCrate = daily ? daily->UId : std::string();
    tabStamps[TelvaneControllerType::CommandCenter] = IntPref(COMMAND_CENTER_VIEWED_PREF);
    tabStamps[TelvaneControllerType::DevNotes] = IntPref(DEV_NOTES_VIEWED_PREF);
    tabStamps[TelvaneControllerType::Transmissions] = IntPref(TRANSMISSIONS_VIEWED_PREF);
    // Has to stand before the three calls: the dev notes report within theirs, and clearing
    // afterwards would lose that count, leaving two where ContentPrepared needs three.
    tabCounts.clear();
    CommandCenterController->PrepareContent(tabStamps[TelvaneControllerType::CommandCenter]);
    DevNotesController->PrepareContent(tabStamps[TelvaneControllerType::DevNotes]);
    TransmissionsController->PrepareContent(tabStamps[TelvaneControllerType::Transmissions]);
}

// The transmissions alone, which ride with the game's next batch, and only at home, where the news button shows: a
// war's phase changes on the board, and the feed then waits for the way home.
void TelvaneController::PrepareNews() {
    // Remembers a request made away from home. OnEvent tries again at each change of the game's
    // state until one finds the player there.
    newsWaiting = !Service::GameStateMachine || !Service::GameStateMachine->IsIn<HomeState>();
    if (newsWaiting) {
        return;
    }
    // The counts of the other tabs stay, so after a full preparation this single report is again
    // the third and announces all content as prepared.
    tabStamps[TelvaneControllerType::Transmissions] = IntPref(TRANSMISSIONS_VIEWED_PREF);
    TransmissionsController->PrepareWithTheNextBatch(tabStamps[TelvaneControllerType::Transmissions]);
}

// Keeps one count for each tab, so a repeated report replaces the former one and does not bring
// the total of three any nearer.
void TelvaneController::ContentPrepared(const ITelvaneContoller* controller, int32_t newEntries) {
    tabCounts[controller->ControllerType()] = newEntries;
    if (tabCounts.size() > 2) {
        // Called once: a late report of a later preparation must not run the start-up on again.
        if (TelvanePreparedDelegate handler = std::exchange(preparedHandler, {})) {
            // The member was emptied before this call, so a handler that starts another
            // preparation can leave a new handler there without losing it.
            handler();
        }
        Service::EventManager->SendEvent(EventId::AllTelvaneContentPrepared);
    }
    // Sent for each report, also before the others have come, so that listeners can follow the
    // count as it grows.
    Service::EventManager->SendEvent(EventId::TelvaneContentPrepared);
}

// Corrects a count outside a preparation: unlike ContentPrepared it sends no event and runs no
// handler, which is left to the caller.
void TelvaneController::SetTabCount(const ITelvaneContoller* controller, int32_t newEntries) {
    tabCounts[controller->ControllerType()] = newEntries;
}

// Sums the tabs that have reported so far: counts of 2, 1 and 3 give 6. During a preparation it
// can therefore be lower than at its end.
int32_t TelvaneController::CalculateBadgeCount() const {
    int32_t sum = 0;
    for (const auto& [type, count] : tabCounts) {
        sum += count;
    }
    return sum;
}

int32_t TelvaneController::TabCount(TelvaneControllerType type) const {
    return GetOr(tabCounts, type, 0);
}

// Does nothing outside the home state. The screen gets the counts as they are now, and a tab that
// has not reported yet counts as zero.
void TelvaneController::OpenTelvane() {
    if (!Service::GameStateMachine || !Service::GameStateMachine->IsIn<HomeState>()) {
        return;
    }
    telvaneScreen =
        New<TelvaneScreen>(TabCount(TelvaneControllerType::CommandCenter), TabCount(TelvaneControllerType::DevNotes),
                           TabCount(TelvaneControllerType::Transmissions));
    Service::ScreenController->AddScreen(telvaneScreen.Get());
}

// Leaves a screen that is already closing alone, so it can be called again without starting
// another close.
void TelvaneController::CloseTelvane() {
    if (telvaneScreen && !telvaneScreen->IsClosing()) {
        telvaneScreen->Close({});
    }
}

void TelvaneController::CloseFeed() {
    if (telvaneScreen) {
        telvaneScreen->Close({});
    }
}

// Good for one reopening: OnEvent takes the registration back as soon as the event comes.
void TelvaneController::RegisterForTelvaneToReopenAfterCrateReward() {
    Service::EventManager->RegisterObserver(this, EventId::InventoryCrateCollectionClosed);
}

EatResponse TelvaneController::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::PlanetRelocate:
            PrepareContent({});
            break;
        // Some entries are for players without a squad, or in one. A squad founded, or entered by an invitation or
        // an application, raises no join, and the feed would keep them as they were until the next start; a join or
        // a leave changes the squad first, and is prepared for once.
        case EventId::SquadLeft:
        case EventId::SquadJoinedByCurrentPlayer:
        case EventId::SquadUpdated:
            // PrepareContent notes the new squad at once, so the other events of the same change
            // find the ids equal and prepare nothing.
            if (CurrentSquadId() != preparedSquadId) {
                PrepareContent({});
            }
            break;
        // The server writes a message of each finished research and of each new level of the headquarters and the
        // navigation center. Fetched only at the start, the feed would go on telling of the level before.
        case EventId::BuildingLevelUpgraded:
            // The event comes for every kind of building, and a cookie without contract data or
            // building gives no preparation.
            if (const auto* upgraded = cookie.TryAs<ContractEventData>();
                upgraded && upgraded->BuildingVO &&
                (upgraded->BuildingVO->Type() == BuildingType::HQ ||
                 upgraded->BuildingVO->Type() == BuildingType::NavigationCenter)) {
                PrepareContent({});
            }
            break;
        case EventId::TroopLevelUpgraded:
        case EventId::StarshipLevelUpgraded:
        case EventId::EquipmentUpgraded:
            PrepareContent({});
            break;
        // So does it of a war's phases, of the squad's new level and of a daily crate given, while the game runs: the
        // game hears of each by itself, and its transmissions follow it.
        case EventId::WarPhaseChanged:
        case EventId::SquadLeveledUp:
            PrepareNews();
            break;
        // The command center counts the daily crate that the player holds: one given counts at once, and one that
        // has left the inventory, opened from the prize inventory or expired and dropped by the server, no longer
        // does. A count that the command center has still to report comes with its answer.
        case EventId::CrateInventoryUpdated:
            if (const CrateData* daily = DailyCrate(); (daily ? daily->UId : std::string()) != preparedDailyCrate) {
                preparedDailyCrate = daily ? daily->UId : std::string();
                if (tabCounts.contains(TelvaneControllerType::CommandCenter)) {
                    SetTabCount(CommandCenterController, CommandCenterController->CountNew());
                    Service::EventManager->SendEvent(EventId::TelvaneContentPrepared);
                }
                // Only a crate that was given has news to fetch; for one that is gone the recount
                // above is enough.
                if (daily) {
                    PrepareNews();
                }
            }
            break;
        case EventId::GameStateChanged:
            // PrepareNews sets the flag anew, so a change to some other state than home keeps the
            // request waiting.
            if (newsWaiting) {
                PrepareNews();
            }
            break;
        case EventId::InventoryCrateCollectionClosed:
            // Taken back before the feed opens, so that crates collected later do not open it
            // again.
            Service::EventManager->UnregisterObserver(this, EventId::InventoryCrateCollectionClosed);
            OpenTelvane();
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

// Records that the player has looked at a tab: its stored mark moves to the newest entry shown,
// and its count goes to zero. The kind of tab decides the pref; an unknown kind is logged and
// changes nothing.
void TelvaneController::SetLastViewed(AbstractTelvaneTab* tab) {
    const char* key = nullptr;
    if (Cast<CommandCenterTelvaneTab>(tab)) {
        key = COMMAND_CENTER_VIEWED_PREF;
    } else if (Cast<DevNotesTelvaneTab>(tab)) {
        key = DEV_NOTES_VIEWED_PREF;
    } else if (Cast<TransmissionsTelvaneTab>(tab)) {
        key = TRANSMISSIONS_VIEWED_PREF;
    }
    if (!key) {
        Service::Logger->ErrorFormat("Cannot find a prefname for tab {0}", TypeId::Of(tab).Name());
        return;
    }
    // The look marks the newest of what the tab shows, its list as the last preparation made it: the game's count of
    // the server's time runs seconds behind the server's postings, and news posted since the preparation is not
    // shown yet. A mark never goes back.
    const int64_t newest = std::max<int64_t>(IntPref(key), NewestShown(tab->TabType()));
    Service::SharedPlayerPrefs->SetPref(key, std::to_string(newest));
    if (tab->TabType() == TelvaneControllerType::CommandCenter) {
        // The command center keeps its own count beside tabCounts, and a change of the daily crate
        // would bring the old one back if it were not told.
        CommandCenterController->Looked(newest);
    }
    // Both are needed: the tab's badge is what is on screen, while tabCounts feeds the total and
    // the next opening of the feed.
    tab->SetBadgeCount(0);
    tabCounts[tab->TabType()] = 0;
}

// The latest start time in a tab's list, or zero when it is empty.
int64_t TelvaneController::NewestShown(TelvaneControllerType type) const {
    int64_t newest = 0;
    const auto take = [&newest](const auto& items) {
        for (const auto& item : items) {
            newest = std::max<int64_t>(newest, item->StartTime());
        }
    };
    switch (type) {
        case TelvaneControllerType::CommandCenter:
            take(CommandCenterController->FeaturedItems);
            // The crate counts as an entry of this tab in CountNew, so a look has to cover it too.
            // With entries up to 300 and a crate received at 400, the mark becomes 400; at 300 the
            // crate would be new again after the next preparation.
            if (const CrateData* daily = DailyCrate()) {
                newest = std::max<int64_t>(newest, daily->ReceivedTimeStamp);
            }
            break;
        case TelvaneControllerType::DevNotes:
            take(DevNotesController->DevNotes);
            break;
        case TelvaneControllerType::Transmissions:
            take(TransmissionsController->Transmissions());
            break;
        default:
            break;
    }
    return newest;
}

void TelvaneController::EnableAllTelvaneTabButtons() {
    if (telvaneScreen) {
        telvaneScreen->EnableAllTabButtons();
    }
}

void TelvaneController::DisableAllTelvaneTabButtons() {
    if (telvaneScreen) {
        telvaneScreen->DisableAllTabButtons();
    }
}

void TelvaneController::InitBattlesTransmission(const std::vector<BattleEntry*>& battles) {
    TransmissionsController->InitBattlesTransmission(battles);
}

bool TelvaneController::HasNewBattles() const {
    return TransmissionsController->HasNewBattles();
}

void TelvaneController::UpdateIncomingTransmission(int32_t index) {
    TransmissionsController->UpdateIncomingTransmission(index);
}

void TelvaneController::DismissIncomingTransmission(int32_t index) {
    TransmissionsController->DismissIncomingTransmission(index);
}

// Positive when b is the later one, which puts it first: 100 against 300 gives 200.
int32_t TelvaneController::CompareTimestamps(const ITimestamped* a, const ITimestamped* b) {
    return b->StartTime() - a->StartTime();
}

// Removes the stored marks only. Lists and counts stay as they are until the next preparation
// reads the prefs.
void TelvaneController::ClearTimestamps() {
    for (const char* key : {COMMAND_CENTER_VIEWED_PREF, DEV_NOTES_VIEWED_PREF, TRANSMISSIONS_VIEWED_PREF}) {
        Service::SharedPlayerPrefs->SetPref(key, std::nullopt);
    }
}

// Passes an empty cookie, so a reward pressed this way has no context and ClaimReward returns
// without giving it.
void TelvaneController::HandleCallToActionButton(const std::string& action, const std::string& data) {
    HandleCallToActionButton(action, data, {});
}

// Turns the action of an entry's button into a step of the game; data holds its target, in a form
// that depends on the action. Only REWARD uses the cookie, for the context of the claim.
void TelvaneController::HandleCallToActionButton(const std::string& action, const std::string& data,
                                                 const Cookie& cookie) {
    // Most branches begin by closing the feed, so without one open the action is refused.
    if (!Service::ScreenController || !Service::ScreenController->GetHighestLevelScreen<TelvaneScreen>()) {
        Service::Logger->Warn("CTA actions only work in Telvane.");
        return;
    }
    if (action == CONFLICT || action == PLANET) {
        OpenPlanetView(data);
    } else if (action == BATTLE) {
        GoToBattleLog();
    } else if (action == LEADER) {
        GoToLeaderBoard();
    } else if (action == GALAXY) {
        GoToGalaxyView(data);
    } else if (action == HOME) {
        CloseFeed();
    } else if (action == WAR_BOARD) {
        GoToWarBoard();
    } else if (action == WEB) {
        GameUtils::OpenURL(data);
    } else if (action == REWARD) {
        ClaimReward(data, cookie.TryAs<std::string>().value_or(""));
    } else if (action == CONFLICT_END || action == DAILY_CRATE_REWARD) {
        OpenPrizeInventoryScreen();
    } else if (action == STORE) {
        Service::ScreenController->CloseAll();
        OpenStore(action, data);
    } else if (action == TELVANE) {
        // Stays in the feed and changes the tab. ShowCurrent comes this way too when its popup has
        // run empty, and a screen that is not loaded yet is left as it is.
        if (telvaneScreen && telvaneScreen->IsLoaded()) {
            telvaneScreen->OpenTab(StringUtils::ParseEnum<TelvaneControllerType>(data));
        }
    } else if (action == STORY) {
        CloseFeed();
        New<ActionChain>(data);
    } else if (action == RELOCATE) {
        OpenRelocateView(data);
    } else if (action == SQUADCHAT) {
        GoToSquadMessage();
    } else if (action == SQUADLIST) {
        GoToFeatureSquad();
    } else if (action == SQUAD_LEVELUP) {
        GoToSquadAdvancement();
    } else {
        // An unknown action only leaves a warning, and the feed stays open.
        Service::Logger->Warn(Concat("Unknown button1 action: ", action, " data: ", data));
    }
}

// Gives a limited-time reward once. Both the offer and the reward it points to are looked up
// before anything is sent, so a broken record ends in a warning with neither a request made nor an
// inventory changed.
void TelvaneController::ClaimReward(const std::string& limitedTimeRewardUid, const std::string& contextUid) {
    if (contextUid.empty()) {
        return;
    }
    CurrentPlayer* player = Service::CurrentPlayer;
    // Every tab's button may be pressed again before its screen learns of the claim: a reward comes once.
    if (std::ranges::find(player->TelvaneRewards, limitedTimeRewardUid) != player->TelvaneRewards.end()) {
        return;
    }
    StaticDataController* staticData = Service::StaticDataController;
    const LimitedTimeRewardVO* limitedTimeReward = staticData->GetOptional<LimitedTimeRewardVO>(limitedTimeRewardUid);
    if (!limitedTimeReward) {
        Service::Logger->WarnFormat("No LimitedTimeReward data found for uid: {0}", limitedTimeRewardUid);
        return;
    }
    RewardVO* reward = staticData->GetOptional<RewardVO>(limitedTimeReward->RewardUid());
    if (!reward) {
        Service::Logger->WarnFormat("LimitedTimeReward {0} points to reward {1} but it was not found",
                                    limitedTimeRewardUid, limitedTimeReward->RewardUid());
        return;
    }
    Service::ServerAPI->Sync(
        New<TelvaneClaimRewardCommand>(New<TelvaneClaimRewardRequest>(limitedTimeRewardUid, contextUid)));
    // Given on the client right after the command is sent; no callback is attached, so the message
    // below does not depend on the answer.
    GameUtils::AddRewardToInventory(reward);
    player->AddTelvaneReward(limitedTimeRewardUid);
    const Lang* lang = Service::Lang;
    AlertScreen::ShowModal(false, lang->Get(TELVANE_REWARD_REDEEMED),
                           lang->Get(TELVANE_REWARD_CLAIMED, lang->Get(limitedTimeReward->Title())));
}

// The planet is the part before the first bar: "planet3|x" gives "planet3". Empty data means the
// planet the player is on.
std::string TelvaneController::PlanetOf(const std::string& data) {
    if (!data.empty()) {
        return Text::Split(data, '|').front();
    }
    return Service::CurrentPlayer->PlanetId();
}

void TelvaneController::ShowUpgradeRequired() const {
    const Lang* lang = Service::Lang;
    AlertScreen::ShowModal(false, lang->Get(TELVANE_UPGRADE_REQUIRED), lang->Get(TELVANE_NO_PC));
}

void TelvaneController::OpenPlanetView(const std::string& data) {
    const std::string planet = PlanetOf(data);
    // The planet "planet1" can be viewed without a navigation center. The test comes before the
    // feed is closed, so a refused player still has it open behind the alert.
    if (HasNavigationCenter() || planet == "planet1") {
        CloseFeed();
        Service::GalaxyViewController->GoToPlanetView(planet, CampaignScreenSection::Main);
    } else {
        ShowUpgradeRequired();
    }
}

// Needs the navigation center in every case, without the exception that OpenPlanetView makes.
void TelvaneController::GoToGalaxyView(const std::string& data) {
    if (HasNavigationCenter()) {
        CloseFeed();
        Service::GalaxyViewController->GoToGalaxyView(data);
    } else {
        ShowUpgradeRequired();
    }
}

void TelvaneController::OpenRelocateView(const std::string& data) {
    const std::string planet = PlanetOf(data);
    // Asked first, and answered with an instruction instead of the upgrade alert; the feed stays
    // open, and neither the view nor the question of relocating appears.
    if (!HasNavigationCenter()) {
        Service::UXController->MiscElementsManager->ShowPlayerInstructionsError(
            Service::Lang->Get(TELVANE_RELOCATE_NO_PC));
        return;
    }
    CloseFeed();
    Service::GalaxyViewController->GoToPlanetView(planet, CampaignScreenSection::Main);
    ConfirmRelocateScreen::ShowModal(Service::StaticDataController->Get<PlanetVO>(planet), {}, {});
}

// The feed closes in any case; the inventory follows only if there is a HUD and it returns a
// screen.
void TelvaneController::OpenPrizeInventoryScreen() {
    CloseFeed();
    if (HUD* hud = TheHUD()) {
        if (ScreenBase* screen = hud->CreatePrizeInventoryScreen()) {
            Service::ScreenController->AddScreen(screen);
        }
    }
}

// The data is a store tab, or a tab and an item divided by a bar. Empty data opens the store
// without choosing either.
void TelvaneController::OpenStore(const std::string&, const std::string& data) {
    auto* store = New<StoreScreen>();
    const std::vector<std::string> fields = data.empty() ? std::vector<std::string>() : Text::Split(data, '|');
    if (!fields.empty()) {
        store->OpenStoreTab(StringUtils::ParseEnum<StoreTab>(fields[0]));
    }
    Service::ScreenController->AddScreen(store);
    // The tab is chosen before the screen is added, the item scrolled to only after, and only when
    // a second field is given.
    if (fields.size() > 1) {
        store->ScrollToItem(fields[1]);
    }
}

// Unlike OpenPlanetView it neither asks for a navigation center nor closes the feed, and it takes
// the uid whole, without splitting it at a bar.
void TelvaneController::GoToPlanet(const std::string& uid) {
    Service::GalaxyViewController->GoToPlanetView(uid.empty() ? Service::CurrentPlayer->PlanetId() : uid,
                                                  CampaignScreenSection::Main);
}

// As in the other steps that go through the HUD, the feed closes first, and without a HUD nothing
// opens in its place.
void TelvaneController::GoToBattleLog() {
    CloseFeed();
    if (HUD* hud = TheHUD()) {
        hud->OpenBattleLog();
    }
}

void TelvaneController::GoToLeaderBoard() {
    CloseFeed();
    if (HUD* hud = TheHUD()) {
        hud->OpenLeaderBoard();
    }
}

// Needs no HUD: the event alone starts the way to the war board.
void TelvaneController::GoToWarBoard() {
    CloseFeed();
    Service::EventManager->SendEvent(EventId::WarLaunchFlow);
}

void TelvaneController::GoToSquadMessage() {
    CloseFeed();
    if (HUD* hud = TheHUD()) {
        hud->OpenSquadMessageScreen();
    }
}

void TelvaneController::GoToFeatureSquad() {
    CloseFeed();
    if (HUD* hud = TheHUD()) {
        hud->OpenJoinSquadPanel();
    }
    // Sent whether or not a HUD was there to open the panel, with the feed's name as the cookie to
    // tell where the player came from.
    Service::EventManager->SendEvent(EventId::UISquadScreenTabShown, std::string("telvane"));
}

// Reached from the button of a squad level-up; the feed is closed before the advancement screen
// opens.
void TelvaneController::GoToSquadAdvancement() {
    CloseFeed();
    if (HUD* hud = TheHUD()) {
        hud->OpenSquadAdvancementScreen();
    }
}

}  // namespace kelvos
