/*
 * Draws the tier ladder of a conflict as a grid of rows, each with a nested grid of reward cards,
 * and keeps its countdown current. The constructor sorts the tiers and starts listening for screen
 * events; loading builds the rows, and a chain of grid callback and timer then starts the show
 * animation. Closing runs in two steps, a hide animation and then a timer that does the real
 * close, so closeTimerId marks a close under way. The planet details screen and the HUD's squad
 * screen are changed while the ladder is up and put back as it closes. Teardown lets go of the
 * timers, observers, projectors and grids.
 */
#include "game/events/conflicts/TournamentTiersScreen.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/rules/ArmoryUtils.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/economy/rules/TimedEventUtils.h"
#include "game/events/TournamentController.h"
#include "game/galaxy/details/PlanetDetailsScreen.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/player/progress/TournamentProgress.h"
#include "game/server/TournamentRank.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/store/CrateSupplyRecords.h"
#include "game/staticdata/records/store/ShardRecords.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/crates/CrateScreens.h"
#include "game/store/crates/InventoryCrateRewardController.h"
#include "game/store/crates/TimedEventPrizeUtils.h"
#include "game/store/rewards/RewardUtils.h"
#include "game/store/shards/DeployableShardUnlockController.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/ScreenParticleHandler.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/AbstractUXList.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/screens/armory/EquipmentInfoScreen.h"
#include "game/ui/screens/units/DeployableInfoScreen.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "game/views/camera/projectors/ProjectorUtils.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {
namespace {

constexpr const char* CARD_TEMPLATE = "EquipmentItemCard";
// The quality number goes into {0} later, so the row's suffix can be appended first:
// "EquipmentItemCardQ{0} (tier_1)" is still a valid pattern.
constexpr const char* QUALITY_CARD = "EquipmentItemCardQ{0}";
constexpr const char* TOP_PRIZE_PARTICLES = "ParticlesTopPrize";

// Elements inside a cloned row are looked up by their template name plus this suffix. For the tier
// "tier_1" the card template of its row is "EquipmentItemCard (tier_1)".
std::string RowSuffix(const std::string& tierUid) {
    return " (" + tierUid + ")";
}

int32_t PlayerHq() {
    return Service::CurrentPlayer->Map->FindHighestHqLevel();
}

// The controller and the HUD are both tested, so a call while either is absent does nothing.
void SetHudSquadScreenVisible(bool visible) {
    if (Service::UXController && Service::UXController->HUD) {
        Service::UXController->HUD->SetSquadScreenVisibility(visible);
    }
}

// Returns the quality of what a supply brings, or -1 for a missing record or a type without
// quality; the cards draw quality from 1 up. isEquipment is written on every path, and is true for
// SupplyType::Shard even when the equipment record is not found.
int32_t QualityOfSupply(const CrateSupplyVO* supply, bool& isEquipment) {
    isEquipment = false;
    switch (supply->Type()) {
        case SupplyType::ShardTroop:
        case SupplyType::ShardSpecialAttack: {
            const auto* shard = Service::StaticDataController->GetOptional<ShardVO>(supply->RewardUid());
            return shard ? ToInt(shard->Quality()) : -1;
        }
        case SupplyType::Shard: {
            const EquipmentVO* equipment = ArmoryUtils::GetCurrentEquipmentDataByID(supply->RewardUid());
            isEquipment = true;
            return equipment ? ToInt(equipment->Quality()) : -1;
        }
        case SupplyType::Troop:
        case SupplyType::Hero:
        case SupplyType::SpecialAttack:
            return Service::DeployableShardUnlockController->GetUpgradeQualityForDeployableUID(supply->RewardUid());
        default:
            return -1;
    }
}

}  // namespace

