/*
 * Offers one crystal payment for everything a purchase still lacks. The public overloads turn
 * their cost into amounts of credits, materials and contraband and meet in ShowIfShort, which
 * finds the shortfall, checks the storage and queues the dialog. The dialog shows a table row for
 * each missing currency. Paying and declining each send an event with ModalResultCookie, so
 * listeners get the amounts, the price and the purchase context; no crystals are spent in this
 * code.
 */
#include "game/ui/framework/screens/MultiResourcePayMeScreen.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/rules/Prices.h"
#include "game/economy/rules/Spending.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/store/CostVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXTable.h"
#include "game/ui/framework/screens/CurrencyShortfall.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {

// The base class gets an empty sprite name, since the pictures belong to the table rows and not to
// the single sprite of an alert.
MultiResourcePayMeScreen::MultiResourcePayMeScreen(int crystals, const std::string& title, const std::string& message,
                                                   std::vector<std::string> spriteNames,
                                                   std::vector<std::string> labelTexts)
    : AlertScreen(false, title, message, "", false),
      crystals(crystals),
      multiItemSpriteNames(std::move(spriteNames)),
      multiItemLabelTexts(std::move(labelTexts)) {}

bool MultiResourcePayMeScreen::ShowIfNotEnoughMultipleCurrencies(const std::vector<std::string>& cost,
                                                                 const std::string& purchaseContext,
                                                                 const Cookie& purchaseCookie,
                                                                 OnScreenModalResult onModalResult) {
    int credits = 0;
    int materials = 0;
    int contraband = 0;
    int reputation = 0;
    // The call fills four amounts, but reputation goes no further: a cost in reputation alone does
    // not bring up this screen.
    GameUtils::GetHQScaledCurrency(cost, credits, materials, contraband, reputation);
    return ShowIfShort(credits, materials, contraband, purchaseContext, purchaseCookie, std::move(onModalResult));
}

bool MultiResourcePayMeScreen::ShowIfNotEnoughMultipleCurrencies(const std::vector<std::string>& cost,
                                                                 const std::string& purchaseContext,
                                                                 OnScreenModalResult onModalResult) {
    // Without a purchase cookie the tag carries a null one.
    return ShowIfNotEnoughMultipleCurrencies(cost, purchaseContext, nullptr, std::move(onModalResult));
}

bool MultiResourcePayMeScreen::ShowIfNotEnoughMultipleCurrencies(CostVO* cost, const std::string& purchaseContext,
                                                                 const Cookie& purchaseCookie,
                                                                 OnScreenModalResult onModalResult) {
    return ShowIfShort(cost->Credits(), cost->Materials(), cost->Contraband(), purchaseContext, purchaseCookie,
                       std::move(onModalResult));
}

bool MultiResourcePayMeScreen::ShowIfNotEnoughMultipleCurrencies(CostVO* cost, const std::string& purchaseContext,
                                                                 OnScreenModalResult onModalResult) {
    return ShowIfNotEnoughMultipleCurrencies(cost, purchaseContext, nullptr, std::move(onModalResult));
}

