/*
 * Shows the campaign's card in the planet overview and leads from it into the missions. A refresh
 * picks one of two states: the chapter with its progress, or locked art, with a small campaign
 * button on top if this is the campaign's planet. Both buttons share one handler, which hides the
 * overview and passes the highest unlocked campaign to the screen.
 */
#include "game/galaxy/details/PlanetDetailsPvEViewModule.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/rules/GameUtils.h"
#include "game/galaxy/CampaignScreenSection.h"
#include "game/galaxy/Planet.h"
#include "game/galaxy/details/PlanetDetailsScreen.h"
#include "game/platform/BILoggingController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/story/CampaignController.h"
#include "game/story/ObjectiveController.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"

namespace kelvos {
namespace {

constexpr const char* PVE_CARD_ART = "MeshPVEImage";
constexpr std::array CHAPTER_PROGRESS_PARTS = {"LabelChapterNumber", "ChapterSelectionPbar",
                                               "LabelChapterSelectionProgress", "BtnChapterAction"};

}  // namespace

PlanetDetailsPvEViewModule::PlanetDetailsPvEViewModule(PlanetDetailsScreen* screen)
    : AbstractPlanetDetailsViewModule(screen) {}

void PlanetDetailsPvEViewModule::OnScreenLoaded() {
    ui.HideAll({"LabelChapterTitle", "LabelOperationsLocked", "ContainerJewelChapterTop"});
    ui.Show(PVE_CARD_ART);
    // RefreshScreenForPlanetChange decides which of the two buttons can be seen, so both can be
    // wired and enabled here once.
    for (const char* button : {"BtnChapterAction", "BtnChapterActionTop"}) {
        ui.OnClick(button, Bind(this, &PlanetDetailsPvEViewModule::OnPveButtonClicked))->SetEnabled(true);
    }
    Localize("LabelBtnChapterActionTop", "LABEL_CAMPAIGNS");
    if (const CampaignVO* campaign = GameUtils::GetHighestUnlockedCampaign()) {
        ui.Texture("TextureChapterBg")->LoadTexture("chap_btn_" + campaign->Uid());
    }
    RefreshScreenForPlanetChange();
}

// Objectives take the card over once they are unlocked; the campaign then keeps a small button on top.
void PlanetDetailsPvEViewModule::RefreshScreenForPlanetChange() {
    const bool onCampaignPlanet = ViewedPlanet()->Uid() == Planet::DEFAULT_UID;
    CampaignVO* campaign = GameUtils::GetHighestUnlockedCampaign();
    // The chapter needs all three: the campaign's planet in view, an unlocked campaign, and
    // objectives still locked. ShowChapter relies on this for its non-null campaign.
    const bool showChapter = onCampaignPlanet && campaign && !Service::ObjectiveController->ShouldShowObjectives();

    ui.HideAll({"SpriteChapterSelectionStar", "LabelChapterSelectionStars", "ContainerJewelChapter"});
    for (const char* part : CHAPTER_PROGRESS_PARTS) {
        ui.Show(part, showChapter);
    }
    // On the campaign's planet the top button also appears when no campaign is unlocked; a tap
    // then opens nothing but is still logged.
    ui.Show("ChapterButtonTop", onCampaignPlanet && !showChapter);
    if (showChapter) {
        ShowChapter(campaign);
    } else {
        // The objectives panel uses the same label for its own notice, so it has to refresh after
        // this panel.
        ui.Hide("LabelOperationsLocked");
        ShowPanelArt(PVE_CARD_ART, LOCKED_PANEL_TEXTURE);
    }
}

void PlanetDetailsPvEViewModule::ShowChapter(CampaignVO* campaign) {
    const CampaignProgress* progress = Service::CurrentPlayer->CampaignProgress;
    const float completed = Share(progress->GetTotalCampaignMissionsCompleted(campaign), campaign->TotalMissions());
    ui.SetText("LabelChapterNumber", LangUtils::GetCampaignTitle(campaign));
    ui.Slider("ChapterSelectionPbar")->SetValue(completed);
    // Rounding down keeps an unfinished chapter below 100: a share of 0.996 reads 99 percent,
    // where rounding to the nearest would read 100.
    ui.SetText("LabelChapterSelectionProgress", Service::Lang->Get("PERCENT_COMPLETE", FloorToInt(completed * 100.0f)));
    ui.SetText("LabelChapterSelectionStars",
               Service::Lang->Get("LABEL_CAMPAIGN_STARS", progress->GetTotalCampaignStarsEarned(campaign),
                                  campaign->TotalMasteryStars()));
    ShowPanelArt(PVE_CARD_ART, campaign->Uid());

    // This asks where the player's base is, not which planet is viewed. With the base elsewhere
    // the button offers a preview, but its handler stays the same.
    const bool playable = Service::CurrentPlayer->PlanetId() == Planet::DEFAULT_UID;
    Localize("LabelBtnChapterAction", playable ? "CONTINUE" : "Planets_Chapter_Preview");
    if (!playable) {
        ui.Sprite("SpriteBkgBtnChapterAction")->SetSpriteName("BtnBlue");
    }
}

void PlanetDetailsPvEViewModule::OnPveButtonClicked() {
    // Any tap clears the mark for a new mission, whether or not a campaign can be opened.
    Service::CampaignController->SetHasNewChapterMission(false);
    // Without a chapter to open, the overview would be gone with no way back.
    if (CampaignVO* campaign = GameUtils::GetHighestUnlockedCampaign()) {
        screen->currentSection = CampaignScreenSection::PvE;
        screen->AnimateHideUI();
        screen->SelectCampaign(campaign);
    }
    // Stands outside the condition, so the tap is logged with the viewed planet's status in either
    // case.
    Service::EventManager->SendEvent(
        EventId::UIAttackScreenSelection,
        New<ActionMessageBIData>("PvE", Service::CurrentPlayer->GetPlanetStatus(ViewedPlanet()->Uid())));
}

void PlanetDetailsPvEViewModule::OnClose() {
    ui.Hide(PVE_CARD_ART);
}

}  // namespace kelvos
