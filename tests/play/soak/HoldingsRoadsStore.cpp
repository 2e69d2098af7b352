#include "game/economy/rules/StoreFlows.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/player/inventory/ShardShopData.h"
#include "game/player/progress/ObjectiveGroup.h"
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

}  // namespace kelvos::holdings
