/*
 * Shows what a crate may hold and lets the player open or buy it, and in a second, smaller dialog
 * announces a crate and leads to the inventory. The Create methods choose a reason, and that
 * reason, with the crate, offer or limited edition item at hand, decides the time label, the
 * button and the deadline. Once loaded, the info dialog steps through the featured rewards on a
 * timer until the player taps a row, which holds it for a while. Its open and buy handlers check
 * the deadline again before acting. Most closings run through CloseScreen, which plays a hide
 * animation first, and OnDestroyElement ends whatever timers and observers remain.
 */
#include "game/store/crates/CrateScreens.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/rules/ArmoryUtils.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/Map.h"
#include "game/player/inventory/ActiveArmory.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/progress/ObjectiveGroup.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/store/CrateSupplyRecords.h"
#include "game/staticdata/records/store/OfferRecords.h"
#include "game/staticdata/records/store/ShardRecords.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/offers/TargetedBundleController.h"
#include "game/store/rewards/CrateInfoTO.h"
#include "game/store/rewards/CrateUtils.h"
#include "game/store/rewards/RewardUtils.h"
#include "game/store/screens/StoreScreen.h"
#include "game/store/shards/DeployableShardUnlockController.h"
#include "game/ui/framework/PlayerWindow.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/CountdownControl.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXTable.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/screens/ElementScope.h"
#include "game/views/camera/projectors/AnimState.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "game/views/camera/projectors/ProjectorConfig.h"
#include "game/views/camera/projectors/ProjectorUtils.h"
#include "runtime/widgets/Label.h"

