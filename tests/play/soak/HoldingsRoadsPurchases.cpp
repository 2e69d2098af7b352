#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/staticdata/records/RecordEnums.h"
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

}  // namespace kelvos::holdings
