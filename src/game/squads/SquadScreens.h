#pragma once

#include "game/ui/framework/screens/PersistentAnimatedScreen.h"
#include "game/ui/hud/overlays/CurrencyTrayType.h"
#include "game/ui/screens/UnbuiltScreen.h"

namespace kelvos {

class BuildingTypeVO;
class PerkVO;
class SmartEntity;
class TroopDonationProgress;

// Explains squads to a player who has none.
class SquadIntroScreen final : public UnbuiltScreen {
public:
};

// Founds or edits a squad.
class SquadCreateScreen final : public UnbuiltScreen {
public:
};

// The squad building and the troops donated to it.
class SquadBuildingScreen final : public UnbuiltScreen {
public:
    explicit SquadBuildingScreen(SmartEntity* squadBuilding);
};

// Upgrades the squad building.
class SquadUpgradeScreen final : public UnbuiltScreen {
public:
    explicit SquadUpgradeScreen(SmartEntity* selectedBuilding);
};

// The squad panel at the edge of the screen. It stays shut and hidden.
class SquadSlidingScreen final : public PersistentAnimatedScreen {
public:
    SquadSlidingScreen();

    void OnScreenLoaded() override;
    void AnimateOpen() override;
    void RefreshVisibility();
    // The view where troops are donated to a member.
    bool IsDonationViewOpen() const;
    void CloseDonationView();
    // Shows the modules of the squad screen state.
    void RefreshViews();
    // The slide button's badge, from the modules' own counts.
    void UpdateBadges();
    void ToggleSquadSlideScren();
    // Opens the donation panel beside the feed for one troop request.
    void OpenDonationView(const std::string& recipientId, const std::string& recipientUserName,
                          int32_t alreadyDonatedSize, int32_t totalCapacity, int32_t currentPlayerDonationCount,
                          const std::string& requestId, bool isWarRequest, int32_t troopDonationLimit,
                          TroopDonationProgress* donationProgress);
};

}  // namespace kelvos
