/*
 * Handles taps on the store's cards: the handlers read the tag hung on the button, check whether
 * the purchase may go ahead, and hand over to a dialog, a screen or a controller. Soft currency
 * and protection are bought in two steps: the tap opens a confirmation dialog, and the dialog's
 * callback pays through ChangeInventory, which refreshes the store afterwards. Buildings, crates,
 * in-app products and shard offers leave the paying to the code they open. On a StoreItemTag, the
 * meaning of ReqMet and Amount shifts with the kind of card.
 */
#include "game/store/screens/StoreScreen.h"

#include "game/board/BuildingController.h"
#include "game/board/BuildingLookupController.h"
#include "game/board/SmartEntity.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/rules/ArmoryUtils.h"
#include "game/economy/rules/Spending.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/inventory/ShardShopData.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/store/CrateSupplyRecords.h"
#include "game/staticdata/records/store/OfferRecords.h"
#include "game/staticdata/records/store/ShardRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/crates/CrateScreens.h"
#include "game/store/offers/InAppPurchaseController.h"
#include "game/store/rewards/CrateUtils.h"
#include "game/store/shards/ShardShopController.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/ui/screens/armory/EquipmentInfoScreen.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {

// Flips the card to its info text. The way back is a tap on the card itself, which
// OnBuildingItemButtonClicked treats as a flip while the text is showing.
void StoreScreen::OnInfoButtonClicked(UXButton* button) {
    auto* tag = button->Tag.As<StoreItemTag>();
    tag->MainElement->SetVisible(false);
    tag->InfoLabel->SetVisible(true);
    Service::EventManager->SendEvent(EventId::InfoButtonClicked);
}

// The order of the checks matters: a card showing its info text only flips back, even when
// CanPurchase is true, and a refused card only explains why. The board is involved after both have
// passed.
void StoreScreen::OnBuildingItemButtonClicked(UXButton* button) {
    auto* tag = button->Tag.As<StoreItemTag>();
    if (tag->InfoLabel->Visible()) {
        tag->InfoLabel->SetVisible(false);
        tag->MainElement->SetVisible(true);
        return;
    }
    if (!tag->CanPurchase) {
        Service::UXController->MiscElementsManager->ShowPlayerInstructionsError(RefusalText(tag));
        return;
    }
    // The store can be reached from the war base editor (through the crystals counter), but the board there is the
    // war base: a building placed on it would be bought for the home base at a place that means nothing at home.
    if (Service::GameStateMachine->IsIn<WarBaseEditorState>()) {
        Service::UXController->MiscElementsManager->ShowPlayerInstructionsError(
            Service::Lang->Get("STORE_MESSAGE_WAR_BASE"));
        return;
    }
    // The building is paid for when it is put down, not here.
    button->SetEnabled(false);
    // The button is already off here, so a second tap during the hand-over can't start another
    // placement.
    Service::BuildingController->PrepareAndPurchaseNewBuilding(tag->BuildingInfo);
    Service::EventManager->SendEvent(EventId::BuildingSelectedFromStore);
    Close(tag->BuildingInfo->Uid());
}

// Picks the most specific reason that applies: the required building doesn't meet its condition, a
// higher level of it would raise the limit, or the limit is simply reached. Cards without a
// required building go straight to the last message.
std::string StoreScreen::RefusalText(StoreItemTag* tag) {
    BuildingTypeVO* requirement = tag->ReqBuilding;
    if (requirement && !tag->ReqMet) {
        return LangUtils::GetBuildingString("STORE_MESSAGE_UNLOCK", requirement, true);
    }
    if (requirement && tag->CurQuantity == tag->MaxQuantity) {
        BuildingLookupController* lookup = Service::BuildingLookupController;
        // Zero stands for owning none of them, which makes level 1 the next level to ask about.
        int highest = 0;
        for (SmartEntity* building : lookup->GetBuildingListByType(requirement->Type())) {
            highest = std::max(highest, building->BuildingComp->BuildingType->Lvl());
        }
        const bool upgradable = highest < Service::BuildingUpgradeCatalog->GetMaxLevel(requirement)->Lvl();
        // Looks exactly one level ahead. With a highest level of 3, a limit of 4 now and 5 at
        // level 4, the player is told to upgrade. If level 4 also allows 4, the plain maximum
        // message is returned, even if a later level would allow more.
        if (upgradable && lookup->GetBuildingMaxPurchaseQuantity(tag->BuildingInfo, highest + 1) > tag->MaxQuantity) {
            return Service::Lang->Get("STORE_MESSAGE_UPGRADE", LangUtils::GetBuildingDisplayName(requirement));
        }
    }
    return Service::Lang->Get("STORE_MESSAGE_MAX");
}