// A null tournament leaves currentPlayerRank null, and the ladder is then drawn without a row
// marked as the player's.
TournamentTiersScreen::TournamentTiersScreen(TournamentVO* tournamentVO, Tournament* tournament)
    : ClosableScreen("gui_conflict_leagues"),
      currentTournamentVO(tournamentVO),
      currentPlayerRank(tournament ? tournament->CurrentRank.Get() : nullptr),
      particleHandler(New<ScreenParticleHandler>(this)) {
    for (TournamentTierVO* tier : Service::StaticDataController->GetAll<TournamentTierVO>()) {
        tiers.emplace_back(tier);
    }
    // Tiers of equal order keep the sequence of the static data. The front one, with the lowest
    // order, is the tier whose cards get the top prize particles.
    std::ranges::stable_sort(
        tiers, [](const Ref<TournamentTierVO>& a, const Ref<TournamentTierVO>& b) { return a->Order() < b->Order(); });
    // Registered here and not on loading, because OnEvent reacts to this screen's own
    // ScreenLoaded. OnDestroyElement takes the same two ids off.
    Service::EventManager->RegisterObserver(this, {EventId::ScreenLoaded, EventId::ScreenClosing});
}

void TournamentTiersScreen::OnScreenLoaded() {
    InitButtons();
    ui.SetText("LabelHeader",
               lang->Get("CONFLICT_TIERS_WITH_NAME", LangUtils::GetTournamentTitle(currentTournamentVO.Get())));
    ui.SetText("LabelRewards", lang->Get("CONFLICT_TIER_REWARDS_TITLE"));
    ui.SetText("LabelCurrentRewards", lang->Get("CONFLICT_TIER_REWARDS_CURRENT_TITLE"));
    countdownLabel = ui.Label("LabelTimer");
    // The details screen below has a close button of its own, which is hidden while the ladder is
    // up. OnCloseDelay shows it again.
    if (auto* details = Service::ScreenController->GetHighestLevelScreen<PlanetDetailsScreen>();
        details && details->CloseButton) {
        details->CloseButton->SetVisible(false);
    }
    // The first text is set at once, without waiting for the clock observer that is registered at
    // the end of this method.
    UpdateCountdown();

    tierGrid = ui.Grid("LeagueGrid", "LeagueTemplate");
    // Stays null without a rank or with an empty tier uid, and then no row matches. Rows are
    // compared by pointer, so Get and GetAll must hand out the same record object.
    TournamentTierVO* playersTier =
        currentPlayerRank && !currentPlayerRank->TierUid.empty()
            ? Service::StaticDataController->Get<TournamentTierVO>(currentPlayerRank->TierUid)
            : nullptr;
    const auto rewards = TimedEventPrizeUtils::GetTierRewardMap(currentTournamentVO->RewardGroupId());
    for (int index = 0; index < CountOf(tiers); ++index) {
        AddTierRow(tiers[index], index, tiers[index].Get() == playersTier, rewards);
    }
    // The show animation waits for the grid to be laid out: this callback starts the timer of
    // APPEAR_DELAY, and OnAppearTimer sets the trigger.
    tierGrid->RepositionItemsFrameDelayed(Bind(this, [this](AbstractUXList*) { OnGridRepositioned(); }));
    Service::ViewTimeEngine->RegisterClockTimeObserver(this, 1.0f);
}

void TournamentTiersScreen::OnGridRepositioned() {
    scrollCallbackTimerId =
        Service::ViewTimerManager->CreateViewTimer(APPEAR_DELAY, false, Bind(this, [this] { OnAppearTimer(); }));
}

void TournamentTiersScreen::OnAppearTimer() {
    // Cleared first, as the timer is spent; the teardown would otherwise try to kill it by its old
    // id.
    scrollCallbackTimerId = 0;
    // The layout may be gone by the time the delay has passed, and Root is used below.
    if (!IsLoaded()) {
        return;
    }
    if (auto* animator = Root()->GetComponentInChildren<engine::Animator>(true)) {
        animator->SetTrigger("Show");
    }
}

void TournamentTiersScreen::OnViewClockTime(float) {
    UpdateCountdown();
}