namespace kelvos {

namespace {

constexpr const char* REWARD_ROOT_ROW = "rgroot";
constexpr const char* COUNTDOWN_PREFIX = "| ";
constexpr const char* REWARDS_TABLE = "GridRewardsList";
constexpr const char* PAY_BUTTON = "BtnCrateInfoPay";
constexpr const char* OPEN_BUTTON = "BtnCrateInfoCTA";
constexpr const char* CLOSE_BUTTON = "BtnCloseCrateInfo";
constexpr const char* PREVIEW_PANEL = "PanelGroupRewardPreview";
constexpr const char* ROW_HIGHLIGHT = "GroupRowHighlight";

// Null stands for a crate with no limited edition item for this player: the faction is neither of
// the two, the crate names no item, or the item has no record. The rest of the dialog tests this
// null to choose icon, price and deadline.
LimitedEditionItemVO* LimitedEditionItemOf(const CrateVO& crate) {
    const FactionType faction = Service::CurrentPlayer->Faction();
    const std::string uid = faction == FactionType::Rovuz    ? crate.RovuzLEIUid()
                            : faction == FactionType::Empire ? crate.EmpireLEIUid()
                                                             : std::string();
    return uid.empty() ? nullptr : Service::StaticDataController->GetOptional<LimitedEditionItemVO>(uid);
}

// Used for crates the player does not hold yet. A crate from the inventory or an objective brings
// its own level, which may differ from today's.
int32_t CurrentHqLevel() {
    return Service::CurrentPlayer->Map->FindFirstHQLevel();
}

}  // namespace

// The crate's info and limited edition item are computed from targetCrateVO within the initialiser
// list. Members are initialised in the order of their declaration, so targetCrateVO has to be
// declared before both.
CrateInfoModalScreen::CrateInfoModalScreen(CrateInfoReason reason, const std::string& crateUid,
                                           const std::string& planetId, int32_t hqLevel)
    : ClosableScreen("gui_modal_crateinfo"),
      ModalReason(reason),
      targetCrateVO(Service::StaticDataController->Get<CrateVO>(crateUid)),
      crateInfoTO(CrateUtils::GetCrateInfo(targetCrateVO)),
      targetLEIVO(LimitedEditionItemOf(*targetCrateVO)),
      planetVO(Service::StaticDataController->GetOptional<PlanetVO>(planetId)),
      hqLevel(hqLevel),
      playerHasArmory(ArmoryUtils::PlayerHasArmory()) {
    allowClose = true;
    overlapsEpisodeWidget = true;
    const bool isEmpire = Service::CurrentPlayer->Faction() == FactionType::Empire;
    // This pass just reports flyout items without a record; it stores nothing, and a missing one
    // does not stop the dialog. A player who is not Empire gets the Rovuz list.
    for (const std::string& uid : isEmpire ? targetCrateVO->FlyoutEmpireItems() : targetCrateVO->FlyoutRovuzItems()) {
        if (!Service::StaticDataController->GetOptional<CrateFlyoutItemVO>(uid)) {
            Service::Logger->ErrorFormat("CrateInfoModalScreen: FlyoutItemVO Uid {0} not found", uid);
        }
    }
}

// With this reason the dialog is for reading alone: it shows no time label, watches no clock and
// offers no button to open or pay.
CrateInfoModalScreen* CrateInfoModalScreen::CreateForInfo(const std::string& crateUid, const std::string& planetId) {
    return New<CrateInfoModalScreen>(CrateInfoReason::Reason_Info, crateUid, planetId, CurrentHqLevel());
}

// Planet and HQ level come from the objective's progress, so the preview matches what the
// objective was set for and not where the player stands now.
CrateInfoModalScreen* CrateInfoModalScreen::CreateForObjectiveProgressInfo(const std::string& crateUid,
                                                                           ObjectiveProgress* progress) {
    return New<CrateInfoModalScreen>(CrateInfoReason::Reason_Info, crateUid, progress->PlanetId, progress->HQ);
}

CrateInfoModalScreen* CrateInfoModalScreen::CreateForStore(const std::string& crateUid, const std::string& planetId) {
    return New<CrateInfoModalScreen>(CrateInfoReason::Reason_Store_Buy, crateUid, planetId, CurrentHqLevel());
}

// crateData must be in place before OnScreenLoaded runs, as the expiration label and the open
// button are left out without it. Its presence also puts the crate's own expiry ahead of the other
// deadlines.
CrateInfoModalScreen* CrateInfoModalScreen::CreateForInventory(CrateData* crateData) {
    auto* screen = New<CrateInfoModalScreen>(CrateInfoReason::Reason_Inventory_Open, crateData->CrateId,
                                             crateData->PlanetId, crateData->HQLevel);
    screen->crateData = crateData;
    return screen;
}

// The offer is attached after construction and, like crateData, has to be there before loading,
// which reads it for the discount, the artwork and the price.
CrateInfoModalScreen* CrateInfoModalScreen::CreateForTargetedOffer(TargetedBundleVO* offer, CrateVO* crate) {
    auto* screen = New<CrateInfoModalScreen>(CrateInfoReason::Reason_Targeted_Offer, crate->Uid(),
                                             Service::CurrentPlayer->PlanetId(), CurrentHqLevel());
    screen->CurrentOffer = offer;
    return screen;
}

// The same dialog as for a live offer, but IsStillOpen then answers true whatever the offer's end,
// so it can be looked at after that.
CrateInfoModalScreen* CrateInfoModalScreen::CreateForTargetedOfferTest(TargetedBundleVO* offer, CrateVO* crate) {
    CrateInfoModalScreen* screen = CreateForTargetedOffer(offer, crate);
    screen->ignoreExpirationAutoClose = true;
    return screen;
}

// Serves both as the time between two automatic steps and as the pause after a tap.
float CrateInfoModalScreen::GetFlyoutItemSelectDuration() {
    return static_cast<float>(GameConstants::CRATE_FLYOUT_ITEM_AUTO_SELECT_RESUME);
}

void CrateInfoModalScreen::OnScreenLoaded() {
    ClosableScreen::OnScreenLoaded();
    InitButtons();
    const ElementScope ui(this);
    ui.SetText("LabelCrateTitle", LangUtils::GetCrateDisplayName(targetCrateVO));
    ui.ShowText("LabelCrateFlavorText", lang->Get(targetCrateVO->DescriptionString()),
                !targetCrateVO->DescriptionString().empty());
    RewardUtils::SetCrateIcon(ui.Sprite("SpriteCrateImage"), targetCrateVO, AnimState::Idle);
    ui.OnClick(CLOSE_BUTTON, Bind(this, &CrateInfoModalScreen::OnCloseCrateInfoButtonClicked));
    // This text has to be set before SetupExpirationLabel, which measures its printed width to
    // place the time left beside it.
    ui.SetText("LabelCratePullAmt", lang->Get("CRATE_FLYOUT_REWARD_COUNT", CountOf(targetCrateVO->SupplyPoolUIDs())));
    ui.Show("ContainerCrateCircleSpecial", targetLEIVO != nullptr);
    ui.Show("ContainerCrateCircle", targetLEIVO == nullptr);

    SetupExpirationLabel();
    ui.Hide("GroupDiscountBadge");
    BuildRewardsTable();
    if (crateInfoTO->featuredRewards.empty()) {
        ui.Hide(PREVIEW_PANEL);
    }
    InitAnimator();
    SetTrigger("Show");
    // Comes after BuildRewardsTable, since selecting a row looks up its highlight by the row's id.
    if (!crateInfoTO->featuredRewards.empty()) {
        SelectRowItemAtIndex(0);
        StartRotation();
    }
    if (ModalReason == CrateInfoReason::Reason_Targeted_Offer && CurrentOffer) {
        SetupOfferArtwork();
        ui.Show("GroupDiscountBadge");
        ui.SetText("LabelValueStatement", lang->Get("PERCENTAGE", Concat(CurrentOffer->Discount())));
        ui.SetText("LabelValueStatement2", lang->Get("TARGETED_BUNDLE_DISCOUNT"));
    }
    // Runs after the discount badge has been shown, because an offer without an available purchase
    // hides that badge again.
    InitCTAUI();
    Service::EventManager->SendEvent(EventId::ObjectiveCrateInfoScreenOpened);
}

// Picks the countdown by reason and decides whether the clock is watched. A crate that does not
// expire still gets its label but no clock, and a store crate gets both only with a limited
// edition item.
void CrateInfoModalScreen::SetupExpirationLabel() {
    UXLabel* label = ElementScope(this).Label("LabelCrateExpireTimer");
    label->SetVisible(false);
    observingClock = false;
    switch (ModalReason) {
        case CrateInfoReason::Reason_Inventory_Open:
            if (crateData) {
                label->SetVisible(true);
                expirationCountdown = UXUtils::SetCrateExpirationTimerLabel(crateData, label, lang, COUNTDOWN_PREFIX);
                observingClock = crateData->DoesExpire;
            }
            break;
        case CrateInfoReason::Reason_Targeted_Offer:
            label->SetVisible(true);
            expirationCountdown = UXUtils::SetCrateTargetedOfferTimerLabel(
                Service::TargetedBundleController->OfferExpiresAt, label, lang, COUNTDOWN_PREFIX);
            observingClock = true;
            break;
        case CrateInfoReason::Reason_Store_Buy:
            if (targetLEIVO) {
                label->SetVisible(true);
                expirationCountdown = UXUtils::SetLeiExpirationTimerLabel(targetLEIVO, label, lang, COUNTDOWN_PREFIX);
                observingClock = true;
            }
            break;
        default:
            break;
    }
    // The centre is noted before the label is first moved. Read later, it would be the shifted
    // place, and the line would drift with every tick.
    rewardCountCentre = ElementScope(this).Label("LabelCratePullAmt")->LocalPosition().x;
    JoinExpirationToRewardCount();
    // One observer with a period of a second drives both the layout of the line and the check of
    // the deadline.
    if (observingClock) {
        Service::ViewTimeEngine->RegisterClockTimeObserver(this, 1.0f);
    }
}

// The time left reads after the number of rewards, on its line, where its "| " stands between the two; the line is
// centred under the crate as one, and again as the time left changes its width.
void CrateInfoModalScreen::JoinExpirationToRewardCount() {
    const ElementScope ui(this);
    UXLabel* count = ui.Label("LabelCratePullAmt");
    UXLabel* timer = ui.Label("LabelCrateExpireTimer");
    widgets::Label* countText = count->GetLabelWidget();
    widgets::Label* timerText = timer->GetLabelWidget();
    // Without both text widgets nothing can be measured, so the labels keep the places the layout
    // gave them.
    if (!countText || !timerText) {
        return;
    }
    Vec3 countPlace = count->LocalPosition();
    // With no time left to show, the count goes back to the centre by itself.
    if (!timer->Visible()) {
        countPlace.x = rewardCountCentre;
        count->SetLocalPosition(countPlace);
        return;
    }
    // The number of rewards is centred on its place, the time left begins at its own.
    const float countWidth = countText->PrintedSize().x;
    const float space = countText->MeasureWidth(" ");
    // With the centre at 200, a count 80 wide, a space of 5 and a time 55 wide, the line is 140
    // long and starts at 130. The count is then centred at 170 and the time begins at 215, ending
    // at 270, as far from 200 as the start.
    const float left = rewardCountCentre - (countWidth + space + timerText->PrintedSize().x) * 0.5f;
    countPlace.x = left + countWidth * 0.5f;
    count->SetLocalPosition(countPlace);
    Vec3 timerPlace = timer->LocalPosition();
    timerPlace.x = left + countWidth + space;
    timer->SetLocalPosition(timerPlace);
}

// The caller's order is passed by reference and raised with each row, so rows stand in the order
// of the calls. The id given here is the one under which the row's elements are found afterwards.
UXElement* CrateInfoModalScreen::AddTableRow(const std::string& templateName, const std::string& rowId,
                                             int32_t& order) {
    UXElement* row = rewardsTable->CloneItem(rowId, ElementScope(this).Element(templateName));
    // BuildRewardsTable hides the templates before any row is cloned from them, so the copy is
    // shown explicitly.
    row->SetVisible(true);
    rewardsTable->AddItem(row, order++);
    return row;
}

// Lays out the featured rewards first, then a title with its categories for each pool, then the
// disclaimer. The featured part, header included, is left out when there are none.
void CrateInfoModalScreen::BuildRewardsTable() {
    const ElementScope ui(this);
    rewardsTable = ui.Table(REWARDS_TABLE);
    for (const char* templateName : {"TemplateRewardTitle", "TemplateReward", "TemplateCategoryRewardTitle",
                                     "TemplateCategoryReward", "TemplateDisclaimer"}) {
        ui.Hide(templateName);
    }
    int32_t order = 0;
    if (!crateInfoTO->featuredRewards.empty()) {
        AddTableRow("TemplateRewardTitle", REWARD_ROOT_ROW, order);
        const ElementScope header = ui.Item(REWARD_ROOT_ROW);
        header.SetText("LabelRewardListTitle", lang->Get("FLYOUT_FEATURED_REWARDS"));
        header.SetText("LabelRewardListTitleChance", lang->Get("FLYOUT_CHANCE_FEATURED_REWARD"));
        for (int32_t i = 0; i < CountOf(crateInfoTO->featuredRewards); ++i) {
            const CrateInfoRewardCategory& reward = *crateInfoTO->featuredRewards[i];
            // A template that is not a button still gives a full row, just one that cannot be
            // tapped.
            auto* button = dynamic_cast<UXButton*>(AddTableRow("TemplateReward", reward.FeaturedUid, order));
            const ElementScope row = ui.Item(reward.FeaturedUid);
            row.Hide(ROW_HIGHLIGHT);
            row.Sprite("SpriteGridReward")->SetSpriteName(reward.IconName);
            const bool isCurrency = reward.Type == SupplyType::Currency;
            // For currency the amount stands alone; other rewards show their name, a space and the
            // amount.
            row.SetText("LabelRewardName", isCurrency ? reward.Amount() : reward.FeaturedName + " " + reward.Amount());
            row.SetText("LabelRewardTypeName", lang->Get(reward.CategoryKey, ""));
            row.SetText("LabelRewardChance", reward.ChanceText());
            if (button) {
                // The tag is the index into featuredRewards, which OnGridItemButtonClicked reads
                // back as the same integer type.
                button->Tag = i;
                button->OnClicked = Bind(this, &CrateInfoModalScreen::OnGridItemButtonClicked);
            }
        }
    }
    for (const CrateInfoTO::PoolDraws& draws : crateInfoTO->poolsAndInstances) {
        const std::string poolUid = draws.pool->Uid();
        AddTableRow("TemplateCategoryRewardTitle", poolUid, order);
        const ElementScope header = ui.Item(poolUid);
        // Fewer than two draws take the singular text: one draw uses "FLYOUT_REWARD_FROM_GROUP",
        // three use the plural with 3 filled in.
        header.SetText(
            "LabelCategoryRewardListTitle",
            lang->Get(draws.instances < 2 ? "FLYOUT_REWARD_FROM_GROUP" : "FLYOUT_REWARDS_FROM_GROUP", draws.instances));
        header.SetText("LabelCategoryRewardListTitleChance", lang->Get("FLYOUT_CHANCE_REWARD_CATEGORY"));
        // A pool without listed categories keeps its title and gets no rows. The test also guards
        // the lookup by at below, which throws on a missing key.
        if (!crateInfoTO->rewardCategories.contains(poolUid)) {
            continue;
        }
        for (const CrateInfoRewardCategory* category : crateInfoTO->rewardCategories.at(poolUid)) {
            // The pool's uid goes in front so that a category found in two pools still gets two
            // ids: "p1" and "p2" with "c" give "p1c" and "p2c".
            const std::string rowId = poolUid + category->Uid;
            AddTableRow("TemplateCategoryReward", rowId, order);
            const ElementScope row = ui.Item(rowId);
            row.Sprite("SpriteGridCategoryReward")->SetSpriteName(category->IconName);
            row.SetText("LabelCategoryRewardTypeName", lang->Get(category->CategoryKey, category->Amount()));
            row.SetText("LabelCategoryRewardChance", category->ChanceText());
        }
    }
    // The disclaimer's row id repeats the header's, as the rows' names tell them apart.
    AddTableRow("TemplateDisclaimer", REWARD_ROOT_ROW, order);
    ui.Item(REWARD_ROOT_ROW).SetText("LabelDisclaimer", lang->Get("FLYOUT_DISCLAIMER"));
    rewardsTable->RepositionItems();
}

// An index outside the list is passed over in silence, so SelectRowItemAtIndex can clear the last
// selection without asking whether there was one.
void CrateInfoModalScreen::UpdateRowHighlight(int32_t row, bool visible) {
    if (row >= 0 && row < CountOf(crateInfoTO->featuredRewards)) {
        ElementScope(this).Item(crateInfoTO->featuredRewards[row]->FeaturedUid).Show(ROW_HIGHLIGHT, visible);
    }
}

// The old highlight goes first and UpdateRewardUI sets the new one at its end. In the other order,
// selecting the same row again would leave it unlit. The row must be a valid index, as
// UpdateRewardUI does not test it.
void CrateInfoModalScreen::SelectRowItemAtIndex(int32_t row) {
    UpdateRowHighlight(selectedRowIndex, false);
    UpdateRewardUI(row);
    selectedRowIndex = row;
}

// Draws the preview panel from the first supply of the reward. If there is none, the problem is
// logged and the panel keeps what it showed, with no row lit; the selection still moves on, so the
// rotation does not get stuck there.
void CrateInfoModalScreen::UpdateRewardUI(int32_t row) {
    const CrateInfoRewardCategory& reward = *crateInfoTO->featuredRewards[row];
    CrateSupplyVO* supply = reward.Supplies.empty() ? nullptr : reward.Supplies.front().Get();
    if (!supply) {
        Service::Logger->ErrorFormat("CrateInfoModalScreen: Could not find crate supply for featured reward uid {0}",
                                     reward.FeaturedUid);
        return;
    }
    const ElementScope ui(this);
    // All cards are hidden before one is chosen, since the last reward may have had another
    // quality and two cards would show at once.
    ui.Hide("RewardItemDefault");
    for (const ShardQuality quality : EnumValues<ShardQuality>()) {
        ui.Hide(Format("RewardItemCardQ{0}", ToInt(quality)));
        if (UXElement* background = ui.OptionalElement(Format("SpriteTroopImageBkgGridQ{0}", ToInt(quality)))) {
            background->SetVisible(false);
        }
    }
    // Cards and backgrounds are looked up as optional, so a quality for which the layout has no
    // element simply shows none.
    const auto showQuality = [&](int32_t quality, bool withBackground) {
        if (UXElement* card = ui.OptionalElement(Format("RewardItemCardQ{0}", quality))) {
            card->SetVisible(true);
        }
        if (withBackground) {
            if (UXElement* background = ui.OptionalElement(Format("SpriteTroopImageBkgGridQ{0}", quality))) {
                background->SetVisible(true);
            }
        }
    };
    switch (supply->Type()) {
        case SupplyType::ShardTroop:
        case SupplyType::ShardSpecialAttack:
            // Fragments of units carry their quality in their own record, while equipment below
            // takes it from the player's current version of the item and also gets a coloured
            // background.
            showQuality(ToInt(Service::StaticDataController->Get<ShardVO>(supply->RewardUid())->Quality()), false);
            break;
        case SupplyType::Shard:
            if (const EquipmentVO* equipment = ArmoryUtils::GetCurrentEquipmentDataByID(supply->RewardUid())) {
                showQuality(ToInt(equipment->Quality()), true);
            }
            break;
        case SupplyType::Troop:
        case SupplyType::Hero:
        case SupplyType::SpecialAttack:
            // A unit that fragments do not upgrade has no quality; it stands on the plain card, not on none.
            if (const int32_t quality =
                    Service::DeployableShardUnlockController->GetUpgradeQualityForDeployableUID(supply->RewardUid());
                quality != 0) {
                showQuality(quality, false);
            } else {
                ui.Show("RewardItemDefault");
            }
            break;
        default:
            ui.Show("RewardItemDefault");
            break;
    }
    UXSprite* image = ui.Sprite("SpriteRewardItemImage");
    // The picture is looked up for the dialog's HQ level, so a crate kept from a lower level
    // previews what it gives at that level. Without one an error is logged and the texts are still
    // updated.
    if (IGeometryVO* icon = GameUtils::GetIconVOFromCrateSupply(supply, hqLevel)) {
        ProjectorConfig* config = ProjectorUtils::GenerateGeometryConfig(icon, image, true);
        config->AnimPreference = AnimationPreference::AnimationPreferred;
        ProjectorUtils::GenerateProjector(config);
    } else {
        Service::Logger->ErrorFormat("CrateInfoModalScreen: Could not generate geometry for crate supply {0}",
                                     supply->Uid());
    }
    ui.SetText("LabelChanceTitle", lang->Get("s_Featured"));
    ui.SetText("LabelRewardNamePreview", lang->Get(reward.FeaturedNameColorKey, reward.FeaturedName));
    ui.Sprite("SpriteRewardIcon")->SetSpriteName(reward.IconName);
    // The type line would say nothing new for currency, so it is hidden there.
    ui.ShowText("LabelRewardTypePreview", lang->Get(reward.CategoryKey, ""), reward.Type != SupplyType::Currency);
    ui.SetText("LabelRewardAmt", reward.Amount());
    // The lock concerns equipment fragments alone; unit fragments stay unlocked without an armory.
    // The armory was looked up when the dialog was built, so one finished while it is open does
    // not change the lock.
    const bool locked = supply->Type() == SupplyType::Shard && !playerHasArmory;
    ui.Show("SpriteLockIcon", locked);
    ui.Show("SpriteRewardDim", locked);
    ui.ShowText("LabelEquipmentRequirement", lang->Get("EQUIPMENT_ARMORY_REQUIRED"), locked);
    UpdateRowHighlight(row, true);
}

// A single reward has nothing to rotate to, so no timer is made for it.
void CrateInfoModalScreen::StartRotation() {
    if (CountOf(crateInfoTO->featuredRewards) >= 2) {
        autoScrollFlyoutRepeatTimerId = Service::ViewTimerManager->CreateViewTimer(
            GetFlyoutItemSelectDuration(), true, Bind(this, &CrateInfoModalScreen::AutoScrollFlyoutItemRepeatCallback));
    }
}

// At a given moment the rotation may be running or paused after a tap, so both timers are ended
// whichever is pending.
void CrateInfoModalScreen::ResetAutoScrollTimers() {
    Service::ViewTimerManager->EnsureTimerKilled(autoScrollFlyoutRepeatTimerId);
    Service::ViewTimerManager->EnsureTimerKilled(autoScrollFlyoutResumeTimerId);
}

void CrateInfoModalScreen::AutoScrollFlyoutRowItem() {
    const int32_t count = CountOf(crateInfoTO->featuredRewards);
    if (count > 0) {
        // The remainder wraps the last row to the first: with three rewards, index 2 is followed
        // by 0.
        SelectRowItemAtIndex((selectedRowIndex + 1) % count);
    }
}

void CrateInfoModalScreen::AutoScrollFlyoutItemRepeatCallback() {
    AutoScrollFlyoutRowItem();
}

// Ends the pause by creating the repeating timer anew. It does not step to another row itself, so
// the tapped reward stays a while longer.
void CrateInfoModalScreen::AutoScrollFlyoutItemResumeCallback() {
    autoScrollFlyoutResumeTimerId = 0;
    StartRotation();
}

void CrateInfoModalScreen::OnGridItemButtonClicked(UXButton* button) {
    const auto row = button->Tag.As<int32_t>();
    // A tap on the row already selected changes nothing and leaves the rotation running, so it
    // does not hold the row.
    if (row == selectedRowIndex) {
        return;
    }
    // Ended before the selection, so that a rotation step due shortly cannot move off the row just
    // tapped. Repeated taps also replace the pause rather than stacking several.
    ResetAutoScrollTimers();
    SelectRowItemAtIndex(row);
    autoScrollFlyoutResumeTimerId = Service::ViewTimerManager->CreateViewTimer(
        GetFlyoutItemSelectDuration(), false, Bind(this, &CrateInfoModalScreen::AutoScrollFlyoutItemResumeCallback));
}

void CrateInfoModalScreen::SetupOfferArtwork() {
    const ElementScope ui(this);
    // Loads one texture into each element named. A texture without a record is skipped, so missing
    // artwork leaves its elements as they were and the offer can still be bought.
    const auto load = [&](const char* textureUid, std::initializer_list<const char*> elements) {
        if (const auto* texture = Service::StaticDataController->GetOptional<TextureVO>(textureUid)) {
            for (const char* element : elements) {
                ui.Texture(element)->LoadTexture(texture->AssetName());
            }
        }
    };
    load("gui_textures_promotional", {"TexturePromoArt"});
    load("targeted_bundle_entry", {"TextureEnvironmentEntry"});
    load("targeted_bundle_treads", {"TextureEnvironmentRight", "TextureEnvironmentLeft"});
    load("targeted_bundle_dust", {"TextureEnvironmentDustRight", "TextureEnvironmentDustLeft"});
    Ref<GeometryProjector> first;
    Ref<GeometryProjector> second;
    UXUtils::SetupAnimatedCharacter(ui.Sprite("SpriteCharacter1"), CurrentOffer->Character1Image(), first);
    UXUtils::SetupAnimatedCharacter(ui.Sprite("SpriteCharacter2"), CurrentOffer->Character2Image(), second);
}

void CrateInfoModalScreen::InitCTAUI() {
    const ElementScope ui(this);
    // Everything is hidden first and each reason then shows what it needs, so a reason without a
    // case ends up with no button.
    ui.HideAll({PAY_BUTTON, OPEN_BUTTON, "WidgetOpenAnotherCrate", "BtnOpenAnotherCrate", "LabelBtnPayCenteredCurrency",
                "SpriteBtnPayCenteredCurrency"});
    switch (ModalReason) {
        case CrateInfoReason::Reason_Inventory_Open:
            if (crateData) {
                ui.Show(OPEN_BUTTON);
                ui.SetText("LabelBtnCrateInfoCTA", lang->Get("CRATE_FLYOUT_OPEN_CTA"));
                ui.OnClick(OPEN_BUTTON, Bind(this, &CrateInfoModalScreen::OnCrateInfoCTAButtonClicked));
            }
            break;
        case CrateInfoReason::Reason_Store_Buy:
            SetupStorePayButton();
            break;
        case CrateInfoReason::Reason_Targeted_Offer:
            SetupTargetedOfferPayButton();
            break;
        default:
            break;
    }
}

// Leaves the pay button hidden unless the store sells the crate or a limited edition item does.
// With an item the price is the item's own, and the free first crate does not apply.
void CrateInfoModalScreen::SetupStorePayButton() {
    const ElementScope ui(this);
    const bool sold = CrateUtils::IsVisibleInStore(targetCrateVO) && CrateUtils::IsPurchasableInStore(targetCrateVO);
    if (!sold && !targetLEIVO) {
        return;
    }
    ui.Show(PAY_BUTTON);
    ui.OnClick(PAY_BUTTON, Bind(this, &CrateInfoModalScreen::OnCrateInfoPayButtonClicked));
    ui.SetText("LabelPurchase", lang->Get("CRATE_FLYOUT_STORE_OPEN_CTA"));
    ui.Hide("LabelBtnPayCentered");
    if (!Service::CurrentPlayer->ArmoryInfo->FirstCratePurchased && !targetLEIVO) {
        // The player's first crate costs nothing.
        ui.ShowText("LabelBtnPayCentered", lang->Get("CRATE_FLYOUT_STORE_OPEN_CTA"));
        // The centred text replaces the price, so the label, the cost and its icon must go, or
        // they would lie on top of it.
        ui.HideAll({"LabelPurchase", "PurchaseCostLabel", "PurchaseCostCrystal"});
        return;
    }
    ui.Show("PurchaseCostLabel");
    ui.Show("PurchaseCostCrystal");
    UXLabel* label = ui.Label("PurchaseCostLabel");
    UXSprite* icon = ui.Sprite("PurchaseCostCrystal");
    if (!targetLEIVO) {
        UXUtils::SetupSingleResourceUI(targetCrateVO->Crystals(), CurrencyType::Crystals, label, icon, 0, 0, 0,
                                       targetCrateVO->Crystals());
        return;
    }
    // The item's price is the first of its costs that is set, in the order in which buying it spends them.
    const LimitedEditionItemVO& item = *targetLEIVO;
    const std::pair<CurrencyType, int32_t> prices[] = {{CurrencyType::Crystals, item.Crystals()},
                                                       {CurrencyType::Credits, item.Credits()},
                                                       {CurrencyType::Materials, item.Materials()},
                                                       {CurrencyType::Contraband, item.Contraband()}};
    for (const auto& [currency, amount] : prices) {
        // With no crystals, 500 credits and 200 materials set, the button shows 500 credits and
        // the loop ends there.
        if (amount > 0) {
            UXUtils::SetupSingleResourceUI(amount, currency, label, icon, item.Credits(), item.Materials(),
                                           item.Contraband(), item.Crystals());
            return;
        }
    }
    // Reached when the item has no cost set at all: the price then reads as zero crystals.
    UXUtils::SetupSingleResourceUI(0, CurrencyType::Crystals, label, icon, 0, 0, 0, 0);
}

// An offer is paid in one of two ways. A cost of its own takes precedence and is shown as a
// resource; otherwise a linked in-app purchase gives a real price in the centred label. With
// neither, an error is logged and no price is filled in.
void CrateInfoModalScreen::SetupTargetedOfferPayButton() {
    const ElementScope ui(this);
    ui.HideAll({"LabelPurchase", "LabelBtnPayCentered"});
    ui.Show("PurchaseCostCrystal");
    ui.Show("PurchaseCostLabel");
    ui.Show(PAY_BUTTON);
    ui.OnClick(PAY_BUTTON, Bind(this, &CrateInfoModalScreen::OnTargetedOfferPurchaseClicked));
    if (!CurrentOffer) {
        return;
    }
    if (!CurrentOffer->Cost().empty()) {
        ui.Show("LabelPurchase");
        ui.SetText("LabelPurchase", lang->Get("CRATE_FLYOUT_STORE_OPEN_CTA"));
        UXUtils::SetupTargetedOfferCostUI(CurrentOffer, ui.Label("PurchaseCostLabel"),
                                          ui.Sprite("PurchaseCostCrystal"));
    } else if (!CurrentOffer->LinkedIAPs().empty()) {
        // A successful search also provides currentIapId and currentRealCost. The id is kept in
        // the dialog because the purchase handler passes it on later.
        if (Service::TargetedBundleController->FindAvailableIAP(CurrentOffer, currentIapId, currentRealCost)) {
            ui.ShowText("LabelBtnPayCentered", lang->Get("TARGETED_BUNDLE_PURCHASE", currentRealCost));
            ui.HideAll({"PurchaseCostCrystal", "PurchaseCostLabel"});
        } else {
            // With no purchase to be had the player must not be able to tap, so the button goes,
            // and with it the badge that OnScreenLoaded had just shown.
            ui.HideAll({"GroupDiscountBadge", PAY_BUTTON, "LabelBtnPayCenteredCurrency"});
            Service::Logger->Error("CrateModalInfoScreen::InitCTAUI LinkedIAP invalid on Offer: " +
                                   CurrentOffer->Uid());
        }
    } else {
        Service::Logger->Error("CrateModalInfoScreen::InitCTAUI No Cost on Offer: " + CurrentOffer->Uid());
    }
}

void CrateInfoModalScreen::OnCrateInfoCTAButtonClicked(UXButton* button) {
    if (!IsStillOpen()) {
        return;
    }
    // Disabled at once because the dialog stays on screen during the hide animation, when a second
    // tap would open the crate again.
    button->SetEnabled(false);
    GameUtils::OpenCrate(crateData);
    // Set before closing starts, so that the result names the opened crate by the time the screen
    // is closed.
    ModalResultCookie = crateData->CrateId;
    CloseScreen(button, false);
}

void CrateInfoModalScreen::OnCrateInfoPayButtonClicked(UXButton* button) {
    if (!IsStillOpen()) {
        return;
    }
    button->SetEnabled(false);
    CurrentPlayer* player = Service::CurrentPlayer;
    const bool sent = targetLEIVO ? GameUtils::BuyLEI(player, targetLEIVO) : GameUtils::BuyCrate(player, targetCrateVO);
    // A purchase that went out keeps the dialog open behind the processing screen until
    // OpeningPurchasedCrate arrives in OnEvent. If nothing was sent there is no event to wait for,
    // and the dialog closes now.
    if (sent) {
        Service::EventManager->RegisterObserver(this, EventId::OpeningPurchasedCrate);
        ProcessingScreen::Show();
    } else {
        CloseScreen(button, false);
    }
}

// Hands the offer over and closes straight away, without the hide animation or a wait for an
// event. For an offer with a cost of its own, the purchase id was not looked up by this dialog.
void CrateInfoModalScreen::OnTargetedOfferPurchaseClicked(UXButton*) {
    if (!IsStillOpen()) {
        return;
    }
    Service::TargetedBundleController->MakeTargetedBundlePurchase(CurrentOffer, currentIapId);
    Close({});
}

void CrateInfoModalScreen::OnCloseCrateInfoButtonClicked(UXButton* button) {
    CloseScreen(button, false);
}

// The one way into the animated closing. The button is optional and is kept in closingButton to be
// passed on when the animation ends; without an animator, or when asked to be immediate, the
// screen closes in the same call.
void CrateInfoModalScreen::CloseScreen(UXButton* button, bool immediate) {
    if (button) {
        button->SetEnabled(false);
    }
    ResetAutoScrollTimers();
    closingButton = button;
    if (immediate || !IsAnimatorSet()) {
        CloseScreenOnHideComplete();
        return;
    }
    // A pending timer means the hide animation is already playing. Further calls then change just
    // the remembered button, and the closing is neither restarted nor delayed.
    if (hideTimerId == 0) {
        SetTrigger("Hide");
        hideTimerId = Service::ViewTimerManager->CreateViewTimer(
            HIDE_ANIMATION_SECONDS, false, Bind(this, &CrateInfoModalScreen::CloseScreenOnHideComplete));
    }
}

// Clears the timer's id and the stored button before the base is called, so nothing stale is left
// if that call destroys the screen. The button is null when an event or the deadline closed the
// dialog.
void CrateInfoModalScreen::CloseScreenOnHideComplete() {
    hideTimerId = 0;
    OnCloseButtonClicked(std::exchange(closingButton, nullptr));
}

EatResponse CrateInfoModalScreen::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::OpeningPurchasedCrate) {
        // The dialog waits for a single purchase, so it stops listening at the first event.
        Service::EventManager->UnregisterObserver(this, EventId::OpeningPurchasedCrate);
        ProcessingScreen::Hide();
        if (ModalReason == CrateInfoReason::Reason_Store_Buy) {
            if (StoreScreen* store = Service::ScreenController->GetHighestLevelScreen<StoreScreen>()) {
                // Leaves the crate's uid with the store, if one is open, so that the store can
                // bring this flyout back for the same crate.
                store->RegisterForCrateFlyoutReOpen(targetCrateVO->Uid());
            }
        }
        CloseScreen(nullptr, false);
    }
    return ClosableScreen::OnEvent(id, cookie);
}

