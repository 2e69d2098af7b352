/*
 * Shows the list of campaign chapters and leads from it to a chosen campaign. The grid is filled
 * on first opening, with one card for each campaign that fits the player, and picking a card hands
 * its campaign to the screen and hides the list. Back handling is shared with the mission view
 * through the screen's current back delegate, which each side sets to its own handler when it
 * takes over.
 */
#include "game/galaxy/details/PlanetDetailsChaptersViewModule.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/galaxy/details/PlanetDetailsMissionViewModule.h"
#include "game/galaxy/details/PlanetDetailsScreen.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/rewards/RewardManager.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/screens/ElementScope.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {
namespace {

constexpr const char* CHAPTER_SELECT_GROUP = "PanelCampaignSelect";

}  // namespace

PlanetDetailsChaptersViewModule::PlanetDetailsChaptersViewModule(PlanetDetailsScreen* screen)
    : AbstractPlanetDetailsViewModule(screen) {}

void PlanetDetailsChaptersViewModule::OnScreenLoaded() {
    ui.Hide(CHAPTER_SELECT_GROUP);
    // Listed with the screen's other back buttons, while InitCampaignGrid makes this one the
    // current button.
    screen->BackButtons.emplace_back(
        ui.OnClick("BtnBackChapter", Bind(this, &PlanetDetailsChaptersViewModule::OnBackButtonClicked)));
    ui.OnClick("BtnCloseCampaign", Bind(this, &PlanetDetailsChaptersViewModule::CloseCampaignClicked));
}

void PlanetDetailsChaptersViewModule::InitCampaignGrid() {
    screen->CurrentBackButton = ui.Button("BtnBackChapter");
    screen->CurrentBackDelegate = Bind(this, &PlanetDetailsChaptersViewModule::OnBackButtonClicked);
    ui.Show(CHAPTER_SELECT_GROUP);

    // The cards are built on the first opening and kept until Destroy. Later openings only show
    // and reposition them.
    if (!campaignGrid) {
        campaignGrid = ui.Grid("CampaignGrid", "CampaignTemplate");
        for (CampaignVO* campaign : Service::StaticDataController->GetAll<CampaignVO>()) {
            // Timed campaigns and campaigns of other factions get no card.
            if (!campaign->Timed() && campaign->Faction() == Service::CurrentPlayer->Faction()) {
                AddCampaignCard(campaign);
            }
        }
    }
    campaignGrid->RepositionItems();
}

void PlanetDetailsChaptersViewModule::AddCampaignCard(CampaignVO* campaign) {
    const Lang* lang = Service::Lang;
    const CampaignProgress* progress = Service::CurrentPlayer->CampaignProgress;
    const int stars = progress->GetTotalCampaignStarsEarned(campaign);
    const int missionsDone = progress->GetTotalCampaignMissionsCompleted(campaign);
    const bool unlocked = progress->HasCampaign(campaign);
    // At least one mission must be done, otherwise a campaign without missions would count as
    // complete through 0 == 0.
    const bool complete = missionsDone > 0 && missionsDone == campaign->TotalMissions();
    // Completion alone is not enough: with 10 of 10 missions but 27 of 30 stars, the card is
    // complete and still shows its reward.
    const bool rewarded = complete && stars >= campaign->TotalMasteryStars();

    UXElement* item = campaignGrid->CloneTemplateItem(campaign->Uid());
    item->Tag = campaign;
    // The scope is found by the uid just given to the clone, so the element names below refer to
    // this card and not to the template.
    const ElementScope card = ui.Item(campaign->Uid());
    // The campaign passed along here is what OnCampaignItemButtonClicked reads back from the
    // button's tag. A locked chapter still gets a card, but its button is disabled.
    card.OnClick("ButtonCampaignCard", Bind(this, &PlanetDetailsChaptersViewModule::OnCampaignItemButtonClicked),
                 campaign)
        ->SetEnabled(unlocked);
    card.Show("SpriteIcoChapterLocked", !unlocked);
    card.Texture("SpriteCampaignImage")->LoadTexture(campaign->Uid());
    card.SetText("LabelChapterNumberSelect", lang->Get("CHAPTER_NUMBER", campaign->UnlockOrder()));
    card.SetText("LabelCampaignName", LangUtils::GetCampaignTitle(campaign));
    card.SetText("LabelChapterDescription", LangUtils::GetCampaignDescription(campaign));

    card.SetText("LabelStarsCount", lang->Get("LABEL_CAMPAIGN_STARS", stars, campaign->TotalMasteryStars()));
    // 3 of 12 missions fill a quarter of the bar, and a campaign without missions leaves it at 0.
    card.Slider("ChapterPbar")->SetValue(Share(missionsDone, campaign->TotalMissions()));
    // The mission count and the completion label exclude each other, so just one of them is
    // visible.
    card.ShowText("LabelChapterMissions", lang->Get("LABEL_CAMPAIGN_MISSIONS", missionsDone, campaign->TotalMissions()),
                  !complete);
    card.ShowText("LabelCampaignComplete", lang->Get("LABEL_CAMPAIGN_COMPLETE"), complete);
    card.Show("SpriteIconCheck", complete);

    card.SetText("LabelChapterReward", lang->Get("s_Rewards"));
    card.Show("LabelChapterRewarded", rewarded);
    card.ShowText("LabelUnlocks", Service::RewardManager->GetRewardString(campaign->Reward()), !rewarded);
    card.Show("SpriteChapterRewardItem", !rewarded);
    // The icon is looked up only when its sprite is shown.
    if (!rewarded) {
        ShowFirstRewardOf(campaign, card.Sprite("SpriteChapterRewardItem"));
    }
    // Added once it is filled in, with the unlock order as its place in the grid.
    campaignGrid->AddItem(item, campaign->UnlockOrder());
}

void PlanetDetailsChaptersViewModule::OnCampaignItemButtonClicked(UXButton* button) {
    screen->SelectCampaign(button->Tag.As<CampaignVO>());
    ui.Hide(CHAPTER_SELECT_GROUP);
}

void PlanetDetailsChaptersViewModule::OnBackButtonClicked() {
    // With the list open, back returns to the campaign details. With it hidden, the panels stay as
    // they are and only the event goes out.
    if (ui.Element(CHAPTER_SELECT_GROUP)->Visible()) {
        ui.Hide(CHAPTER_SELECT_GROUP);
        ui.Show("PanelCampaignDetails");
        // The next press belongs to the mission view, whose panel has just been shown.
        screen->CurrentBackDelegate = Bind(screen->pveView, &PlanetDetailsMissionViewModule::BackButtonClickedHelper);
    }
    Service::EventManager->SendEvent(EventId::BackButtonClicked);
}

void PlanetDetailsChaptersViewModule::CloseCampaignClicked() {
    // Leaves the campaign panels altogether instead of going back one step, then has the screen
    // refresh the planet it is on.
    screen->pveView->ReturnToMainSelect();
    screen->UpdateCurrentPlanet(screen->CurrentPlanet);
}

void PlanetDetailsChaptersViewModule::Destroy() {
    // The field is emptied first, so a second call does nothing and a later InitCampaignGrid would
    // build the cards anew.
    if (UXGrid* grid = std::exchange(campaignGrid, nullptr)) {
        grid->Clear();
    }
}

}  // namespace kelvos