// Runs on loading and on each clock tick. An upcoming conflict counts down to its start and a live
// one to its end; in the other states the label is hidden.
void TournamentTiersScreen::UpdateCountdown() {
    if (!countdownLabel) {
        return;
    }
    const TimedEventState state = TimedEventUtils::GetState(currentTournamentVO.Get());
    const std::string timeLeft = LangUtils::FormatTime(TimedEventUtils::GetSecondsRemaining(currentTournamentVO.Get()));
    if (state == TimedEventState::Upcoming) {
        countdownLabel->SetText(lang->Get("CAMPAIGN_BEGINS_IN", timeLeft));
        countdownLabel->SetVisible(true);
    } else if (state == TimedEventState::Live) {
        countdownLabel->SetText(lang->Get("CAMPAIGN_ENDS_IN", timeLeft));
        countdownLabel->SetVisible(true);
    } else {
        countdownLabel->SetVisible(false);
    }
}

// Builds one row: marker and percentile, requirement, league name, reward cards and crate. A tier
// whose crate is not found still gets its row, without cards.
void TournamentTiersScreen::AddTierRow(TournamentTierVO* tier, int index, bool isPlayersTier,
                                       const OrderedMap<std::string, Ref<TournamentRewardsVO>>& rewards) {
    const std::string& tierUid = tier->Uid();
    // Checked before the template is cloned, so a tier without a reward leaves no half-filled row
    // behind.
    TournamentRewardsVO* reward = GetOr(rewards, tierUid).Get();
    if (!reward) {
        Service::Logger->ErrorFormat("There is no reward found for tier {0}", tierUid);
        return;
    }
    // The clone has to exist before ui.Item can find it by the tier's uid. It joins the grid at
    // the end of the method, once it is filled.
    UXElement* rowItem = tierGrid->CloneTemplateItem(tierUid);
    const ElementScope row = ui.Item(tierUid);
    row.Show("CurrentLeague", isPlayersTier);
    if (isPlayersTier && currentPlayerRank) {
        // The same figure is worded as current while the conflict is live and as final otherwise.
        // It is rounded to two decimals, so 12.3456 shows as 12.35.
        const bool live = TimedEventUtils::IsTimedEventLive(currentTournamentVO.Get());
        row.SetText("LabelCurrentLeague", lang->Get(live ? "CONFLICT_CURRENT_PERCENTILE" : "CONFLICT_FINAL_PERCENTILE",
                                                    RoundHalfEven(currentPlayerRank->Percentile * 100.0) / 100.0));
    }
    // A tier that takes in 100 percent or more asks nothing of the player, so it gets the text
    // without a number.
    row.SetText("LabelRequirements", tier->Percentage() < 100.0f
                                         ? lang->Get("CONFLICT_TIER_REQ_PERCENTAGE", tier->Percentage())
                                         : lang->Get("CONFLICT_TIER_REQ_ANY"));
    // A rank "Gold" with the division "II" reads "Gold - II". A division key that is empty, or
    // whose text is blank, adds no dash.
    std::string level = lang->Get(tier->RankName());
    if (const std::string division = tier->Division().empty() ? "" : lang->Get(tier->Division());
        !Text::Trim(division).empty()) {
        level += " - " + division;
    }
    row.SetText("LabelLeagueLevel", level);
    row.Sprite("SpriteLeagueIcon")->SetSpriteName(Service::TournamentController->GetTierIconName(tier));

    const std::string suffix = RowSuffix(tierUid);
    UXGrid* cards = row.Grid("GridRewardCards");
    cards->SetTemplateItem(CARD_TEMPLATE + suffix);
    rowGrids.emplace_back(cards);
    // The first crate alone supplies the cards and the icon. The number of ids serves as a
    // multiplier, on the crate's label and in the amounts of the cards.
    const StringList& crateIds = reward->CrateRewardIds();
    auto* crate = crateIds.empty() ? nullptr : Service::StaticDataController->GetOptional<CrateVO>(crateIds.front());
    if (crate) {
        const bool empire = Service::CurrentPlayer->Faction() == FactionType::Empire;
        const StringList& flyout = empire ? crate->FlyoutEmpireItems() : crate->FlyoutRovuzItems();
        if (flyout.empty()) {
            Service::Logger->ErrorFormat("There is no crate data for {0}", crateIds.front());
        }
        auto* planet = Service::StaticDataController->GetOptional<PlanetVO>(currentTournamentVO->PlanetId());
        int shown = 0;
        for (int i = 0; i < CountOf(flyout); ++i) {
            auto* item = Service::StaticDataController->GetOptional<CrateFlyoutItemVO>(flyout[i]);
            if (!item) {
                Service::Logger->ErrorFormat("CrateInfoModalScreen: FlyoutItemVO Uid {0} not found", flyout[i]);
                continue;
            }
            // The count is compared before each card, so a row holds one more than the constant.
            if (UXUtils::ShouldDisplayCrateFlyoutItem(item, CrateFlyoutDisplayType::TournamentTier) &&
                UXUtils::IsValidCrateReward(item, planet, PlayerHq()) &&
                (!item->ReqArmory() || ArmoryUtils::PlayerHasArmory()) && shown <= REWARD_DISPLAY_COUNT_MAX) {
                // The card's index is its place in the flyout list, not the count of cards shown:
                // when item 1 is filtered out, items 0 and 2 are added at 0 and 2.
                AddRewardCard(row, cards, item->Uid(), item, reward, i);
                ++shown;
            }
        }
        RewardUtils::SetCrateIcon(row.Sprite("SpriteSupplyPrize"), crate, AnimState::Closed);
        // The crate's uid travels as the button's tag, and OnCrateClicked reads it back as a
        // string.
        row.OnClick("BtnConflictPrize", Bind(this, &TournamentTiersScreen::OnCrateClicked), crate->Uid());
        row.SetText("LabelPrize", lang->Get("CONFLICT_PRIZE_CRATE", LangUtils::GetCrateDisplayName(crate)));
        if (crateIds.size() > 1) {
            row.ShowText("LabelPrizeNumber",
                         lang->Get(TimedEventPrizeUtils::CONFLICT_PRIZE_CRATE_MULTIPLIER, CountOf(crateIds)));
        } else {
            row.Hide("LabelPrizeNumber");
            row.Hide("SpritePrizeNumberShadow");
        }
    }
    tierGrid->AddItem(rowItem, index);
}