// No value means that time does not close the dialog. The order of the cases matters: a crate
// already held follows its own expiry, even when the same kind of crate is sold through an item
// that ends sooner.
std::optional<int64_t> CrateInfoModalScreen::Deadline() const {
    // A crate that never expires, such as a raid's, has no end.
    if (crateData) {
        return crateData->DoesExpire ? std::optional<int64_t>(crateData->ExpiresTimeStamp) : std::nullopt;
    }
    // An offer ends when the offer does, whatever the item that sells its crate elsewhere.
    if (ModalReason == CrateInfoReason::Reason_Targeted_Offer) {
        return Service::TargetedBundleController->OfferExpiresAt;
    }
    // A limited edition sells through its end second, as the store lists it.
    if (targetLEIVO) {
        // For an end time of 1000 the deadline is 1001, so second 1000 still belongs to the sale.
        // The sum is made in 64 bits.
        return int64_t{targetLEIVO->EndTime()} + 1;
    }
    return std::nullopt;
}

// Follows the same order as Deadline, so the message names the thing whose time ran out. The last
// text is for the limited edition, the remaining case that has a deadline.
std::string CrateInfoModalScreen::ClosedTextId() const {
    if (crateData) {
        return "CRATE_EXPIRED_BEFORE_OPENING";
    }
    return ModalReason == CrateInfoReason::Reason_Targeted_Offer ? "OFFER_ENDED_BEFORE_PURCHASE"
                                                                 : "LEI_ENDED_BEFORE_PURCHASE";
}

