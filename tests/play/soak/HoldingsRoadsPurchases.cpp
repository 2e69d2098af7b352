#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/server/ServerTime.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/store/OfferRecords.h"
#include "game/store/offers/TargetedBundleController.h"
#include "game/ui/framework/UXUtils.h"
#include "play/soak/Holdings.h"
#include "play/soak/HoldingsWalk.h"
#include "server/World.h"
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

// The targeted offer that the HUD shows, bought with crystals from its screen in the game's last seconds before an
// offer of the row that follows it ends. Its reward holds credits and no crystals, so it goes the prize inventory's
// way, which keeps the credits; the fragments that it lists, which no prize holds, are the player's at once.
std::string HoldingsWalk::BuyTheTargetedOffer() {
    const TargetedBundleController& offers = *Service::TargetedBundleController;
    if (!offers.CanDisplaySPDButton() || !offers.CurrentTargetedOffer ||
        offers.CurrentTargetedOffer->Uid() != OFFER_OF_FRAGMENTS || !game.CanTap("SpecialPromo")) {
        return {};
    }
    // Bought as an offer of the row has ended by the server's clock and not yet by the game's.
    const int64_t ends = WaitForAnOffersEndInTheLag();
    if (ends == 0) {
        return {};
    }
    const int64_t crystals = Player().CurrentCrystalsAmount();
    const int32_t shards = Player().GetShards(GUNS);
    const int64_t prizeCredits = Player().Prizes->GetResourceAmount("credits");
    const uint32_t boughtAt = ServerTime::Time();
    const int64_t serverAt = game.ServerNow();
    game.Tap("BtnPrimary");
    game.Advance(2s);
    game.SyncWithServer();
    // The purchase's answer names the offer behind the row, which the game triggers at once; the server takes the
    // trigger, and the game shows the offer from the server's trigger date.
    const TargetedBundleController& shown = *Service::TargetedBundleController;
    nlohmann::json open;
    game.Server().WithWorld([&](server::World& world) {
        open = world.Player(Player().PlayerId)["playerModel"].value("openOffer", nlohmann::json::object());
    });
    if (!shown.CurrentTargetedOffer || shown.CurrentTargetedOffer->Uid() != OFFER_NAMED_AS_ONE_ENDS ||
        open.value("offerUid", std::string()) != OFFER_NAMED_AS_ONE_ENDS ||
        shown.OfferExpiresAt != open.value("triggerDate", int64_t{0}) + OFFER_NAMED_AS_ONE_ENDS_LASTS) {
        throw std::runtime_error(Concat("bought at ", boughtAt, " by the game's clock and ", serverAt,
                                        " by the server's, as an offer of the row ended at ", ends, ", the game shows ",
                                        shown.CurrentTargetedOffer ? shown.CurrentTargetedOffer->Uid() : "no offer",
                                        " until ", shown.OfferExpiresAt, ", where the server has ", open.dump(),
                                        " open"));
    }
    ++tally[BUY_AS_AN_EARLIER_OFFER_ENDS];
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
    return Concat(OFFER_OF_FRAGMENTS, ", bought ", ends - boughtAt, " s before an offer's end by the game's clock and ",
                  serverAt - ends, " s after it by the server's, which named ", OFFER_NAMED_AS_ONE_ENDS, " next");
}

int64_t HoldingsWalk::WaitForAnOffersEndInTheLag() {
    // The game asks nothing of the store while the offer of fragments is open: the row's offers stay unnamed.
    int64_t ends = firstOfferEnds;
    while (ends < game.ServerNow() + 150) {
        ends += OFFERS_ENDING_EVERY;
    }
    if (ends >= firstOfferEnds + OFFERS_ENDING * OFFERS_ENDING_EVERY) {
        throw std::runtime_error("the walk has outlasted the row of offers that end");
    }
    RestartAndCompare(currentStep, Moment::Settled, ends - 100);
    if (::testing::Test::HasFailure()) {
        return 0;
    }
    // A job that could not be finished kept the player in the game; a champion's repair left to end while he was
    // away may have kept him away past the end.
    if (ends - game.ServerNow() > 300) {
        Note(Concat("  to buy the offer of fragments as an offer ends at ", ends, ": kept from going away"));
        return 0;
    }
    if (ends - game.ServerNow() < 20) {
        Note(Concat("  to buy the offer of fragments as an offer ends at ", ends, ": back at ", game.ServerNow()));
        return 0;
    }
    if (!game.CanTap("SpecialPromo")) {
        Note("  to buy the offer of fragments: the HUD shows no offer after the return");
        return 0;
    }
    game.Tap("SpecialPromo");
    game.Advance(1s);
    if (!game.CanTap("BtnPrimary")) {
        throw std::runtime_error(
            Concat("the offer's screen has no button to buy it: ", Text::Join(game.VisibleTexts(), " | ")));
    }
    // The game counts some seconds behind the server.
    while (game.ServerNow() < ends) {
        game.Advance(100ms);
    }
    if (ServerTime::Time() + 2 > ends) {
        throw std::runtime_error(Concat("the game's clock, at ", ServerTime::Time(),
                                        ", is not behind the server's, at ", game.ServerNow(),
                                        ", by the seconds that the purchase takes"));
    }
    return ends;
}

}  // namespace kelvos::holdings
