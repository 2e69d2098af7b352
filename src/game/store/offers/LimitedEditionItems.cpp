/*
 * Keeps the lists of limited items and stickers that are on offer now, and draws the stickers on
 * the store's tabs. The base controller filters the records by time and audience, then sets a
 * timer for the next moment at which the result can change. It runs while the game state allows
 * home contracts to update, and the sticker controller also refreshes whenever a sticker is asked
 * for. The tab module takes the sticker chosen for each tab, overrides textures and colours, and
 * remembers the layout's own so that it can put them back. A confirmation screen shows an item's
 * cost before it is bought.
 */
#include "game/store/offers/LimitedEditionItems.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/server/ServerAPI.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/store/OfferRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/rewards/CrateUtils.h"
#include "game/store/screens/StoreScreen.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/CountdownControl.h"
#include "game/ui/framework/controls/JewelControl.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

LimitedEditionItemControllerBase::LimitedEditionItemControllerBase() {
    Service::EventManager->RegisterObserver(this, EventId::GameStateChanged);
}

// The base test looks at the audience conditions alone and leaves the player unused. A controller
// that needs the player, for a faction say, overrides this and calls it for the remaining
// conditions.
bool LimitedEditionItemControllerBase::IsValidForPlayer(const ILimitedEditionItemVO* vo, CurrentPlayer*) const {
    return CrateUtils::AllConditionsMet(vo->AudienceConditions());
}

template <class T>
const std::vector<T*>& LimitedEditionItemControllerBase::GetAllItems() {
    return Service::StaticDataController->GetAll<T>();
}

// Rebuilds the list from scratch and finds the seconds until the nearest start or end among the
// records. With the time at 1000, a record from 1100 to 2000 offers 1001 and 100, and one from 500
// to 1030 offers 31 and is listed. The next update then comes after 31 seconds, at 1031, when the
// second record has just ended.
template <class T>
void LimitedEditionItemControllerBase::UpdateValidItemsOf(std::vector<Ref<T>>& valid) {
    valid.clear();
    const int64_t now = Service::ServerAPI->ServerTime();
    // Stays -1 if each record has ended or there are none. Otherwise it is at least 1, so the
    // timer is not set for a delay of zero.
    int64_t next = -1;
    const auto sooner = [&next](int64_t seconds) {
        if (next == -1 || seconds < next) {
            next = seconds;
        }
    };
    for (T* record : GetAllItems<T>()) {
        // Signed on purpose: either moment may have passed.
        const int64_t toEnd = int64_t{record->EndTime()} - now;
        if (toEnd < 0) {
            continue;
        }
        // Live to its end second included, so the check that drops it comes one second later; a check set for
        // the end second itself would run again every frame of that second.
        sooner(toEnd + 1);
        const int64_t toStart = int64_t{record->StartTime()} - now;
        // A record still to come sets a check for its start but is not listed. Its audience
        // conditions are not looked at until then.
        if (toStart > 0) {
            sooner(toStart);
            continue;
        }
        // A record that fails the test has still set a check for its end. Conditions that come
        // true earlier are noticed at the next update, such as the one after a completed contract.
        if (IsValidForPlayer(record, Service::CurrentPlayer)) {
            valid.emplace_back(record);
        }
    }
    ScheduleNextUpdate(next);
}

void LimitedEditionItemControllerBase::ScheduleNextUpdate(int64_t seconds) {
    // Leaves before the kill, so a timer that is already pending keeps running. A moment beyond
    // the limit gets no timer of its own; a later update, when it is closer, sets one.
    if (seconds == -1 || seconds > MAX_TIMER_SECONDS) {
        return;
    }
    // The old timer goes first, so that repeated updates leave one pending timer and not one for
    // each call.
    Service::ViewTimerManager->EnsureTimerKilled(nextUpdateTimer);
    nextUpdateTimer = Service::ViewTimerManager->CreateViewTimer(static_cast<float>(seconds), false, Bind(this, [this] {
                                                                     // Cleared before the update, because the update
                                                                     // stores the id of the new timer in the same field.
                                                                     // Clearing it afterwards would lose that id, and
                                                                     // StopUpdating could not kill the timer.
                                                                     nextUpdateTimer = 0;
                                                                     UpdateValidItems();
                                                                 }));
}

void LimitedEditionItemControllerBase::StartUpdating() {
    UpdateValidItems();
    // Several state changes in a row can lead here, and the flag keeps the contract event from
    // being registered more than once. The list itself is refreshed each time.
    if (!std::exchange(updating, true)) {
        Service::EventManager->RegisterObserver(this, EventId::ContractCompleted);
    }
}

