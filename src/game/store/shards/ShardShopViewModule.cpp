/*
 * Runs the purchase dialog: it draws one slot, takes the clicks and shows a purchase before the
 * server has answered it. Show and Hide bound the time in which vto is set, and most callbacks do
 * nothing once it is null. A click goes through an optional crystal warning to PurchaseShards and
 * on to the controller, and PredictNewPurchase then counts the shards in predictedData, a private
 * copy of the shop's data. Render draws the resulting view and can start a progress bar fill that
 * OnViewFrameTime carries on. OnPurchaseSuccess swaps the prediction for the confirmed data when
 * the answer is not outdated.
 */
#include "game/core/EventManager.h"
#include "game/core/IEventObserver.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/inventory/ShardShopData.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/store/CostVO.h"
#include "game/staticdata/records/store/CrateSupplyRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/screens/StoreScreen.h"
#include "game/store/shards/ShardShopController.h"
#include "game/ui/framework/PlayerWindow.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/screens/ElementScope.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "game/views/camera/projectors/ProjectorConfig.h"
#include "game/views/camera/projectors/ProjectorUtils.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {

namespace {

constexpr const char* CARD_NAME = "ModalIcon";
constexpr const char* MODAL = "ModalPurchase";
constexpr const char* BUY_ONE = "BtnPurchase1";
constexpr const char* BUY_ALL = "BtnPurchaseAll";
constexpr const char* RETURN_BUTTON = "BtnReturn";

// Gives the fill of a bar from 0 to 1: 30 of 40 is 0.75, and 50 of 40 is full. A whole of 0, when
// no further shards are required, is also full and is never divided by.
float ShareOf(int32_t part, int32_t whole) {
    return part < whole && whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 1.0f;
}

}  // namespace

bool ShardShopViewModule::warned = false;

// Builds the parts once for the life of the store screen; Show and Hide only toggle them
// afterwards.
ShardShopViewModule::ShardShopViewModule(StoreScreen* screen) : parent(screen) {
    const ElementScope ui(screen);
    modal = ui.Element(MODAL);
    for (const char* close : {"BtnModalClose", RETURN_BUTTON}) {
        ui.OnClick(close, Bind(this, [this](UXButton*) { Hide(); }));
    }
    // The last argument comes back as the button's Tag: false buys one shard and true all that
    // remain. OnPurchaseShardsClicked reads it as a bool.
    ui.OnClick(BUY_ONE, Bind(this, &ShardShopViewModule::OnPurchaseShardsClicked), false);
    ui.OnClick(BUY_ALL, Bind(this, &ShardShopViewModule::OnPurchaseShardsClicked), true);
    // The card is a clone placed under the placeholder. CARD_NAME is what later lookups through
    // ui.Item use to find the clone's parts and not those of the template.
    card = screen->CloneElement<UXElement>(ui.Element("FragmentItemTemplate"), CARD_NAME,
                                           ui.Element("WidgetFragPlaceholder")->Root());
    const ElementScope cardUi = ui.Item(CARD_NAME);
    cardUi.SetText("LabelFragProgressMessage1", Service::Lang->Get("CRATE_REWARD_POPUP_PROGRESS_UPGRADE_SEQ1"));
    cardUi.SetText("LabelFragProgressMessage2", Service::Lang->Get("CRATE_REWARD_POPUP_PROGRESS_UPGRADE_SEQ2"));
    cardButton = cardUi.Element("ButtonFragmentCard");
    cardButton->InitAnimator();
    modal->InitAnimator();
    // Stays hidden until SetAnimatorState shows it, after Render has filled it in.
    card->SetVisible(false);
    // Starts the tags over for this dialog, so its first purchase that goes out at once gets tag
    // 1.
    Service::ShardShopController->ResetClientPredictionId();
    ShardShopData* shop = Service::ShardShopController->CurrentShopData;
    // A copy, because predicted purchases are written into it and must not reach the controller's
    // own data, which counts the same purchases itself.
    predictedData = shop ? shop->Copy() : nullptr;
    // A new period may come while the dialog is hidden too, and the next purchase counts from its sales.
    Service::EventManager->RegisterObserver(this, EventId::ShardOfferChanged);
}

bool ShardShopViewModule::IsModalVisible() const {
    return modal && modal->Visible();
}

