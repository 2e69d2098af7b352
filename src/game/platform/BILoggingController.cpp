/*
 * Turns game events and direct calls into analytics records and posts them to a collector. OnEvent
 * first looks in a table of simple actions and then in a switch for the events that need more;
 * both end in a Track method, which fills a BILog and gives it to StartCallBICoroutine. There the
 * log is converted at once, and a routine posts the result when a slot is free. Step timings share
 * the start stamps in StepTimingController, keyed by context, and page-load steps also share a
 * counter. After Destroy, new logs are dropped.
 */
#include "game/platform/BILoggingController.h"

#include "game/battle/BattleController.h"
#include "game/battle/BattleType.h"
#include "game/battle/CurrentBattle.h"
#include "game/board/BuildingLookupController.h"
#include "game/core/Engine.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/StateMachine.h"
#include "game/core/WWWManager.h"
#include "game/core/diagnostics/BIFrameMonitor.h"
#include "game/core/time/TimerManager.h"
#include "game/core/utils/DateUtils.h"
#include "game/core/utils/StringUtils.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/platform/BILogAppender.h"
#include "game/platform/EnvironmentController.h"
#include "game/platform/analytics/BILog.h"
#include "game/platform/analytics/Event2LogCreator.h"
#include "game/player/BattleParticipant.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadStateManager.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squads/records/SquadMsg.h"
#include "game/startup/AppServerEnvironmentController.h"
#include "game/startup/states/ApplicationLoadState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/missions/StoryRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "runtime/engine/io/Clock.h"
#include "runtime/engine/io/Preferences.h"
#include "runtime/engine/io/WebRequest.h"