void StoreScreen::OnSoftCurrencyItemButtonClicked(UXButton* button) {
    auto* tag = button->Tag.As<StoreItemTag>();
    Service::EventManager->SendEvent(EventId::SoftCurrencyPurchaseSelect, tag->Uid);
    // For currency packs ReqMet is about storage room, so a false value leads to the storage
    // message and no dialog opens.
    if (!tag->ReqMet) {
        GameUtils::ShowNotEnoughStorageMessage(tag->Currency);
        return;
    }
    const std::string currencyName = lang->Get(LangUtils::GetCurrencyStringId(tag->Currency));
    const std::string message =
        lang->Get("PURCHASE_SOFT_CURRENCY", lang->ThousandsSeparated(tag->Amount), currencyName, tag->Price);
    // Nothing is paid yet. The tag travels along as the cookie, so the callback buys from the same
    // tag that supplied the quoted amount and price.
    AlertScreen::ShowModalWithImage(false, std::nullopt, message, tag->IconName,
                                    Bind(this, &StoreScreen::OnPurchaseSoftCurrency), tag);
}

void StoreScreen::OnPurchaseSoftCurrency(const Cookie& result, const Cookie& cookie) {
    // An empty result counts as a refusal and leaves the inventory untouched.
    if (!result) {
        return;
    }
    const auto* tag = cookie.As<StoreItemTag>();
    // Capturing the tag by pointer is enough, because ChangeInventory runs the lambda before it
    // returns.
    ChangeInventory([tag] {
        GameUtils::BuySoftCurrencyWithCrystals(tag->Currency, tag->Amount, tag->Price,
                                               "soft_currency_pack|" + tag->Uid);
    });
}

// Amount is a pack number here, not a quantity. It completes the text key, so pack 2 reads
// PACK_PROTECTION2, and it later selects the pack to buy.
void StoreScreen::OnProtectionItemButtonClicked(UXButton* button) {
    auto* tag = button->Tag.As<StoreItemTag>();
    if (!tag->ReqMet) {
        ScreenHelpers::ShowError("PROTECTION_COOLDOWN");
        return;
    }
    const std::string message =
        lang->Get("PURCHASE_PROTECTION", lang->Get(Concat("PACK_PROTECTION", tag->Amount)), tag->Price);
    AlertScreen::ShowModalWithImage(false, std::nullopt, message, tag->IconName,
                                    Bind(this, &StoreScreen::OnPurchaseProtection), tag);
}

void StoreScreen::OnPurchaseProtection(const Cookie& result, const Cookie& cookie) {
    if (result) {
        ChangeInventory(
            [packNumber = cookie.As<StoreItemTag>()->Amount] { GameUtils::BuyProtectionPackWithCrystals(packNumber); });
    }
}

// Refreshes on success and on failure alike, since a purchase that throws may already have changed
// something. The exception still reaches the caller.
void StoreScreen::ChangeInventory(const std::function<void()>& purchase) {
    try {
        // The guard lives only inside the try block, so the flag has its old value back before
        // either refresh runs; a throw unwinds it before the handler is entered. Moving it out of
        // the block would leave the flag set during the refresh.
        const ScopedValue ignoreInventoryEvents(changingInventory, true);
        purchase();
    } catch (...) {
        RefreshAfterCurrencyChange();
        throw;
    }
    RefreshAfterCurrencyChange();
}

void StoreScreen::OnSupplyCrateItemButtonClicked(UXButton* button) {
    auto* crate = Service::StaticDataController->Get<CrateVO>(button->Tag.As<StoreItemTag>()->Uid);
    // Asked at the moment of the tap, so the answer doesn't depend on when the card was built.
    if (CrateUtils::IsPurchasableInStore(crate)) {
        EnterCratePurchaseFlow(crate);
    } else {
        AlertScreen::ShowModal(false, std::nullopt, lang->Get("ALL_CRATES_ALREADY_PURCHASED"));
    }
}