// Draws without animation, as there is no earlier state of this slot to fill from. The back button
// is pointed at Hide while the dialog is open, so that it closes the dialog and not the store;
// Hide hands it back.
void ShardShopViewModule::Show(ShardShopViewTO* slot) {
    Render(slot, false);
    Service::EventManager->RegisterObserver(this, {EventId::EquipmentUnlocked, EventId::ShardUnitUpgraded});
    modal->SetVisible(true);
    if (StoreScreen* store = parent.Get()) {
        store->CurrentBackButton = ElementScope(store).Button("BtnModalClose");
        store->CurrentBackDelegate = Bind(this, [this](UXButton*) { Hide(); });
    }
}

// Leaves the ShardOfferChanged registration in place, as the hidden dialog still has to follow new
// periods. The shared frame observer is removed only if this dialog had registered it.
void ShardShopViewModule::Hide() {
    isProgressBarLerping = false;
    if (modal) {
        modal->SetVisible(false);
    }
    Service::EventManager->UnregisterObserver(
        this, {EventId::EquipmentUnlocked, EventId::ShardUnitUpgraded, EventId::ScreenClosing});
    if (std::exchange(observingFrames, false)) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
    Service::ViewTimerManager->EnsureTimerKilled(animDelayTimerId);
    // Ends the dialog's slot for callbacks still on their way: a late warning answer buys nothing,
    // a pending animator timer returns at once, and a purchase answer refreshes predictedData
    // without drawing.
    vto = nullptr;
    if (StoreScreen* store = parent.Get()) {
        store->SetupBackButtonDelegate();
    }
    Service::EventManager->SendEvent(EventId::ShardViewClosed);
}

void ShardShopViewModule::Render(ShardShopViewTO* slot, bool animateProgress) {
    StoreScreen* store = parent.Get();
    if (!slot || !store) {
        return;
    }
    // The comparisons with the old view have to come before vto takes the new one. The earned
    // count is kept only when something changed, so drawing the same values again does not move
    // the start of a running fill.
    bool changed = true;
    const bool newSupply = !vto || vto->SupplyVO != slot->SupplyVO;
    if (vto) {
        changed = !slot->ValueEquals(vto);
        if (changed) {
            previousShardsEarned = vto->UpgradeShardsEarned;
        }
    }
    vto = slot;
    const ElementScope ui(store);
    const ElementScope cardUi = ui.Item(CARD_NAME);
    // The icon's projector is rebuilt only for another supply, so redrawing after a purchase keeps
    // it. Hide clears vto, which makes every reopening count as a new supply.
    if (newSupply) {
        if (projector) {
            projector->Destroy();
        }
        if (IGeometryVO* icon = GameUtils::GetIconVOFromCrateSupply(slot->SupplyVO, slot->PlayerHQLevel)) {
            projector = ProjectorUtils::GenerateProjector(
                ProjectorUtils::GenerateGeometryConfig(icon, cardUi.Sprite("SpriteFragmentImage")));
        }
    }
    ui.SetText("LabelQuantityCounter", Concat(slot->RemainingShardsForSale));
    ui.SetText("LabelBodyText", Service::Lang->Get("shard_shop_shards_remaining", slot->ItemName));
    ui.SetText("CostOptionPay1LabelDescription", Service::Lang->Get("shard_shop_buy_single"));
    ui.SetText("CostOptionPayAllLabelDescription", Service::Lang->Get("shard_shop_buy_all"));

    const int32_t earned = slot->UpgradeShardsEarned;
    const int32_t required = slot->UpgradeShardsRequired;
    nextProgressBarValue = ShareOf(earned, required);
    // With 10 shards before, 15 now and 40 required, the bar starts at 0.25 and ends at 0.375.
    // Both ends use the new requirement, so they are on the same scale.
    previousProgressBarValue = ShareOf(previousShardsEarned, required);
    // This second bar jumps to the goal at once, while pBarFragmentCount catches up with it during
    // the fill.
    cardUi.Slider("pBarFragmentCountDelta")->SetValue(nextProgressBarValue);
    if (!animateProgress) {
        isProgressBarLerping = false;
        cardUi.SetText("LabelFragProgress", Concat(earned, "/", required));
        cardUi.Slider("pBarFragmentCount")->SetValue(nextProgressBarValue);
    } else if (changed) {
        // Starts the fill from the old values. A purchase made during a running fill restarts it
        // here, and the exchange below keeps the observer from being registered a second time.
        isProgressBarLerping = true;
        progressLerpTimer = 0;
        cardUi.SetText("LabelFragProgress", Concat(previousShardsEarned, "/", required));
        cardUi.Slider("pBarFragmentCount")->SetValue(previousProgressBarValue);
        if (!std::exchange(observingFrames, true)) {
            Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
        }
    }
    const SupplyType type = slot->SupplyVO->Type();
    if (type == SupplyType::ShardTroop || type == SupplyType::ShardSpecialAttack) {
        ui.SetText("LabelTitle", Service::Lang->Get("shard_shop_buy_unit_shards"));
    } else if (type == SupplyType::Shard) {
        ui.SetText("LabelTitle", Service::Lang->Get("shard_shop_buy_equipment_shards"));
    }
    // The costs are null when nothing remains, so the price labels are filled only while there are
    // shards for sale.
    if (slot->RemainingShardsForSale > 0) {
        UXUtils::SetupSingleResourceUI(slot->CostOfNextShard, ui.Label("LabelPurchase1"),
                                       ui.Sprite("SpriteCurrencyPurchase1"));
        UXUtils::SetupSingleResourceUI(slot->CostOfAllShards, ui.Label("LabelPurchaseAll"),
                                       ui.Sprite("SpritePurchaseAllIcon"));
    }
    // A negative count, after a recount, leaves only the close button.
    ui.Show(RETURN_BUTTON, slot->RemainingShardsForSale == 0);
    ui.Show(BUY_ONE, slot->RemainingShardsForSale > 0);
    ui.Show(BUY_ALL, slot->RemainingShardsForSale > 0);
    GiveTheCardItsTemplateNames();
    SetAnimatorStateNextFrame();
}

