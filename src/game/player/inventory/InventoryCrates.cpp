/*
 * Reads the player's crates from JSON and works out which are new, which daily one can be claimed
 * and which comes next. FromObject replaces the list and the next daily time first, then starts
 * the schedule and raises the event, so observers meet the finished state. The badge number comes
 * by two paths: from the growth of the list after a server update, or from the crates received
 * since the last view, whose time is kept in the player prefs.
 */
#include "game/player/inventory/InventoryCrates.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/utils/DateUtils.h"
#include "game/economy/GameRules.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/player/GameConstants.h"
#include "game/player/ModelReading.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/cells/ConstantCells.h"
#include "game/staticdata/json/Json.h"
#include "game/store/crates/InventoryCrateRewardController.h"

namespace kelvos {

void SupplyData::FromObject(const Json& obj) {
    obj.Read("supplyId", SupplyId);
    obj.Read("supplyPoolId", SupplyPoolId);
}

void CrateData::FromObject(const Json& obj) {
    if (!obj.IsObject()) {
        return;
    }
    obj.Read("uid", UId);
    obj.Read("crateId", CrateId);
    obj.Read("context", Context);
    obj.Read("planet", PlanetId);
    obj.Read("hqLevel", HQLevel);
    obj.Read("received", ReceivedTimeStamp);
    obj.Read("expires", ExpiresTimeStamp);
    // Derived from the time just read, so it must follow that line; an expiry of 0 means that the
    // crate does not expire.
    DoesExpire = ExpiresTimeStamp != 0;
    obj.Read("warId", WarId);
    obj.Read("guildId", GuildId);
    ResolvedSupplies = ReadEach<SupplyData>(obj["resolvedSupplies"]);
}

void InventoryCrates::FromObject(const Json& obj) {
    if (const Json* available = obj.Find("available")) {
        // A sent list replaces the held one, so a crate that it leaves out is gone. Without the
        // key the held crates stay.
        Available.clear();
        for (const auto& [uid, crate] : available->Members()) {
            // Claimed is not among the fields read from JSON, so a mark set on the former object
            // does not carry over to the new one.
            Available[uid] = ReadNew<CrateData>(crate);
        }
    }
    obj.Read("nextDailyCrateTime", NextDailyCrateTime);
    // Comes after the new daily time has been read, and is skipped outside the home state.
    if (Service::GameStateMachine->IsIn<HomeState>()) {
        Service::InventoryCrateRewardController->ScheduleGivingNextDailyCrate();
    }
    Service::EventManager->SendEvent(EventId::CrateInventoryUpdated);
}

void InventoryCrates::UpdateAndBadgeFromServerObject(const Json& obj) {
    // Must be taken before FromObject replaces the list. With 3 crates before and 5 after, the
    // badge count is given 2.
    const int32_t countBefore = CountOf(Available);
    FromObject(obj);
    // At least one: the new crate may have come as an old one expired.
    GameUtils::UpdateInventoryCrateBadgeCount(std::max(CountOf(Available) - countBefore, 1));
}

void InventoryCrates::UpdateBadgingBasedOnAvailableCrates() {
    // This many unseen crates are taken off the count: 4 unseen with 1 stored gives 3.
    const int32_t badged = Service::SharedPlayerPrefs->GetPref<int32_t>("nicrnv");
    GameUtils::UpdateInventoryCrateBadgeCount(GetAvailableCountAfterLastView() - badged);
}

int32_t InventoryCrates::GetAvailableCountAfterLastView() const {
    // The comparison below is strict, so a crate received in the very second stored here counts as
    // seen. With 100 stored, unexpired receipts at 90, 100 and 130 give a count of 1.
    const auto lastView = Service::SharedPlayerPrefs->GetPref<uint32_t>("HQInvLastViewTime");
    int32_t count = 0;
    for (const auto& [uid, crate] : Available) {
        // A crate without an expiry never expires, so it stays new until it is seen.
        if (crate->ReceivedTimeStamp > lastView && !GameRules::CrateHasExpired(*crate)) {
            ++count;
        }
    }
    return count;
}

// Uses the same expiry test as GetAvailableCountAfterLastView. Once its result is stored as the
// last view time, that count is 0 until a later receipt arrives.
uint32_t InventoryCrates::NewestShownReceipt() const {
    uint32_t newest = 0;
    for (const auto& [uid, crate] : Available) {
        if (!GameRules::CrateHasExpired(*crate)) {
            newest = std::max(newest, crate->ReceivedTimeStamp);
        }
    }
    return newest;
}

CrateData* InventoryCrates::GetDailyCrateIfAvailable() const {
    CrateData* newest = nullptr;
    for (const auto& [uid, crate] : Available) {
        // Of two crates with the same receipt time, the one met first stays.
        const bool isNewer = !newest || crate->ReceivedTimeStamp > newest->ReceivedTimeStamp;
        if (crate->Context == DAILY_CRATE_CONTEXT && !crate->Claimed && isNewer) {
            newest = crate;
        }
    }
    return newest;
}

std::string InventoryCrates::GetNextDailyCrateId() const {
    const CellReaders::DailyCrateWeek week =
        CellReaders::ReadDailyCrateWeek(GameConstants::CRATE_DAY_OF_THE_WEEK_REWARD);
    if (!week.IsWhole()) {
        Service::Logger->Error("InventoryCrates.GetNextDailyCrateId Day of the week list invalid");
        return {};
    }
    // The weekday is that of the next crate's due time, not of today.
    return week.CrateOn(DateUtils::DateFromSeconds(NextDailyCrateTime).DayOfWeek());
}

}  // namespace kelvos
