/*
 * Takes payments out of the player's inventory, hands over what crystals buy, and leads a player
 * who is short of crystals to the store. Crystal purchases go through SpendCrystals, which checks
 * the balance, offers the store if it is too low and deducts the price. Only after it succeeds is
 * the inventory or protection changed locally and a command queued for the server, without waiting
 * for an answer. The SpendCurrency family does no such check, so its callers must first make sure
 * that the cost can be met.
 */
#include "game/economy/rules/Spending.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/utils/DateUtils.h"
#include "game/economy/GameRules.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/Prices.h"
#include "game/economy/shared/WorkerRules.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerTime.h"
#include "game/server/commands/StoreCommands.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/crates/CrateScreens.h"
#include "game/store/screens/StoreScreen.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"

namespace kelvos::GameUtils {
namespace {

// Amounts of 0 or less are skipped; negating a negative one would add currency instead of taking
// it. Crystals and reputation have their own inventory calls, and the rest is treated as soft
// currency.
void SpendOneCurrency(CurrencyType currency, int32_t amount, bool playSound) {
    if (amount <= 0) {
        return;
    }
    Inventory* inventory = Service::CurrentPlayer->Inventory;
    if (currency == CurrencyType::Crystals) {
        inventory->ModifyCrystals(-amount);
    } else if (currency == CurrencyType::Reputation) {
        inventory->ModifyReputation(-amount);
    } else {
        inventory->ModifySoftCurrency(currency, -amount);
    }
    if (playSound) {
        Service::EventManager->SendEvent(EventId::AudibleCurrencySpent, currency);
    }
}

void SendCrystalPurchase(BuyResourceRequest* request, const std::string& purchaseContext) {
    request->setPurchaseContext(purchaseContext);
    Service::ServerAPI->Enqueue(New<BuyResourceCommand>(request));
}

// Fits OnBuyMoreCrystals to the one-argument callback of GoToHome, so that the player's answer is
// dealt with after the trip home.
void ReturnToHomeCompleteNowBuyMoreCrystals(const Cookie& result) {
    OnBuyMoreCrystals(result, {});
}

}  // namespace

// Each currency is deducted on its own, so a cost in two currencies with playSound set sends two
// sound events.
void SpendCurrency(int32_t credits, int32_t materials, int32_t contraband, int32_t reputation, int32_t crystals,
                   bool playSound) {
    SpendOneCurrency(CurrencyType::Credits, credits, playSound);
    SpendOneCurrency(CurrencyType::Materials, materials, playSound);
    SpendOneCurrency(CurrencyType::Contraband, contraband, playSound);
    SpendOneCurrency(CurrencyType::Reputation, reputation, playSound);
    SpendOneCurrency(CurrencyType::Crystals, crystals, playSound);
}

void SpendCurrency(int32_t credits, int32_t materials, int32_t contraband, bool playSound) {
    SpendCurrency(credits, materials, contraband, 0, 0, playSound);
}

void SpendCurrency(const std::vector<std::string>& cost, bool playSound) {
    int32_t credits = 0;
    int32_t materials = 0;
    int32_t contraband = 0;
    int32_t reputation = 0;
    int32_t crystals = 0;
    GetCurrencyCost(cost, credits, materials, contraband, reputation, crystals);
    SpendCurrency(credits, materials, contraband, reputation, crystals, playSound);
}

// The amounts are parameters by value, so the multiplication changes only the local copies and the
// caller keeps the base cost.
void SpendCurrencyWithMultiplier(int32_t credits, int32_t materials, int32_t contraband, float multiplier,
                                 bool playSound) {
    MultiplyCurrency(multiplier, credits, materials, contraband);
    SpendCurrency(credits, materials, contraband, playSound);
}

void SpendHQScaledCurrency(const std::vector<std::string>& cost, bool playSound) {
    int32_t credits = 0;
    int32_t materials = 0;
    int32_t contraband = 0;
    int32_t reputation = 0;
    GetHQScaledCurrency(cost, credits, materials, contraband, reputation);
    SpendCurrency(credits, materials, contraband, reputation, 0, playSound);
}

// The amounts are worked out anew at the player's present headquarters level, not remembered from
// the time of spending. The lower bound of 0 keeps a refund from ever taking currency away.
void RefundHQScaledCurrency(const std::vector<std::string>& cost) {
    int32_t credits = 0;
    int32_t materials = 0;
    int32_t contraband = 0;
    int32_t reputation = 0;
    GetHQScaledCurrency(cost, credits, materials, contraband, reputation);
    Inventory* inventory = Service::CurrentPlayer->Inventory;
    inventory->ModifySoftCurrency(CurrencyType::Credits, std::max(credits, 0));
    inventory->ModifySoftCurrency(CurrencyType::Materials, std::max(materials, 0));
    inventory->ModifySoftCurrency(CurrencyType::Contraband, std::max(contraband, 0));
    inventory->ModifyReputation(std::max(reputation, 0));
}

// A negative amount grants nothing instead of reducing the balance.
void GrantSoftCurrencies(int32_t credits, int32_t materials, int32_t contraband) {
    Inventory* inventory = Service::CurrentPlayer->Inventory;
    inventory->ModifyCredits(std::max(credits, 0));
    inventory->ModifyMaterials(std::max(materials, 0));
    inventory->ModifyContraband(std::max(contraband, 0));
}

// True means that the price is settled and the caller may deliver. On false nothing has been
// deducted; if the balance was too low, the offer to buy more is already on screen, so callers
// need not show a message.
bool SpendCrystals(int32_t crystals) {
    // A price of nothing is paid at once, as content prices some things at 0; a negative one would give crystals.
    if (crystals <= 0) {
        return crystals == 0;
    }
    if (!CanAffordCrystals(crystals)) {
        PromptToBuyCrystals();
        return false;
    }
    SpendOneCurrency(CurrencyType::Crystals, crystals, false);
    return true;
}

void PromptToBuyCrystals() {
    AlertScreen::ShowModal(false, Service::Lang->Get("NOT_ENOUGH_CRYSTALS"),
                           Service::Lang->Get("NOT_ENOUGH_CRYSTALS_BUY_MORE"), OnBuyMoreCrystals);
}

// Receives the answer to the prompt. In the galaxy state it closes the screens and travels home
// first, passing the answer along, and the rest runs when this function is called again from
// there.
void OnBuyMoreCrystals(const Cookie& result, const Cookie&) {
    if (Service::GameStateMachine->IsIn<GalaxyState>()) {
        Service::ScreenController->CloseAll();
        Service::GalaxyViewController->GoToHome(true, ReturnToHomeCompleteNowBuyMoreCrystals, result);
        return;
    }
    // An empty result means that the offer was turned down, so only the closing event is sent.
    if (!result) {
        Service::EventManager->SendEvent(EventId::UINotEnoughHardCurrencyClose);
        return;
    }
    // A store that is already open just switches its tab, which avoids stacking a second one on
    // top.
    if (auto* store = Service::ScreenController->GetHighestLevelScreen<StoreScreen>()) {
        store->OpenStoreTab(StoreTab::Crystals);
    } else {
        OpenStoreWithTab(StoreTab::Crystals);
    }
    Service::EventManager->SendEvent(EventId::UINotEnoughHardCurrencyBuy);
}

void OpenStoreWithTab(StoreTab tabToSelect) {
    auto* store = New<StoreScreen>();
    store->OpenStoreTab(tabToSelect);
    Service::ScreenController->AddScreen(store);
}

// The result handler is attached before the screen is added, so that it is in place by the time
// the screen can be answered.
void OpenInventoryCrateModal(CrateData* crateData, Delegate<void(const Cookie&, const Cookie&)> modalResult) {
    CrateInfoModalScreen* screen = CrateInfoModalScreen::CreateForInventory(crateData);
    screen->OnModalResult = std::move(modalResult);
    screen->IsAlwaysOnTop = true;
    Service::ScreenController->AddScreen(screen, true);
}

// Payment comes first: if it fails, no currency is granted and no command is queued.
bool BuySoftCurrencyWithCrystals(CurrencyType currency, int32_t amount, int32_t crystals,
                                 const std::string& purchaseContext) {
    if (!SpendCrystals(crystals)) {
        return false;
    }
    Service::CurrentPlayer->Inventory->ModifySoftCurrency(currency, amount);
    SendCrystalPurchase(BuyResourceRequest::MakeBuyResourceRequest(currency, amount), purchaseContext);
    return true;
}

// All three currencies travel in one command under one purchase context, matching the single
// crystal payment.
bool BuySoftCurrenciesWithCrystals(int32_t credits, int32_t materials, int32_t contraband, int32_t crystals,
                                   const std::string& purchaseContext) {
    if (!SpendCrystals(crystals)) {
        return false;
    }
    GrantSoftCurrencies(credits, materials, contraband);
    Service::ServerAPI->Enqueue(
        New<BuyMultiResourceCommand>(New<BuyMultiResourceRequest>(credits, materials, contraband, purchaseContext)));
    return true;
}

// Continues an action after the player has been asked to cover a shortage with crystals. The type
// of the cookie tells whether one currency or several were missing. True means that the action may
// go on, also when the cookie carries neither tag and so nothing has to be bought.
bool HandleSoftCurrencyFlow(const Cookie& result, const Cookie& cookie) {
    if (!result) {
        return false;
    }
    if (const auto* missing = cookie.TryAs<CurrencyTag>()) {
        return BuySoftCurrencyWithCrystals(missing->Currency, missing->Amount, missing->Crystals,
                                           missing->PurchaseContext);
    }
    if (const auto* missing = cookie.TryAs<MultiCurrencyTag>()) {
        return BuySoftCurrenciesWithCrystals(missing->Credits, missing->Materials, missing->Contraband,
                                             missing->Crystals, missing->PurchaseContext);
    }
    return true;
}

bool BuyProtectionPackWithCrystals(int32_t packNumber) {
    // A pack cannot be bought again for this many times its own length.
    constexpr uint32_t COOLDOWN_FACTOR = 6;

    std::vector<int32_t> minutes;
    std::vector<int32_t> prices;
    GetProtectionPacks(minutes, prices);
    // Pack numbers start at 1. The range is tested before SpendCrystals, so an unknown pack costs
    // nothing and the index stays valid. Testing against the prices is enough, as both lists have
    // the same length.
    if (packNumber < 1 || packNumber > CountOf(prices) || !SpendCrystals(prices[packNumber - 1])) {
        return false;
    }
    SendCrystalPurchase(BuyResourceRequest::MakeBuyProtectionRequest(packNumber), "");

    CurrentPlayer* player = Service::CurrentPlayer;
    const uint32_t now = ServerTime::Time();
    const auto seconds = static_cast<uint32_t>(minutes[packNumber - 1] * DateUtils::SECONDS_IN_MINUTE);
    // From now on, if an earlier protection has run out.
    player->ProtectedUntil = std::max(player->ProtectedUntil, now) + seconds;
    // The cooldown runs from now, not from the end of the protection. A pack of 1440 minutes is
    // 86400 seconds: with 3600 seconds of protection left, the player is covered for 90000
    // seconds, while this pack is locked for 518400.
    player->AddProtectionCooldownUntil(packNumber, now + seconds * COOLDOWN_FACTOR);
    return true;
}

// The times are unsigned, so they are compared before the subtraction; a protection that has ended
// gives 0, not a negative time.
int32_t GetProtectionTimeRemaining() {
    const uint32_t until = Service::CurrentPlayer->ProtectedUntil;
    const uint32_t now = ServerTime::Time();
    return now < until ? GetTimeDifferenceSafe(until, now) : 0;
}

bool BuyNextKobit(bool allKobitsWereBusy) {
    CurrentPlayer* player = Service::CurrentPlayer;
    // The number owned is also the index of the next price, so it must be read before ModifyKobits
    // raises it.
    const int32_t owned = player->CurrentKobitsAmount();
    // The worker limit is tested before the payment, so no crystals go on a worker who cannot be
    // had. Past the last price the cost is -1, and SpendCrystals refuses it without a prompt.
    if (!Rules::CanBuyWorkers(GameRules::Holdings(), 1) || !SpendCrystals(KobitCrystalCost(owned))) {
        return false;
    }
    player->Inventory->ModifyKobits(1);
    SendCrystalPurchase(BuyResourceRequest::MakeBuyKobitRequest(1),
                        allKobitsWereBusy ? "allKobitsBusy" : "kobitHutUpgrade");
    return true;
}

// Currencies that are not soft pass without a storage test. On false the player has already been
// shown the message.
bool HasEnoughCurrencyStorage(CurrencyType currency, int32_t amount) {
    if (!InventoryStorage::IsSoftCurrency(currency) ||
        Service::CurrentPlayer->Inventory->CanStoreAll(amount, currency)) {
        return true;
    }
    ShowNotEnoughStorageMessage(currency);
    return false;
}

void ShowNotEnoughStorageMessage(CurrencyType currency) {
    // The upper-case form of the currency's name serves as its text key, so a new currency needs a
    // text under that key.
    const std::string currencyName = Service::Lang->Get(Text::ToUpper(ToString(currency)));
    Service::UXController->MiscElementsManager->ShowPlayerInstructionsError(
        Service::Lang->Get("NOT_ENOUGH_STORAGE", currencyName));
}

}  // namespace kelvos::GameUtils
