#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/store/OfferRecords.h"
#include "game/store/offers/TargetedBundleController.h"
#include "game/ui/framework/UXUtils.h"
#include "play/soak/Holdings.h"
#include "play/soak/HoldingsWalk.h"
#include "support/StoreVisits.h"

namespace kelvos::holdings {

// A pack of crystals from the store, and at once, while its purchase is still being verified, credits or materials
// for crystals from the treasure, whose request carries the amounts of before the pack: in the verification's own
// batch when the player is quick, or queued behind it.
std::string HoldingsWalk::BuyCrystalsAndBuyOnAtOnce() {
    StoreVisits::OpenCrystals(game);
    if (!game.CanTap(StoreVisits::SmallCrystalsCard())) {
        CloseTheStore();
        return {};
    }
    game.Tap(StoreVisits::SmallCrystalsCard());
    game.Advance(1s);
    // The local store asks whether to take the product, which costs nothing here.
    game.Tap("BtnPrimary");
    const Inventory& inventory = *Player().Inventory;
    std::vector<std::string> packs;
    for (const auto& [pack, currency] :
         {std::pair("Credits_1", CurrencyType::Credits), std::pair("Materials_1", CurrencyType::Materials)}) {
        const std::string key = InventoryStorage::KeyOf(currency);
        if (inventory.GetItemAmount(key) < inventory.GetItemCapacity(key)) {
            packs.emplace_back(pack);
        }
    }
    const GameHarness::Duration pause = Roll(3) == 0 ? 1s : 0s;
    std::string bought;
    if (!packs.empty()) {
        const std::string pack = OneOf(packs);
        for (const std::string& tap : {std::string("BtnBack"), std::string("TabTreasure"),
                                       UXUtils::FormatAppendedName("ButtonItemCard", pack)}) {
            game.Advance(pause);
            game.Tap(tap);
        }
        game.Advance(pause);
        if (game.CanTap("BtnPrimary")) {
            game.Tap("BtnPrimary");
            bought = pack;
        }
    }
    game.Advance(2s);
    CloseTheStore();
    game.SyncWithServer();
    game.Advance(1s);
    return Concat("iapCrystalsSmall", bought.empty() ? ", every storage full" : Concat(", then ", bought),
                  pause > 0s ? " a second apart" : " at once");
}

// The targeted offer that the HUD shows, bought with crystals from its screen. Its reward holds credits and no
// crystals, so it goes the prize inventory's way, which keeps the credits; the fragments that it lists, which no prize
// holds, are the player's at once.
std::string HoldingsWalk::BuyTheTargetedOffer() {
    const TargetedBundleController& offers = *Service::TargetedBundleController;
    if (!offers.CanDisplaySPDButton() || !offers.CurrentTargetedOffer ||
        offers.CurrentTargetedOffer->Uid() != OFFER_OF_FRAGMENTS || !game.CanTap("SpecialPromo")) {
        return {};
    }
    const int64_t crystals = Player().CurrentCrystalsAmount();
    const int32_t shards = Player().GetShards(GUNS);
    const int64_t prizeCredits = Player().Prizes->GetResourceAmount("credits");
    game.Tap("SpecialPromo");
    game.Advance(1s);
    if (!game.CanTap("BtnPrimary")) {
        throw std::runtime_error(
            Concat("the offer's screen has no button to buy it: ", Text::Join(game.VisibleTexts(), " | ")));
    }
    game.Tap("BtnPrimary");
    game.Advance(2s);
    game.SyncWithServer();
    std::vector<std::string> unlike;
    if (const int64_t now = Player().CurrentCrystalsAmount(); now != crystals - OFFER_OF_FRAGMENTS_CRYSTALS) {
        unlike.push_back(Concat("crystals ", crystals, " -> ", now));
    }
    if (const int32_t now = Player().GetShards(GUNS); now != shards + OFFER_OF_FRAGMENTS_SHARDS) {
        unlike.push_back(Concat(GUNS, " fragments ", shards, " -> ", now));
    }
    if (const int64_t now = Player().Prizes->GetResourceAmount("credits");
        now != prizeCredits + OFFER_OF_FRAGMENTS_CREDITS) {
        unlike.push_back(Concat("credits in the prize inventory ", prizeCredits, " -> ", now));
    }
    if (!unlike.empty()) {
        throw std::runtime_error(Concat("the offer ", OFFER_OF_FRAGMENTS, " for ", OFFER_OF_FRAGMENTS_CRYSTALS,
                                        " crystals, of ", OFFER_OF_FRAGMENTS_CREDITS, " credits and ",
                                        OFFER_OF_FRAGMENTS_SHARDS,
                                        " fragments, gave other than it lists: ", Text::Join(unlike, ", ")));
    }
    return OFFER_OF_FRAGMENTS;
}

}  // namespace kelvos::holdings