// Fills one card for a flyout item. Parts are first hidden, and then those that fit are shown: a
// projected 3D model with quality frame and click, or a flat icon without them.
void TournamentTiersScreen::AddRewardCard(const ElementScope& row, UXGrid* cards, const std::string& itemUid,
                                          CrateFlyoutItemVO* item, TournamentRewardsVO* reward, int index) {
    const std::string suffix = RowSuffix(row.Uid());
    // Two rows may show the same item, so each card's name has its row's.
    const std::string cardUid = row.Uid() + "_" + itemUid;
    UXElement* cardItem = cards->CloneTemplateItem(cardUid);
    const ElementScope card = ui.Item(cardUid);
    const auto named = [&suffix](const std::string& name) { return name + suffix; };

    UXButton* button = ui.Button(cardUid);
    UXUtils::HideGridQualityCards(cards, cardUid, named(QUALITY_CARD));
    card.Hide(named(TOP_PRIZE_PARTICLES));
    card.Hide(named("SpriteFragmentIcon"));
    // The card itself is the button. It stays disabled unless the 3D branch below gives it a tag
    // and a handler.
    button->SetEnabled(false);

    auto* supply = Service::StaticDataController->GetOptional<CrateSupplyVO>(item->CrateSupplyUid());
    if (!supply) {
        Service::Logger->ErrorFormat("Could not find crate supply {0} for faction {1}", item->CrateSupplyUid(),
                                     ToString(Service::CurrentPlayer->Faction()));
        // The card is added even without its supply; by now its optional parts are hidden and it
        // cannot be clicked.
        cards->AddItem(cardItem, index);
        return;
    }
    // Currency has no model to project, so it is drawn flat even when the item asks for 3D.
    const bool is3D = item->TournamentTierDisplay3D() && supply->Type() != SupplyType::Currency &&
                      supply->Type() != SupplyType::Invalid;
    card.Hide(named("SpriteReward2D"));
    if (is3D) {
        if (const IGeometryVO* icon = GameUtils::GetIconVOFromCrateSupply(supply, PlayerHq())) {
            ProjectorConfig* config =
                ProjectorUtils::GenerateGeometryConfig(icon, card.Sprite(named("SpriteEquipmentItemImage")));
            config->AnimPreference = AnimationPreference::AnimationPreferred;
            projectors.emplace_back(ProjectorUtils::GenerateProjector(config));
            // Only the cards of the first tier in order get particles. They are scheduled with a
            // delay, under the card's full name, since the handler works outside this card's
            // scope.
            if (!tiers.empty() && reward->TournamentTier() == tiers.front()->Uid()) {
                particleHandler->ScheduleParticleFX(
                    New<ScreenParticleFXCookie>(TOP_PRIZE_PARTICLE_DELAY, card.FullName(named(TOP_PRIZE_PARTICLES))));
            }
        } else {
            Service::Logger->ErrorFormat("Could not generate geometry for crate supply {0}", supply->Uid());
        }
        // OnCardClicked takes the supply from the tag. This is set whether or not a model was
        // found, so a card without its picture still answers.
        button->Tag = supply;
        button->OnClicked = Bind(this, &TournamentTiersScreen::OnCardClicked);
        button->SetEnabled(true);
    } else {
        card.Show(named("SpriteReward2D"));
        if (!item->ListIcons().empty()) {
            card.Sprite(named("SpriteReward2D"))->SetSpriteName(item->ListIcons().back());
        }
        for (const char* part : {"SpriteEquipmentGradient", "SpriteEquipmentGradientBottom", "SpriteEquipmentImageBkg",
                                 "SpriteFrameHover"}) {
            card.Hide(named(part));
        }
    }

    const int32_t amount = Service::InventoryCrateRewardController->GetRewardAmount(supply, PlayerHq());
    // The amount covers the row's whole number of crates: 3 per crate with 2 crates reads 6.
    const std::string amountText = lang->ThousandsSeparated(amount * CountOf(reward->CrateRewardIds()));
    // A quantity text of the item's own comes first, even for an amount of 0. Without one, an
    // amount below 1 hides the label.
    if (!item->QuantityString().empty()) {
        card.ShowText(named("LabelPrizeCount"), lang->Get(item->QuantityString(), amountText));
    } else if (amount < 1) {
        card.Hide(named("LabelPrizeCount"));
    } else {
        card.ShowText(named("LabelPrizeCount"),
                      lang->Get(TimedEventPrizeUtils::CONFLICT_PRIZE_CRATE_MULTIPLIER, amountText));
    }

    bool isEquipment = false;
    const int32_t quality = QualityOfSupply(supply, isEquipment);
    if (is3D) {
        if (!item->ListIcons().empty()) {
            card.Show(named("SpriteFragmentIcon"));
            card.Sprite(named("SpriteFragmentIcon"))->SetSpriteName(item->ListIcons().back());
        }
        // Qualities start at 1, so the -1 of a supply without quality leaves the card plain.
        // Equipment of quality 2 also shows "SpriteEquipmentImageBkgGridQ2" with the row's suffix.
        if (quality >= 1) {
            if (isEquipment) {
                card.Show(named(Format("SpriteEquipmentImageBkgGridQ{0}", quality)));
            }
            UXUtils::SetCardQuality(this, cards, cardUid, quality, named(QUALITY_CARD));
        }
    }
    cards->AddItem(cardItem, index);
}