void LimitedEditionItemControllerBase::StopUpdating() {
    if (std::exchange(updating, false)) {
        Service::EventManager->UnregisterObserver(this, EventId::ContractCompleted);
    }
    // Outside the flag's check on purpose: GetStoreStickerToDisplay can set the timer while
    // updating is off, and that one has to go as well.
    Service::ViewTimerManager->EnsureTimerKilled(nextUpdateTimer);
}

EatResponse LimitedEditionItemControllerBase::OnEvent(EventId id, const Cookie&) {
    if (id == EventId::GameStateChanged) {
        const auto* state = Service::GameStateMachine->CurrentStateAs<IGameState>();
        // A missing state, or one that is no IGameState, counts as one in which the lists are not
        // kept up to date.
        if (state && state->CanUpdateHomeContracts()) {
            StartUpdating();
        } else {
            StopUpdating();
        }
    } else if (id == EventId::ContractCompleted) {
        UpdateValidItems();
    }
    return EatResponse::NotEaten;
}

LimitedEditionItemController::LimitedEditionItemController() {
    Service::LimitedEditionItemController = this;
}

void LimitedEditionItemController::UpdateValidItems() {
    UpdateValidItemsOf(ValidLEIs);
}

// The faction is compared before the audience conditions, so an item of the other faction is out
// at once. A record of another kind fails the cast and is not valid.
bool LimitedEditionItemController::IsValidForPlayer(const ILimitedEditionItemVO* vo, CurrentPlayer* player) const {
    const auto* item = dynamic_cast<const LimitedEditionItemVO*>(vo);
    return item && item->Faction() == player->Faction() &&
           LimitedEditionItemControllerBase::IsValidForPlayer(vo, player);
}

StickerController::StickerController() {
    Service::StickerController = this;
}

void StickerController::UpdateValidItems() {
    UpdateValidItemsOf(ValidLEIs);
}

// Refreshes the list first, so a sticker that ended since the last update is not returned. The
// refresh also sets the timer for the next change.
StickerVO* StickerController::GetStoreStickerToDisplay(StickerType type) {
    UpdateValidItems();
    StickerVO* best = nullptr;
    for (StickerVO* sticker : ValidLEIs) {
        // The lowest priority number wins, and of equal ones the earlier in the list. Priorities
        // 3, 1 and 1 give the second sticker. Null if no valid sticker has this type.
        if (sticker->Type() == type && (!best || sticker->Priority() < best->Priority())) {
            best = sticker;
        }
    }
    return best;
}

std::string StickerController::GetFactionBasedTextureAsset(const StickerVO* sticker) const {
    return Service::CurrentPlayer->Faction() == FactionType::Empire ? sticker->TextureOverrideAssetNameEmpire()
                                                                    : sticker->TextureOverrideAssetNameRovuz();
}

// The title is the text under "lei_title_" plus the item's uid, so each new item needs such an
// entry. The same text is set into the question PURCHASE_LEI.
LimitedEditionItemPurchaseConfirmationScreen::LimitedEditionItemPurchaseConfirmationScreen(LimitedEditionItemVO* leiVO)
    : AlertScreen(false, Service::Lang->Get("lei_title_" + leiVO->Uid()),
                  Service::Lang->Get("PURCHASE_LEI", Service::Lang->Get("lei_title_" + leiVO->Uid())), "", false),
      item(leiVO) {
    geometry = leiVO;
}

LimitedEditionItemPurchaseConfirmationScreen* LimitedEditionItemPurchaseConfirmationScreen::ShowModal(
    LimitedEditionItemVO* leiVO, OnScreenModalResult onModalResult, const Cookie& cookie) {
    auto* screen = New<LimitedEditionItemPurchaseConfirmationScreen>(leiVO);
    // The callback, its cookie and the flag are set before the screen is added, so they are in
    // place from the moment the screen controller takes over.
    screen->OnModalResult = std::move(onModalResult);
    screen->ModalResultCookie = cookie;
    screen->IsAlwaysOnTop = true;
    Service::ScreenController->AddScreen(screen, true);
    return screen;
}

