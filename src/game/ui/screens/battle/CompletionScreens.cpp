/*
 * Fills two screens that report finished campaign play: one shows a mission's currency rewards and
 * closes itself on a timer, the other shows a chapter's stars, reward and successor and waits for
 * a button. Both get their static data record in the constructor and fill their widgets in
 * OnScreenLoaded, cloning reward cards from a template in the layout. The list of cards is kept in
 * a member that stays null when no reward is shown, and OnDestroyElement clears it before the base
 * class tears the screen down.
 */
#include "game/ui/screens/battle/CompletionScreens.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/store/RewardVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/rewards/RewardUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/lists/UXTable.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

MissionCompleteScreen::MissionCompleteScreen(CampaignMissionVO* mission)
    : ScreenBase("gui_mission_complete"), missionVO(mission) {}

void MissionCompleteScreen::OnScreenLoaded() {
    // FillRewards looks currencies up in this map, so it must be filled first. The values are the
    // endings of icon element names in the layout, and a currency that is missing here gets no
    // card.
    rewardIconMap = {
        {"credits", "Credit"}, {"materials", "Alloy"}, {"crystals", "Crystal"}, {"contraband", "Contraband"}};
    titleLabel = ui.SetText(TITLE_LABEL, lang->Get(Concat("mis_title_", missionVO->Uid())));
    FillRewards();
    // The animation is optional: without an Animator the screen still shows its texts and closes
    // by the timer.
    if (auto* show = Root()->GetComponentInChildren<engine::Animator>(true)) {
        show->SetTrigger("Show");
    }
    // The timer holds the screen, so the event follows even when something else has closed it.
    Service::ViewTimerManager->CreateViewTimer(ANIMATION_TIME, false,
                                               Bind(this, &MissionCompleteScreen::OnAnimationDone));
}

// Turns entries of the form "currency:amount" into cards. With "credits:5000" at index 0, the
// parts are "credits" and "5000", the icon is "RewardIconCredit" and the card's id is
// "RewardIconCredit0".
void MissionCompleteScreen::FillRewards() {
    const RewardVO* reward =
        missionVO->Rewards().empty() ? nullptr : Service::StaticDataController->Get<RewardVO>(missionVO->Rewards());
    // An empty reward id, an unknown reward and a reward without currencies all end here, with
    // rewardTable left null.
    if (!reward || reward->CurrencyRewards().empty()) {
        ui.Hide(REWARD_TABLE);
        return;
    }
    ui.Show(REWARD_TABLE);
    rewardTable = ui.Table(REWARD_TABLE, REWARD_ITEM_TEMPLATE);
    // The icons are switched off under the template's icon root before any cloning, so that a card
    // shows just the one icon that is switched on for it below.
    for (engine::SceneObject* icon : ui.Element(REWARD_ICON_ROOT)->Root()->Children()) {
        icon->SetActive(false);
    }
    const StringList& currencies = reward->CurrencyRewards();
    for (size_t index = 0; index < currencies.size(); ++index) {
        const std::vector<std::string> parts = Text::Split(currencies[index], ':');
        // An entry that does not split into exactly two parts, or names a currency outside the
        // map, is skipped; the others keep their own index as sort order.
        const std::string* suffix = parts.size() == 2 ? Find(rewardIconMap, parts[0]) : nullptr;
        if (!suffix) {
            continue;
        }
        const std::string iconName = Concat(REWARD_ICONS_PREFIX, *suffix);
        // The index keeps ids apart when the same currency is listed twice.
        const ElementScope item = ui.Item(Concat(iconName, index));
        UXElement* clone = rewardTable->CloneTemplateItem(item.Uid());
        item.Show(iconName);
        // An amount that does not parse is shown as 0.
        item.SetText(REWARD_ITEM_VALUE_LABEL, lang->ThousandsSeparated(ParseInt(parts[1]).value_or(0)));
        rewardTable->AddItem(clone, static_cast<int>(index));
    }
    rewardTable->RepositionItems();
}

void MissionCompleteScreen::OnAnimationDone(uint32_t, const Cookie&) {
    // The root may be gone or the close already under way when the timer fires, so hiding and
    // closing are conditional while the event below is not.
    if (engine::IsAlive(Root()) && !IsClosing()) {
        SetVisible(false);
        Close({});
    }
    Service::EventManager->SendEvent(EventId::MissionCompleteScreenDisplayed);
}

void MissionCompleteScreen::OnDestroyElement() {
    if (rewardTable) {
        rewardTable->Clear();
        rewardTable = nullptr;
    }
    ScreenBase::OnDestroyElement();
}

