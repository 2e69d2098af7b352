#include "game/economy/rules/StoreFlows.h"
#include "game/events/TelvaneController.h"
#include "game/events/TelvaneScreen.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/player/inventory/ShardShopData.h"
#include "game/player/progress/ObjectiveGroup.h"
#include "game/server/ServerTime.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/store/CrateSupplyRecords.h"
#include "game/store/crates/CrateScreens.h"
#include "game/store/crates/TimedEventPrizeUtils.h"
#include "game/store/screens/StoreScreen.h"
#include "game/store/shards/ShardShopController.h"
#include "game/story/ObjectiveController.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "play/soak/Holdings.h"
#include "play/soak/HoldingsWalk.h"
#include "runtime/base/DateTime.h"

namespace kelvos::holdings {

// A slot of the shard shop, one shard or all that it has.
std::string HoldingsWalk::BuyShards() {
    ShardShopController& shop = *Service::ShardShopController;
    if (!shop.CurrentShopData) {
        shop.GetOffering({});
        game.SyncWithServer();
    }
    if (!shop.CurrentShopData) {
        return {};
    }
    // A slot that has shards left, as the shop shows them.
    std::vector<int32_t> slots;
    for (int32_t slot = 0;
         slot < std::min<int32_t>(CountOf(shop.CurrentShopData->ShardOffers), ShardShopController::SHARD_SLOT_MAX);
         ++slot) {
        slots.push_back(slot);
    }
    std::ranges::shuffle(slots, random);
    for (const int32_t slot : slots) {
        const Ref<ShardShopViewTO> view = shop.GenerateViewTO(slot, Service::CurrentPlayer, shop.CurrentShopData);
        if (!view || view->RemainingShardsForSale < 1) {
            continue;
        }
        const int32_t quantity = Roll(2) == 0 ? 1 : view->RemainingShardsForSale;
        if (!shop.BuyShards(slot, quantity, {}, {})) {
            continue;
        }
        game.SyncWithServer();
        return Concat(quantity, " of ", view->SupplyVO->RewardUid());
    }
    return {};
}

// Reveals every reward of the crate being opened, and closes its collection, as a player taps through it.
void HoldingsWalk::TapThroughTheOpening() {
    const auto opening = [] {
        return Service::ScreenController->GetHighestLevelScreen<InventoryCrateCollectionScreen>();
    };
    game.WaitUntil([&] { return opening() != nullptr; }, "the crate opening");
    // Until the walk has once restarted with a crate's collection up, it tries at the first reveal, which every
    // opening has: a later one may come after the last of a small crate's rewards.
    const int32_t restartAt = tally.contains("restart with a crate's collection up") ? Roll(4) : 0;
    for (int32_t tap = 0; tap < 12 && opening(); ++tap) {
        if (tap == restartAt && RestartWithAScreenUp("a crate's collection")) {
            return;
        }
        game.Advance(2s);
        if (game.CanTap("BtnPrimary")) {
            game.Tap("BtnPrimary");
        }
    }
    game.Advance(1s);
    game.SyncWithServer();
}

std::string HoldingsWalk::BuyCrate() {
    CrateVO* crate = Get<CrateVO>("crateSupply");
    if (!crate || !GameUtils::BuyCrate(Service::CurrentPlayer, crate)) {
        return {};
    }
    // Named before the opening, which may restart the game and with it its records.
    const std::string uid = crate->Uid();
    TapThroughTheOpening();
    return uid;
}

std::string HoldingsWalk::OpenPrizeCrate() {
    std::vector<CrateData*> closed;
    for (const auto& [uid, crate] : Player().Prizes->Crates->Available) {
        if (!crate->Claimed && Get<CrateVO>(crate->CrateId)) {
            closed.push_back(crate);
        }
    }
    if (closed.empty()) {
        return {};
    }
    CrateData* crate = OneOf(closed);
    const std::string name = Concat(crate->CrateId, " ", crate->UId);
    GameUtils::OpenCrate(crate);
    TapThroughTheOpening();
    return name;
}

std::string HoldingsWalk::TakePrize() {
    const PrizeInventory& prizes = *Player().Prizes;
    std::vector<std::pair<PrizeType, std::string>> waiting;
    for (const auto& [uid, amount] : prizes.Troops) {
        if (amount > 0) {
            waiting.emplace_back(TimedEventPrizeUtils::GetDeployablePrizeType(uid), uid);
        }
    }
    for (const auto& [uid, amount] : prizes.SpecialAttacks) {
        if (amount > 0) {
            waiting.emplace_back(PrizeType::SpecialAttack, uid);
        }
    }
    for (const auto& [uid, amount] : prizes.CurrencyResources) {
        if (amount > 0) {
            waiting.emplace_back(PrizeType::Currency, uid);
        }
    }
    if (waiting.empty()) {
        return {};
    }
    const auto& [type, uid] = OneOf(waiting);
    const int32_t moved = TimedEventPrizeUtils::TransferPrizeFromInventory(type, uid, false, 0);
    game.SyncWithServer();
    return moved > 0 ? Concat(moved, " ", uid) : std::string();
}

std::string HoldingsWalk::ClaimObjective() {
    for (const auto& [planet, group] : Player().Objectives) {
        for (ObjectiveProgress* objective : group->ProgressObjects) {
            if (objective->State == ObjectiveState::Complete) {
                // Copied, as an answer that comes meanwhile replaces the groups.
                const std::string said = Concat(objective->ObjectiveUid, " of ", planet);
                Service::ObjectiveManager->Claim(objective);
                game.Advance(2s);
                game.SyncWithServer();
                return said;
            }
        }
    }
    return {};
}

void HoldingsWalk::OpenStoreTab(const std::string& tab) {
    game.Tap("ButtonStore");
    game.Tap("Tab" + tab);
    game.Advance(1s);
}

void HoldingsWalk::CloseTheStore() {
    for (int32_t step = 0; step < 4 && Service::ScreenController->GetHighestLevelScreen<StoreScreen>(); ++step) {
        game.Tap(game.CanTap("BtnBack") ? "BtnBack" : "BtnClose");
        game.Advance(1s);
    }
}

// A pack of credits or materials, for crystals, from the store's treasure. The player takes one of the packs whose
// card is not dimmed, as the store dims a pack that its storage has no room for; with no room for any, the pack that
// fills a storage up. With every storage full, a walk that is to take every road first spends on training or an
// upgrade, as a player makes room, until it has once bought.
std::string HoldingsWalk::BuyFromTheStore() {
    const auto card = [](const std::string& pack) { return UXUtils::FormatAppendedName("ButtonItemCard", pack); };
    const auto offered = [&] {
        std::vector<std::string> packs;
        for (const auto& sizes : {std::vector<std::string>{"Credits_1", "Materials_1", "Credits_2", "Materials_2"},
                                  std::vector<std::string>{"Credits_3", "Materials_3"}}) {
            for (const std::string& pack : sizes) {
                if (game.CanTap(card(pack)) && !game.IsShown(UXUtils::FormatAppendedName("SpriteDim", pack))) {
                    packs.push_back(pack);
                }
            }
            if (!packs.empty()) {
                break;
            }
        }
        return packs;
    };
    OpenStoreTab("Treasure");
    std::vector<std::string> packs = offered();
    if (packs.empty() && walkLength >= EVERY_ROAD_WITHIN && !tally.contains("buy from the store")) {
        CloseTheStore();
        for (const Action& spend : std::vector<Action>{[this] { return Train(); }, [this] { return TrainStarships(); },
                                                       [this] { return UpgradeBuilding(); }}) {
            if (const std::string spent = spend(); !spent.empty()) {
                Note(Concat("  to make room in the storage: ", spent));
                game.SyncWithServer();
                OpenStoreTab("Treasure");
                packs = offered();
                break;
            }
        }
    }
    if (packs.empty()) {
        CloseTheStore();
        return {};
    }
    const std::string pack = OneOf(packs);
    game.Tap(card(pack));
    game.Advance(1s);
    // The store asks before it takes the crystals.
    const bool asked = game.CanTap("BtnPrimary");
    if (asked) {
        game.Tap("BtnPrimary");
        game.Advance(1s);
    }
    if (asked && RestartWithAScreenUp("the store")) {
        return pack;
    }
    CloseTheStore();
    return asked ? pack : std::string();
}

void HoldingsWalk::OpenTheFeed() {
    const auto feed = [] { return Service::ScreenController->GetHighestLevelScreen<TelvaneScreen>(); };
    const auto atTheCommandCenter = [&] {
        return feed() && feed()->CurrentTab() &&
               feed()->CurrentTab() == feed()->Tab(TelvaneControllerType::CommandCenter);
    };
    for (int32_t opening = 0; opening < 2 && !atTheCommandCenter(); ++opening) {
        if (feed()) {
            CloseTheFeed();
        }
        game.Tap("Newspaper");
        // It may open on the news that came since the last look, which its tabs leave behind.
        game.WaitUntil([&] { return feed() && feed()->IsLoaded(); }, "the news feed");
        game.Advance(1s);
        // The player reads on through the news, each one's button saying Next until the last says Dismiss. News that
        // has only a call to action, such as that of the daily crate, he closes with the feed, which lets it go.
        for (int32_t news = 0; news < 30 && !atTheCommandCenter(); ++news) {
            const std::vector<std::string> touchable = game.TappableElements();
            const auto onward =
                std::ranges::find_if(touchable, [](const std::string& name) { return name.ends_with("_DISMISS"); });
            if (onward == touchable.end()) {
                break;
            }
            game.Tap(*onward);
            game.Advance(1s);
        }
    }
    game.WaitUntil(atTheCommandCenter, "the feed's command center");
    game.Advance(2s);
}

int32_t HoldingsWalk::CloseTheFeed() {
    game.Tap("BtnClose");
    game.WaitUntil([] { return !Service::ScreenController->GetHighestLevelScreen<TelvaneScreen>(); },
                   "the news feed to close");
    game.Advance(1s);
    // A day that the week's table leaves blank names no crate, which the panel says in the log each time that it shows
    // the day to come.
    return Player().Prizes->Crates->GetNextDailyCrateId().empty()
               ? game.Log().Take("Daily Crate Data missing crate CMS UID")
               : 0;
}

std::string HoldingsWalk::OpenTheDailyCrate() {
    const CrateData* waiting = Player().Prizes->Crates->GetDailyCrateIfAvailable();
    if (!waiting) {
        return {};
    }
    const std::string named = Concat(waiting->CrateId, " ", waiting->UId);
    OpenTheFeed();
    if (game.TextOf("LabelTitleDailyCrate") != "Your daily crate is here" || !game.CanTap("BtnPrimaryDailyCrate")) {
        throw std::runtime_error(Concat("the news feed does not offer the daily crate ", named,
                                        " that waits: ", Text::Join(game.VisibleTexts(), " | ")));
    }
    game.Tap("BtnPrimaryDailyCrate");
    game.WaitUntil([] { return Service::ScreenController->GetHighestLevelScreen<CrateInfoModalScreen>(); },
                   "the daily crate's dialog");
    game.Advance(1s);
    game.Tap("BtnCrateInfoCTA");
    TapThroughTheOpening();
    // The feed comes back once the crate is open.
    if (Service::ScreenController->GetHighestLevelScreen<TelvaneScreen>()) {
        CloseTheFeed();
    }
    return named;
}

// The daily crate, across the days of a malformed week. The feed's panel names the next by the game's reading of the
// week's table; the player is away until it has come, or back shortly before it and waiting in the game, and finds the
// crate that the panel named, or none on a day that the table leaves blank. A restart over its coming holds the same.
std::string HoldingsWalk::CollectTheDailyCrate() {
    if (std::string opened = OpenTheDailyCrate(); !opened.empty()) {
        return Concat(opened, ", which waited");
    }
    const InventoryCrates& crates = *Player().Prizes->Crates;
    const uint32_t due = crates.NextDailyCrateTime;
    const std::string named = crates.GetNextDailyCrateId();
    if (due > ServerTime::Time() + 26 * 3600) {
        return {};
    }
    OpenTheFeed();
    const std::string title = game.TextOf("LabelTitleDailyCrate");
    const int32_t unnamed = CloseTheFeed();
    if (title != "Next daily crate" || (unnamed > 0) != named.empty()) {
        throw std::runtime_error(Concat("the news feed's panel, \"", title, "\", names ",
                                        named.empty() ? "no crate" : named, " for the daily crate due at ", due,
                                        " where the game reads ", named.empty() ? "none" : named));
    }
    std::set<std::string> before;
    for (const auto& [uid, crate] : crates.Available) {
        before.insert(uid);
    }
    const bool inTheGame = Roll(2) == 0;
    if (due > ServerTime::Time() + 120) {
        RestartAndCompare(currentStep, Moment::Settled, inTheGame ? due - 90 : due + 60);
        if (::testing::Test::HasFailure()) {
            return {};
        }
    }
    // A job that could not be finished kept the player in the game.
    if (Player().Prizes->Crates->NextDailyCrateTime == due && ServerTime::Time() + 300 < due) {
        Note(Concat("  for the daily crate due at ", due, ": kept from going away"));
        return {};
    }
    game.WaitUntil([&] { return Player().Prizes->Crates->NextDailyCrateTime != due; }, "the daily crate's coming",
                   std::chrono::seconds(std::max<int64_t>(int64_t{due} - ServerTime::Time(), 0) + 120));
    game.SyncWithServer();
    std::vector<std::string> given;
    for (const auto& [uid, crate] : Player().Prizes->Crates->Available) {
        if (!before.contains(uid) && crate->Context == InventoryCrates::DAILY_CRATE_CONTEXT) {
            given.push_back(crate->CrateId);
        }
    }
    static constexpr std::array<const char*, 7> WEEKDAYS = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                            "Thursday", "Friday", "Saturday"};
    const std::string weekday = WEEKDAYS.at(static_cast<size_t>(DateTime::FromUnixSeconds(due).DayOfWeek()));
    if (given != (named.empty() ? std::vector<std::string>() : std::vector<std::string>{named})) {
        throw std::runtime_error(Concat("for the daily crate due on ", weekday, " at ", due, " the game named ",
                                        named.empty() ? "none" : named, ", and the server gave ",
                                        given.empty() ? "none" : Text::Join(given, ", ")));
    }
    ++tally[COLLECT_THE_DAILY_CRATE];
    if (named.empty()) {
        return Concat("none on ", weekday, ", as the week's table has it");
    }
    const std::string opened = OpenTheDailyCrate();
    return Concat(opened, " on ", weekday, inTheGame ? ", waited for in the game" : ", come while away");
}

}  // namespace kelvos::holdings