void LimitedEditionItemPurchaseConfirmationScreen::SetupControls() {
    // The base class sets up its controls first, and the lines below then change them. In the
    // other order its setup could undo the changes.
    AlertScreen::SetupControls();
    primaryButton->SetVisible(false);
    const ElementScope ui(this);
    if (UXElement* description = ui.OptionalElement("CostOptionPay2LabelDescription")) {
        description->SetVisible(false);
    }
    // The button with the cost takes the place of the hidden primary button and runs the same
    // handler, so the result reaches the caller as it would from an ordinary alert.
    ShowButton(ui.Button("BtnOptionPay2"),
               Bind(this, &LimitedEditionItemPurchaseConfirmationScreen::OnPrimaryButtonClicked));
    ui.SetText("LabelBtnSecondary", lang->Get("CANCEL"));
    ShowButton(ui.Button("BtnSecondary"), Bind(this, &LimitedEditionItemPurchaseConfirmationScreen::HandleClose));
    CloseButton->OnClicked = Bind(this, &LimitedEditionItemPurchaseConfirmationScreen::HandleClose);
    ui.Show("LabelBtnSecondary");
    UXUtils::SetupCostElements(this, COST_RIGHT_GROUP, "", item->Credits(), item->Materials(), item->Contraband(),
                               item->Crystals(), 0, false, "");
}

ShopStickerViewModule::ShopStickerViewModule(StoreScreen* screen) : parentStoreScreen(screen) {}

// Tabs without a sticker of their own give Invalid, so a lookup for them normally finds nothing.
StickerType ShopStickerViewModule::GetStickerTypeFromStoreTab(StoreTab tab) {
    switch (tab) {
        case StoreTab::Crystals:
            return StickerType::CrystalShop;
        case StoreTab::Fragments:
            return StickerType::FragmentShop;
        case StoreTab::Structures:
            return StickerType::StructureShop;
        case StoreTab::Treasure:
            return StickerType::TreasureShop;
        default:
            return StickerType::Invalid;
    }
}

std::string ShopStickerViewModule::OverrideTextureOf(const StickerVO* sticker) const {
    return Service::CurrentPlayer->Faction() == FactionType::Rovuz ? sticker->TextureOverrideAssetNameRovuz()
                                                                   : sticker->TextureOverrideAssetNameEmpire();
}

bool ShopStickerViewModule::HasTextureOverrideAvailable(StoreTab tab) const {
    const StickerVO* sticker = Service::StickerController->GetStoreStickerToDisplay(GetStickerTypeFromStoreTab(tab));
    return sticker && !OverrideTextureOf(sticker).empty();
}

void ShopStickerViewModule::SetupStickers() {
    for (const StoreTab tab : STICKER_TABS) {
        SetupSticker(tab);
    }
}

void ShopStickerViewModule::SetupSticker(StoreTab tab) {
    StoreScreen* store = parentStoreScreen.Get();
    if (!store) {
        return;
    }
    // Each tab's jewel is made once and then reused. One that could not be created is not stored,
    // so the next setup tries again.
    JewelControl* jewel = GetOr(tabStickers, tab);
    if (!jewel) {
        const std::string name = ToString(tab);
        jewel = JewelControl::CreateSticker(store, name, name + "Special");
        if (!jewel) {
            return;
        }
        tabStickers[tab] = jewel;
    }
    switch (tab) {
        case StoreTab::Treasure:
            SetupTreasureSticker(jewel);
            break;
        case StoreTab::Crystals:
            SetupCrystalsSticker(jewel);
            break;
        default:
            SetupTabSticker(jewel, tab);
            break;
    }
}

void ShopStickerViewModule::SetupTabSticker(JewelControl* jewel, StoreTab tab) {
    // A locked tab shows no sticker even if a valid one exists, and its visuals go back to the
    // layout's own.
    if (StoreScreen::IsTabLocked(tab)) {
        HideStickerVisuals(tab);
        return;
    }
    const StickerVO* sticker = Service::StickerController->GetStoreStickerToDisplay(GetStickerTypeFromStoreTab(tab));
    // An end time of 0 means that nothing expires, and CheckForStickerExpiration skips such a
    // jewel. It is reset first so that the time of an earlier sticker does not linger.
    jewel->EndTime = 0;
    if (sticker) {
        jewel->EndTime = sticker->EndTime();
        SetupStickerVisuals(tab, sticker);
        return;
    }
    jewel->Cleanup();
    HideStickerVisuals(tab);
}