void ShardShopViewModule::GiveTheCardItsTemplateNames() {
    // The card's animator finds the parts that it moves by their names in the template, which the clone's names
    // hide. Only the scene's names change: the factory keeps knowing the parts by the clone's names, so no lookup
    // can take them for the parts of the store's own cards or of their template.
    if (!card) {
        return;
    }
    // Runs on the card's whole tree, root included, and before the animator gets its parameters in
    // SetAnimatorState.
    for (engine::SceneObject* part : card->Root()->SelfAndDescendants()) {
        part->SetName(UXUtils::FormatNameToOriginalName(part->Name(), CARD_NAME));
    }
}

void ShardShopViewModule::SetAnimatorStateNextFrame() {
    // The card's animator takes its parameters once the card is active, at the end of this frame.
    Service::ViewTimerManager->EnsureTimerKilled(animatorStateTimerId);
    // The previous timer is killed first, so several draws within a frame end in a single call,
    // which uses the latest vto.
    animatorStateTimerId =
        Service::ViewTimerManager->CreateViewTimer(0.0f, false, Bind(this, &ShardShopViewModule::SetAnimatorState));
}

void ShardShopViewModule::SetAnimatorState() {
    animatorStateTimerId = 0;
    // The dialog may have been hidden between the draw and this call.
    if (!vto || !card) {
        return;
    }
    card->SetVisible(true);
    cardButton->SetInteger("Quality", vto->Quality);
    cardButton->SetBoolean("InModal", true);
    cardButton->SetBoolean("Visible", true);
    // Held back while the bar is filling, so the card does not look upgradeable before the bar is
    // full; OnViewFrameTime sets it at the end of the fill.
    cardButton->SetBoolean("Upgradeable",
                           vto->UpgradeShardsEarned >= vto->UpgradeShardsRequired && !isProgressBarLerping);
    modal->SetBoolean("Equipment", vto->SupplyVO->Type() == SupplyType::Shard);
}