void StoreScreen::OnLEItemButtonClicked(UXButton* button) {
    // The tag's Uid names the limited edition item, not a crate, so reaching the crate takes a
    // second lookup through CrateId.
    const auto* item = Service::StaticDataController->Get<LimitedEditionItemVO>(button->Tag.As<StoreItemTag>()->Uid);
    EnterCratePurchaseFlow(Service::StaticDataController->Get<CrateVO>(item->CrateId()));
}

void StoreScreen::EnterCratePurchaseFlow(CrateVO* crate) {
    OpenCrateModalFlyoutForStore(crate->Uid(), Service::CurrentPlayer->PlanetId());
    Service::EventManager->SendEvent(EventId::CrateStoreOpen, crate->Uid());
}

void StoreScreen::OpenCrateModalFlyoutForStore(const std::string& crateId, const std::string& planetId) {
    CrateInfoModalScreen* flyout = CrateInfoModalScreen::CreateForStore(crateId, planetId);
    flyout->IsAlwaysOnTop = true;
    Service::ScreenController->AddScreen(flyout, true, false);
}

void StoreScreen::OnIAPItemButtonClicked(UXButton* button) {
    // Tested first, so that with purchases disabled neither the selection event nor the purchase
    // request goes out.
    if (GameConstants::IAP_DISABLED_ANDROID) {
        AlertScreen::ShowModal(false, lang->Get("IAP_DISABLED_ANDROID_TITLE"),
                               lang->Get("IAP_DISABLED_ANDROID_DESCRIPTION"));
        return;
    }
    const std::string& productId = button->Tag.As<StoreItemTag>()->IAPType->ProductId();
    Service::EventManager->SendEvent(EventId::InAppPurchaseSelect, productId);
    Service::InAppPurchaseController->PurchaseProduct(productId);
}

void StoreScreen::OnShardShopItemButtonClicked(UXButton* button) {
    auto* slot = button->Tag.As<ShardShopViewTO>();
    // Purchases are counted per supply within a slot, so the slot's total is their sum. The lookup
    // with at() expects an entry for the slot.
    int purchased = 0;
    for (const auto& [supply, count] : Service::ShardShopController->CurrentShopData->Purchases.at(slot->SlotIndex)) {
        purchased += count;
    }
    // Slots are reported counting from 1. Slot index 0 with purchases of 2 and 3 and 7 shards left
    // gives "1|", the reward uid, then "||5|7".
    const std::string selection = Concat(slot->SlotIndex + 1, "|", slot->SupplyVO->RewardUid(), "||", purchased, "|",
                                         slot->RemainingShardsForSale);
    Service::EventManager->SendEvent(EventId::ShardItemSelectedFromStore, selection);
    // Each shard bought in the dialog would otherwise rebuild the cards under it.
    Service::EventManager->UnregisterObserver(this, EventId::InventoryResourceUpdated);
    ssView->Show(slot);
}

void StoreScreen::OnShardShopInfoButtonClicked(UXButton* button) {
    const CrateSupplyVO& supply = *button->Tag.As<ShardShopViewTO>()->SupplyVO;
    // SupplyType::Shard leads to equipment, and the reward uid is an equipment ID. The other
    // supplies are taken as unit shards, whose reward uid names a ShardVO.
    if (supply.Type() == SupplyType::Shard) {
        Service::ScreenController->AddScreen(
            New<EquipmentInfoScreen>(ArmoryUtils::GetCurrentEquipmentDataByID(supply.RewardUid())));
        return;
    }
    const auto* shard = Service::StaticDataController->Get<ShardVO>(supply.RewardUid());
    IDeployableVO* firstLevel = nullptr;
    // The target type decides which catalog holds the group. The group's lowest level is only the
    // starting record, which AtResearchedLevel turns into the one shown.
    if (shard->TargetType() == "specialAttack") {
        firstLevel = Service::StarshipUpgradeCatalog->GetMinLevel(shard->TargetGroupId());
    } else {
        firstLevel = Service::TroopUpgradeCatalog->GetMinLevel(shard->TargetGroupId());
    }
    GameUtils::ShowDeployableInfoScreen(New<TroopUpgradeTag>(ScreenHelpers::AtResearchedLevel(firstLevel), true), {},
                                        false, nullptr);
}

}  // namespace kelvos
