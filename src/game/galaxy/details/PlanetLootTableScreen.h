/*
 * Declares a screen that shows one planet at a time and can be switched to another without being
 * reopened. It observes the clock for the countdowns on its loot cards. The private methods share
 * the grid and the projectors: those that set up a card find it again by the uid of its loot
 * entry, and a refresh throws all cards away before it makes new ones.
 */
#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/screens/ElementScope.h"
#include "game/views/camera/projectors/ProjectorConfig.h"

namespace kelvos {

class CrateSupplyVO;
class EquipmentVO;
class GeometryProjector;
class Planet;
class PlanetLootEntryVO;
class ShardVO;
class UXButton;
class UXGrid;

// A planet's description and population, and the loot that its crates can give the player just now.
class PlanetLootTableScreen final : public ClosableScreen, public virtual IViewClockTimeObserver {
public:
    explicit PlanetLootTableScreen(Planet* planet);

    void OnScreenLoaded() override;
    // Runs again for each new planet, so it must bear being called repeatedly.
    void InitButtons() override;
    // Before the load this only stores the planet, which is drawn once the grid exists.
    void RefreshWithNewPlanet(Planet* planet);
    // The social network may answer long after the screen has gone.
    void InviteFriendsCallback();
    void OnViewClockTime(float dt) override;
    void OnDestroyElement() override;

private:
    static constexpr int MAX_TIMER_LABEL_WIDTH = 200;

    void InitLabels();
    ElementScope Card(const std::string& itemUID);
    // Sets the animation preference on the config, then keeps the projector it yields for
    // ClearGrid to destroy.
    void Project(ProjectorConfig* config, AnimationPreference animation);
    void SetupRelocateButton();
    void SetupFacebookConnectButton();
    void InitFeaturedRewardsGrid();
    void ClearGrid();
    void RefreshGrid();
    void AddFeaturedRewardItemToGrid(PlanetLootEntryVO* lootEntry, int order);
    void SetupInfoButtons(const std::string& itemUID, CrateSupplyVO* crateSupply);
    void SetupPlainRewardItemElements(const std::string& itemUID, CrateSupplyVO* crateSupply);
    void SetupShardRewardItemElements(const std::string& itemUID, CrateSupplyVO* crateSupply);
    void SetupEquipmentShardRewardItemElements(const std::string& itemUID, CrateSupplyVO* crateSupply);
    void SetupLockedRewardItemElements(const std::string& itemUID, PlanetLootEntryVO* lootEntry);
    void SetupTypeAndTimerLabels(PlanetLootEntryVO* lootEntry, CrateSupplyVO* crateSupply);
    void SetupEquipmentShardProgress(const std::string& itemUID, EquipmentVO* equipment);
    void SetupDeployableShardProgress(const std::string& itemUID, ShardVO* shard);
    void ShowMaxLevel(const std::string& itemUID);
    void ShowShardProgress(const std::string& itemUID, int owned, int needed, const std::string& recordUid);
    // Writes the remaining times as well as returning whether there were any; the result decides
    // between keeping the clock and rebuilding the grid.
    bool UpdateCountdowns();
    void OnRelocateClicked();
    void OnConnectToFacebook();
    void OnInvite();
    void OnInfoButtonClicked(UXButton* button);

    Ref<Planet> currentPlanet;
    // Set from the load until the destruction.
    Ref<UXGrid> rewardsGrid;
    // Belongs to the cards now in the grid, and is emptied together with it.
    std::vector<Ref<GeometryProjector>> projectors;
};

}  // namespace kelvos