// Moves the bar and the number together from the old to the new count over 0.75 seconds. Going
// from 10 to 15 of 40, after 0.375 seconds t is 0.5, the bar stands at 0.3125 and the count of
// 12.5 is shown as 12. The clamp makes the last step land exactly on the new values, however long
// the frame was.
void ShardShopViewModule::OnViewFrameTime(float dt) {
    StoreScreen* store = parent.Get();
    if (!vto || !store) {
        return;
    }
    progressLerpTimer += dt;
    const float t = std::clamp(progressLerpTimer / PBAR_BAR_FILL_TIME_SEC, 0.0f, 1.0f);
    const ElementScope cardUi = ElementScope(store).Item(CARD_NAME);
    cardUi.Slider("pBarFragmentCount")
        ->SetValue(previousProgressBarValue + (nextProgressBarValue - previousProgressBarValue) * t);
    const float shown = static_cast<float>(previousShardsEarned) +
                        static_cast<float>(vto->UpgradeShardsEarned - previousShardsEarned) * t;
    cardUi.SetText("LabelFragProgress", Concat(TruncateToInt(shown), "/", vto->UpgradeShardsRequired));
    // The fill is over: the card may now show as upgradeable, and the observer removes itself, so
    // no frame work is left until the next purchase.
    if (t >= 1.0f) {
        isProgressBarLerping = false;
        cardButton->SetBoolean("Upgradeable", vto->UpgradeShardsEarned >= vto->UpgradeShardsRequired);
        observingFrames = false;
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
}

void ShardShopViewModule::OnPurchaseShardsClicked(UXButton* button) {
    if (!vto) {
        return;
    }
    const bool all = button->Tag.As<bool>();
    // Quantity and cost are taken from the view on display, so the warning names the price that
    // the player saw.
    const int32_t quantity = all ? vto->RemainingShardsForSale : 1;
    const CostVO* cost = all ? vto->CostOfAllShards : vto->CostOfNextShard;
    const int32_t crystals = cost ? cost->Crystals() : 0;
    if (warned || crystals < GameConstants::CRYSTAL_SPEND_WARNING_MINIMUM) {
        // The true stands for a confirmed answer, since PurchaseShards takes an empty result as a
        // refusal.
        PurchaseShards(true, quantity);
        return;
    }
    // Set when the question is asked, not when it is answered. A refusal or an answer that comes
    // too late sets it back.
    warned = true;
    // Kept from the moment of the question: by the time of the answer the shop may hold a new
    // period, and BuyShards would measure against that one and let the purchase through.
    warningPeriodEnd = Service::ShardShopController->PeriodEnd();
    AlertScreen::ShowModalWithImage(false, Service::Lang->Get("shard_shop_crystal_warning_title"),
                                    Service::Lang->Get("shard_shop_crystal_warning_body", crystals),
                                    UXUtils::GetCurrencyItemAssetName("Crystals"),
                                    Bind(this, &ShardShopViewModule::OnWarningAnswered), quantity);
}

// An answer after the period of the question, whose dialog a new period may have closed meanwhile, says so.
void ShardShopViewModule::OnWarningAnswered(const Cookie& result, const Cookie& cookie) {
    // A refusal skips the period check, as there is no purchase to turn down, and goes on to
    // PurchaseShards, which resets the warning.
    if (!result.IsNothing() && !PlayerWindow::IsOpenOrTell(warningPeriodEnd, ShardShopController::PERIOD_ENDED_TEXT)) {
        warned = false;
        return;
    }
    PurchaseShards(result, cookie.As<int32_t>());
}

void ShardShopViewModule::PurchaseShards(const Cookie& result, int32_t quantity) {
    if (result.IsNothing()) {
        // Declined: the next large spend warns again.
        warned = false;
        return;
    }
    // The dialog may have been closed while the warning was open; the answer then buys nothing.
    if (!vto) {
        return;
    }
    // A false result does not always mean failure: after a top-up the controller calls
    // PredictNewPurchase itself, through the first delegate and with blocking set. Predicting here
    // only on true keeps a purchase from being counted twice.
    const bool boughtAtOnce = Service::ShardShopController->BuyShards(
        vto->SlotIndex, quantity, Bind(this, &ShardShopViewModule::PredictNewPurchase),
        Bind(this, &ShardShopViewModule::OnPurchaseSuccess));
    if (boughtAtOnce) {
        PredictNewPurchase(quantity, false);
    }
}

void ShardShopViewModule::PredictNewPurchase(int32_t quantity, bool blocking) {
    StoreScreen* store = parent.Get();
    if (!vto || !predictedData || !store) {
        return;
    }
    // Counts under a key of its own, which the controller's sold total includes. With 25
    // remaining, a purchase of 5 makes the view generated next show 20, as long as the pool does
    // not run out sooner.
    predictedData->Purchases[vto->SlotIndex][TEMP_ITEM_KEY] += quantity;
    ShardShopViewTO* view =
        Service::ShardShopController->GenerateViewTO(vto->SlotIndex, Service::CurrentPlayer, predictedData);
    if (!view) {
        return;
    }
    // A purchase that went out at once has given the shards already; one after a top-up has not yet.
    if (blocking) {
        view->UpgradeShardsEarned += quantity;
    }
    const ElementScope ui(store);
    // The floating label shows the count from before the purchase, so it must be set while vto is
    // still the old view; Render replaces it.
    ui.SetText("LabelQuantityCounterFloater", Concat(vto->RemainingShardsForSale));
    modal->SetBoolean("BuyFragment", true);
    Render(view, true);
    // A purchase after a top-up holds the player behind the processing screen, and its flourish
    // waits for OnPurchaseSuccess. One that went out at once plays the flourish right away.
    if (blocking) {
        ProcessingScreen::Show();
    } else {
        cardButton->SetTrigger("CardFlourish");
    }
}

void ShardShopViewModule::OnPurchaseSuccess(const Cookie& tag) {
    if (tag.IsNothing()) {
        return;
    }
    // The flourish follows 0.4 seconds after the processing screen is gone. A delay still pending
    // is killed first, so only one plays.
    if (ProcessingScreen::IsShowing()) {
        ProcessingScreen::Hide();
        Service::ViewTimerManager->EnsureTimerKilled(animDelayTimerId);
        animDelayTimerId = Service::ViewTimerManager->CreateViewTimer(
            POST_BLOCK_ANIM_DELAY, false, Bind(this, &ShardShopViewModule::OnFlourishDelayDone));
    }
    // An answer to an older purchase keeps the prediction. With tags 1 and 2 in flight, answer 1
    // stops here, since its data would lack the second purchase; answer 2 goes on.
    if (tag.As<int32_t>() < Service::ShardShopController->ClientPredictionId) {
        return;
    }
    ShardShopData* shop = Service::ShardShopController->CurrentShopData;
    // The fresh copy drops the temporary counts, which the confirmed data now contains. Drawing it
    // without animation corrects the display if the prediction was off.
    predictedData = shop ? shop->Copy() : nullptr;
    if (vto && predictedData) {
        Render(Service::ShardShopController->GenerateViewTO(vto->SlotIndex, Service::CurrentPlayer, predictedData),
               false);
    }
}

void ShardShopViewModule::OnFlourishDelayDone() {
    // The timer has fired, so its id is cleared. Destroy may have released the card, hence the
    // check.
    animDelayTimerId = 0;
    if (cardButton) {
        cardButton->SetTrigger("CardFlourish");
    }
}

EatResponse ShardShopViewModule::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        // An unlock can change what the slot shows, so the dialog starts to listen for closing
        // screens and draws itself again when one closes. Hide ends this listening.
        case EventId::EquipmentUnlocked:
            Service::EventManager->RegisterObserver(this, EventId::ScreenClosing);
            break;
        case EventId::ShardUnitUpgraded:
            // Only a unit at level 1 or below counts as newly unlocked; an upgrade to level 2, for
            // example, adds no listener.
            if (const auto* unit = cookie.TryAs<IDeployableVO>(); unit && unit->Lvl() <= 1) {
                Service::EventManager->RegisterObserver(this, EventId::ScreenClosing);
            }
            break;
        case EventId::ScreenClosing:
            // Generates the view anew from the prediction, so purchases not yet answered stay
            // counted.
            if (vto && predictedData) {
                Render(
                    Service::ShardShopController->GenerateViewTO(vto->SlotIndex, Service::CurrentPlayer, predictedData),
                    false);
            }
            break;
        case EventId::ShardOfferChanged: {
            // A new period: the dialog's slot is gone, and its prediction with it.
            ShardShopData* shop = Service::ShardShopController->CurrentShopData;
            predictedData = shop ? shop->Copy() : nullptr;
            // Hide also announces ShardViewClosed and resets the store's back button, so it is
            // called only for a dialog that is really open.
            if (IsModalVisible()) {
                Hide();
            }
            break;
        }
        default:
            break;
    }
    return EatResponse::NotEaten;
}

// Unlike Hide, this also ends the ShardOfferChanged registration and kills the animator timer, so
// neither calls back into a dialog whose parts are gone.
void ShardShopViewModule::Destroy() {
    isProgressBarLerping = false;
    Service::EventManager->UnregisterObserver(this, {EventId::EquipmentUnlocked, EventId::ShardUnitUpgraded,
                                                     EventId::ScreenClosing, EventId::ShardOfferChanged});
    if (std::exchange(observingFrames, false)) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
    Service::ViewTimerManager->EnsureTimerKilled(animDelayTimerId);
    Service::ViewTimerManager->EnsureTimerKilled(animatorStateTimerId);
    if (projector) {
        projector->Destroy();
        projector = nullptr;
    }
    // The parent is held weakly and may be gone already; the card is destroyed through the store
    // only while the store exists. The references are cleared afterwards, which also makes
    // IsModalVisible return false.
    if (StoreScreen* store = parent.Get(); store && card) {
        store->DestroyElement(card);
    }
    card = nullptr;
    cardButton = nullptr;
    modal = nullptr;
    vto = nullptr;
}

}  // namespace kelvos