void TournamentTiersScreen::OnCrateClicked(UXButton* button) {
    auto* screen = CrateInfoModalScreen::CreateForInfo(button->Tag.As<std::string>(), currentTournamentVO->PlanetId());
    screen->IsAlwaysOnTop = true;
    Service::ScreenController->AddScreen(screen, true, false);
}

// The header, footer and scroll panels are hidden while the reward's info is up. OnEvent shows
// them again when a deployable or equipment info screen closes.
void TournamentTiersScreen::OnCardClicked(UXButton* button) {
    auto* supply = button->Tag.TryAs<CrateSupplyVO>();
    if (!supply) {
        return;
    }
    GameUtils::HandleCrateSupplyRewardClicked(supply);
    ShowPanels(false);
    SetHudSquadScreenVisible(false);
}

void TournamentTiersScreen::ShowPanels(bool visible) {
    for (const char* panel : {"PanelHeader", "PanelFooter", "PanelLeaguePanelScrollUp", "PanelLeaguePanelScrollDown"}) {
        ui.Show(panel, visible);
    }
}

void TournamentTiersScreen::OnParticleShowDelay(uint32_t, const Cookie&) {
    particleHandler->ShowAllParticleElements();
}

// The cookie of these events is the screen concerned. Comparing it with this keeps another
// screen's loading or closing from switching the HUD, and the event goes on to the base class in
// every case.
EatResponse TournamentTiersScreen::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::ScreenLoaded && cookie.TryAs<TournamentTiersScreen>() == this) {
        SetHudSquadScreenVisible(false);
    } else if (id == EventId::ScreenClosing) {
        if (cookie.TryAs<TournamentTiersScreen>() == this) {
            SetHudSquadScreenVisible(true);
        } else if (cookie.TryAs<DeployableInfoScreen>() || cookie.TryAs<EquipmentInfoScreen>()) {
            ShowPanels(true);
        }
    }
    return ClosableScreen::OnEvent(id, cookie);
}

