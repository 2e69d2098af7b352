/*
 * Offers a way past one of two obstacles for crystals: too little of a currency, or no free Kobit.
 * The field kobitType serves as the mode throughout, with None standing for the currency case. The
 * ShowIf functions decide whether a dialog is needed and pass price, texts and cookie to
 * ShowModal. A button press then sends an event and closes with a result, while a null result
 * counts as declined. In the Kobit case the dialog also watches for contracts that end and closes
 * itself when the wait is over.
 */
#include "game/ui/framework/screens/PayMeScreen.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/GameRules.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/rules/Prices.h"
#include "game/economy/rules/Spending.h"
#include "game/economy/shared/WorkerRules.h"
#include "game/player/ContractTO.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/screens/CurrencyShortfall.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {

PayMeScreen::PayMeScreen(int crystals, KobitType kobitType, const std::string& title, const std::string& message,
                         const std::string& spriteName)
    : AlertScreen(false, title, message, spriteName, false), crystals(crystals), kobitType(kobitType) {
    // Only a lack of Kobits can be ended by a contract, so a currency dialog doesn't listen.
    if (kobitType != KobitType::None) {
        Service::EventManager->RegisterObserver(this, {EventId::ContractCompleted, EventId::ContractCanceled});
    }
}

// Shows the dialog without any check of its own; whether it is needed, and at what price, is
// settled by the caller.
void PayMeScreen::ShowModal(int crystals, KobitType kobitType, const std::string& title, const std::string& message,
                            const std::string& spriteName, OnScreenModalResult onModalResult,
                            const Cookie& modalResultCookie) {
    auto* dialog = New<PayMeScreen>(crystals, kobitType, title, message, spriteName);
    dialog->OnModalResult = std::move(onModalResult);
    dialog->ModalResultCookie = modalResultCookie;
    Service::ScreenController->AddScreen(dialog);
}

bool PayMeScreen::ShowIfNotEnoughCurrency(int credits, int materials, int contraband,
                                          const std::string& purchaseContext, OnScreenModalResult onModalResult) {
    return ShowIfNotEnoughCurrency(credits, materials, contraband, purchaseContext, nullptr, std::move(onModalResult));
}

bool PayMeScreen::ShowIfNotEnoughCurrency(int credits, int materials, int contraband,
                                          const std::string& purchaseContext, const Cookie& purchaseCookie,
                                          OnScreenModalResult onModalResult) {
    const CurrencyType currency = GameUtils::GetCurrencyType(credits, materials, contraband);
    // The shortfall is worked out for all three amounts, but just the entry of the chosen currency
    // is read. If 250 materials are lacking and materials is the chosen currency, missing is 250;
    // if that currency has no entry, the test below lets the caller go on.
    const int missing = GetOr(CurrencyShortfall::Of(credits, materials, contraband).missing, currency);
    if (missing < 1) {
        return false;
    }
    if (!GameUtils::HasEnoughCurrencyStorage(currency, missing)) {
        // The player's storage can't take the missing amount, so no dialog appears. The callback
        // is told with nulls right here, and the caller still has to stop.
        onModalResult(nullptr, nullptr);
        return true;
    }

    const Lang& texts = *Service::Lang;
    const std::string name = texts.Get(LangUtils::GetCurrencyStringId(currency));
    // Contraband is the fallback: whatever is neither credits nor materials is priced as
    // contraband.
    const int price = currency == CurrencyType::Credits     ? GameUtils::CreditsCrystalCost(missing)
                      : currency == CurrencyType::Materials ? GameUtils::MaterialsCrystalCost(missing)
                                                            : GameUtils::ContrabandCrystalCost(missing);
    ShowModal(price, KobitType::None, texts.Get("NEED_MORE", name),
              texts.Get("NEED_MORE_BUY_MISSING", texts.ThousandsSeparated(missing), name),
              UXUtils::GetCurrencyItemAssetName(ToString(currency)), std::move(onModalResult),
              New<CurrencyTag>(currency, missing, price, purchaseContext, purchaseCookie));
    return true;
}

bool PayMeScreen::ShowIfNoFreeKobits(KobitType kobitType, OnScreenModalResult onModalResult,
                                     const Cookie& modalResultCookie) {
    const Lang& texts = *Service::Lang;
    const int owned = ContractUtils::CalculateCurrentKobits(Service::CurrentPlayer, kobitType);
    const bool prestige = kobitType == KobitType::Prestige;
    // With no prestige Kobit at all there is none to free up, so a plain alert appears in place of
    // a crystal offer.
    if (prestige && owned == 0) {
        AlertScreen::ShowModal(false, texts.Get("prestige_kobit_title_required"),
                               texts.Get("prestige_kobit_desc_required"), nullptr, modalResultCookie);
        return true;
    }
    // One rule with the local server, which refuses a job that finds no worker free.
    if (kobitType != KobitType::None && Rules::HasFreeWorker(GameRules::Holdings(), prestige)) {
        return false;
    }

    // Picks the message for construction: with 3 owned of at most 5 it also suggests buying one,
    // with 5 of 5 it only speaks of finishing earlier work. Prestige has a single message for both
    // cases.
    const bool moreForSale = owned < ContractUtils::CalculateMaxKobits(Service::CurrentPlayer, kobitType);
    const char* titleId = prestige ? "prestige_kobit_title_busy" : "kobit_title_AllKobitsBusy";
    const char* messageId = prestige      ? "prestige_kobit_desc_busy"
                            : moreForSale ? "kobit_desc_CompletePreviousBuildingOrBuy"
                                          : "kobit_desc_CompletePreviousBuilding";
    // The sprite name stays empty because SetupControls sets up an icon in the currency case only.
    ShowModal(ContractUtils::MinimumCostToFinish(kobitType), kobitType, texts.Get(titleId), texts.Get(messageId), "",
              std::move(onModalResult), modalResultCookie);
    return true;
}