CampaignCompleteScreen::CampaignCompleteScreen(CampaignVO* meta)
    : ScreenBase("gui_chapter_complete"), meta(meta), nextMeta(GetNextCampaign(meta)) {
    // The star counts are read once here, so the screen keeps the numbers from the moment it was
    // created.
    cp = Service::CurrentPlayer.Get();
    earnedStars = cp->CampaignProgress->GetTotalCampaignStarsEarned(meta);
    totalStars = meta->TotalMasteryStars();
}

// The unlock order must be exactly one higher: after a chapter with order 3 only order 4 counts,
// and a gap in the numbers ends the chain. If several chapters fit, the first in the static data
// wins.
CampaignVO* CampaignCompleteScreen::GetNextCampaign(CampaignVO* prev) {
    for (CampaignVO* campaign : Service::StaticDataController->GetAll<CampaignVO>()) {
        if (campaign->Faction() == prev->Faction() && !campaign->Timed() &&
            campaign->UnlockOrder() == prev->UnlockOrder() + 1) {
            return campaign;
        }
    }
    return prev;
}

void CampaignCompleteScreen::OnScreenLoaded() {
    // A chapter without a reward has nothing to show, however many stars were earned.
    const bool allStars = earnedStars >= totalStars;
    // With 44 of 45 stars the reward section stays hidden; with 45 of 45 it appears, provided the
    // chapter names a reward.
    const bool showRewards = allStars && !meta->Reward().empty();
    ui.Show("Rewards", showRewards);
    if (showRewards) {
        FillRewards();
    }
    ui.SetText("LabelCampaignTitle", lang->Get(Concat("cmp_title_", meta->Uid())));
    ui.SetText("LabelStars", lang->Get("LABEL_CAMPAIGN_STARS", earnedStars, totalStars));
    ui.SetText("LabelStarsFeedback", lang->Get(allStars ? "CAMPAIGN_ALLSTARS_COMPLETE" : "CAMPAIGN_CHAPTER_COMPLETE"));
    // GetNextCampaign hands back the same record when nothing follows, so comparing pointers is
    // enough. It also means nextMeta can be read for the title below even when that label is
    // hidden.
    const bool hasNext = nextMeta != meta;
    ui.ShowText("LabelNextChapter", lang->Get(Concat("cmp_title_", nextMeta->Uid())), hasNext);
    ui.Show("LabelNextChapterIntro", hasNext);
    ui.Show("BtnNextChapter", hasNext);
    ui.OnClick("BtnNextChapter", Bind(this, &CampaignCompleteScreen::OnNextChapterClicked));
    ui.OnClick("BtnContinue", Bind(this, &CampaignCompleteScreen::OnContinueClicked));
    ui.SetText("LabelReplayBtn", lang->Get("OK"));
}

// Makes one card per reward component. Called only when the reward id is not empty, since it looks
// the reward up without a test of its own.
void CampaignCompleteScreen::FillRewards() {
    rewardsGrid = ui.Grid("GridRewards", "RewardItem");
    const std::vector<RewardComponentTag> components =
        RewardUtils::GetRewardComponents(Service::StaticDataController->Get<RewardVO>(meta->Reward()));
    for (size_t index = 0; index < components.size(); ++index) {
        const RewardComponentTag& component = components[index];
        // All components share one reward id, so the index is what makes each card's id unique.
        const ElementScope item = ui.Item(Concat(meta->Reward(), index));
        UXElement* clone = rewardsGrid->CloneTemplateItem(item.Uid());
        clone->Tag = static_cast<int32_t>(index);
        item.SetText("LabelRewardCount", component.Quantity);
        // Currencies and buildings go into one sprite and all other types into another. Both
        // sprites are set explicitly, so a card never shows the two together.
        const bool flat = component.Type == RewardType::Currency || component.Type == RewardType::Building;
        item.Show("SpriteReward", flat);
        item.Show("SpriteTroop", !flat);
        RewardUtils::SetRewardIcon(item.Sprite(flat ? "SpriteReward" : "SpriteTroop"), component.RewardGeometryConfig,
                                   AnimationPreference::NoAnimation);
        // The components carry no order of their own that tells them apart, so the list's order stands.
        rewardsGrid->AddItem(clone, static_cast<int>(index));
        rewardsGrid->RepositionItems();
        rewardsGrid->Scroll(0.5f);
    }
    rewardsGrid->RepositionItems();
    rewardsGrid->Scroll(0.5f);
}

void CampaignCompleteScreen::OnNextChapterClicked(UXButton*) {
    // Closes with a non-empty result before the planet view opens on the campaign section.
    Close(true);
    Service::UXController->HUD->OpenPlanetViewScreen(CampaignScreenSection::PvE);
}

void CampaignCompleteScreen::OnContinueClicked(UXButton* button) {
    Close(button);
}

void CampaignCompleteScreen::OnDestroyElement() {
    if (rewardsGrid) {
        rewardsGrid->Clear();
        rewardsGrid = nullptr;
    }
    ScreenBase::OnDestroyElement();
}

}  // namespace kelvos