namespace kelvos {

namespace {

// The app name in the common parameters. The second log of TrackLogin also carries it, as
// PARAM_LOG_APP.
constexpr const char* APP_NAME = "kelvos";
constexpr const char* CLIENT_VERSION = "7.8.1.253";

// The events that the log follows by itself.
constexpr EventId OBSERVED_EVENTS[] = {
    EventId::InitialLoadStart,
    EventId::MetaDataLoadStart,
    EventId::MetaDataLoadEnd,
    EventId::AssetLoadStart,
    EventId::AssetLoadEnd,
    EventId::StringsLoadStart,
    EventId::StringsLoadEnd,
    EventId::PreloadAssetsStart,
    EventId::PreloadAssetsEnd,
    EventId::InitializeGameDataStart,
    EventId::InitializeGameDataEnd,
    EventId::InitializeAudioStart,
    EventId::InitializeAudioEnd,
    EventId::InitializeBoardStart,
    EventId::InitializeBoardEnd,
    EventId::InitializeGeneralSystemsStart,
    EventId::InitializeGeneralSystemsEnd,
    EventId::InitializeWorldStart,
    EventId::InitializeWorldEnd,
    EventId::WorldLoadComplete,
    EventId::HUDBattleButtonClicked,
    EventId::HUDBattleLogButtonClicked,
    EventId::HUDCrystalButtonClicked,
    EventId::HUDKobitButtonClicked,
    EventId::HUDLeaderboardButtonClicked,
    EventId::HUDTelvaneButtonClicked,
    EventId::HUDSettingsButtonClicked,
    EventId::HUDShieldButtonClicked,
    EventId::HUDSquadsButtonClicked,
    EventId::HUDStoreButtonClicked,
    EventId::FactionIconUpgraded,
    EventId::UINotEnoughSoftCurrencyBuy,
    EventId::UINotEnoughSoftCurrencyClose,
    EventId::UINotEnoughHardCurrencyBuy,
    EventId::UINotEnoughHardCurrencyClose,
    EventId::UINotEnoughKobitBuy,
    EventId::UINotEnoughKobitClose,
    EventId::UINotEnoughKobitSpeedUp,
    EventId::PvpOpponentNotFound,
    EventId::PvpRevengeOpponentNotFound,
    EventId::PvpBattleSkipped,
    EventId::UIAttackScreenSelection,
    EventId::UIConflictStatusClicked,
    EventId::UIPvESelection,
    EventId::UITournamentTierSelection,
    EventId::UITournamentEndSelection,
    EventId::UIPvEMissionStart,
    EventId::ShowOffers,
    EventId::InAppPurchaseSelect,
    EventId::SoftCurrencyPurchaseSelect,
    EventId::CrateStoreOpen,
    EventId::CrateStoreCancel,
    EventId::CrateStorePurchase,
    EventId::CrateStoreNotEnoughCurrency,
    EventId::StoreCategorySelected,
    EventId::ShardItemSelectedFromStore,
    EventId::GoToShardShopClickedFromTelvane,
    EventId::UserIsIdle,
    EventId::UINewPlayerTOSViewed,
    EventId::UINewPlayerTOSClosed,
    EventId::UIFactionFlipOpened,
    EventId::UIFactionFlipAction,
    EventId::UIFactionFlipConfirmAction,
    EventId::PlanetRelocateButtonPressed,
    EventId::GalaxyOpenByInfoScreen,
    EventId::GalaxyOpenByContextButton,
    EventId::GalaxyOpenByPlayScreen,
    EventId::GalaxyScreenClosed,
    EventId::GalaxyPlanetTapped,
    EventId::GalaxyPlanetInfoButton,
    EventId::SettingsAboutButtonClicked,
    EventId::SettingsHelpButtonClicked,
    EventId::SettingsFanForumsButtonClicked,
    EventId::SettingsMusicCheckboxSelected,
    EventId::SettingsSfxCheckboxSelected,
    EventId::SettingsFacebookLoggedIn,
    EventId::FacebookLoggedIn,
    EventId::UILeaderboardSquadTabShown,
    EventId::UILeaderboardFriendsTabShown,
    EventId::UILeaderboardPlayersTabShown,
    EventId::UILeaderboardTournamentTabShown,
    EventId::UILeaderboardExpand,
    EventId::UILeaderboardVisit,
    EventId::UILeaderboardInfo,
    EventId::UILeaderboardJoin,
    EventId::SquadChatSent,
    EventId::UISquadJoinTabShown,
    EventId::UISquadScreenTabShown,
    EventId::UISquadJoinScreenShown,
    EventId::UISquadLeaveConfirmation,
    EventId::SquadJoinedByCurrentPlayer,
    EventId::SquadJoinApplicationAcceptedByCurrentPlayer,
    EventId::SquadReplaySharedByCurrentPlayer,
    EventId::VisitPlayer,
    EventId::TelvaneCommandCenterTab,
    EventId::TelvaneCommandCenterFeature,
    EventId::TelvaneVideoTab,
    EventId::TelvaneDevNotes,
    EventId::TelvaneTransmissionLog,
    EventId::TelvaneIncomingTransmission,
    EventId::TelvaneOpened,
    EventId::TelvaneClosed,
    EventId::TelvaneTabOpened,
    EventId::TelvaneTabClosed,
    EventId::ObjectiveLockedCrateClicked,
    EventId::ObjectiveDetailsClicked,
    EventId::HUDInventoryScreenOpened,
    EventId::InventoryCrateTapped,
    EventId::InventoryCrateOpened,
    EventId::InventoryCrateStoreOpen,
    EventId::LootTableButtonTapped,
    EventId::LootTableUnitInfoTapped,
    EventId::LootTableRelocateTapped,
    EventId::UnitInfoGoToGalaxy,
    EventId::EpisodeInfoScreenOpened,
    EventId::EpisodeInfoScreenGotoStore,
    EventId::EpisodeInfoScreenStoryAction,
    EventId::EpisodePointsHelpScreenOpened,
    EventId::GameStateChanged,
    EventId::BattleLoadStart,
    EventId::BattleLoadEnd,
    EventId::ContractAdded,
    EventId::ContractCompleted,
    EventId::ContractCanceled,
    EventId::LogStoryActionExecuted,
    EventId::PlayerLoginSuccess,
};

// A game action made of the event's cookie and fixed words. In the texts, "~" is nothing, "$text" the cookie when
// it is a text, "$as" the cookie written as text, "$action" and "$message" the parts of an ActionMessageBIData.
struct SimpleGameAction {
    // Has to stand in OBSERVED_EVENTS as well, or the event does not reach this table. An id with
    // a row here does not reach the switch in OnEvent, so a case for it there would not run.
    EventId id;
    const char* context;
    const char* action;
    const char* message;
    // Nothing and an empty text come out alike here and in the message, since TrackGameAction
    // leaves out both: rows with "~" and rows with "" differ in writing but not in what is sent.
    const char* otherData;
    bool engaged;
};

// Searched from the top, and the search stops at the first match, so a second row for the same
// event would have no effect. One event gives one record here; events that need several, or data
// from elsewhere than the cookie, are cases in OnEvent.
constexpr SimpleGameAction SIMPLE_GAME_ACTIONS[] = {
    {EventId::HUDBattleButtonClicked, "UI_HUD", "attack", "~", "~", true},
    {EventId::HUDBattleLogButtonClicked, "UI_HUD", "battle_log", "~", "~", true},
    {EventId::HUDCrystalButtonClicked, "UI_HUD", "add_crystals", "~", "~", true},
    {EventId::HUDKobitButtonClicked, "UI_HUD", "add_kobit", "~", "~", true},
    {EventId::HUDLeaderboardButtonClicked, "UI_HUD", "leaderboard", "~", "~", true},
    {EventId::HUDTelvaneButtonClicked, "UI_HUD", "telvane", "~", "~", true},
    {EventId::HUDSettingsButtonClicked, "UI_HUD", "settings", "~", "~", true},
    {EventId::HUDShieldButtonClicked, "UI_HUD", "damage_protection", "~", "~", true},
    {EventId::HUDSquadsButtonClicked, "UI_HUD", "squad", "~", "~", true},
    {EventId::HUDStoreButtonClicked, "UI_HUD", "shop", "~", "~", true},
    {EventId::FactionIconUpgraded, "faction_icon", "icon_level", "~", "~", true},
    {EventId::UINotEnoughSoftCurrencyBuy, "UI_money_flow", "buy", "not_enough_soft_currency", "", true},
    {EventId::UINotEnoughSoftCurrencyClose, "UI_money_flow", "close", "not_enough_soft_currency", "", true},
    {EventId::UINotEnoughHardCurrencyBuy, "UI_money_flow", "buy", "not_enough_hard_currency", "", true},
    {EventId::UINotEnoughHardCurrencyClose, "UI_money_flow", "close", "not_enough_hard_currency", "", true},
    {EventId::UINotEnoughKobitBuy, "UI_money_flow", "buy", "all_kobits_busy", "", true},
    {EventId::UINotEnoughKobitClose, "UI_money_flow", "close", "all_kobits_busy", "", true},
    {EventId::UINotEnoughKobitSpeedUp, "UI_money_flow", "speed_up", "all_kobits_busy", "", true},
    {EventId::PvpOpponentNotFound, "UI_PvP", "no_opponent_found", "$text", "", false},
    {EventId::PvpRevengeOpponentNotFound, "UI_Revenge", "no_opponent_found", "$text", "", false},
    {EventId::UIAttackScreenSelection, "UI_attack", "$action", "$message", "", true},
    {EventId::UIConflictStatusClicked, "UI_conflict_ticker", "$action", "$message", "", true},
    {EventId::UIPvESelection, "UI_PvE_mission", "$action", "$message", "", true},
    {EventId::UITournamentTierSelection, "UI_tournament_tiers", "$action", "$message", "", true},
    {EventId::UITournamentEndSelection, "UI_tournament_end", "$action", "$message", "", true},
    {EventId::UIPvEMissionStart, "PvE", "start", "$text", "", true},
    {EventId::ShowOffers, "UI_show_offers", "$text", "", "", false},
    {EventId::InAppPurchaseSelect, "UI_shop_treasure", "$text", "", "", true},
    {EventId::SoftCurrencyPurchaseSelect, "UI_shop_treasure", "$text", "", "", true},
    {EventId::CrateStoreOpen, "UI_shop_treasure", "$text", "open", "", true},
    {EventId::CrateStoreCancel, "UI_shop_treasure", "$text", "cancel", "", true},
    {EventId::CrateStorePurchase, "UI_shop_treasure", "$text", "purchase", "", true},
    {EventId::CrateStoreNotEnoughCurrency, "UI_shop_treasure", "$text", "not_enough_currency", "", true},
    {EventId::GoToShardShopClickedFromTelvane, "UI_telvane", "datacard_shop", "~", "~", true},
    {EventId::UserIsIdle, "UI_idlepop", "idlepop", "", "", false},
    {EventId::UINewPlayerTOSViewed, "UI_new_player_tos", "view", "", "", false},
    {EventId::UINewPlayerTOSClosed, "UI_new_player_tos", "close", "", "", false},
    {EventId::UIFactionFlipOpened, "UI_faction_flip", "menu", "$text", "", true},
    {EventId::UIFactionFlipAction, "UI_faction_flip", "flip", "$text", "", true},
    {EventId::UIFactionFlipConfirmAction, "UI_faction_flip", "confirmation", "$text", "", true},
    {EventId::PlanetRelocateButtonPressed, "UI_attack", "relocate", "$text", "", true},
    {EventId::GalaxyOpenByInfoScreen, "UI_galaxy_map", "open", "info_screen", "", true},
    {EventId::GalaxyOpenByContextButton, "UI_galaxy_map", "open", "context_button", "", true},
    {EventId::GalaxyOpenByPlayScreen, "UI_galaxy_map", "open", "play_screen", "", true},
    {EventId::GalaxyScreenClosed, "UI_galaxy_map", "close", "", "", true},
    {EventId::GalaxyPlanetTapped, "UI_galaxy_map", "planet", "$text", "", true},
    {EventId::GalaxyPlanetInfoButton, "UI_attack", "info", "$text", "", true},
    {EventId::SettingsAboutButtonClicked, "UI_settings", "about", "~", "~", true},
    {EventId::SettingsHelpButtonClicked, "UI_settings", "help", "~", "~", true},
    {EventId::SettingsFanForumsButtonClicked, "UI_settings", "fan_forums", "~", "~", true},
    {EventId::FacebookLoggedIn, "facebook_connect", "allow", "$text", "", false},
    {EventId::UILeaderboardSquadTabShown, "UI_leaderboard", "squads", "$text", "", true},
    {EventId::UILeaderboardFriendsTabShown, "UI_leaderboard", "friends", "$text", "", true},
    {EventId::UILeaderboardPlayersTabShown, "UI_leaderboard", "players", "$text", "", true},
    {EventId::UILeaderboardTournamentTabShown, "UI_leaderboard", "tournament", "$text", "", true},
    {EventId::UILeaderboardExpand, "UI_leaderboard", "expand", "$text", "", true},
    {EventId::UILeaderboardVisit, "UI_leaderboard_expand", "visit", "$text", "", true},
    {EventId::UILeaderboardInfo, "UI_leaderboard_expand", "info", "$text", "", true},
    {EventId::UILeaderboardJoin, "UI_leaderboard_expand", "join", "$text", "", true},
    {EventId::UISquadLeaveConfirmation, "squad_action", "leave_prompt", "$text", "", true},
    {EventId::TelvaneCommandCenterTab, "UI_telvane", "command_center", "$text", "~", true},
    {EventId::TelvaneCommandCenterFeature, "UI_telvane", "command_center", "$text", "~", true},
    {EventId::TelvaneVideoTab, "UI_telvane", "video", "$text", "~", true},
    {EventId::TelvaneDevNotes, "UI_telvane", "dev_notes", "$text", "~", true},
    {EventId::TelvaneTransmissionLog, "UI_telvane", "transmission_log", "~", "~", true},
    {EventId::TelvaneIncomingTransmission, "UI_telvane", "incoming_transmission", "$text", "~", true},
    {EventId::ObjectiveLockedCrateClicked, "UI_objectives", "locked_crate", "$text", "~", true},
    {EventId::ObjectiveDetailsClicked, "UI_objectives", "objective_details", "$text", "~", true},
    {EventId::HUDInventoryScreenOpened, "UI_crate_inventory", "inventory_tap", "", "", true},
    {EventId::InventoryCrateTapped, "UI_crate_inventory", "crate_tap", "$as", "", true},
    {EventId::InventoryCrateOpened, "UI_crate_inventory", "crate_open", "$as", "", true},
    {EventId::InventoryCrateStoreOpen, "UI_crate_inventory", "crate_store", "$as", "", true},
    {EventId::LootTableButtonTapped, "UI_prize_table", "prize_table_tap", "", "", true},
    {EventId::LootTableUnitInfoTapped, "UI_prize_table", "unit_info_tap", "$as", "", true},
    {EventId::UnitInfoGoToGalaxy, "UI_unit_info", "galaxy_map", "$as", "", true},
    {EventId::EpisodeInfoScreenOpened, "UI_event_widget", "open", "$text", "~", true},
    {EventId::EpisodeInfoScreenGotoStore, "UI_event_widget", "button_tap", "$text", "~", true},
    {EventId::EpisodeInfoScreenStoryAction, "UI_event_widget", "button_tap", "$text", "~", true},
    {EventId::EpisodePointsHelpScreenOpened, "UI_event_widget", "button_tap", "$text", "~", true},
};

// Nothing when the cookie holds another type, where CookieAsText would write a number or a flag
// out. Callers that need a plain string add value_or("").
std::optional<std::string> CookieText(const Cookie& cookie) {
    return cookie.TryAs<std::string>();
}

// Tries text, whole number, real number and flag in that order and returns the first that fits: an
// int64_t of 12 gives "12", and true gives "True". A cookie that fits none of them gives an empty
// text, not an absent one.
std::string CookieAsText(const Cookie& cookie) {
    if (const std::optional<std::string> text = cookie.TryAs<std::string>()) {
        return *text;
    }
    if (const std::optional<int64_t> number = cookie.TryAs<int64_t>()) {
        return std::to_string(*number);
    }
    if (const std::optional<double> real = cookie.TryAs<double>()) {
        return fmt::format("{}", *real);
    }
    if (const std::optional<bool> flag = cookie.TryAs<bool>()) {
        return *flag ? "True" : "False";
    }
    return {};
}

// Turns one word of a table row into the value to send. A word with no special meaning is copied,
// so "attack" stays "attack", while "$text" with the cookie "tab_a" gives "tab_a". The whole word
// has to match: a "$text" inside a longer text is not replaced.
std::optional<std::string> Resolve(std::string_view word, const Cookie& cookie) {
    if (word == "~") {
        return std::nullopt;
    }
    if (word == "$text") {
        return CookieText(cookie);
    }
    if (word == "$as") {
        return CookieAsText(cookie);
    }
    if (word == "$action" || word == "$message") {
        const ActionMessageBIData* record = cookie.As<ActionMessageBIData>();
        // The row expects a record in the cookie. If there is none, this part of the action is
        // nothing, and the rest of the row is still sent.
        if (!record) {
            return std::nullopt;
        }
        return word == "$action" ? record->Action : record->Message;
    }
    return std::string(word);
}

// A missing squad controller counts as no squad, so records made before it exists say nonmember.
std::string MemberOrNot() {
    const SquadController* squads = Service::SquadController;
    return squads && squads->StateManager->GetCurrentSquad() ? BILog::VALUE_MEMBER : BILog::VALUE_NONMEMBER;
}

std::string CurrentSquadId() {
    const SquadController* squads = Service::SquadController;
    const Squad* squad = squads ? squads->StateManager->GetCurrentSquad() : nullptr;
    return squad ? squad->SquadID : std::string();
}

// Null without a battle controller, or when that has no current battle. Callers have to test the
// result before they read from it.
CurrentBattle* TheCurrentBattle() {
    const BattleController* combat = Service::CombatController;
    return combat ? combat->GetCurrentBattle() : nullptr;
}

// Decimal text with two places, as the performance samples carry.
std::string TwoPlaces(float value) {
    // Rounding before formatting sends halves away from zero: 0.125 becomes 12.5, then 13, then
    // "0.13". The text keeps both places, so 60 is sent as "60.00".
    return fmt::format("{:.2f}", std::round(static_cast<double>(value) * 100.0) / 100.0);
}

std::string StateClassName() {
    const IState* state = Service::GameStateMachine ? Service::GameStateMachine->CurrentState() : nullptr;
    if (!state) {
        return "null";
    }
    const std::string name = TypeId::Of(state).Name();
    // Cuts off what stands before the class name. Either "." or ":" can be the last separator, so
    // "kelvos::HomeState" becomes "HomeState"; a name without one is used whole.
    const size_t lastSeparator = name.find_last_of(".:");
    return lastSeparator == std::string::npos ? name : name.substr(lastSeparator + 1);
}

std::string DeviceSeconds() {
    return std::to_string(engine::Time::UtcNow().UnixSeconds());
}

}  // namespace

StepTimingController::StepTimingController() {
    Service::StepTimingController = this;
}

// Starting a name that is already running overwrites its stamp. Two steps that overlap therefore
// need different names, or the first loses its start time.
void StepTimingController::StartStep(const std::string& name) {
    timeStamps[name] = DateUtils::GetRealTimeSinceStartUpInMilliseconds();
}

// Leaves the stamp in place, so later steps of the same name still count from the start and not
// from this step. With a start at 1000 ms, steps at 1200 and 1500 report 200 and 500.
void StepTimingController::IntermediaryStep(const std::string& name, BILog& log) {
    AddElapsedTime(name, log);
}

// The time has to be written before the stamp is erased; the other way round, AddElapsedTime would
// put in a new stamp and report 0. Afterwards IsStepStarted is false for the name until a new step
// stamps it.
void StepTimingController::EndStep(const std::string& name, BILog& log) {
    AddElapsedTime(name, log);
    timeStamps.erase(name);
}

void StepTimingController::AddElapsedTime(const std::string& name, BILog& log) {
    const float now = DateUtils::GetRealTimeSinceStartUpInMilliseconds();
    // try_emplace keeps a stamp that is there and otherwise stores the current time. A step that
    // was not started therefore reports 0 and becomes the start for those after it.
    const float start = timeStamps.try_emplace(name, now).first->second;
    // The cast drops the fraction: 250.9 ms is sent as 250.
    log.AddParam(BILog::PARAM_ELAPSED_TIME_MS, std::to_string(static_cast<int64_t>(now - start)));
}

bool StepTimingController::IsStepStarted(const std::string& name) const {
    return timeStamps.contains(name);
}

BILoggingController::BILoggingController() {
    Service::BILoggingController = this;
    event2LogCreator = New<Event2LogCreator>(AppServerEnvironmentController::GetEvent2ClientBILoggingUrl(),
                                             engine::Setting("ANALYTICS_COLLECTOR_SECONDARY_URL"));
    stepTiming = New<StepTimingController>();
    biFrameMonitor = New<BIFrameMonitor>();
    // The event manager has to exist by now. Registering comes last because OnEvent leads to the
    // log converter and the step timing, which are used without a test for null.
    EventManager* events = Service::EventManager;
    for (const EventId id : OBSERVED_EVENTS) {
        events->RegisterObserver(this, id);
    }
}

// Applies to logs that are converted from now on. A log that is already waiting for a free slot
// keeps the address in its BILogData.
void BILoggingController::SetBIUrl(const std::string& event2Url, const std::string& event2SecondaryUrl) {
    event2LogCreator->SetURL(event2Url, event2SecondaryUrl);
}

void BILoggingController::Destroy() {
    // Set first, so that nothing the next steps set off is sent or scheduled. Routines that are
    // already started are not stopped here: they hold their data and can still post it. They also
    // count their slots in this object, so it has to outlive them.
    destroyed = true;
    UnschedulePerformanceLogging();
    if (EventManager* events = Service::EventManager) {
        for (const EventId id : OBSERVED_EVENTS) {
            events->UnregisterObserver(this, id);
        }
    }
}

// Leaves the tag to the caller. The user id falls back to NO_PLAYER_ID while there is no player or
// the player's id is empty, so a record from before the login still has one. The app locale is the
// same text that AddLangParameter sends; AddLocaleParameter asks the environment instead.
void BILoggingController::AddCommonParameters(BILog& log) const {
    log.AddParam(BILog::PARAM_APP, APP_NAME);
    log.AddParam(BILog::PARAM_CLIENT_APP_VERSION, CLIENT_VERSION);
    log.AddParam(BILog::PARAM_APP_LOCALE, Service::Lang ? Service::Lang->Locale() : std::string());
    log.AddParam(BILog::PARAM_NETWORK, "u");
    log.AddParam(BILog::PARAM_VIEW_NETWORK, "a");
    const CurrentPlayer* player = Service::CurrentPlayer;
    log.AddParam(BILog::PARAM_USER_ID, player && !player->PlayerId.empty() ? player->PlayerId : NO_PLAYER_ID);
}

void BILoggingController::AddLangParameter(BILog& log) const {
    log.AddParam(BILog::PARAM_LANG, Service::Lang ? Service::Lang->Locale() : std::string());
}

// Asks the environment until it gives a locale that is not empty, and then keeps that one, so a
// later change on the device is not seen. An empty answer is not kept: the log goes out with it,
// and the next one asks again.
void BILoggingController::AddLocaleParameter(BILog& log) {
    if (locale.empty() && Service::EnvironmentController) {
        locale = Service::EnvironmentController->GetLocale();
    }
    log.AddParam(BILog::PARAM_LOCALE, locale);
}

// Converts the log before it returns, so callers can pass a local one: the routine gets the
// finished data and holds no reference to the log.
void BILoggingController::StartCallBICoroutine(const BILog& log) {
    // The conversion may itself log a warning or an error, which can come back here through
    // BILogAppender and TrackError. While converting is set, that inner log is dropped, so the two
    // cannot call each other without end.
    if (destroyed || converting) {
        return;
    }
    converting = true;
    // With EVENT_2_BI_ENABLED off nothing is converted, and CallBI ends at once on the null data.
    Ref<BILogData> data = GameConstants::EVENT_2_BI_ENABLED ? event2LogCreator->CreateWWWDataFromBILog(log) : nullptr;
    converting = false;
    // Without a collector there is nowhere to post to.
    if (data && data->url.empty()) {
        data = nullptr;
    }
    // Without an engine there is nothing to run the routine, and the log is lost, not kept for
    // later.
    if (Engine* engine = Service::Engine) {
        engine->StartRoutine(CallBI(std::move(data)));
    }
}

// Takes its data by value because the routine goes on after StartCallBICoroutine has returned: its
// own reference keeps the data alive across the waits.
engine::Routine BILoggingController::CallBI(Ref<BILogData> data) {
    if (!data) {
        co_return;
    }
    // Looks again on the next frame while the slots are taken. The routine does not wait between
    // its last look and the increment, so routines that take turns on one thread cannot take the
    // same slot.
    while (postsInFlight >= MAX_POSTS_IN_FLIGHT) {
        co_await engine::NextFrame();
    }
    ++postsInFlight;
    const Ref<engine::WebRequest> request = engine::WebRequest::Post(data->url, data->postData, *data->headers);
    WWWManager::Add(request);
    co_await engine::WaitFor(request);
    // Given back after the wait without a look at the result, so a post that failed frees its slot
    // as well. Without this line the slots would run out and later logs would wait for good.
    --postsInFlight;
    // What the collector answered is of no interest; a reload may have let go of the request already.
    WWWManager::Remove(request);
}

// The common end of the game actions. Context and action are handed to the log even when they are
// nothing; message and other data are added only when they have text, so a caller can leave them
// out with std::nullopt or with "".
void BILoggingController::TrackGameAction(const std::optional<std::string>& context,
                                          const std::optional<std::string>& action,
                                          const std::optional<std::string>& message,
                                          const std::optional<std::string>& otherData, bool engaged) {
    BILog log;
    log.AddParam(BILog::PARAM_TAG, BILog::TAG_GAME_ACTION);
    AddCommonParameters(log);
    AddLangParameter(log);
    log.AddParam(BILog::PARAM_CONTEXT, context);
    log.AddParam(BILog::PARAM_ACTION, action);
    log.AddParam(BILog::PARAM_ENGAGED, engaged ? "1" : "0");
    if (message && !message->empty()) {
        log.AddParam(BILog::PARAM_MESSAGE, message);
    }
    if (otherData && !otherData->empty()) {
        log.AddParam(BILog::PARAM_OTHER_KEY, otherData);
    }
    StartCallBICoroutine(log);
}

// Sends nothing without a player or for a faction other than these two. OnEvent calls it at the
// end of the page load, so the choice is reported again at a later start of the game, not just
// when it is made.
void BILoggingController::TrackFaction() {
    const CurrentPlayer* player = Service::CurrentPlayer;
    const FactionType faction = player ? player->Faction() : FactionType::Invalid;
    if (faction == FactionType::Empire || faction == FactionType::Rovuz) {
        TrackGameAction(BILog::VALUE_CONTEXT_FACTION_CHOICE, std::string(ToString(faction)), std::nullopt, std::nullopt,
                        true);
    }
}

void BILoggingController::TrackIAPGameAction(const std::string& context, const std::string& action,
                                             const std::string& message) {
    // The number is read before it goes up: with the counter at 4, this call sends "4" and the
    // next one "5". That gives the records an order that does not depend on when they arrive.
    TrackGameAction(context, action, message, std::to_string(iapActionCounter++), false);
}

void BILoggingController::TrackAuthorization(const std::string& step, const std::string& type) {
    BILog log;
    AddCommonParameters(log);
    log.AddParam(BILog::PARAM_TAG, BILog::TAG_AUTHORIZATION);
    log.AddParam(BILog::PARAM_STEP, step);
    log.AddParam(BILog::PARAM_TYPE, type);
    StartCallBICoroutine(log);
}

// The count is sent as given and is not checked against the ids, so the caller has to keep the two
// in step.
void BILoggingController::TrackSendMessage(const std::string& trackingCode, const std::string& recipientIds,
                                           int32_t numRecipients) {
    BILog log;
    AddCommonParameters(log);
    log.AddParam(BILog::PARAM_TAG, BILog::TAG_SEND_MESSAGE);
    log.AddParam(BILog::PARAM_TRACKING_CODE, trackingCode);
    log.AddParam(BILog::PARAM_SEND_TIMESTAMP, DeviceSeconds());
    log.AddParam(BILog::PARAM_TARGET_USER_ID, recipientIds);
    log.AddParam(BILog::PARAM_NUM_SENT, std::to_string(numRecipients));
    StartCallBICoroutine(log);
}

// The version takes the place of the action, and the outcome is the message: cleaning version 12
// with success sends the action "12" with the success text.
void BILoggingController::TrackAssetBundleCacheClean(int32_t version, bool isSuccess) {
    TrackGameAction(BILog::VALUE_CONTEXT_ASSET_BUNDLE_CACHE_CLEAN, std::to_string(version),
                    isSuccess ? BILog::VALUE_MESSAGE_ASSET_BUNDLE_CACHE_CLEAN_SUCCESS
                              : BILog::VALUE_MESSAGE_ASSET_BUNDLE_CACHE_CLEAN_FAILURE,
                    std::nullopt, false);
}

// The message is the provider, the account and the player, joined by bars.
void BILoggingController::TrackAccountRestore(const std::string& provider, const std::string& playerId,
                                              const std::string& accountId) {
    TrackGameAction(BILog::VALUE_CONTEXT_ACCOUNT_ID_SYNC, BILog::VALUE_ACTION_ACCOUNT_RESTORE,
                    Format(THREE_VAR_STR, provider, accountId, playerId), std::nullopt, false);
}

// Takes the player before the account but writes the account first, as TrackAccountRestore does:
// provider "p", player "7" and account "a" give the parts p, a, 7. Both ids are strings, so
// swapped arguments still compile.
void BILoggingController::TrackAccountDiscard(const std::string& provider, const std::string& playerId,
                                              const std::string& accountId) {
    TrackGameAction(BILog::VALUE_CONTEXT_ACCOUNT_ID_SYNC, BILog::VALUE_ACTION_ACCOUNT_DISCARD,
                    Format(THREE_VAR_STR, provider, accountId, playerId), std::nullopt, false);
}

void BILoggingController::TrackPerformance(float fps, float memoryUsed) {
    BILog log;
    log.AddParam(BILog::PARAM_TAG, BILog::TAG_PERFORMANCE);
    AddCommonParameters(log);
    log.AddParam(BILog::PARAM_TIME_SINCE_START, fmt::format("{}", DateUtils::GetRealTimeSinceStartUpInMilliseconds()));
    log.AddParam(BILog::PARAM_FPS, TwoPlaces(fps));
    log.AddParam(BILog::PARAM_MEMORY_USED, TwoPlaces(memoryUsed));
    // Anything but HomeState counts as "battle", and so does a missing state machine.
    const bool home = Service::GameStateMachine && Service::GameStateMachine->IsIn<HomeState>();
    log.AddParam(BILog::PARAM_DISPLAY_STATE, home ? "home" : "battle");
    StartCallBICoroutine(log);
}

void BILoggingController::TrackLowFPS(const std::string& errorMessage) {
    TrackError(REASON_LOW_FPS, errorMessage);
}

// Both the log's messages and TrackLowFPS come through here, so the exclusion list applies to
// both. The context names the state that the game is in when the error is reported, for example
// "Client: HomeState", or "Client: null" before there is one.
void BILoggingController::TrackError(const std::string& reason, const std::string& message) {
    if (BILogExclusionList::ShouldExcludeMessage(message)) {
        return;
    }
    BILog log;
    log.AddParam(BILog::PARAM_TAG, BILog::TAG_ERROR);
    AddCommonParameters(log);
    log.AddParam(BILog::PARAM_REASON, reason);
    log.AddParam(BILog::PARAM_CONTEXT, "Client: " + StateClassName());
    log.AddParam(BILog::PARAM_MESSAGE, message);
    StartCallBICoroutine(log);
}

// A level other than Error is sent as a warning. LogBIMessage has sorted out debug entries before
// it calls this; another caller has to do that itself.
void BILoggingController::TrackError(LogLevel level, const std::string& message) {
    TrackError(level == LogLevel::Error ? REASON_ERROR : REASON_WARNING, message);
}

// Numbers the intermediate page-load steps and passes other contexts on unchanged. With the
// counter at 1, as an End leaves it, Start is sent without a number and moves it to 2. A step X is
// then sent as load_02_X and moves it to 3, and End is sent without a number and puts it back to
// 1.
void BILoggingController::TrackStepTiming(const std::string& context, const std::string& location,
                                          const std::string& pathName, StepTimingType type) {
    std::string numbered = location;
    if (context == BILog::VALUE_CONTEXT_PAGE_LOAD) {
        if (type == StepTimingType::Intermediary) {
            numbered = fmt::format("load_{:02}_{}", pageLoadStepCounter, location);
        }
        pageLoadStepCounter = type == StepTimingType::End ? 1 : pageLoadStepCounter + 1;
    }
    TrackStepTiming(context, numbered, pathName, type, false);
}

// Lets StepTimingController find the elapsed time by the context. Two steps with the same context
// share one stamp, even when their location and path differ, so the path cannot be used to tell
// steps apart that run at once.
void BILoggingController::TrackStepTiming(const std::string& context, const std::string& location,
                                          const std::string& pathName, StepTimingType type, bool engaged) {
    // StartCallBICoroutine would drop the log anyway; leaving here also keeps the stamps as they
    // are.
    if (destroyed) {
        return;
    }
    BILog log;
    log.AddParam(BILog::PARAM_TAG, BILog::TAG_STEP_TIMING);
    AddCommonParameters(log);
    log.AddParam(BILog::PARAM_CONTEXT, context);
    log.AddParam(BILog::PARAM_LOCATION, location);
    log.AddParam(BILog::PARAM_PATH_NAME, pathName);
    log.AddParam(BILog::PARAM_TIMESTAMP_MS, DeviceSeconds());
    log.AddParam(BILog::PARAM_ENGAGED, engaged ? "1" : "0");
    // Has to come before the log is sent, because End and Intermediary write the elapsed time into
    // it. Start just sets the stamp, so its record has no elapsed time.
    switch (type) {
        case StepTimingType::End:
            stepTiming->EndStep(context, log);
            break;
        case StepTimingType::Intermediary:
            stepTiming->IntermediaryStep(context, log);
            break;
        case StepTimingType::Start:
            stepTiming->StartStep(context);
            break;
    }
    StartCallBICoroutine(log);
}

// For a caller that knows the elapsed time itself. It neither reads nor sets a stamp, so it suits
// things that run at the same time under one context, as building contracts do. It sends no
// engaged parameter.
void BILoggingController::TrackStepTiming(const std::string& context, const std::string& location,
                                          const std::string& pathName, int64_t timeElapsed) {
    BILog log;
    log.AddParam(BILog::PARAM_TAG, BILog::TAG_STEP_TIMING);
    AddCommonParameters(log);
    log.AddParam(BILog::PARAM_CONTEXT, context);
    log.AddParam(BILog::PARAM_LOCATION, location);
    log.AddParam(BILog::PARAM_PATH_NAME, pathName);
    log.AddParam(BILog::PARAM_TIMESTAMP_MS, DeviceSeconds());
    log.AddParam(BILog::PARAM_ELAPSED_TIME_MS, std::to_string(timeElapsed));
    StartCallBICoroutine(log);
}

// Replaces a sample that is still due, so at most one is waiting, and the newest call decides the
// delay.
void BILoggingController::SchedulePerformanceLogging(bool home) {
    if (destroyed || !Service::ViewTimerManager) {
        return;
    }
    UnschedulePerformanceLogging();
    const int32_t delay =
        home ? GameConstants::PERFORMANCE_SAMPLE_DELAY_HOME : GameConstants::PERFORMANCE_SAMPLE_DELAY_BATTLE;
    sampleDelayTimerID = Service::ViewTimerManager->CreateViewTimer(
        static_cast<float>(delay), false, Bind(this, &BILoggingController::PerformanceLogCallback), 0);
}

void BILoggingController::UnschedulePerformanceLogging() {
    if (sampleDelayTimerID != 0 && Service::ViewTimerManager) {
        Service::ViewTimerManager->KillViewTimer(sampleDelayTimerID);
    }
    // 0 means that no sample is due. The id is forgotten even without a timer manager, since there
    // is then nothing to kill it with.
    sampleDelayTimerID = 0;
}

void BILoggingController::PerformanceLogCallback(uint32_t, const Cookie&) {
    // The timer has fired, so its id must not be killed later. It is cleared before LogFPS: if
    // that call led to a new schedule, clearing it afterwards would lose the id of the new timer.
    sampleDelayTimerID = 0;
    biFrameMonitor->LogFPS();
}

// Returns NotEaten on both ways out: the log just listens and does not keep an event from other
// observers. An event that is to be followed has to be in OBSERVED_EVENTS, and then needs either a
// row in the table or a case below.
EatResponse BILoggingController::OnEvent(EventId id, const Cookie& cookie) {
    if (destroyed || TrackSimpleGameAction(id, cookie)) {
        return EatResponse::NotEaten;
    }
    constexpr const char* PAGE_LOAD = BILog::VALUE_CONTEXT_PAGE_LOAD;
    constexpr const char* DEFAULT_PATH = BILog::VALUE_PATH_DEFAULT;
    // Calls the overload without an engaged flag, because that is the one that numbers page-load
    // steps. The order in which the events arrive therefore decides the number in the location.
    const auto pageLoadStep = [&](const char* location) {
        TrackStepTiming(PAGE_LOAD, location, DEFAULT_PATH, StepTimingType::Intermediary);
    };
    switch (id) {
        case EventId::InitialLoadStart:
            TrackStepTiming(PAGE_LOAD, BILog::VALUE_START, DEFAULT_PATH, StepTimingType::Start);
            break;
        case EventId::MetaDataLoadStart:
            pageLoadStep(BILog::VALUE_METADATA_LOAD_START);
            break;
        case EventId::MetaDataLoadEnd:
            pageLoadStep(BILog::VALUE_METADATA_LOAD_END);
            break;
        case EventId::AssetLoadStart:
            pageLoadStep(BILog::VALUE_ASSET_LOAD_START);
            break;
        case EventId::AssetLoadEnd:
            pageLoadStep(BILog::VALUE_ASSET_LOAD_END);
            break;
        case EventId::StringsLoadStart:
            pageLoadStep(BILog::VALUE_STRING_DATA_START);
            break;
        case EventId::StringsLoadEnd:
            pageLoadStep(BILog::VALUE_STRING_DATA_END);
            break;
        case EventId::PreloadAssetsStart:
            pageLoadStep(BILog::VALUE_PRELOAD_ASSETS_START);
            break;
        case EventId::PreloadAssetsEnd:
            pageLoadStep(BILog::VALUE_PRELOAD_ASSETS_END);
            break;
        case EventId::InitializeGameDataStart:
            pageLoadStep(BILog::VALUE_INITIALIZE_GAMEDATA_START);
            break;
        case EventId::InitializeGameDataEnd:
            pageLoadStep(BILog::VALUE_INITIALIZE_GAMEDATA_END);
            break;
        case EventId::InitializeAudioStart:
            pageLoadStep(BILog::VALUE_INITIALIZE_AUDIO_START);
            break;
        case EventId::InitializeAudioEnd:
            pageLoadStep(BILog::VALUE_INITIALIZE_AUDIO_END);
            break;
        case EventId::InitializeBoardStart:
            pageLoadStep(BILog::VALUE_INITIALIZE_BOARD_START);
            break;
        case EventId::InitializeBoardEnd:
            pageLoadStep(BILog::VALUE_INITIALIZE_BOARD_END);
            break;
        case EventId::InitializeGeneralSystemsStart:
            pageLoadStep(BILog::VALUE_INITIALIZE_GENERAL_SYSTEMS_START);
            break;
        case EventId::InitializeGeneralSystemsEnd:
            pageLoadStep(BILog::VALUE_INITIALIZE_GENERAL_SYSTEMS_END);
            break;
        case EventId::InitializeWorldStart:
            pageLoadStep(BILog::VALUE_INITIALIZE_WORLD_START);
            break;
        case EventId::InitializeWorldEnd:
            pageLoadStep(BILog::VALUE_INITIALIZE_WORLD_END);
            break;
        case EventId::WorldLoadComplete:
            // A world that is loaded in another state is not the end of the page load. Without
            // this test, such a load would put the step counter back to 1 and send the summaries
            // and the faction again.
            if (Service::GameStateMachine && Service::GameStateMachine->IsIn<ApplicationLoadState>()) {
                TrackStepTiming(PAGE_LOAD, BILog::VALUE_END, DEFAULT_PATH, StepTimingType::End);
                TrackSummary(BILog::TAG_USER_INFO, false);
                TrackSummary(BILog::TAG_PLAYER_INFO, false);
                TrackFaction();
            }
            break;
        case EventId::PvpBattleSkipped:
            TrackPvpGameAction(BILog::VALUE_SKIP);
            break;
        case EventId::StoreCategorySelected: {
            // Stays null for tabs that have no word below, and then nothing is sent.
            const char* word = nullptr;
            switch (cookie.As<StoreTab>()) {
                case StoreTab::Treasure:
                    word = BILog::VALUE_ACTION_TREASURE;
                    break;
                case StoreTab::Turrets:
                    word = BILog::VALUE_ACTION_TURRETS;
                    break;
                case StoreTab::Crystals:
                    word = BILog::VALUE_ACTION_CRYSTALS;
                    break;
                case StoreTab::Fragments:
                    word = BILog::VALUE_ACTION_DATACARD;
                    break;
                case StoreTab::Structures:
                    word = BILog::VALUE_ACTION_STRUCTURES;
                    break;
                default:
                    break;
            }
            if (word) {
                TrackGameAction(BILog::VALUE_CONTEXT_UI_SHOP, word, std::nullopt, std::nullopt, true);
            }
            break;
        }
        case EventId::ShardItemSelectedFromStore:
            TrackGameAction("UI_datacard_shop", BILog::VALUE_ACTION_DATACARD, cookie.As<std::string>(), std::nullopt,
                            true);
            break;
        case EventId::SettingsMusicCheckboxSelected:
            TrackGameAction(BILog::VALUE_CONTEXT_UI_SETTINGS,
                            cookie.As<bool>() ? BILog::VALUE_ACTION_MUSIC_ON : BILog::VALUE_ACTION_MUSIC_OFF,
                            std::nullopt, std::nullopt, true);
            break;
        case EventId::SettingsSfxCheckboxSelected:
            TrackGameAction(BILog::VALUE_CONTEXT_UI_SETTINGS,
                            cookie.As<bool>() ? BILog::VALUE_ACTION_SFX_ON : BILog::VALUE_ACTION_SFX_OFF, std::nullopt,
                            std::nullopt, true);
            break;
        case EventId::SettingsFacebookLoggedIn: {
            // One event gives two records: the action in the settings, and an authorization step
            // in the form of a game action, with the settings as its message. Both depend on the
            // same flag, so connecting and disconnecting are told apart in each.
            const bool loggedIn = cookie.As<bool>();
            TrackGameAction(BILog::VALUE_CONTEXT_UI_SETTINGS,
                            loggedIn ? BILog::VALUE_ACTION_FB_CONNECT : BILog::VALUE_ACTION_FB_DISCONNECT, std::nullopt,
                            std::nullopt, true);
            TrackGameAction(BILog::VALUE_AUTH_TYPE_FACEBOOK_CONNECT,
                            loggedIn ? BILog::VALUE_AUTH_STEP_ALLOW : BILog::VALUE_AUTH_STEP_DISALLOW,
                            BILog::VALUE_CONTEXT_UI_SETTINGS, "", false);
            break;
        }
        case EventId::SquadChatSent:
            // The cookie is not read, so what was written in the chat does not get into the
            // record. The empty message is left out, and the squad's id goes in the other data.
            TrackGameAction(BILog::VALUE_CONTEXT_SQUAD_ACTION, BILog::VALUE_ACTION_CHAT, "", CurrentSquadId(), true);
            break;
        case EventId::UISquadJoinTabShown:
        case EventId::UISquadScreenTabShown:
            // The cookie's text is the action, so the two events differ in the record just by the
            // text they bring. Membership goes in the message.
            TrackGameAction(BILog::VALUE_CONTEXT_UI_SQUAD, CookieText(cookie), MemberOrNot(), "", true);
            break;
        case EventId::UISquadJoinScreenShown:
            // The action is fixed here, so the cookie's text moves into the message and shares it
            // with the membership. A cookie without text leaves the first part empty, and the
            // second keeps its place.
            TrackGameAction(BILog::VALUE_CONTEXT_UI_SQUAD, BILog::VALUE_ACTION_FEATURED_ACCESS,
                            Format(TWO_VAR_STR, CookieText(cookie).value_or(""), MemberOrNot()), "", true);
            break;
        case EventId::SquadJoinedByCurrentPlayer:
            TrackSquadSocialGameAction(BILog::VALUE_CONTEXT_SQUAD_MEMBERSHIP_SOCIAL, BILog::VALUE_ACTION_JOIN,
                                       CookieText(cookie).value_or(""), true);
            break;
        case EventId::SquadJoinApplicationAcceptedByCurrentPlayer:
            TrackSquadSocialGameAction(BILog::VALUE_CONTEXT_SQUAD_ACTION, BILog::VALUE_ACTION_JOIN_ACCEPT,
                                       CookieText(cookie).value_or(""), false);
            break;
        case EventId::SquadReplaySharedByCurrentPlayer: {
            const SquadReplayCookie* shared = cookie.As<SquadReplayCookie>();
            if (shared) {
                // A replay that is not of a defense is reported as an attack, whatever its type
                // is.
                const bool defense = shared->Replay.BattleType == SquadBattleReplayType::Defense;
                TrackGameAction(BILog::VALUE_CONTEXT_SHARE_REPLAY, defense ? BILog::VALUE_DEFENSE : BILog::VALUE_ATTACK,
                                "", shared->Replay.BattleId, true);
            }
            break;
        }
        case EventId::VisitPlayer:
            if (const PlayerVisitTag* visit = cookie.As<PlayerVisitTag>()) {
                TrackPlayerVisit(visit->IsSquadMate, visit->IsFriend, visit->TabName, visit->PlayerId);
            }
            break;
        case EventId::TelvaneOpened:
            TrackStepTiming(BILog::VALUE_CONTEXT_TELVANE, BILog::VALUE_START, BILog::VALUE_CONTEXT_TELVANE,
                            StepTimingType::Intermediary);
            break;
        case EventId::TelvaneClosed:
            TrackGameAction(BILog::VALUE_CONTEXT_UI_TELVANE, BILog::VALUE_ACTION_CLOSE, CookieText(cookie),
                            std::nullopt, true);
            TrackStepTiming(BILog::VALUE_CONTEXT_TELVANE, BILog::VALUE_END, BILog::VALUE_CONTEXT_TELVANE,
                            StepTimingType::Intermediary);
            break;
        case EventId::TelvaneTabOpened:
            TrackStepTiming(BILog::VALUE_CONTEXT_TELVANE_TAB, BILog::VALUE_START, CookieText(cookie).value_or(""),
                            StepTimingType::Intermediary);
            break;
        case EventId::TelvaneTabClosed:
            TrackStepTiming(BILog::VALUE_CONTEXT_TELVANE_TAB, BILog::VALUE_END, CookieText(cookie).value_or(""),
                            StepTimingType::Intermediary);
            break;
        case EventId::LootTableRelocateTapped: {
            const CurrentPlayer* player = Service::CurrentPlayer;
            // Four fields: the stars, whether the requirement is met, the cookie's text and the
            // player's planet, such as 3|True|x|y. Without a player the cookie's text stands alone
            // with no bars, so a reader of the records cannot count on four fields.
            const std::string relocation = player ? Concat(player->GetRawRelocationStarsCount(), "|",
                                                           player->IsRelocationRequirementMet() ? "True" : "False", "|",
                                                           CookieAsText(cookie), "|", player->PlanetId())
                                                  : CookieAsText(cookie);
            TrackGameAction("UI_prize_table", BILog::VALUE_ACTION_RELOCATE, relocation, "", true);
            break;
        }
        case EventId::GameStateChanged:
            HandleGameStateChanged();
            break;
        case EventId::BattleLoadStart:
            TrackBattleLoadStepTiming(StepTimingType::Start);
            break;
        case EventId::BattleLoadEnd:
            TrackBattleLoadStepTiming(StepTimingType::End);
            break;
        case EventId::ContractAdded:
            if (const ContractEventData* data = cookie.As<ContractEventData>()) {
                TrackBuildingContractStepTiming(StepTimingType::Start, *data);
            }
            break;
        case EventId::ContractCompleted:
        // A canceled contract ends its step just as a completed one does. The record does not say
        // which it was, but one that is canceled with time left has an elapsed time shorter than
        // its total.
        case EventId::ContractCanceled:
            if (const ContractEventData* data = cookie.As<ContractEventData>()) {
                TrackBuildingContractStepTiming(StepTimingType::End, *data);
            }
            break;
        case EventId::LogStoryActionExecuted:
            if (const StoryActionVO* vo = cookie.As<StoryActionVO>()) {
                HandleStoryAction(*vo);
            }
            break;
        case EventId::PlayerLoginSuccess:
            TrackLogin();
            TrackSummary(BILog::TAG_DEVICE_INFO, false);
            // Of the four summaries this is the one that asks for the secondary address.
            TrackSummary(BILog::TAG_GEO, true);
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

// Tells OnEvent whether the event is dealt with. True means that a row was found and its action
// tracked, and the switch is then skipped, even if the cookie gave nothing for the row's
// placeholders.
bool BILoggingController::TrackSimpleGameAction(EventId id, const Cookie& cookie) {
    const auto row = std::ranges::find(SIMPLE_GAME_ACTIONS, id, &SimpleGameAction::id);
    if (row == std::end(SIMPLE_GAME_ACTIONS)) {
        return false;
    }
    TrackGameAction(Resolve(row->context, cookie), Resolve(row->action, cookie), Resolve(row->message, cookie),
                    Resolve(row->otherData, cookie), row->engaged);
    return true;
}

// A missing lookup gives "0", so the level's field in the joined texts is not left empty.
std::string BILoggingController::GetHQLevel() {
    const BuildingLookupController* lookup = Service::BuildingLookupController;
    return lookup ? std::to_string(lookup->GetHighestLevelHQ()) : "0";
}

void BILoggingController::TrackPvpGameAction(const std::string& action) {
    const CurrentPlayer* player = Service::CurrentPlayer;
    const CurrentBattle* battle = TheCurrentBattle();
    const PlanetVO* planet = player ? player->Planet() : nullptr;
    const std::string defenderId = battle && battle->Defender ? battle->Defender->PlayerId : std::string();
    // Seven fields, of which the fifth and sixth are empty but keep their bars, so the planet
    // stays in the seventh place. With 120 experience, a base score of 80, HQ level 5, defender d7
    // and planet hx, the text is 120|80|5|d7|||hx. Without a battle the score is 0 and the
    // defender empty.
    const std::string message =
        Concat(player ? player->CurrentXPAmount() : 0, "|", battle ? battle->DefenderBaseScore : 0, "|", GetHQLevel(),
               "|", defenderId, "|", "", "|", "", "|", planet ? planet->PlanetBIName() : std::string());
    TrackGameAction(BILog::VALUE_CONTEXT_PVP, action, message, battle ? battle->RecordID : std::string(), true);
}

void BILoggingController::TrackPlayerVisit(bool isSquadMate, bool isFriend, const std::string& tabName,
                                           const std::string& playerId) {
    // The action joins three parts: a squad mate who is not a friend, at HQ level 5, gives
    // squadmate|not_friend|5. The tab and the visited player's id stay out of it and go in the
    // message and the other data.
    const std::string action =
        Concat(isSquadMate ? "squadmate" : "not_squadmate", "|", isFriend ? "friend" : "not_friend", "|", GetHQLevel());
    TrackGameAction(BILog::VALUE_CONTEXT_VISIT_PLAYER, action, tabName, playerId, true);
}

void BILoggingController::TrackSquadSocialGameAction(const std::string& context, const std::string& action,
                                                     const std::string& source, bool addFriendIds) {
    const SquadController* squads = Service::SquadController;
    const Squad* squad = squads ? squads->StateManager->GetCurrentSquad() : nullptr;
    const std::string squadId = squad ? squad->SquadID : std::string();
    // The search may give nothing, which counts as no friends here and as an empty list further
    // down. It is run even when addFriendIds is false, because the message needs the number.
    const std::optional<std::vector<std::string>> friendIds =
        SquadUtils::GetFriendIdsInSquad(squadId, Service::LeaderboardController);
    const size_t friendCount = friendIds ? friendIds->size() : 0;
    const CurrentPlayer* player = Service::CurrentPlayer;
    // Needs both a squad and a player to compare; without one of them the record says lower.
    const bool higher =
        squad && player && SquadUtils::IsPlayerMedalCountHigherThanSquadAvg(squad, player->PlayerMedals());
    // With 3 friends in the squad, a player above the average and the source "Invite", the parts
    // are 3, VALUE_HIGHER and "invite".
    const std::string message =
        Format(THREE_VAR_STR, friendCount, higher ? BILog::VALUE_HIGHER : BILog::VALUE_LOWER, Text::ToLower(source));
    // With addFriendIds the squad's id is followed by the list of friends; otherwise it stands
    // alone.
    const std::string otherData =
        addFriendIds ? Format(TWO_VAR_STR, squadId,
                              SquadUtils::GetFriendIdsString(friendIds.value_or(std::vector<std::string>())))
                     : squadId;
    TrackGameAction(context, action, message, otherData, true);
}

void BILoggingController::TrackBattleLoadStepTiming(StepTimingType type) {
    const CurrentBattle* battle = TheCurrentBattle();
    if (!battle) {
        return;
    }
    // The context is also the key of the start stamp, so the start and the end of a load have to
    // come to the same one. They do as long as the battle's type stays the same in between. A
    // ClientBattle leaves it empty.
    std::string context;
    if (battle->Type == BattleType::Pvp) {
        context = BILog::VALUE_CONTEXT_LOAD_PVP;
    } else if (battle->Type != BattleType::ClientBattle) {
        context = battle->IsSpecOps() ? BILog::VALUE_CONTEXT_LOAD_SPECOPS : BILog::VALUE_CONTEXT_LOAD_PVE;
    }
    TrackBattleStepTiming(type, context);
}

void BILoggingController::HandleGameStateChanged() {
    const GameStateMachine* states = Service::GameStateMachine;
    const bool playing = states && states->IsIn<BattlePlayState>();
    const bool ended = states && states->IsIn<BattleEndState>();
    const CurrentBattle* battle = TheCurrentBattle();
    // Other states send nothing, and neither does a change without a battle. BattlePlayState gives
    // the start of the timing and BattleEndState its end.
    if ((!playing && !ended) || !battle) {
        return;
    }
    // These constants are not the ones that loading uses. Loading and playing keep separate stamps
    // as long as the texts of the two sets differ.
    std::string context;
    if (battle->Type == BattleType::Pvp) {
        context = BILog::VALUE_CONTEXT_PVP;
    } else if (battle->Type != BattleType::ClientBattle) {
        context = battle->IsSpecOps() ? BILog::VALUE_CONTEXT_SPECOPS : BILog::VALUE_CONTEXT_PVE;
    }
    TrackBattleStepTiming(playing ? StepTimingType::Start : StepTimingType::End, context);
}

// Works out the location and the path from the step and the battle; the context comes from the
// caller, which knows whether the battle is loading or being played. The battle is fetched again
// here, so the test for null is needed here too.
void BILoggingController::TrackBattleStepTiming(StepTimingType type, const std::string& context) {
    const CurrentBattle* battle = TheCurrentBattle();
    if (!battle) {
        return;
    }
    const std::string location = type == StepTimingType::Start ? BILog::VALUE_START
                                 : type == StepTimingType::End ? BILog::VALUE_END
                                                               : "";
    std::string pathName;
    if (battle->Type == BattleType::Pvp) {
        const CurrentPlayer* player = Service::CurrentPlayer;
        const std::string attacker = battle->AttackerID();
        // The path names the other side: the defender when the player attacks, and the attacker
        // when the player is attacked. Without a player the attacker is named.
        pathName = player && attacker == player->PlayerId ? battle->DefenderID() : attacker;
    } else if (battle->Type != BattleType::ClientBattle) {
        const CampaignMissionVO* mission =
            battle->MissionId.empty()
                ? nullptr
                : Service::StaticDataController->GetOptional<CampaignMissionVO>(battle->MissionId);
        // Both results have four fields, so a mission that is not found does not shift them. An
        // empty mission id counts as not found and is not looked up, so the static data has to be
        // there just for a battle with an id.
        pathName = mission ? Concat(mission->BIChapterId(), "|", mission->BIMissionId(), "|", mission->BIMissionName(),
                                    "|", mission->Uid())
                           : "null|null|null|null";
    }
    TrackStepTiming(context, location, pathName, type, true);
}

void BILoggingController::TrackBuildingContractStepTiming(StepTimingType type, const ContractEventData& contractData) {
    // SendBILog lets whoever raises the event keep a contract out of the log. The contract and the
    // building are read below, so an event without one of them ends here.
    if (!contractData.SendBILog || !contractData.Contract || !contractData.BuildingVO) {
        return;
    }
    const Contract& contract = *contractData.Contract;
    const BuildingTypeVO& building = *contractData.BuildingVO;
    std::string pathName = StringUtils::ToLowerCaseUnderscoreSeperated(ToString(building.Type()));
    std::string location;
    int64_t elapsed = 0;
    if (type == StepTimingType::End) {
        location = BILog::VALUE_END;
        // The time already worked, in milliseconds: with a total of 600 s and 150 s remaining, it
        // is 450 * 1000 = 450000. The total is widened before the product is formed, because 30
        // days would give 2592000000, which is more than 32 signed bits hold. A start sends 0.
        elapsed = (static_cast<int64_t>(contract.TotalTime) - contract.GetRemainingTimeForSim()) * 1000;
    } else if (type == StepTimingType::Start) {
        location = BILog::VALUE_START;
    }
    // Stays false for kinds of delivery without a case below, and then nothing is sent.
    bool sends = false;
    switch (contract.DeliveryType) {
        case DeliveryType::Building:
        case DeliveryType::UpgradeBuilding:
        case DeliveryType::BuildingPrestige:
        case DeliveryType::UpgradeBuildingPrestige: {
            const BuildingTypeVO* product =
                Service::StaticDataController->GetOptional<BuildingTypeVO>(contract.ProductUid);
            // The level is that of the product, where its record is found, and otherwise the
            // building's own. A building of type "turret" with a turret uid, the id b1 and a
            // product of level 4 gives turret_upgrade|b1|4; without a turret uid it is
            // turret|b1|4.
            pathName += Concat(building.TurretUid().empty() ? "" : "_upgrade", "|", building.BuildingID(), "|",
                               product ? product->Lvl() : building.Lvl());
            sends = true;
            break;
        }
        case DeliveryType::SwapBuilding:
            // A swap reports the building's own level and does not look at the product: "turret",
            // b1 and level 3 give turret_cross|b1|3.
            pathName += Concat("_cross|", building.BuildingID(), "|", building.Lvl());
            sends = true;
            break;
        case DeliveryType::ClearClearable:
            // Uses the uid, where the other cases use the building id, and the area in place of a
            // level: a size of 3 by 2 is sent as 6.
            pathName += Concat("|", building.Uid(), "|", building.SizeX() * building.SizeY());
            sends = true;
            break;
        case DeliveryType::SwapBuildingPrestige:
            // The path stays the bare building type here, with no bars after it.
            sends = true;
            break;
        default:
            break;
    }
    if (sends) {
        // The elapsed time comes from the contract and not from a start stamp. Contracts share
        // this one context, and several running at once would overwrite each other's stamp.
        TrackStepTiming(BILog::VALUE_CONTEXT_KOBIT, location, pathName, elapsed);
    }
}

// The tag is the context and so the key of the start stamp: a start, the steps after it and its
// end have to carry the same tag. A log type other than "start" and "end" counts as a step in the
// middle.
void BILoggingController::HandleStoryAction(const StoryActionVO& vo) {
    const std::string tag = vo.LogTag();
    const std::string path = vo.LogPath();
    if (vo.LogType() == "start") {
        TrackStepTiming(tag, BILog::VALUE_START, path, StepTimingType::Start, true);
    } else if (vo.LogType() == "end") {
        TrackStepTiming(tag, BILog::VALUE_END, path, StepTimingType::End, true);
        // An end is sent a second time as a game action, with the path as the action and the
        // record's uid in the other data.
        TrackGameAction(tag, path, "", vo.Uid(), true);
    } else {
        // A tag whose first action is a step in the middle gets its start record here, and the
        // step then counts from the stamp just set. Later steps find the tag started and send one
        // record. After an end the stamp is gone, and the next step starts the tag anew.
        if (!stepTiming->IsStepStarted(tag)) {
            TrackStepTiming(tag, BILog::VALUE_START, path, StepTimingType::Start, true);
        }
        TrackStepTiming(tag, vo.Uid(), path, StepTimingType::Intermediary, true);
    }
}

void BILoggingController::TrackLogin() {
    const CurrentPlayer* player = Service::CurrentPlayer;
    const std::string isNewUser =
        player && player->FirstTimePlayer ? BILog::VALUE_IS_NEW_USER_TRUE : BILog::VALUE_IS_NEW_USER_FALSE;
    // One login gives two records, the second for click tracking. The log is built anew on each
    // pass, so the parameters of one do not get into the other.
    for (const bool clickTrack : {false, true}) {
        BILog log;
        log.AddParam(BILog::PARAM_TAG, BILog::TAG_LOG_IN);
        AddCommonParameters(log);
        AddLangParameter(log);
        AddLocaleParameter(log);
        log.AddParam(BILog::PARAM_IS_NEW_USER, isNewUser);
        log.AddParam(BILog::PARAM_TRACKING_CODE, BILog::VALUE_MOBILE);
        if (clickTrack) {
            // Comes after AddCommonParameters, which has given PARAM_APP the game's own name. In
            // this record that name goes in PARAM_LOG_APP.
            log.AddParam(BILog::PARAM_APP, BILog::APP_CLICK_TRACK);
            log.AddParam(BILog::PARAM_LOG_APP, APP_NAME);
        }
        StartCallBICoroutine(log);
    }
}

// Sends a record made of the tag, the common parameters, the language and the locale. The tag is
// what tells the summaries apart, since no other parameter depends on it.
void BILoggingController::TrackSummary(const char* tag, bool useSecondaryUrl) {
    BILog log;
    log.AddParam(BILog::PARAM_TAG, tag);
    AddCommonParameters(log);
    AddLangParameter(log);
    AddLocaleParameter(log);
    // Has to be set before the call below, which converts the log at once; a later change would
    // not reach the data that is posted.
    log.UseSecondaryUrl = useSecondaryUrl;
    StartCallBICoroutine(log);
}

}  // namespace kelvos
