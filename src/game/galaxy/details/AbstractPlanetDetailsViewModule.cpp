/*
 * Gives the panels of the planet details screen their shared helpers for text, art, timers,
 * rewards and progress shares. The planet is read from the screen on each call instead of being
 * stored, so a panel follows the screen when the viewed planet changes. Player data such as
 * objectives is then looked up for that planet.
 */
#include "game/galaxy/details/AbstractPlanetDetailsViewModule.h"

#include "game/core/Service.h"
#include "game/galaxy/details/PlanetDetailsScreen.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/ObjectiveGroup.h"
#include "game/player/values/ValueHolders.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/rewards/RewardComponentTag.h"
#include "game/store/rewards/RewardManager.h"
#include "game/store/rewards/RewardUtils.h"
#include "game/story/ObjectiveController.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXMeshRenderer.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/views/camera/projectors/ProjectorConfig.h"

namespace kelvos {

AbstractPlanetDetailsViewModule::AbstractPlanetDetailsViewModule(PlanetDetailsScreen* screen)
    : screen(screen), ui(screen) {}

void AbstractPlanetDetailsViewModule::Localize(const std::string& labelName, const std::string& stringId) const {
    ui.SetText(labelName, Service::Lang->Get(stringId));
}

void AbstractPlanetDetailsViewModule::ShowPanelArt(const std::string& meshName, const std::string& textureName) const {
    auto* mesh = screen->GetElement<UXMeshRenderer>(meshName);
    mesh->LoadTexture(textureName);
    // This shader expects colors already multiplied by their alpha, so the panel textures have to
    // be prepared that way.
    mesh->SetShader("Unlit/Premultiplied Colored");
}

PlanetVO* AbstractPlanetDetailsViewModule::ViewedPlanet() const {
    return screen->viewingPlanetVO;
}

bool AbstractPlanetDetailsViewModule::IsViewingOwnPlanet() const {
    return Service::CurrentPlayer->IsCurrentPlanet(ViewedPlanet());
}

ObjectiveGroup* AbstractPlanetDetailsViewModule::ViewedObjectives() const {
    return GetOr(Service::CurrentPlayer->Objectives, ViewedPlanet()->Uid());
}

bool AbstractPlanetDetailsViewModule::ShowObjectivesTimer(ObjectiveGroup* group, const std::string& labelName) const {
    // GetTimeData fills in both values. The flag then picks yellow during the grace period and red
    // outside it, and is also the answer.
    bool inGrace = false;
    std::string timeLeft;
    Service::ObjectiveController->GetTimeData(Service::Lang, group, inGrace, timeLeft);
    ui.SetText(labelName, timeLeft)
        ->SetTextColor(inGrace ? ObjectiveController::TEXT_YELLOW_COLOR : ObjectiveController::TEXT_RED_COLOR);
    return inGrace;
}

void AbstractPlanetDetailsViewModule::ShowFirstRewardOf(const CampaignVO* campaign, UXSprite* sprite) {
    // The icon stays null when the reward yields none, and the sprite is then left as it was.
    RewardType type = RewardType::Invalid;
    IGeometryVO* icon = nullptr;
    Service::RewardManager->GetFirstRewardAssetName(campaign->Reward(), type, icon);
    if (icon) {
        RewardUtils::SetRewardIcon(sprite, icon, AnimationPreference::NoAnimation);
    }
}

float AbstractPlanetDetailsViewModule::Share(int part, int whole) {
    // Casting before dividing keeps the fraction: 3 of 4 gives 0.75, where integers would give 0.
    // A whole of zero or less gives 0, and a part above the whole gives more than 1.
    return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0.0f;
}

}  // namespace kelvos