// The dialog looks at its deadline once a second, so a tap may come in the deadline's own second while its button
// still shows.
bool CrateInfoModalScreen::IsStillOpen() {
    // Answers whether the player may still act, and if not closes the dialog itself. The handlers
    // can therefore just return on false, as the closing and the message are already under way.
    const std::optional<int64_t> deadline = Deadline();
    if (ignoreExpirationAutoClose || !deadline || PlayerWindow::IsOpen(*deadline)) {
        return true;
    }
    // Once the deadline has passed the answer will not change, so the clock is no longer needed
    // while the dialog hides.
    Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    // Once, and not after the player has closed it himself.
    if (hideTimerId == 0 && !IsClosing()) {
        CloseScreen(nullptr, false);
        PlayerWindow::TellClosed(ClosedTextId());
    }
    return false;
}

void CrateInfoModalScreen::OnViewClockTime(float) {
    // Laid out on every tick because the time left gets narrower or wider as its digits change.
    JoinExpirationToRewardCount();
    // Called for its effect of closing an overdue dialog; the answer itself is not needed here.
    IsStillOpen();
}

void CrateInfoModalScreen::Close(const Cookie& modalResult) {
    // The base closes once; what is told here must be told once too.
    if (IsClosing()) {
        return;
    }
    // Sent whatever led to this close, a finished purchase included, so a listener cannot take it
    // as proof that the player bought nothing.
    if (ModalReason == CrateInfoReason::Reason_Store_Buy) {
        Service::EventManager->SendEvent(EventId::CrateStoreCancel, targetCrateVO->Uid());
    }
    ClosableScreen::Close(modalResult);
}