void TournamentTiersScreen::Close(const Cookie& modalResult) {
    // A second call during the hide animation is ignored, and its result with it. The result of
    // the first call travels as the timer's cookie.
    if (closeTimerId != 0 || IsClosing()) {
        return;
    }
    // This runs again in OnDestroyElement, so the handler's Destroy has to bear a second call.
    particleHandler->Destroy();
    // The back key may come before the layout has.
    if (engine::SceneObject* root = IsLoaded() ? Root() : nullptr) {
        if (auto* animator = root->GetComponentInChildren<engine::Animator>(true)) {
            animator->SetTrigger("Hide");
        }
    }
    closeTimerId = Service::ViewTimerManager->CreateViewTimer(
        ANIM_DELAY, false, Bind(this, &TournamentTiersScreen::OnCloseDelay), modalResult);
}

void TournamentTiersScreen::OnCloseDelay(uint32_t, const Cookie& modalResult) {
    // Cleared before the base close, since that leads on to the teardown, which kills timers by
    // id.
    closeTimerId = 0;
    if (auto* details = Service::ScreenController->GetHighestLevelScreen<PlanetDetailsScreen>()) {
        if (details->CloseButton) {
            details->CloseButton->SetVisible(true);
        }
        details->AnimateShowUI();
    }
    ClosableScreen::Close(modalResult);
}

// The close waits for the hide animation; a screen torn down meanwhile leaves no timer behind.
void TournamentTiersScreen::OnDestroyElement() {
    GameUtils::EnsureTimerKilled(scrollCallbackTimerId);
    GameUtils::EnsureTimerKilled(closeTimerId);
    Service::EventManager->UnregisterObserver(this, {EventId::ScreenLoaded, EventId::ScreenClosing});
    Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    particleHandler->Destroy();
    // The exchange empties the member first, and the temporary list holds the references until the
    // loop is over. A later pass through here finds nothing to destroy.
    for (GeometryProjector* projector : std::exchange(projectors, {})) {
        projector->Destroy();
    }
    // The card grids sit inside the rows of tierGrid, so they are cleared before it.
    for (UXGrid* grid : std::exchange(rowGrids, {})) {
        grid->Clear();
    }
    // Null when the screen is torn down before its layout was loaded.
    if (tierGrid) {
        tierGrid->Clear();
        tierGrid = nullptr;
    }
    ClosableScreen::OnDestroyElement();
}

}  // namespace kelvos
