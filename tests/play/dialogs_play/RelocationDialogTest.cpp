/*
 * Opens the relocation dialog in a running game and checks when it appears, how a discount perk
 * shows in it and what a move costs. SetUp prepares a base with a navigation center, one more
 * unlocked planet and a star count of 1. Open brings the dialog up and lets it settle; a perk that
 * should show in it is activated before that.
 */
#include <nlohmann/json.hpp>

#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/player/CurrentPlayer.h"
#include "game/server/ServerAPI.h"
#include "game/squads/records/PerksInfo.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/events/PerkRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/ui/framework/screens/ConfirmRelocateScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "support/GameHarness.h"

namespace kelvos {

class RelocationDialog : public testing::Test {
protected:
    void SetUp() override {
        game.StartWith([](nlohmann::json& model) {
            // A copy by value, so the first building keeps its own key and place, and push_back
            // does not read from the array that it grows.
            nlohmann::json center = model["map"]["buildings"][0];
            center.update({{"key", "bld_900"}, {"uid", "empireNavigationCenter1"}, {"x", 16}, {"z", 16}});
            model["map"]["buildings"].push_back(center);
        });
        Service::CurrentPlayer->AddUnlockedPlanet("planet2");
        Service::CurrentPlayer->SetRelocationStartsCount(1);
    }

    void Open(const std::string& planet) {
        ConfirmRelocateScreen::ShowModal(Service::StaticDataController->Get<PlanetVO>(planet), nullptr, nullptr);
        game.Advance(0.5s);
    }

    // Call it once per test, since it registers its records under fixed uids. The end counts from
    // the server's time: 60 gives a perk that ends a minute from now.
    static void ActivateDiscount(uint32_t seconds) {
        auto* effect = New<PerkEffectVO>();
        effect->SetType("relocation");
        effect->SetPerkBuilding(BuildingType::NavigationCenter);
        effect->SetRelocationDiscount(1);
        Service::StaticDataController->Add("discount", effect);
        auto* perk = New<PerkVO>();
        perk->SetPerkEffects({"discount"});
        Service::StaticDataController->Add("perk", perk);

        auto* activated = New<ActivatedPerkData>();
        activated->PerkId = "perk";
        activated->EndTime = Service::ServerAPI->ServerTime() + seconds;
        Service::CurrentPlayer->PerksInfo->Perks->ActivatedPerks.emplace_back(activated);
    }

    GameHarness game;
};

TEST_F(RelocationDialog, OpensOnlyForAnotherUnlockedPlanetAndOffersToSkipMissingStars) {
    Open("planet1");
    Open("planet3");
    EXPECT_FALSE(Service::ScreenController->IsModalDialogActive());
    Open("planet2");
    EXPECT_TRUE(game.CanTap("BtnSkip"));
    game.Tap("BtnSecondary");
    EXPECT_FALSE(Service::ScreenController->IsModalDialogActive());
}

TEST_F(RelocationDialog, ShowsAPerkThatOutlastsTheLongestTimer) {
    ActivateDiscount(2 * TimerManager::MAX_DELAY_SECONDS);
    Open("planet2");
    game.Screenshot("dialog_relocate");
    EXPECT_TRUE(game.IsShown("LabelPerkMsg"));
    EXPECT_TRUE(game.CanTap("BtnSkip"));
}

TEST_F(RelocationDialog, IsRebuiltWhenThePerkEnds) {
    // The perk lasts three seconds, against half a second in Open and six more here, so it runs
    // out under the open dialog, which has to stay usable without the perk's label.
    ActivateDiscount(3);
    Open("planet2");
    game.Advance(6s);
    EXPECT_FALSE(game.IsShown("LabelPerkMsg"));
    EXPECT_TRUE(game.CanTap("BtnSkip"));
}

// A discount that comes after the stars were gathered leaves more stars than a move needs: nothing is owed.
TEST_F(RelocationDialog, MoreStarsThanAMoveNeedsCostNoCrystals) {
    CurrentPlayer& player = *Service::CurrentPlayer;
    // The count is set to the full need before the perk lowers that need. The surplus must then
    // give a cost of 0, not a negative one.
    player.SetRelocationStartsCount(player.GetRequiredRelocationStars());
    ActivateDiscount(60);
    ASSERT_GT(player.GetRawRelocationStarsCount(), player.GetRequiredRelocationStars());
    EXPECT_EQ(player.GetCrystalRelocationCost(), 0);
}

}  // namespace kelvos