void PayMeScreen::SetupControls() {
    const bool forCurrency = kobitType == KobitType::None;
    labelTimer->SetVisible(false);
    titleLabel->SetText(title.value_or(""));
    // The text sits in the centre when it stands alone, and in the right label when a currency
    // icon goes with it.
    centerLabel->SetVisible(!forCurrency);
    rightLabel->SetVisible(forCurrency);
    (forCurrency ? rightLabel : centerLabel)->SetText(message);
    if (forCurrency) {
        UXUtils::SetupGeometryForIcon(sprite, spriteName);
    }

    // A second way out exists only for construction Kobits below the maximum. Then two buttons are
    // set up and the return skips the single one; all other cases fall through to it.
    if (kobitType == KobitType::Construction) {
        const int owned = ContractUtils::CalculateCurrentKobits(Service::CurrentPlayer, kobitType);
        if (owned < ContractUtils::CalculateMaxKobits(Service::CurrentPlayer, kobitType)) {
            SetupKobitOptions(owned);
            return;
        }
    }
    ShowButton(payButton, Bind(this, &PayMeScreen::OnPayButtonClicked));
    ShowCrystalCost(COST_GROUP, crystals);
}

void PayMeScreen::SetupKobitOptions(int ownedKobits) {
    payLeftLabel->SetText(lang->Get("FINISH"));
    ShowButton(payLeftButton, Bind(this, &PayMeScreen::OnPayButtonClicked));
    ShowCrystalCost(COST_LEFT_GROUP, crystals);

    payRightLabel->SetText(lang->Get("ADD_KOBIT"));
    ShowButton(payRightButton, Bind(this, &PayMeScreen::OnAlternatePayButtonClicked));
    // The price of another Kobit depends on how many the player has, unlike the left button's
    // price, which was fixed when the dialog was made.
    ShowCrystalCost(COST_RIGHT_GROUP, GameUtils::KobitCrystalCost(ownedKobits));
}

void PayMeScreen::OnPayButtonClicked(UXButton* button) {
    // Set before anything is bought: freeing a Kobit ends a contract, and without the flag OnEvent
    // could take that event as a reason to close with a null result, which counts as declined.
    payButtonPressed = true;
    button->SetEnabled(false);
    const bool forCurrency = kobitType == KobitType::None;
    // In the Kobit case the payment is tried right here, and a failure closes the dialog as
    // declined. In the currency case nothing is bought here; the event and the result carry the
    // choice onwards.
    if (!forCurrency && !ContractUtils::InstantFreeupKobit(kobitType)) {
        Close(nullptr);
        return;
    }
    Service::EventManager->SendEvent(
        forCurrency ? EventId::UINotEnoughSoftCurrencyBuy : EventId::UINotEnoughKobitSpeedUp, ModalResultCookie);
    Close(MODALRESULT_CONFIRMED);
}

void PayMeScreen::OnAlternatePayButtonClicked(UXButton* button) {
    payButtonPressed = true;
    button->SetEnabled(false);
    const bool forCurrency = kobitType == KobitType::None;
    // The order of the && matters: BuyNextKobit is reached for construction only, so another kind
    // never triggers a purchase.
    if (!forCurrency && !(kobitType == KobitType::Construction && GameUtils::BuyNextKobit(true))) {
        Close(nullptr);
        return;
    }
    Service::EventManager->SendEvent(forCurrency ? EventId::UINotEnoughSoftCurrencyBuy : EventId::UINotEnoughKobitBuy,
                                     ModalResultCookie);
    Close(MODALRESULT_CONFIRMED_ALTERNATE);
}

void PayMeScreen::Close(const Cookie& modalResult) {
    // Taken before the base call for the state on entry, so a null result during closing does not
    // send the close event again.
    const bool declined = !modalResult && !IsClosing();
    AlertScreen::Close(modalResult);
    if (declined) {
        Service::EventManager->SendEvent(
            kobitType == KobitType::None ? EventId::UINotEnoughSoftCurrencyClose : EventId::UINotEnoughKobitClose,
            ModalResultCookie);
    }
}

// A contract has ended, which may have freed a Kobit of the kind that was lacking.
EatResponse PayMeScreen::OnEvent(EventId, const Cookie& cookie) {
    // Relies on the two registered events, whose cookie is read as ContractEventData without a
    // check.
    const ContractType type = ContractUtils::GetContractType(cookie.As<ContractEventData>()->Contract->DeliveryType);
    // Only a contract that used the lacking kind of Kobit closes the dialog: with a construction
    // dialog open, the end of a contract that maps to Prestige changes nothing.
    if (!payButtonPressed && ContractUtils::ContractTypeConsumesKobit(type) == kobitType) {
        Close(nullptr);
    }
    // Other observers still need to see the event.
    return EatResponse::NotEaten;
}

void PayMeScreen::OnDestroyElement() {
    // The manager may already be gone when the whole game shuts down. Currency dialogs come
    // through here too, although they never registered.
    if (Service::EventManager) {
        Service::EventManager->UnregisterObserver(this, {EventId::ContractCompleted, EventId::ContractCanceled});
    }
    AlertScreen::OnDestroyElement();
}

}  // namespace kelvos