// Ends whatever could still call into the dialog after its elements are gone: the rotation, the
// hide timer, the clock and the purchase event. It also covers a dialog destroyed without
// CloseScreen, so it does not rely on anything having been stopped before.
void CrateInfoModalScreen::OnDestroyElement() {
    ResetAutoScrollTimers();
    Service::ViewTimerManager->EnsureTimerKilled(hideTimerId);
    Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    Service::EventManager->UnregisterObserver(this, EventId::OpeningPurchasedCrate);
    // Null for a dialog that never had a time label, such as one opened for information.
    if (expirationCountdown) {
        expirationCountdown->Destroy();
        expirationCountdown = nullptr;
    }
    if (rewardsTable) {
        rewardsTable->Clear();
        rewardsTable = nullptr;
    }
    closingButton = nullptr;
    ClosableScreen::OnDestroyElement();
}

// Needs just the crate's record and no crate held by the player, as it announces the crate and
// does not open it.
CrateRewardModalScreen::CrateRewardModalScreen(CrateVO* crate)
    : ClosableScreen("gui_modal_rewardnotif"), targetCrateVO(crate) {
    allowClose = true;
}

void CrateRewardModalScreen::OnScreenLoaded() {
    ClosableScreen::OnScreenLoaded();
    InitButtons();
    const ElementScope ui(this);
    ui.SetText("LabelTitleRewardNotif", lang->Get("CRATE_REWARD_POPUP_TITLE"));
    // The crate is shown closed here, while the info dialog shows it in its idle state.
    RewardUtils::SetCrateIcon(ui.Sprite("SpriteReward"), targetCrateVO, AnimState::Closed);
    ui.SetText("LabelRewardDescription",
               lang->Get("CRATE_REWARD_POPUP_DESC", LangUtils::GetCrateDisplayName(targetCrateVO)));
    ui.SetText("LabelBtnPrimary", lang->Get("CRATE_REWARD_POPUP_CTA"));
    ui.OnClick("BtnPrimary", Bind(this, &CrateRewardModalScreen::OnPrimaryButtonClicked));
}

void CrateRewardModalScreen::OnPrimaryButtonClicked(UXButton*) {
    // The HUD may return no screen. The notice then simply closes, so the button never leaves the
    // player stuck on it.
    if (ScreenBase* inventory = Service::UXController->HUD->CreatePrizeInventoryScreen()) {
        Service::ScreenController->AddScreen(inventory);
    }
    Close({});
}

}  // namespace kelvos