// The general setup does the visuals and the end time; only the label is added here. The text is
// set in either case, so a sticker without a label, or no sticker, clears what was shown before.
void ShopStickerViewModule::SetupTreasureSticker(JewelControl* jewel) {
    SetupTabSticker(jewel, StoreTab::Treasure);
    const StickerVO* sticker = Service::StickerController->GetStoreStickerToDisplay(StickerType::TreasureShop);
    jewel->SetText(sticker && !sticker->LabelText().empty() ? Service::Lang->Get(sticker->LabelText()) : "");
}

void ShopStickerViewModule::SetupCrystalsSticker(JewelControl* jewel) {
    StoreScreen* store = parentStoreScreen.Get();
    const ElementScope ui(store);
    StickerVO* sticker = Service::StickerController->GetStoreStickerToDisplay(StickerType::CrystalShop);
    // A crystal sticker is pointless without products to sell, so it also needs the store to have
    // in-app purchase items.
    const bool applies = sticker && StoreScreen::HasInAppPurchaseItems();
    const auto show = [&ui](const char* name, bool visible) {
        if (UXElement* element = ui.OptionalElement(name)) {
            element->SetVisible(visible);
        }
    };
    // The normal look is set first and stays until the special texture has loaded. The callback
    // below then swaps the two panels, so the special one does not appear without its picture.
    show("PanelCrystalsSpecial", false);
    show("WidgetCrystalsNormal", true);
    jewel->EndTime = 0;
    if (!applies) {
        jewel->Cleanup();
        return;
    }
    jewel->EndTime = sticker->EndTime();
    if (auto* texture = ui.OptionalElement("TextureCrystalsIconSpecial")) {
        const std::string asset = Service::StickerController->GetFactionBasedTextureAsset(sticker);
        // The load can finish after this method has returned and even after the store has closed.
        // The callback therefore asks for the screen again and builds its own scope; the show
        // helper refers to the local ui and must not be used there.
        dynamic_cast<UXTexture*>(texture)->LoadTexture(
            asset.empty() ? "storeicon_lg_crystals_special" : asset, Bind(this, [this] {
                if (StoreScreen* parent = parentStoreScreen.Get()) {
                    const ElementScope scope(parent);
                    for (const auto& [name, visible] :
                         {std::pair{"PanelCrystalsSpecial", true}, {"WidgetCrystalsNormal", false}}) {
                        if (UXElement* element = scope.OptionalElement(name)) {
                            element->SetVisible(visible);
                        }
                    }
                }
            }));
    }
    jewel->SetText(sticker->LabelText().empty() ? "" : Service::Lang->Get(sticker->LabelText()));
    if (!sticker->IconAsset().empty()) {
        jewel->SetIcon(sticker->IconAsset());
    }
    // The particles go with the icon: without one they are turned off, also when an earlier
    // sticker had switched them on.
    show("particlesJewelCrystals", !sticker->IconAsset().empty());
    if (UXLabel* timer = jewel->TimerLabel()) {
        timer->SetTextColor(UXUtils::COLOR_CRYSTALS_EXPIRE_LABEL_NORMAL);
        // The old countdown is destroyed before a new one takes the label; otherwise two would
        // write to it, each with its own end time.
        if (crystalsCountdown) {
            crystalsCountdown->Destroy();
        }
        crystalsCountdown = New<CountdownControl>(timer, Service::Lang->Get("crystal_sale_sticker_expiration_timer"),
                                                  sticker->EndTime());
        // In minutes, as every countdown's warning of the store and the crates.
        crystalsCountdown->SetThreshold(GameConstants::CRYSTAL_STORE_SALE_EXPIRATION_TIMER_WARNING * 60,
                                        UXUtils::COLOR_CRYSTALS_EXPIRE_LABEL_WARNING);
    }
}

// A colour is recorded only the first time it changes, so what is recorded is always the layout's own.
void ShopStickerViewModule::ColorElement(const std::string& name, const std::string& hexColor, float alpha) {
    StoreScreen* store = parentStoreScreen.Get();
    UXElement* element = ElementScope(store).OptionalElement(name);
    const std::optional<Color> color = Color::FromHex(hexColor);
    // An element that this layout lacks, or a text that is no colour, changes nothing and records
    // nothing. SetupStickerVisuals can therefore try its whole list of names on each tab.
    if (!element || !color) {
        return;
    }
    Color shown = *color;
    shown.a = alpha;
    if (auto* label = dynamic_cast<UXLabel*>(element)) {
        if (!orginalUIColors.contains(name)) {
            orginalUIColors[name] = label->TextColor().ToHex();
        }
        label->SetTextColor(shown);
    } else if (auto* sprite = dynamic_cast<UXSprite*>(element)) {
        if (!orginalUIColors.contains(name)) {
            orginalUIColors[name] = sprite->Color().ToHex();
        }
        sprite->SetColor(shown);
    }
}

