/*
 * Shows the player the current offer, first on a sales screen and later on a confirmation of what
 * it gave, and adds two alert popups for promotions. The sales screen takes the controller's
 * current offer as it loads, follows the controller's end time on clock ticks, and hands the
 * purchase to the controller before it closes. The confirmation works on the offer it was built
 * with, and clears the controller's offer unless another has taken its place. Both draw their
 * rewards through the same helper. The popups let the alert base class lay itself out first and
 * then change its controls.
 */
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/rules/GameUtils.h"
#include "game/player/CurrentPlayer.h"
#include "game/server/ServerTime.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/store/OfferRecords.h"
#include "game/staticdata/records/store/RewardVO.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/offers/InAppPurchaseController.h"
#include "game/store/offers/TargetedBundleController.h"
#include "game/store/rewards/RewardUtils.h"
#include "game/ui/framework/PlayerWindow.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/screens/ElementScope.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "game/views/camera/input/UserInputManager.h"
#include "game/views/camera/projectors/GeometryProjector.h"

namespace kelvos {

namespace {

// Both offer layouts give their button this name, the one that buys and the one that confirms.
constexpr const char* PRIMARY_BUTTON = "BtnPrimary";

}  // namespace

void TargetedBundleScreens::SetupRewardItems(UXFactory* screen, TargetedBundleVO* offer, bool animate) {
    const ElementScope ui(screen);
    const std::vector<std::string>& rewards = offer->RewardUIDs();
    // The screens have three places; further rewards are granted without being shown.
    const int32_t shown = std::min<int32_t>(CountOf(rewards), TargetedBundleScreen::MAX_ITEMS);
    // The layout counts its places from 1 and the list from 0, so reward 0 goes into LabelItem1
    // and SpriteRewardItem1. With five rewards the loop ends after LabelItem3; with two, the third
    // place is left as the layout has it.
    for (int32_t i = 0; i < shown; ++i) {
        RewardVO* reward = Service::StaticDataController->Get<RewardVO>(rewards[i]);
        UXLabel* label = ui.Label(Concat("LabelItem", i + 1));
        UXSprite* sprite = ui.Sprite(Concat("SpriteRewardItem", i + 1));
        // When this returns true the place counts as filled. The loop below is then skipped,
        // because it would write over the same label and icon.
        if (RewardUtils::SetupTargetedOfferCrateRewardDisplay(reward, label, sprite)) {
            continue;
        }
        for (const RewardComponentTag& component : RewardUtils::GetRewardComponents(reward)) {
            label->SetText(Service::Lang->Get("AMOUNT_AND_NAME", component.RewardName, component.Quantity));
            RewardUtils::SetRewardIcon(
                sprite, component.RewardGeometryConfig,
                animate ? AnimationPreference::AnimationAlways : AnimationPreference::NoAnimation);
        }
    }
}

TargetedBundleScreen::TargetedBundleScreen() : ClosableScreen("gui_promotional_info") {}

void TargetedBundleScreen::OnScreenLoaded() {
    ClosableScreen::OnScreenLoaded();
    InitButtons();
    ElementScope(this).OnClick(PRIMARY_BUTTON, Bind(this, &TargetedBundleScreen::OnPurchaseButtonClicked));
    UpdateElements();
    InitAnimator();
    if (IsAnimatorSet()) {
        SetTrigger("show");
    }
    // Registered last, so that a tick finds the offer and the labels already set. IsStillOpen ends
    // the registration when the time is up, and OnDestroyElement does so for the other ways of
    // closing.
    Service::ViewTimeEngine->RegisterClockTimeObserver(this, 1.0f);
}

// Keeps its own reference to the controller's offer, so that a click buys the offer on show even
// if the controller has moved on to another since. Without an offer it logs the error and leaves
// the elements as the layout has them.
void TargetedBundleScreen::UpdateElements() {
    TargetedBundleController* offers = Service::TargetedBundleController;
    currentOffer = offers->CurrentTargetedOffer;
    if (!currentOffer) {
        Service::Logger->Error("No current offer available for targeted bundle screen");
        return;
    }
    const ElementScope ui(this);
    ui.SetText("LabelTitle", lang->Get(currentOffer->Title()));
    ui.SetText("LabelDescription", lang->Get(currentOffer->Description()));
    // A texture that the static data lacks is passed over, and its elements keep their look from
    // the layout. One texture can serve several elements, as the treads do for left and right.
    const auto load = [&](const char* textureUid, std::initializer_list<const char*> elements) {
        if (const auto* texture = Service::StaticDataController->GetOptional<TextureVO>(textureUid)) {
            for (const char* element : elements) {
                ui.Texture(element)->LoadTexture(texture->AssetName());
            }
        }
    };
    load("gui_textures_promotional", {"TexturePromoArt"});
    load("targeted_bundle_entry", {"TextureEnvironmentEntry"});
    load("targeted_bundle_treads", {"TextureEnvironmentLeft", "TextureEnvironmentRight"});
    load("targeted_bundle_dust", {"TextureEnvironmentDustLeft", "TextureEnvironmentDustRight"});
    TargetedBundleScreens::SetupRewardItems(this, currentOffer, true);

    // One button sells in two ways: for currency it shows an icon and an amount, for a store
    // product a text with the price. Each branch also hides the elements of the other, so that the
    // two never overlap.
    if (offers->IsCurrencyCostOffer(currentOffer)) {
        ui.Hide("LabelBtnPrimary");
        ui.Show("SpriteCurrency");
        ui.Show("LabelBtnSecondary");
        if (currentOffer->Cost().empty()) {
            Service::Logger->Error("SetupCurrencyCostOffer Cost was empty or null: " + currentOffer->Uid());
        } else {
            UXUtils::SetupTargetedOfferCostUI(currentOffer, ui.Label("LabelBtnSecondary"), ui.Sprite("SpriteCurrency"));
        }
    } else {
        ui.HideAll({"SpriteCurrency", "LabelBtnSecondary"});
        ui.Show("LabelBtnPrimary");
        std::string productId;
        std::string price;
        if (offers->FindAvailableIAP(currentOffer, productId, price)) {
            if (!productId.empty()) {
                ui.SetText("LabelBtnPrimary", lang->Get("TARGETED_BUNDLE_PURCHASE", price));
                // The tag carries the product id to OnPurchaseButtonClicked. The currency branch
                // sets no tag, so the click handler passes an empty id for such an offer.
                ui.Button(PRIMARY_BUTTON)->Tag = productId;
            }
        } else {
            // Without a product to sell there is nothing a click could buy, so the button goes and
            // the rest of the offer stays readable.
            ui.HideAll({PRIMARY_BUTTON, "LabelBtnPrimary"});
            Service::Logger->Error("No iap available for targeted bundle screen: " + currentOffer->Uid());
        }
    }
    // The projectors are held in members because they outlive this call; OnDestroyElement destroys
    // them.
    UXUtils::SetupAnimatedCharacter(ui.Sprite("SpriteCharacter1"), currentOffer->Character1Image(), charGeometry1);
    UXUtils::SetupAnimatedCharacter(ui.Sprite("SpriteCharacter2"), currentOffer->Character2Image(), charGeometry2);
    // The cast makes the subtraction signed and 64 bits wide. An end of 1000 read at 1005 gives
    // -5, where unsigned 32-bit values would wrap round to more than four billion seconds.
    timeRemaining = int64_t{offers->OfferExpiresAt} - ServerTime::Time();
    UpdateTimer();
    ui.SetText("LabelValueStatement", lang->Get("PERCENTAGE", currentOffer->Discount()));
    ui.SetText("LabelValueStatement2", lang->Get("TARGETED_BUNDLE_DISCOUNT", currentOffer->Discount()));
}

void TargetedBundleScreen::UpdateTimer() {
    ElementScope(this).SetText("LabelTimer",
                               lang->Get("expires_in", GameUtils::GetTimeLabelFromSeconds(timeRemaining)));
}

// By the game's clock, which the purchase carries, where the screen counted its own ticks, which may come late in a
// second and stall with the frames, and stayed up past the end.
void TargetedBundleScreen::OnViewClockTime(float) {
    // Held at zero, so that a tick just after the end shows no negative time: an end of 1000 read
    // at 1003 gives 0. The label is written before IsStillOpen may close the screen.
    timeRemaining =
        std::max<int64_t>(int64_t{Service::TargetedBundleController->OfferExpiresAt} - ServerTime::Time(), 0);
    UpdateTimer();
    IsStillOpen();
}

// Asked on each tick and again on a click, because the offer can end between two ticks. It reads
// the controller's end time itself and not timeRemaining, which is as old as the last tick.
bool TargetedBundleScreen::IsStillOpen() {
    if (PlayerWindow::IsOpen(Service::TargetedBundleController->OfferExpiresAt)) {
        return true;
    }
    // Ends the ticks before closing, as the screen may live on for a while as it closes. The check
    // after it keeps a screen that is already on its way out from closing again and telling the
    // player a second time.
    Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    if (!IsClosing()) {
        Close({});
        PlayerWindow::TellClosed("OFFER_ENDED_BEFORE_PURCHASE");
    }
    return false;
}

void TargetedBundleScreen::OnPurchaseButtonClicked(UXButton* button) {
    if (!IsStillOpen()) {
        return;
    }
    const std::string productId = button->Tag.Is<std::string>() ? button->Tag.As<std::string>() : std::string();
    Service::TargetedBundleController->MakeTargetedBundlePurchase(currentOffer, productId);
    // Closes right after handing the purchase over, without waiting for its outcome; the
    // controller takes it from there.
    Close({});
}

void TargetedBundleScreen::OnDestroyElement() {
    Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    // Goes through the addresses so that the members themselves become null. A projector that was
    // never set up is null already and is skipped.
    for (Ref<GeometryProjector>* projector : {&charGeometry1, &charGeometry2}) {
        if (*projector) {
            (*projector)->Destroy();
            *projector = nullptr;
        }
    }
    ClosableScreen::OnDestroyElement();
}

TargetedBundleRewardedConfirmScreen::TargetedBundleRewardedConfirmScreen(TargetedBundleVO* offer)
    : ClosableScreen("gui_promotional_confirmation"), currentOffer(offer) {}

void TargetedBundleRewardedConfirmScreen::OnScreenLoaded() {
    ClosableScreen::OnScreenLoaded();
    InitButtons();
    const ElementScope ui(this);
    UXButton* confirm = ui.OnClick(PRIMARY_BUTTON, Bind(this, &TargetedBundleRewardedConfirmScreen::OnConfirmClicked));
    // The button is bound before this check, so a screen without an offer can still be closed.
    if (!currentOffer) {
        return;
    }
    ui.SetText("LabelTitle", lang->Get(currentOffer->Title()));
    ui.SetText("LabelDescription", lang->Get(currentOffer->ConfirmationString()));
    TargetedBundleScreens::SetupRewardItems(this, currentOffer, false);
    confirm->Tag = currentOffer.Get();
}

void TargetedBundleRewardedConfirmScreen::OnConfirmClicked(UXButton*) {
    TargetedBundleController* offers = Service::TargetedBundleController;
    if (currentOffer) {
        // The offer is passed along by hand, because the controller's current one may already be
        // the next.
        offers->LogTargetedBundleBI("purchase_complete", currentOffer);
    }
    // The purchase's answer may have put up the next offer already, whose time runs on the server: it stays up.
    // Asking anew would drop it, as a request within a minute of the last is held back.
    if (const TargetedBundleVO* up = offers->CurrentTargetedOffer; !up || up == currentOffer) {
        // Sent before the reset, so that a handler that runs at once still finds the controller's
        // state as it was.
        Service::EventManager->SendEvent(EventId::TargetedBundleRewardRedeemed);
        offers->ResetOffer();
    }
    Close({});
}

// The wording depends on the player's faction, so message is chosen in the body, for SetupControls
// to put on the label later. Players of a faction other than Rovuz get the Empire text.
PromoRedemptionScreen::PromoRedemptionScreen(const std::string& uid, int32_t amount)
    : AlertScreen(false, Service::Lang->Get("promo_redeem_title"), "", "", false), iapUID(uid) {
    const auto* product = Service::StaticDataController->Get<InAppPurchaseTypeVO>(uid);
    const bool isRovuz = Service::CurrentPlayer->Faction() == FactionType::Rovuz;
    message =
        Service::Lang->Get(isRovuz ? product->RedemptionStringRovuz() : product->RedemptionStringEmpire(), amount);
    AllowFUEBackButton = true;
}

void PromoRedemptionScreen::OnScreenLoaded() {
    AlertScreen::OnScreenLoaded();
    UXSprite* image = GetElement<UXSprite>("SpriteImage");
    image->SetVisible(true);
    // The uid waits in iapUID until here, since the image must be loaded before it can take an
    // icon.
    Service::InAppPurchaseController->SetIAPRewardIcon(image, iapUID);
}

void PromoRedemptionScreen::SetupControls() {
    AlertScreen::SetupControls();
    // The base class has just set up its own labels; the text now moves from the centre label to
    // the right one.
    centerLabel->SetVisible(false);
    rightLabel->SetVisible(true);
    rightLabel->SetText(message);
    ShowButton(primaryButton, Bind(this, &PromoRedemptionScreen::OnPrimaryButtonClicked));
    primaryLabel->SetText(lang->Get("OK"));
    InitDefaultBackDelegate();
    // Lets the player close this notice while other input is held back. Neither the inhibitor nor
    // the close button has to exist, so both are checked.
    if (Service::UserInputInhibitor) {
        Service::UserInputInhibitor->AlwaysAllowElement(primaryButton);
        if (CloseButton) {
            Service::UserInputInhibitor->AlwaysAllowElement(CloseButton);
        }
    }
}

void PromoRedemptionScreen::OnDestroyElement() {
    AlertScreen::OnDestroyElement();
    SetVisible(false);
}

ApplePromoScreen::ApplePromoScreen(OnScreenModalResult modalResult, const Cookie& result)
    : AlertScreen(true, Service::Lang->Get("APPLE_PROMO_SCREEN_TITLE"), Service::Lang->Get("APPLE_PROMO_SCREEN_DESC"),
                  "", false),
      result(result) {
    OnModalResult = std::move(modalResult);
}

void ApplePromoScreen::SetupControls() {
    AlertScreen::SetupControls();
    // Rebound: this notice does not reload the game as a fatal alert would.
    ShowButton(primaryButton, Bind(this, &ApplePromoScreen::OnOkClicked));
    primaryLabel->SetText(lang->Get("OK"));
}

// The argument makes no difference here, as the override of Close ignores it and reports the
// stored result.
void ApplePromoScreen::OnOkClicked(UXButton*) {
    Close(result);
}

void ApplePromoScreen::Close(const Cookie&) {
    // Whatever closes it, the caller gets back the object that it passed in.
    AlertScreen::Close(result);
}

void ApplePromoScreen::OnDestroyElement() {
    AlertScreen::OnDestroyElement();
    // Input is switched on here and not in the click handler, so that it comes back however the
    // notice was closed.
    if (Service::UserInputManager) {
        Service::UserInputManager->Enable(true);
    }
}

}  // namespace kelvos