bool MultiResourcePayMeScreen::ShowIfShort(int credits, int materials, int contraband,
                                           const std::string& purchaseContext, const Cookie& purchaseCookie,
                                           OnScreenModalResult onModalResult) {
    // Holds entries just for currencies that fall short, so an empty map means that the player can
    // pay.
    const OrderedMap<CurrencyType, int32_t> missing = CurrencyShortfall::Of(credits, materials, contraband).missing;
    if (missing.empty()) {
        return false;
    }

    const Lang& texts = *Service::Lang;
    std::vector<std::string> icons;
    std::vector<std::string> captions;
    bool fitsStorage = true;
    // The storage check stands to the left of && so that an earlier failure can't skip it. Icons
    // and captions grow in the same pass and therefore match by index.
    for (const auto& [currency, amount] : missing) {
        // Every check runs, since each one that fails tells the player so.
        fitsStorage = GameUtils::HasEnoughCurrencyStorage(currency, amount) && fitsStorage;
        icons.push_back(UXUtils::GetCurrencyItemAssetName(ToString(currency)));
        captions.push_back(
            Concat(texts.ThousandsSeparated(amount), " ", texts.Get(LangUtils::GetCurrencyStringId(currency))));
    }
    if (!fitsStorage) {
        // The missing amount would not fit, so there is nothing to offer. The callback gets null
        // for both arguments before this function returns, and true tells the caller not to go on
        // with the purchase itself.
        onModalResult(nullptr, nullptr);
        return true;
    }

    const int price = GameUtils::MultiCurrencyCrystalCost(missing);
    auto* dialog = New<MultiResourcePayMeScreen>(price, texts.Get("NEED_MORE_MULTI"),
                                                 texts.Get("NEED_MORE_MULTI_BUY_MISSING"), icons, captions);
    // Callback and cookie are set before AddScreen, so the dialog never reaches the controller
    // without them.
    dialog->OnModalResult = std::move(onModalResult);
    // Currencies that are not short have no entry in the map, hence GetOr. With 500 credits and 20
    // contraband missing, the table has two rows, yet the tag still takes three amounts.
    dialog->ModalResultCookie =
        New<MultiCurrencyTag>(GetOr(missing, CurrencyType::Credits), GetOr(missing, CurrencyType::Materials),
                              GetOr(missing, CurrencyType::Contraband), price, purchaseContext, purchaseCookie);
    Service::ScreenController->AddScreen(dialog);
    return true;
}

// Swaps the alert's usual single picture and text for the group with the item table. The message
// moves to that group's own label, so the centre and right labels are hidden.
void MultiResourcePayMeScreen::SetupControls() {
    labelTimer->SetVisible(false);
    titleLabel->SetText(title.value_or(""));
    ShowButton(payButton, Bind(this, &MultiResourcePayMeScreen::OnPayButtonClicked));
    ShowCrystalCost(COST_GROUP, crystals);

    groupMultipleItems->SetVisible(true);
    centerLabel->SetVisible(false);
    rightLabel->SetVisible(false);
    multiItemMessageLabel->SetText(message);
    sprite->SetVisible(false);
    textureImageInset->SetEnabled(false);
    // FillItemTable reads both lists with one index, so lists of unequal length leave the table
    // unfilled.
    if (multiItemSpriteNames.size() == multiItemLabelTexts.size()) {
        FillItemTable();
    }
}

void MultiResourcePayMeScreen::FillItemTable() {
    // Row ids are just the indices "0", "1" and so on, so old rows must go before the same ids are
    // used again.
    multiItemTable->Clear();
    for (size_t i = 0; i < multiItemSpriteNames.size(); ++i) {
        const std::string uid = Concat(i);
        // The row has to be cloned first, because the sub-elements below are looked up by its id.
        UXElement* item = multiItemTable->CloneTemplateItem(uid);
        UXUtils::SetupGeometryForIcon(multiItemTable->GetSubElement<UXSprite>(uid, "SpriteImageAndTextMultiple"),
                                      multiItemSpriteNames[i]);
        multiItemTable->GetSubElement<UXLabel>(uid, "LabelItemImageAndTextMultiple")->SetText(multiItemLabelTexts[i]);
        multiItemTable->AddItem(item, static_cast<int>(i));
    }
    // One layout pass after the last row is enough for the whole table.
    multiItemTable->RepositionItems();
}

void MultiResourcePayMeScreen::OnPayButtonClicked(UXButton* button) {
    // Disabled first, so a second press can't send the buy event twice.
    button->SetEnabled(false);
    Service::EventManager->SendEvent(EventId::UINotEnoughSoftCurrencyBuy, ModalResultCookie);
    // A result that is set keeps Close from reporting the purchase as declined.
    Close(true);
}

void MultiResourcePayMeScreen::Close(const Cookie& modalResult) {
    // Read before the base class closes the screen, since that may change what IsClosing returns.
    // A null result on a screen that is already closing sends no further close event.
    const bool declined = !modalResult && !IsClosing();
    AlertScreen::Close(modalResult);
    if (declined) {
        Service::EventManager->SendEvent(EventId::UINotEnoughSoftCurrencyClose, ModalResultCookie);
    }
}

}  // namespace kelvos