void ShopStickerViewModule::SetupStickerVisuals(StoreTab tab, const StickerVO* sticker) {
    StoreScreen* store = parentStoreScreen.Get();
    const ElementScope ui(store);
    const std::string name = ToString(tab);
    const std::string textureName = Format("Texture{0}Icon", name);
    if (auto* texture = dynamic_cast<UXTexture*>(ui.OptionalElement(textureName))) {
        if (const std::string asset = OverrideTextureOf(sticker); !asset.empty()) {
            // As with the colours, only the first name is kept. At a second setup the texture may
            // already be an override, and recording that would lose the layout's own.
            if (!orginalTextureNames.contains(textureName)) {
                orginalTextureNames[textureName] = texture->AssetName();
            }
            texture->LoadTexture(asset);
        }
    }
    if (UXElement* special = ui.OptionalElement(Format("Widget{0}Special", name))) {
        special->SetVisible(true);
    }
    // The gradient and the main colour are independent of each other. An empty one leaves its
    // elements as they are, so a sticker may change the texture alone.
    if (!sticker->GradientColor().empty()) {
        ColorElement(Format("SpriteBannerGradient{0}Special", name), sticker->GradientColor(), 1.0f);
    }
    if (sticker->MainColor().empty()) {
        return;
    }
    // The tab's name is set into each pattern, so for a tab named "Treasure" the first gives
    // "SpriteBannerTreasureSpecial". HideStickerVisuals relies on that name being part of what is
    // recorded.
    for (const char* format : {"SpriteBanner{0}Special", "LabelSee{0}Deals", "SpriteSee{0}DealsStroke",
                               "SpriteSee{0}DealsIcon", "SpriteBkgStrokeTab{0}"}) {
        ColorElement(Format(format, name), sticker->MainColor(), 1.0f);
    }
    for (const char* format : {"SpriteBkgDetailRightTab{0}", "SpriteBkgDetailLeftTab{0}"}) {
        ColorElement(Format(format, name), sticker->MainColor(), DETAILS_ALPHA);
    }
    ColorElement(Format("SpriteBkgInnerGlowTab{0}", name), sticker->MainColor(), INNER_GLOW_ALPHA);
}

void ShopStickerViewModule::HideStickerVisuals(StoreTab tab) {
    StoreScreen* store = parentStoreScreen.Get();
    const ElementScope ui(store);
    const std::string name = ToString(tab);
    const std::string textureName = Format("Texture{0}Icon", name);
    // Only a texture that was overridden before has a recorded name. For the others there is
    // nothing to put back, and no load is started.
    if (auto* texture = dynamic_cast<UXTexture*>(ui.OptionalElement(textureName));
        texture && orginalTextureNames.contains(textureName)) {
        texture->LoadTexture(orginalTextureNames.at(textureName));
    }
    if (UXElement* special = ui.OptionalElement(Format("Widget{0}Special", name))) {
        special->SetVisible(false);
    }
    // The record covers the elements of all tabs, and those of this tab are found by its name
    // within theirs. No tab's name may therefore be part of another tab's element names. Entries
    // stay after the colours are restored, so the next sticker does not record them anew.
    for (const auto& [element, color] : orginalUIColors) {
        if (!Text::Contains(element, name)) {
            continue;
        }
        UXElement* found = ui.OptionalElement(element);
        const std::optional<Color> original = Color::FromHex(color);
        if (auto* label = dynamic_cast<UXLabel*>(found); label && original) {
            label->SetTextColor(*original);
        } else if (auto* sprite = dynamic_cast<UXSprite*>(found); sprite && original) {
            sprite->SetColor(*original);
        }
    }
}

// Sets up again the tabs whose sticker has reached its end, which shows the next valid sticker or
// the plain tab. It sets no timer itself and works only as often as it is called.
void ShopStickerViewModule::CheckForStickerExpiration() {
    const int64_t now = Service::ServerAPI->ServerTime();
    for (const StoreTab tab : STICKER_TABS) {
        const JewelControl* jewel = GetOr(tabStickers, tab);
        // The test for more than 0 leaves out jewels without a sticker, whose end time of 0 would
        // otherwise always count as passed.
        if (jewel && jewel->EndTime > 0 && jewel->EndTime <= now) {
            SetupSticker(tab);
        }
    }
}

}  // namespace kelvos
